/*
 * Decodes, checks and writes the parts that cursor and icon files have in common. ReadImageWith
 * owns the open file and the error handling, while the reader passed to it calls ReadFileHeader,
 * ReadEntry and ReadImageAt in that order, because the first two read from the current position.
 * Only ReadImageAt seeks. WriteOneImage goes the other way, building the complete file in memory
 * before it is written.
 */
#include "core/formats/CursorIconFile.h"

#include <new>

#include "core/framework/File.h"

using namespace LittleEndian;

namespace CursorIconFile {

namespace {

std::string Text(uint64_t n)
{
    return std::to_string(n);
}

} // namespace

// The caller must supply all six bytes, as no length is passed. The fields are little-endian,
// whatever the host.
CFileHeader ParseFileHeader(const uint8_t* p)
{
    return {Load16(p), Load16(p + 2), Load16(p + 4)};
}

CDirEntry ParseEntry(const uint8_t* p)
{
    return {p[0], p[1], p[2], p[3], Load16(p + 4), Load16(p + 6), Load32(p + 8), Load32(p + 12)};
}

uint32_t MaskSizeFor(uint16_t nWidth, uint16_t nHeight)
{
    // Widening first keeps the product unsigned: two 16-bit factors would be promoted to int,
    // which 65535 * 65535 overflows. For 32 x 32 the result is 1024 / 8 = 128.
    return uint32_t{nWidth} * nHeight / 8;
}

CFileStatus ReadImageWith(const std::string& strPath, uint16_t nWidth, uint16_t nHeight,
                          CStockImage& image, CImageReader read)
{
    // The stock's block holds one mask size only; anything else cannot be
    // read without running past it.
    if (MaskSizeFor(nWidth, nHeight) != CStock::kMaskSize)
        return CFileStatus::Fail(EFileCause::BadFormat, "images of " + Text(nWidth) + " x " +
                                                            Text(nHeight) + " do not fit a stock");
    CFile file;
    EFileCause cause = file.Open(strPath);
    if (cause != EFileCause::Ok)
        return CFileStatus::Fail(cause);
    try {
        // The reader fills a local image, so one that fails halfway leaves the caller's image as
        // it was.
        CStockImage result;
        CFileStatus status = read(file, nWidth, nHeight, result);
        if (status)
            image = result;
        return status;
    } catch (const CFileException& e) {
        // Exceptions stop here, so callers have only a status to test.
        return CFileStatus::Fail(e.m_cause, e.m_strReason);
    } catch (const std::bad_alloc&) {
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    }
}

// Takes the next six bytes and leaves the file at the first directory entry. The image count is
// assigned only on success, and judging it is left to the caller.
CFileStatus ReadFileHeader(CFile& file, uint16_t nType, uint16_t& nImageCount)
{
    uint8_t ab[kFileHeaderSize];
    if (!file.ReadExact(ab, sizeof ab))
        return CFileStatus::Fail(EFileCause::BadFormat, "shorter than the 6-byte file header");
    const CFileHeader header = ParseFileHeader(ab);
    if (header.m_nReserved != 0)
        return CFileStatus::Fail(EFileCause::BadFormat, "reserved field " +
                                                            Text(header.m_nReserved) +
                                                            " where 0 is required");
    if (header.m_nType != nType)
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 "type " + Text(header.m_nType) + " where " + Text(nType) +
                                     (nType == kTypeCursor ? " (cursor)" : " (icon)") +
                                     " is required");
    nImageCount = header.m_nImageCount;
    return CFileStatus::Ok();
}

// Reads one entry from the current position, so repeated calls walk the directory.
CFileStatus ReadEntry(CFile& file, CDirEntry& entry)
{
    uint8_t ab[kEntrySize];
    if (!file.ReadExact(ab, sizeof ab))
        return CFileStatus::Fail(EFileCause::BadFormat, "the file ends inside the directory");
    entry = ParseEntry(ab);
    return CFileStatus::Ok();
}

CFileStatus ReadImageAt(CFile& file, uint32_t nOffset, CStockImage& image)
{
    // The sum is made in 64 bits because an offset such as 0xFFFFFFF0 plus 304 would wrap to 288
    // in 32 bits and pass. A block that ends exactly at the end of the file is accepted: 22 + 304
    // in a file of 326 bytes.
    if (uint64_t{nOffset} + image.m_abBlock.size() > file.GetLength())
        return CFileStatus::Fail(EFileCause::BadFormat, "the image at offset " + Text(nOffset) +
                                                            " runs past the end of the file (" +
                                                            Text(file.GetLength()) + " bytes)");
    file.Seek(nOffset);
    if (!file.ReadExact(image.m_abBlock.data(), image.m_abBlock.size()))
        return CFileStatus::Fail(EFileCause::BadFormat, "the file ends inside the image");
    return CFileStatus::Ok();
}

// Meaningful only after ReadImageAt has filled the block.
uint32_t ImageSizeField(const CStockImage& image)
{
    return Load32(image.m_abBlock.data() + CStock::kHeaderImageSizeOffset);
}

CFileStatus WriteOneImage(const std::string& strPath, const CStock& stock, uint16_t nType,
                          CHeaderVariant variant, ELinkRule links)
{
    // The buffer below has room for one block of fixed size, so another mask size must be refused
    // first.
    uint32_t nMask = MaskSizeFor(stock.GetWidth(), stock.GetHeight());
    if (nMask != CStock::kMaskSize)
        return CFileStatus::Fail(EFileCause::Other, "the stock is not 32 x 32");
    // Starting from zeros supplies the reserved fields, and for an icon also the four bytes where
    // a cursor keeps its hotspot.
    std::array<uint8_t, kFileSize> abFile{};
    uint8_t* p = abFile.data();
    Store16(p + 2, nType);
    Store16(p + 4, 1);

    uint8_t* pEntry = p + kFileHeaderSize;
    pEntry[0] = static_cast<uint8_t>(stock.GetWidth());
    pEntry[1] = static_cast<uint8_t>(stock.GetHeight());
    pEntry[2] = variant.m_nColourCount;
    if (nType == kTypeCursor) {
        Store16(pEntry + 4, static_cast<uint16_t>(stock.GetHotspotX()));
        Store16(pEntry + 6, static_cast<uint16_t>(stock.GetHotspotY()));
    }
    Store32(pEntry + 8, 48 + 2 * nMask);
    // The image follows the single entry directly, at offset 6 + 16 = 22.
    Store32(pEntry + 12, kFileHeaderSize + kEntrySize);

    // Only the written copy of the header carries the variant's image size.
    uint8_t* pImage = pEntry + kEntrySize;
    // The block must be copied before the size field is stored, or the copy would overwrite the
    // variant's value.
    stock.GetImageBlock(pImage);
    Store32(pImage + CStock::kHeaderImageSizeOffset,
            stock.GetHeaderImageSize() * variant.m_nImageSizeFactor);
    return WriteWholeFile(strPath, abFile.data(), abFile.size(), links);
}

} // namespace CursorIconFile
