#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/Endian.h"
#include "core/framework/File.h"
#include "core/framework/FileError.h"
#include "core/framework/Object.h"
#include "core/framework/Types.h"

// The two mask bits of one pixel: AND 1 lets the background through, XOR 1
// turns black into white or the background into its inverse.
struct CPixelBits {
    bool m_bAnd = true;
    bool m_bXor = false;
    bool operator==(const CPixelBits&) const = default;
};

// One stock: a monochrome 32 x 32 cursor image with its AND mask, kept as
// the image part of a cursor file entry, and a hotspot. Copies of a stock
// (and the document's history) share one image block; a change to a shared
// block copies it first.
class CStock : public CObject {
public:
    static constexpr int kSide = 32;
    static constexpr size_t kHeaderSize = 40;
    static constexpr size_t kPaletteSize = 8;
    static constexpr size_t kMaskSize = 128;
    static constexpr size_t kImageBlockSize = kHeaderSize + kPaletteSize + 2 * kMaskSize;
    static constexpr size_t kRecordSize = 4 + kImageBlockSize;
    // Offsets inside the image block.
    static constexpr size_t kPaletteOffset = kHeaderSize;
    static constexpr size_t kXorOffset = kHeaderSize + kPaletteSize;
    static constexpr size_t kAndOffset = kXorOffset + kMaskSize;
    static constexpr size_t kHeaderImageSizeOffset = 20;

    using CImageBlock = std::array<uint8_t, kImageBlockSize>;

    explicit CStock(uint16_t nWidth = kSide, uint16_t nHeight = kSide, uint16_t nBitCount = 1);
    // A stock that shares a kept image block (never null).
    CStock(std::shared_ptr<const CImageBlock> pBlock, uint16_t nWidth, uint16_t nHeight,
           uint16_t nBitCount);
    ~CStock() override = default;
    CStock(const CStock&) = default;
    CStock& operator=(const CStock&) = default;

    // An equal, independent copy (sharing the image block until either
    // changes); nullptr when memory runs out.
    std::unique_ptr<CStock> Clone() const;

    uint16_t GetWidth() const { return m_nWidth; }
    uint16_t GetHeight() const { return m_nHeight; }
    uint16_t GetBitCount() const { return m_nBitCount; }

    void SetHotspot(int16_t nX, int16_t nY);
    CPoint GetHotspot() const { return {m_nHotspotX, m_nHotspotY}; }
    int16_t GetHotspotX() const { return m_nHotspotX; }
    int16_t GetHotspotY() const { return m_nHotspotY; }

    // The 304-byte block: header, palette, XOR bits, AND bits.
    void SetImageBlock(const uint8_t* pBlock);
    void GetImageBlock(uint8_t* pBlock) const;
    const uint8_t* ImageBlock() const { return m_pBlock->data(); }
    // The block itself, to be kept unchanged beside the stock.
    std::shared_ptr<const CImageBlock> GetSharedImageBlock() const { return m_pBlock; }

    // Fields of the block's bitmap header, as stored (little-endian).
    int32_t GetHeaderWidth() const;
    int32_t GetHeaderHeight() const;
    uint16_t GetHeaderBitCount() const;
    uint32_t GetHeaderImageSize() const;
    void SetHeaderImageSize(uint32_t nImageSize);
    // Palette entry 0 or 1 as 0xRRGGBB.
    uint32_t GetPaletteColour(int nIndex) const;

    // Column x, row y counted from the top, both 0 to 31. Outside the image a
    // pixel reads as transparent and cannot be set.
    CPixelBits GetPixel(int nX, int nY) const;
    void SetPixel(int nX, int nY, CPixelBits bits);

    // The 308-byte record of the document file.
    void Serialize(CArchive& ar) override;

    // Cursor and icon files with one 32 x 32 image of 1 bit per pixel. The
    // readers leave the stock unchanged when they fail; the writers leave an
    // existing file unchanged when they fail.
    CFileStatus ReadCursorFile(const std::string& strPath, uint16_t nWidth, uint16_t nHeight);
    CFileStatus ReadIconFile(const std::string& strPath, uint16_t nWidth, uint16_t nHeight);
    // A link at strPath is followed or replaced as links says.
    CFileStatus WriteCursorFile(const std::string& strPath, uint16_t nVariant,
                                ELinkRule links = ELinkRule::Follow) const;
    CFileStatus WriteIconFile(const std::string& strPath, uint16_t nVariant,
                              ELinkRule links = ELinkRule::Follow) const;

private:
    // Byte offset of a pixel's byte in each mask, or -1 outside the image.
    static int MaskByteOf(int nX, int nY);
    // The block to change: this stock's own, copied first when it is shared.
    // Throws std::bad_alloc when the copy cannot be made.
    CImageBlock& WritableBlock();

    uint16_t m_nWidth;
    uint16_t m_nHeight;
    uint16_t m_nBitCount;
    int16_t m_nHotspotX = 0;
    int16_t m_nHotspotY = 0;
    // Never null. Written only while this stock is its one holder.
    std::shared_ptr<CImageBlock> m_pBlock;
};
