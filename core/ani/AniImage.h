#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/formats/CursorIconFile.h"
#include "core/framework/Object.h"

class CRiffReader;
class CRiffWriter;
struct CRiffChunk;

// The 16-byte directory entry of an image, as in a cursor or icon file.
using CAniDirEntry = CursorIconFile::CDirEntry;

// One image of a frame: its directory entry and its image block (the
// BITMAPINFOHEADER, palette, XOR bits and AND bits). Only 1-bit and 4-bit
// images of 32 x 32 pixels are held with a block.
class CAniImage : public CObject {
public:
    static constexpr size_t s_nEntrySize = CursorIconFile::kEntrySize;
    static constexpr size_t s_nInfoHeaderSize = 40;
    static constexpr size_t s_nBlockSize1Bit = 304; // header, 2 colours, 128 + 128 bytes
    static constexpr size_t s_nBlockSize4Bit = 744; // header, 16 colours, 512 + 128 bytes
    static constexpr size_t s_nMaskSize1Bit = 128;

    // Offsets in the BITMAPINFOHEADER.
    static constexpr size_t s_nWidthOffset = 4;
    static constexpr size_t s_nHeightOffset = 8;
    static constexpr size_t s_nBitCountOffset = 14;
    static constexpr size_t s_nImageSizeOffset = 20;

    bool HasBlock() const { return !m_abyBlock.empty(); }
    // From the block's header; 0 without a block.
    int GetBitCount() const;
    // Whether the block holds an image of that size and depth. The stored
    // height covers the XOR and the AND halves.
    bool Matches(int nWidth, int nHeight, int nBitCount) const;

    // Writes the entry and the block; a block that is missing or shorter
    // than its bit count needs is refused. Without m_bWholeBlock a bit count
    // other than 1 or 4 writes the header alone.
    bool Write(CRiffWriter& writer) const;
    // Reads the entry and the block from the chunk; false, with nothing
    // read into the image, when the entry and header do not fit in what
    // remains. Block bytes that the chunk lacks are zero.
    bool Read(CRiffReader& reader, const CRiffChunk& chunk);

    CAniDirEntry m_entry;
    std::vector<uint8_t> m_abyBlock; // empty, or exactly 304 or 744 bytes
    // Written whole whatever its header's bit count says: the block of a
    // stock, which is always a 304-byte image.
    bool m_bWholeBlock = false;
};
