// Reading and writing a stock as a cursor (.cur) or icon (.ico) file with
// one 32 x 32 image of 1 bit per pixel.

#include <array>

#include "document/LenientStockReading.h"
#include "document/Stock.h"
#include "framework/core/File.h"

using namespace LittleEndian;

namespace {

constexpr size_t kFileHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr size_t kFileSize = kFileHeaderSize + kEntrySize + CStock::kImageBlockSize;
constexpr uint16_t kTypeIcon = 1;
constexpr uint16_t kTypeCursor = 2;

using CImageBlock = std::array<uint8_t, CStock::kImageBlockSize>;

// One 16-byte directory entry. Cursor files keep the hotspot where icon
// files keep planes and bit count.
struct CDirEntry {
    // The fields keep the file's order because ParseEntry fills them by position.
    uint8_t m_nWidth;
    uint8_t m_nHeight;
    uint8_t m_nColourCount;
    uint8_t m_nReserved;
    uint16_t m_nHotspotX;
    uint16_t m_nHotspotY;
    uint32_t m_nBytesInImage;
    uint32_t m_nImageOffset;
};

CDirEntry ParseEntry(const uint8_t* p)
{
    return {p[0], p[1], p[2], p[3], Load16(p + 4), Load16(p + 6), Load32(p + 8), Load32(p + 12)};
}

// What a header variant writes differently from the others.
struct CHeaderVariant {
    uint8_t m_nColourCount;
    // Multiplies the header's image size in the written file; the stock itself holds the size for
    // a factor of 1.
    uint32_t m_nImageSizeFactor;
};

CHeaderVariant CursorVariant(uint16_t nVariant)
{
    // Each pair passes the strict test in LoadCursor: with 2 colours the size must be four masks,
    // with 0 it may be one or two. An unknown variant number is written as the default.
    switch (nVariant) {
    case 1:
        return {0, 2}; // ImageEdit
    case 2:
        return {2, 4}; // WorkShop
    default:
        return {0, 1}; // AppStudio
    }
}

CHeaderVariant IconVariant(uint16_t nVariant)
{
    return nVariant == 1 ? CHeaderVariant{2, 2}  // IconEdit/ImageEdit
                         : CHeaderVariant{2, 1}; // AppStudio/WorkShop
}

uint32_t MaskSizeFor(uint16_t nWidth, uint16_t nHeight)
{
    // One bit per pixel, so 32 x 32 gives 128 bytes. Widening first keeps the product of two
    // 16-bit sizes from overflowing int.
    return uint32_t{nWidth} * nHeight / 8;
}

// The stock's block holds one mask size only; anything else cannot be read
// or written without running past it.
bool FitsImageBlock(uint16_t nWidth, uint16_t nHeight)
{
    return MaskSizeFor(nWidth, nHeight) == CStock::kMaskSize;
}

bool ReadFileHeader(CFile& file, uint16_t nType, uint16_t& nImageCount)
{
    uint8_t ab[kFileHeaderSize];
    // The read is tested first, since a short file leaves the buffer without usable values. The
    // first word must be 0 and the second the wanted type.
    if (!file.ReadExact(ab, sizeof ab) || Load16(ab) != 0 || Load16(ab + 2) != nType)
        return false;
    nImageCount = Load16(ab + 4);
    return true;
}

bool ReadEntry(CFile& file, CDirEntry& entry)
{
    uint8_t ab[kEntrySize];
    if (!file.ReadExact(ab, sizeof ab))
        return false;
    entry = ParseEntry(ab);
    return true;
}

// The image must lie wholly inside the file.
bool ReadImageAt(CFile& file, uint32_t nOffset, CImageBlock& abBlock)
{
    // Added in 64 bits: an offset near 0xFFFFFFFF taken from the file would wrap in 32 bits and
    // pass as a small number.
    if (uint64_t{nOffset} + abBlock.size() > file.GetLength())
        return false;
    file.Seek(nOffset);
    return file.ReadExact(abBlock.data(), abBlock.size());
}

uint32_t ImageSizeOf(const CImageBlock& abBlock)
{
    return Load32(abBlock.data() + CStock::kHeaderImageSizeOffset);
}

// The strict cursor reader: exactly one image, whose entry and header must agree. The entry is
// handed back because the hotspot is stored there and not in the block. After a failure the block
// and entry may be partly filled, so callers use them only on None.
EFileCause LoadCursor(CFile& file, uint16_t nWidth, uint16_t nHeight, CImageBlock& abBlock,
                      CDirEntry& entry)
{
    uint32_t nMask = MaskSizeFor(nWidth, nHeight);
    uint16_t nImageCount = 0;
    if (!ReadFileHeader(file, kTypeCursor, nImageCount) || nImageCount != 1)
        return EFileCause::BadFormat;
    if (!ReadEntry(file, entry))
        return EFileCause::BadFormat;
    // For 32 x 32 the byte count must be 48 + 2 * 128 = 304: the header with its palette, then the
    // two masks.
    bool bEntryOk = entry.m_nWidth == nWidth && entry.m_nHeight == nHeight &&
                    (entry.m_nColourCount == 0 || entry.m_nColourCount == 2) &&
                    entry.m_nReserved == 0 && entry.m_nBytesInImage == 48 + 2 * nMask;
    if (!bEntryOk || !ReadImageAt(file, entry.m_nImageOffset, abBlock))
        return EFileCause::BadFormat;
    uint32_t nImageSize = ImageSizeOf(abBlock);
    // The colour count tells which sizes to expect: for 32 x 32, a count of 0 goes with 128 or
    // 256, a count of 2 with 512.
    bool bSizeOk = entry.m_nColourCount == 0 ? nImageSize == nMask || nImageSize == 2 * nMask
                                             : nImageSize == uint32_t{nWidth} * nHeight / 2;
    return bSizeOk ? EFileCause::None : EFileCause::BadFormat;
}

// Unlike a cursor file, an icon file may hold several images; the first two-colour one of the
// wanted size is taken.
EFileCause LoadIcon(CFile& file, uint16_t nWidth, uint16_t nHeight, CImageBlock& abBlock)
{
    uint32_t nMask = MaskSizeFor(nWidth, nHeight);
    uint16_t nImageCount = 0;
    if (!ReadFileHeader(file, kTypeIcon, nImageCount))
        return EFileCause::BadFormat;
    CDirEntry entry{};
    bool bFound = false;
    // Stops at the first match so that entry still holds it afterwards. A directory that ends
    // before a match is a bad format, and so is a count of 0, which leaves bFound false.
    for (uint16_t i = 0; i < nImageCount && !bFound; ++i) {
        if (!ReadEntry(file, entry))
            return EFileCause::BadFormat;
        bFound = entry.m_nWidth == nWidth && entry.m_nHeight == nHeight &&
                 entry.m_nColourCount == 2 && entry.m_nReserved == 0;
    }
    if (!bFound || !ReadImageAt(file, entry.m_nImageOffset, abBlock))
        return EFileCause::BadFormat;
    uint32_t nImageSize = ImageSizeOf(abBlock);
    return nImageSize == nMask || nImageSize == 2 * nMask ? EFileCause::None
                                                          : EFileCause::BadFormat;
}

// Opens the file and runs a loader, turning I/O failures into a cause.
template <typename TLoad>
EFileCause LoadFile(const std::string& strPath, uint16_t nWidth, uint16_t nHeight, TLoad load)
{
    // Checked before the file is opened, because the loaders fill a block of fixed size.
    if (!FitsImageBlock(nWidth, nHeight))
        return EFileCause::BadFormat;
    CFile file;
    EFileCause cause = file.Open(strPath);
    if (cause != EFileCause::None)
        return cause;
    try {
        return load(file);
    } catch (const CFileException& e) {
        return e.m_cause;
    }
}

// Turns a cause into the bool the public methods return; pCause may be null when the caller does
// not want the reason.
bool Report(EFileCause cause, EFileCause* pCause)
{
    if (pCause)
        *pCause = cause;
    return cause == EFileCause::None;
}

} // namespace

bool CStock::ReadCursorFile(const std::string& strPath, uint16_t nWidth, uint16_t nHeight,
                            EFileCause* pCause)
{
    CImageBlock abBlock;
    CDirEntry entry{};
    EFileCause cause = LoadFile(strPath, nWidth, nHeight, [&](CFile& file) {
        return LoadCursor(file, nWidth, nHeight, abBlock, entry);
    });
    // The stock is changed only after the whole strict load succeeded, so a failure there leaves
    // it as it was.
    if (cause == EFileCause::None) {
        SetImageBlock(abBlock.data());
        // The file may say 128, 256 or 512 here. Storing one mask size gives WriteFile a fixed
        // base to multiply.
        SetHeaderImageSize(kMaskSize);
        // The casts keep the 16 bits, so 0xFFFF becomes -1, and WriteFile turns it back into
        // 0xFFFF.
        SetHotspot(static_cast<int16_t>(entry.m_nHotspotX),
                   static_cast<int16_t>(entry.m_nHotspotY));
    }
    // Only a format failure gets the second, lenient attempt, whose result replaces the cause; a
    // file that cannot be opened is reported at once.
    if (cause == EFileCause::BadFormat)
        cause = ReadStockLeniently(strPath, nWidth, nHeight, true, *this);
    return Report(cause, pCause);
}

bool CStock::ReadIconFile(const std::string& strPath, uint16_t nWidth, uint16_t nHeight,
                          EFileCause* pCause)
{
    CImageBlock abBlock;
    EFileCause cause = LoadFile(strPath, nWidth, nHeight, [&](CFile& file) {
        return LoadIcon(file, nWidth, nHeight, abBlock);
    });
    if (cause == EFileCause::None) {
        SetImageBlock(abBlock.data());
        SetHeaderImageSize(kMaskSize);
        // In an icon entry the hotspot words hold planes and bit count, so they are not taken
        // over.
        SetHotspot(0, 0);
    }
    if (cause == EFileCause::BadFormat)
        cause = ReadStockLeniently(strPath, nWidth, nHeight, false, *this);
    return Report(cause, pCause);
}

bool CStock::WriteCursorFile(const std::string& strPath, uint16_t nVariant,
                             EFileCause* pCause) const
{
    return WriteFile(strPath, true, nVariant, pCause);
}

bool CStock::WriteIconFile(const std::string& strPath, uint16_t nVariant, EFileCause* pCause) const
{
    return WriteFile(strPath, false, nVariant, pCause);
}

bool CStock::WriteFile(const std::string& strPath, bool bCursor, uint16_t nVariant,
                       EFileCause* pCause) const
{
    // Refused before anything is written, so an existing file at that path stays untouched.
    if (!FitsImageBlock(m_nWidth, m_nHeight))
        return Report(EFileCause::Other, pCause);
    CHeaderVariant variant = bCursor ? CursorVariant(nVariant) : IconVariant(nVariant);
    // Starts as zeros, which supplies the fields not stored below: the reserved word and byte, and
    // an icon's planes and bit count.
    std::array<uint8_t, kFileSize> abFile{};
    uint8_t* p = abFile.data();
    Store16(p + 2, bCursor ? kTypeCursor : kTypeIcon);
    Store16(p + 4, 1);

    uint8_t* pEntry = p + kFileHeaderSize;
    pEntry[0] = static_cast<uint8_t>(m_nWidth);
    pEntry[1] = static_cast<uint8_t>(m_nHeight);
    pEntry[2] = variant.m_nColourCount;
    if (bCursor) {
        Store16(pEntry + 4, static_cast<uint16_t>(m_nHotspotX));
        Store16(pEntry + 6, static_cast<uint16_t>(m_nHotspotY));
    }
    Store32(pEntry + 8, 48 + 2 * MaskSizeFor(m_nWidth, m_nHeight));
    // The image follows the single entry directly, at 6 + 16 = 22.
    Store32(pEntry + 12, kFileHeaderSize + kEntrySize);

    // Only the written copy of the header carries the variant's image size.
    uint8_t* pImage = pEntry + kEntrySize;
    // Must precede the next store, as copying the block also writes the header's own image size.
    // For cursor variant 2 a held size of 128 then goes out as 128 * 4 = 512.
    GetImageBlock(pImage);
    Store32(pImage + kHeaderImageSizeOffset, GetHeaderImageSize() * variant.m_nImageSizeFactor);

    // The file is built in memory first and handed over in one call.
    return Report(WriteWholeFile(strPath, abFile.data(), abFile.size()), pCause);
}
