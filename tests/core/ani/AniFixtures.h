/*
 * Assembles RIFF files byte by byte, without help from the reader or writer under test, and builds
 * small models directly in memory. A file is composed from the inside out: image blocks go into
 * frames, frames into chunks, chunks into lists and lists into the RIFF chunk. Chunk sizes come
 * from the finished content, so a test can break one level while the others stay right.
 */
#pragma once

// Builders of hand-made RIFF bytes and of small models for the ani tests.

#include <initializer_list>
#include <memory>
#include <string>

#include "TestUtil.h"
#include "core/ani/AniCursor.h"

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A chunk with its true size and pad byte.
inline Bytes Chunk(const std::string& strId, const Bytes& data)
{
    Bytes b;
    PutText(b, strId);
    PutU32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The pad byte is not part of the size written above: three data bytes give a size of 3 and a
    // chunk of 12 bytes.
    if (data.size() % 2)
        b.push_back(0);
    return b;
}

// A chunk header that claims nSize, followed by whatever data is given.
inline Bytes ChunkClaiming(const std::string& strId, uint32_t nSize, const Bytes& data)
{
    Bytes b;
    PutText(b, strId);
    PutU32(b, nSize);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline Bytes Typed(const std::string& strType, std::initializer_list<Bytes> children)
{
    Bytes b;
    PutText(b, strType);
    for (const Bytes& child : children)
        b.insert(b.end(), child.begin(), child.end());
    return b;
}

inline Bytes List(const std::string& strType, std::initializer_list<Bytes> children)
{
    return Chunk("LIST", Typed(strType, children));
}

inline Bytes Riff(const std::string& strType, std::initializer_list<Bytes> children)
{
    return Chunk("RIFF", Typed(strType, children));
}

inline Bytes U32s(std::initializer_list<uint32_t> values)
{
    Bytes b;
    for (uint32_t n : values)
        PutU32(b, n);
    return b;
}

inline Bytes AnihData(uint32_t nFrames, uint32_t nSteps, uint32_t nRate)
{
    // Nine values of four bytes each make the 36 that the first one states.
    return U32s({36, nFrames, nSteps, 0, 0, 0, 0, nRate, 1});
}

// A BITMAPINFOHEADER followed by a recognisable palette and bits.
inline Bytes ImageBlock(int32_t nWidth, int32_t nStoredHeight, uint16_t nBitCount,
                        uint32_t nImageSize, size_t nRestSize, uint8_t bySeed)
{
    Bytes b;
    PutU32(b, 40);
    PutU32(b, static_cast<uint32_t>(nWidth));
    PutU32(b, static_cast<uint32_t>(nStoredHeight));
    PutU16(b, 1);
    PutU16(b, nBitCount);
    PutU32(b, 0);
    PutU32(b, nImageSize);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 0);
    // The cast wraps at 256. Seed 1 gives 1, 8, 15 and so on, so blocks of different seeds differ
    // right behind the header.
    for (size_t i = 0; i < nRestSize; ++i)
        b.push_back(static_cast<uint8_t>(bySeed + i * 7));
    return b;
}

inline Bytes Block1Bit(uint8_t bySeed, uint32_t nImageSize = 128)
{
    // The stored height is twice the 32 rows because a mask follows the colour rows. 264 is 8
    // bytes of palette and 128 for each of the two; with the header the block has 304 bytes.
    return ImageBlock(32, 64, 1, nImageSize, 264, bySeed);
}

inline Bytes Block4Bit(uint8_t bySeed)
{
    // 704 is 64 bytes of palette, 512 of colour rows and 128 of mask, which makes 744 with the
    // header.
    return ImageBlock(32, 64, 4, 512, 704, bySeed);
}

inline Bytes DirEntry(uint16_t nHotspotX, uint16_t nHotspotY, uint32_t nBytes = 304)
{
    Bytes b = {32, 32, 0, 0};
    PutU16(b, nHotspotX);
    PutU16(b, nHotspotY);
    PutU32(b, nBytes);
    // The image starts behind 6 bytes of frame header and the 16 of this entry.
    PutU32(b, 22);
    return b;
}

inline Bytes FrameHeader(uint16_t nType, uint16_t nCount)
{
    Bytes b;
    PutU16(b, 0);
    PutU16(b, nType);
    PutU16(b, nCount);
    return b;
}

// The content of an "icon" chunk: a one-image cursor.
inline Bytes CursorFrame(uint8_t bySeed, uint16_t nHotspotX = 3, uint16_t nHotspotY = 4)
{
    return Concat({FrameHeader(2, 1), DirEntry(nHotspotX, nHotspotY), Block1Bit(bySeed)});
}

inline std::unique_ptr<CAniImage> MakeImage(const Bytes& block, uint16_t nHotspotX = 3,
                                            uint16_t nHotspotY = 4)
{
    auto pImage = std::make_unique<CAniImage>();
    pImage->m_entry = {32, 32, 0, 0, nHotspotX, nHotspotY, 304, 22};
    pImage->m_abyBlock = block;
    return pImage;
}

inline std::unique_ptr<CAniFrame> MakeFrame(uint16_t nType, std::unique_ptr<CAniImage> pImage)
{
    auto pFrame = std::make_unique<CAniFrame>();
    pFrame->m_nResourceType = nType;
    // A caller that adds another image must raise this count itself if that image is to be
    // written.
    pFrame->m_nImageCount = 1;
    pFrame->m_apImages.push_back(std::move(pImage));
    return pFrame;
}

inline std::unique_ptr<CAniFrame> MakeCursorFrame(uint8_t bySeed)
{
    return MakeFrame(CAniFrame::s_nTypeCursor, MakeImage(Block1Bit(bySeed)));
}

// A whole file with one part replaced in its natural place.
inline Bytes AconFile(std::initializer_list<Bytes> children)
{
    return Riff("ACON", children);
}
