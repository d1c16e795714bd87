/*
 * Probes one image of a cursor or icon file and decodes it to ARGB pixels, telling PNG from bitmap
 * by the signature. ProbeEntry checks sizes and bounds first, and DecodeEntry relies on those
 * checks, so it must get the probe of the same entry. A PNG goes to Qt's reader once its data has
 * been checked. A bitmap is measured by LayoutDib and handed to Qt as a BMP file built in memory,
 * after which its alpha or its AND mask is read from the entry's own bytes.
 */
#include "convert/IconEntryDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstring>

#include "convert/PngImageData.h"
#include "core/formats/LenientStockReading.h"
#include "core/framework/Endian.h"

using namespace LittleEndian;

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;

// PNG numbers are big-endian, unlike the little-endian fields of bitmaps that Load32 reads.
uint32_t Load32Big(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The layout of a bitmap entry: header, colour table or masks, colour
// bits, AND bits.
struct CDibLayout {
    int m_nWidth = 0;
    int m_nHeight = 0; // of the picture: half the stored height
    int m_nBitCount = 0;
    size_t m_nHeaderSize = 0;
    // Bytes of the colour table or of the masks after the header; 0 when there are neither.
    size_t m_nTableSize = 0;
    size_t m_nColourBitsSize = 0;
    size_t m_nAndRowSize = 0;
    // 0 when a 32-bit image comes without its AND bits.
    size_t m_nAndSize = 0;
};

// Bytes of one row, padded to a multiple of four: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8
// bytes, and 20 pixels of 24 bits give 60.
size_t RowSize(int nWidth, int nBitCount)
{
    return (static_cast<size_t>(nWidth) * static_cast<size_t>(nBitCount) + 31) / 32 * 4;
}

bool IsSupportedBitCount(int nBitCount)
{
    return nBitCount == 1 || nBitCount == 4 || nBitCount == 8 || nBitCount == 16 ||
           nBitCount == 24 || nBitCount == 32;
}

CEntryProbe Refuse(const char* pszReason)
{
    CEntryProbe probe;
    probe.m_strReason = pszReason;
    return probe;
}

// Reads the header fields before checking a length, so the caller must make sure that at least
// kInfoHeaderSize bytes are available, as ProbeEntry does. The layout is complete only when the
// result is true.
bool LayoutDib(const CIconEntryView& entry, CDibLayout& layout, std::string& strReason)
{
    const uint8_t* p = entry.m_pImage;
    uint32_t nHeaderSize = Load32(p);
    int32_t nWidth = static_cast<int32_t>(Load32(p + 4));
    int32_t nStoredHeight = static_cast<int32_t>(Load32(p + 8));
    int nBitCount = Load16(p + 14);
    uint32_t nCompression = Load32(p + 16);
    uint32_t nColoursUsed = Load32(p + 32);
    if (nHeaderSize < kInfoHeaderSize || nHeaderSize > entry.m_nAvailable) {
        strReason = "a bitmap header that does not fit";
        return false;
    }
    // The stored height counts colour and AND rows together, 64 for a picture of 32 rows. A height
    // of 1 would halve to 0, and negative heights are refused. The upper limits also keep the size
    // products below from overflowing.
    if (nWidth <= 0 || nStoredHeight <= 1 || nWidth > kMaxDecodedSide ||
        nStoredHeight / 2 > kMaxDecodedSide) {
        strReason = "a bitmap size out of range";
        return false;
    }
    if (!IsSupportedBitCount(nBitCount) ||
        !(nCompression == kRgb || (nCompression == kBitFields && nBitCount >= 16))) {
        strReason = "a bitmap depth or compression that cannot be read";
        return false;
    }
    layout.m_nWidth = nWidth;
    layout.m_nHeight = nStoredHeight / 2;
    layout.m_nBitCount = nBitCount;
    layout.m_nHeaderSize = nHeaderSize;
    if (nBitCount <= 8) {
        uint32_t nMax = 1u << nBitCount;
        // A colour count of 0, or one above what the depth allows, means the full table: 16
        // entries or 64 bytes at 4 bits. The cap also bounds the sum checked against the available
        // bytes.
        layout.m_nTableSize =
            4 * size_t{nColoursUsed == 0 || nColoursUsed > nMax ? nMax : nColoursUsed};
    } else if (nCompression == kBitFields && nHeaderSize == kInfoHeaderSize) {
        // A longer header has room for the masks itself, so only the 40-byte one is followed by
        // them.
        layout.m_nTableSize = 12; // the three colour masks
    }
    layout.m_nColourBitsSize = RowSize(nWidth, nBitCount) * static_cast<size_t>(layout.m_nHeight);
    layout.m_nAndRowSize = RowSize(nWidth, 1);
    layout.m_nAndSize = layout.m_nAndRowSize * static_cast<size_t>(layout.m_nHeight);
    // For 32 x 32 pixels at 1 bit this is 40 + 8 + 128 = 176; the AND bits add 128, so 304 bytes
    // are needed.
    size_t nColourEnd = layout.m_nHeaderSize + layout.m_nTableSize + layout.m_nColourBitsSize;
    if (nColourEnd > entry.m_nAvailable) {
        strReason = "bitmap bits that run past the end of the file";
        return false;
    }
    // Some writers leave out the AND bits of 32-bit images, which need none.
    if (nColourEnd + layout.m_nAndSize > entry.m_nAvailable)
        layout.m_nAndSize = 0;
    // Other depths have no alpha to fall back on, so a missing or cut-off mask refuses them.
    if (layout.m_nAndSize == 0 && nBitCount != 32) {
        strReason = "a bitmap without its AND mask";
        return false;
    }
    return true;
}

CEntryProbe ProbePng(const CIconEntryView& entry)
{
    // The IHDR chunk comes first: signature, length, "IHDR", width, height,
    // bit depth, colour type.
    const uint8_t* p = entry.m_pImage;
    // 29 bytes cover the signature, the chunk's length and type, and its 13 data bytes, so the
    // reads up to p[25] stay inside.
    if (entry.m_nAvailable < 8 + 8 + 13 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return Refuse("a PNG image without its header");
    uint32_t nWidth = Load32Big(p + 16);
    uint32_t nHeight = Load32Big(p + 20);
    // The values are still unsigned here, so huge ones are refused before the casts to int could
    // turn them negative.
    if (nWidth == 0 || nHeight == 0 || nWidth > kMaxDecodedSide || nHeight > kMaxDecodedSide)
        return Refuse("a PNG image larger than 1024 x 1024 pixels");
    int nDepth = p[24];
    int nChannels = 1;
    switch (p[25]) {
    case 2:
        nChannels = 3;
        break;
    case 4:
        nChannels = 2;
        break;
    case 6:
        nChannels = 4;
        break;
    default:
        break; // grey and palette images: one sample per pixel
    }
    CEntryProbe probe;
    probe.m_kind = EEntryKind::Png;
    probe.m_nWidth = static_cast<int>(nWidth);
    probe.m_nHeight = static_cast<int>(nHeight);
    // Depth is per sample: 8 bits with colour type 6 give 32 bits per pixel, a palette image of
    // depth 8 gives 8.
    probe.m_nColourBits = nDepth * nChannels;
    return probe;
}

// Qt's reader gets the entry's own bytes, up to IEND, and only once its
// image data is known to inflate to no more than the image needs.
bool DecodePng(const CIconEntryView& entry, const CEntryProbe& probe, CDecodedEntry& decoded,
               std::string& strReason)
{
    CPngCheck check =
        CheckPngImageData(entry.m_pImage, entry.m_nImageSize, static_cast<uint32_t>(probe.m_nWidth),
                          static_cast<uint32_t>(probe.m_nHeight), probe.m_nColourBits);
    if (!check) {
        strReason = check.m_strReason;
        return false;
    }
    // Wraps the entry's bytes without copying them, so they must stay in place until the read is
    // done.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(entry.m_pImage),
                                              static_cast<qsizetype>(check.m_nLength));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    // The probed size must be the decoded one; on a mismatch the reason set by DecodeEntry stands.
    if (image.isNull() || image.width() != probe.m_nWidth || image.height() != probe.m_nHeight)
        return false;
    decoded.m_image = image.convertToFormat(QImage::Format_ARGB32);
    decoded.m_bAlpha = true;
    return true;
}

// Qt's reader takes the colour bits as a BMP file of the picture's height;
// the AND bits and a 32-bit image's alpha are taken from the entry here.
QByteArray BmpFileOf(const CIconEntryView& entry, const CDibLayout& layout)
{
    size_t nInfoSize = layout.m_nHeaderSize + layout.m_nTableSize;
    size_t nFileSize = kFileHeaderSize + nInfoSize + layout.m_nColourBitsSize;
    QByteArray file(static_cast<qsizetype>(nFileSize), '\0');
    auto* p = reinterpret_cast<uint8_t*>(file.data());
    p[0] = 'B';
    p[1] = 'M';
    Store32(p + 2, static_cast<uint32_t>(nFileSize));
    // Where the colour bits start: 14 + 40 + 8 = 62 for a 1-bit image with a 40-byte header and
    // two colours.
    Store32(p + 10, static_cast<uint32_t>(kFileHeaderSize + nInfoSize));
    std::memcpy(p + kFileHeaderSize, entry.m_pImage, nInfoSize + layout.m_nColourBitsSize);
    // Overwrites the copied height, which counts the AND rows too; with it the reader would expect
    // twice the rows. It has to follow the memcpy.
    Store32(p + kFileHeaderSize + 8, static_cast<uint32_t>(layout.m_nHeight));
    Store32(p + kFileHeaderSize + 20, 0); // image size: let the reader compute it
    return file;
}

void TakeAndMask(const CIconEntryView& entry, const CDibLayout& layout, CDecodedEntry& decoded)
{
    size_t nPixels = static_cast<size_t>(layout.m_nWidth) * static_cast<size_t>(layout.m_nHeight);
    // Without AND bits the mask stays all zeros, at full size.
    decoded.m_abyAnd.assign(nPixels, 0);
    if (layout.m_nAndSize == 0)
        return;
    const uint8_t* pAnd =
        entry.m_pImage + layout.m_nHeaderSize + layout.m_nTableSize + layout.m_nColourBitsSize;
    for (int y = 0; y < layout.m_nHeight; ++y) {
        // Rows are stored bottom up, so the last stored row becomes y = 0. Within a byte the
        // leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        const uint8_t* pRow =
            pAnd + static_cast<size_t>(layout.m_nHeight - 1 - y) * layout.m_nAndRowSize;
        for (int x = 0; x < layout.m_nWidth; ++x)
            decoded.m_abyAnd[static_cast<size_t>(y) * static_cast<size_t>(layout.m_nWidth) +
                             static_cast<size_t>(x)] = (pRow[x / 8] >> (7 - x % 8)) & 1;
    }
}

// A 32-bit entry whose alpha bytes are all zero was made for a mask.
bool TakeAlpha(const CIconEntryView& entry, const CDibLayout& layout, QImage& image)
{
    const uint8_t* pBits = entry.m_pImage + layout.m_nHeaderSize + layout.m_nTableSize;
    size_t nRow = RowSize(layout.m_nWidth, 32);
    bool bAny = false;
    // The row order does not matter for this search, which stops at the first alpha byte that is
    // not zero.
    for (int y = 0; y < layout.m_nHeight && !bAny; ++y)
        for (int x = 0; x < layout.m_nWidth && !bAny; ++x)
            bAny = pBits[static_cast<size_t>(y) * nRow + 4 * static_cast<size_t>(x) + 3] != 0;
    // The image is still unchanged here, so the caller can take the AND mask instead.
    if (!bAny)
        return false;
    for (int y = 0; y < layout.m_nHeight; ++y) {
        const uint8_t* pRow = pBits + static_cast<size_t>(layout.m_nHeight - 1 - y) * nRow;
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < layout.m_nWidth; ++x) {
            QRgb rgb = pLine[x];
            // Keeps the colours the reader gave and replaces only the alpha, from the fourth byte
            // of the stored pixel.
            pLine[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), pRow[4 * x + 3]);
        }
    }
    return true;
}

bool DecodeDib(const CIconEntryView& entry, CDecodedEntry& decoded)
{
    CDibLayout layout;
    std::string strReason;
    // The probe carries only size and depth, so the offsets are worked out again from the same
    // bytes.
    if (!LayoutDib(entry, layout, strReason))
        return false;
    QByteArray file = BmpFileOf(entry, layout);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    // TakeAlpha walks the image by the layout's size, so a different one would write outside its
    // lines.
    if (image.isNull() || image.width() != layout.m_nWidth || image.height() != layout.m_nHeight)
        return false;
    // Opaque first: the reader may give 32-bit bits an alpha of its own.
    image = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    decoded.m_bAlpha = layout.m_nBitCount == 32 && TakeAlpha(entry, layout, image);
    // Stored only after TakeAlpha has written into the image; later changes would not reach this
    // copy.
    decoded.m_image = image;
    if (!decoded.m_bAlpha)
        TakeAndMask(entry, layout, decoded);
    return true;
}

} // namespace

CEntryProbe ProbeEntry(const CIconEntryView& entry)
{
    if (entry.m_pImage == nullptr || entry.m_nAvailable < sizeof kPngSignature)
        return Refuse("an image outside the file");
    if (std::memcmp(entry.m_pImage, kPngSignature, sizeof kPngSignature) == 0)
        return ProbePng(entry);
    // LayoutDib reads fields up to byte 35, so the eight bytes checked above are not enough for a
    // bitmap.
    if (entry.m_nAvailable < kInfoHeaderSize)
        return Refuse("an image outside the file");
    CDibLayout layout;
    CEntryProbe probe;
    // On refusal the kind is still None and the reason is already filled in.
    if (!LayoutDib(entry, layout, probe.m_strReason))
        return probe;
    probe.m_kind = EEntryKind::Dib;
    probe.m_nWidth = layout.m_nWidth;
    probe.m_nHeight = layout.m_nHeight;
    probe.m_nColourBits = layout.m_nBitCount;
    return probe;
}

size_t DecodedBytes(const CIconEntryView& entry)
{
    // Bounded by the entry's image size, the same limit DecodePng gives its check, while bitmaps
    // are bounded by the available bytes.
    if (entry.m_pImage != nullptr && entry.m_nImageSize >= sizeof kPngSignature &&
        std::memcmp(entry.m_pImage, kPngSignature, sizeof kPngSignature) == 0)
        return PngLength(entry.m_pImage, entry.m_nImageSize);
    return entry.m_nAvailable;
}

bool DecodeEntry(const CIconEntryView& entry, const CEntryProbe& probe, CDecodedEntry& decoded,
                 std::string& strReason)
{
    // The default for failures that set no reason of their own; DecodePng replaces it when the
    // check of the image data fails.
    strReason = "an image that cannot be decoded";
    switch (probe.m_kind) {
    case EEntryKind::Png:
        return DecodePng(entry, probe, decoded, strReason);
    case EEntryKind::Dib:
        return DecodeDib(entry, decoded);
    case EEntryKind::None:
        break;
    }
    return false;
}
