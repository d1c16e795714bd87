/*
 * Holds a stock's picture as one block of bytes (bitmap header, palette, XOR bits, AND bits) and
 * reads or changes it in place. Several stocks and history states may hold the same block, so
 * changes to an existing block go through WritableBlock or SetImageBlock, which leave a shared one
 * untouched and give this stock its own. Size and bit count are also kept as members beside the
 * header's fields.
 */
#include "core/document/Stock.h"

#include <cstring>
#include <new>

#include "core/formats/VxFile.h"
#include "core/framework/Archive.h"

using namespace LittleEndian;

namespace {

// Offsets of the bitmap header fields.
constexpr size_t kSizeField = 0;
constexpr size_t kWidthField = 4;
constexpr size_t kHeightField = 8;
constexpr size_t kPlanesField = 12;
constexpr size_t kBitCountField = 14;

constexpr int kBytesPerRow = CStock::kSide / 8;

} // namespace

CStock::CStock(uint16_t nWidth, uint16_t nHeight, uint16_t nBitCount)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_nBitCount(nBitCount),
      m_pBlock(std::make_shared<CImageBlock>())
{
    // make_shared value-initialises the block, so header fields not set here, the palette and the
    // XOR bits start as 0.
    uint8_t* pHeader = m_pBlock->data();
    Store32(pHeader + kSizeField, kHeaderSize);
    Store32(pHeader + kWidthField, nWidth);
    // As in icon and cursor files, the header's height covers the XOR image and the AND mask
    // together: 32 rows are written as 64.
    Store32(pHeader + kHeightField, 2u * nHeight);
    Store16(pHeader + kPlanesField, 1);
    Store16(pHeader + kBitCountField, nBitCount);
    // The size of the XOR image alone: 32 x 32 at 1 bit gives 128 bytes, at 4 bits 512.
    Store32(pHeader + kHeaderImageSizeOffset, (uint32_t{nWidth} * nHeight / 8) * nBitCount);
    if (nBitCount == 1) {
        // Entry 0 stays black; entry 1 is white.
        uint8_t* pWhite = m_pBlock->data() + kPaletteOffset + 4;
        pWhite[0] = pWhite[1] = pWhite[2] = 0xFF;
    }
    // A new stock is fully transparent: XOR bits 0, AND bits 1.
    std::memset(m_pBlock->data() + kAndOffset, 0xFF, kMaskSize);
}

CStock::CStock(std::shared_ptr<const CImageBlock> pBlock, uint16_t nWidth, uint16_t nHeight,
               uint16_t nBitCount)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_nBitCount(nBitCount),
      // Never written through while another holder has it (see WritableBlock).
      m_pBlock(std::const_pointer_cast<CImageBlock>(std::move(pBlock)))
{
}

std::unique_ptr<CStock> CStock::Clone() const
{
    return std::unique_ptr<CStock>(new (std::nothrow) CStock(*this));
}

void CStock::SetHotspot(int16_t nX, int16_t nY)
{
    m_nHotspotX = nX;
    m_nHotspotY = nY;
}

CStock::CImageBlock& CStock::WritableBlock()
{
    // Another holder would see the write, so this stock moves to a copy first. Fetch the reference
    // anew for each change: once the block is shared again, writing through an old reference would
    // alter the other holder's picture.
    if (m_pBlock.use_count() != 1)
        m_pBlock = std::make_shared<CImageBlock>(*m_pBlock);
    return *m_pBlock;
}

// pBlock must point to kImageBlockSize readable bytes. The header inside is taken over as it is,
// and the size members stay unchanged.
void CStock::SetImageBlock(const uint8_t* pBlock)
{
    if (std::memcmp(m_pBlock->data(), pBlock, kImageBlockSize) == 0)
        return; // a shared block stays shared
    // WritableBlock would copy the old bytes only for them to be overwritten, so a fresh block is
    // filled directly.
    if (m_pBlock.use_count() != 1) {
        auto pNew = std::make_shared<CImageBlock>();
        std::memcpy(pNew->data(), pBlock, kImageBlockSize);
        m_pBlock = std::move(pNew);
        return;
    }
    std::memcpy(m_pBlock->data(), pBlock, kImageBlockSize);
}

void CStock::GetImageBlock(uint8_t* pBlock) const
{
    std::memcpy(pBlock, m_pBlock->data(), kImageBlockSize);
}

// Reads the block, not m_nWidth; the two can differ after SetImageBlock.
int32_t CStock::GetHeaderWidth() const
{
    return static_cast<int32_t>(Load32(m_pBlock->data() + kWidthField));
}

// This is the doubled height: a new stock 32 high gives 64.
int32_t CStock::GetHeaderHeight() const
{
    return static_cast<int32_t>(Load32(m_pBlock->data() + kHeightField));
}

uint16_t CStock::GetHeaderBitCount() const
{
    return Load16(m_pBlock->data() + kBitCountField);
}

uint32_t CStock::GetHeaderImageSize() const
{
    return Load32(m_pBlock->data() + kHeaderImageSizeOffset);
}

void CStock::SetHeaderImageSize(uint32_t nImageSize)
{
    Store32(WritableBlock().data() + kHeaderImageSizeOffset, nImageSize);
}

uint32_t CStock::GetPaletteColour(int nIndex) const
{
    if (nIndex < 0 || nIndex > 1)
        return 0;
    // Palette entries are stored blue, green, red: bytes 10 20 30 (hex) give 0x302010.
    const uint8_t* pEntry = m_pBlock->data() + kPaletteOffset + 4 * nIndex;
    return (uint32_t{pEntry[2]} << 16) | (uint32_t{pEntry[1]} << 8) | pEntry[0];
}

// Gives the offset within either mask, or -1 outside the stock. With 4 bytes per row, pixel (0, 0)
// is in byte 4 * 31 = 124 and pixel (9, 31) in byte 1.
int CStock::MaskByteOf(int nX, int nY)
{
    if (nX < 0 || nX >= kSide || nY < 0 || nY >= kSide)
        return -1;
    // Rows are stored bottom row first.
    return kBytesPerRow * (kSide - 1 - nY) + nX / 8;
}

CPixelBits CStock::GetPixel(int nX, int nY) const
{
    int nByte = MaskByteOf(nX, nY);
    if (nByte < 0)
        return {};
    // The leftmost pixel of a byte is its highest bit: column 9 gives 0x80 >> 1 = 0x40.
    uint8_t nMask = static_cast<uint8_t>(0x80 >> (nX % 8));
    const CImageBlock& block = *m_pBlock;
    return {(block[kAndOffset + nByte] & nMask) != 0, (block[kXorOffset + nByte] & nMask) != 0};
}

void CStock::SetPixel(int nX, int nY, CPixelBits bits)
{
    int nByte = MaskByteOf(nX, nY);
    if (nByte < 0)
        return;
    uint8_t nMask = static_cast<uint8_t>(0x80 >> (nX % 8));
    auto apply = [nMask](uint8_t& nByteRef, bool bSet) {
        nByteRef = static_cast<uint8_t>(bSet ? nByteRef | nMask : nByteRef & ~nMask);
    };
    if (GetPixel(nX, nY) == bits)
        return; // a shared block stays shared
    // Fetched only after the comparison, because this call may replace m_pBlock; both masks are
    // then changed in the same block.
    CImageBlock& block = WritableBlock();
    apply(block[kAndOffset + nByte], bits.m_bAnd);
    apply(block[kXorOffset + nByte], bits.m_bXor);
}

void CStock::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        VxFile::StoreStock(ar, *this);
    else
        VxFile::LoadStock(ar, *this);
}
