#pragma once

// Cursor and icon files laid out as other programs write them: the whole
// directory first, then the images at the offsets it gives.

#include <functional>
#include <vector>

#include "TestUtil.h"

struct CFixtureEntry {
    uint8_t m_nWidth;
    uint8_t m_nHeight;
    uint8_t m_nColourCount;
    uint16_t m_nHotspotX; // planes in an icon
    uint16_t m_nHotspotY; // bit count in an icon
    Bytes m_image;
};

inline Bytes DirectoryFile(uint16_t nType, const std::vector<CFixtureEntry>& entries)
{
    Bytes file;
    PutU16(file, 0);
    PutU16(file, nType);
    PutU16(file, static_cast<uint32_t>(entries.size()));
    uint32_t nOffset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const CFixtureEntry& e : entries) {
        file.insert(file.end(), {e.m_nWidth, e.m_nHeight, e.m_nColourCount, 0});
        PutU16(file, e.m_nHotspotX);
        PutU16(file, e.m_nHotspotY);
        PutU32(file, static_cast<uint32_t>(e.m_image.size()));
        PutU32(file, nOffset);
        nOffset += static_cast<uint32_t>(e.m_image.size());
    }
    for (const CFixtureEntry& e : entries)
        file.insert(file.end(), e.m_image.begin(), e.m_image.end());
    return file;
}

inline Bytes InfoHeader(int nWidth, int nHeight, int nBitCount, uint32_t nImageSize,
                        uint32_t nColoursUsed)
{
    Bytes b;
    PutU32(b, 40);
    PutU32(b, static_cast<uint32_t>(nWidth));
    PutU32(b, static_cast<uint32_t>(2 * nHeight));
    PutU16(b, 1);
    PutU16(b, static_cast<uint32_t>(nBitCount));
    PutU32(b, 0);
    PutU32(b, nImageSize);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, nColoursUsed);
    PutU32(b, 0);
    return b;
}

// What a pixel of a fixture image is: an ARGB colour for the XOR (colour)
// part and the AND bit.
struct CFixturePixel {
    uint32_t m_nArgb;
    bool m_bAnd;
};
using PixelAt = std::function<CFixturePixel(int nX, int nY)>;

inline size_t RowBytes(int nWidth, int nBitCount)
{
    return static_cast<size_t>((nWidth * nBitCount + 31) / 32 * 4);
}

inline void PutAndMask(Bytes& b, int nSide, const PixelAt& pixel)
{
    size_t nStride = RowBytes(nSide, 1);
    for (int y = nSide - 1; y >= 0; --y) {
        Bytes row(nStride, 0);
        for (int x = 0; x < nSide; ++x)
            if (pixel(x, y).m_bAnd)
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
}

// A square 1-bit image: XOR white where the colour is not black.
inline Bytes MonochromeDib(int nSide, const PixelAt& pixel, uint32_t nImageSize = 128,
                           uint32_t nColoursUsed = 0)
{
    Bytes b = InfoHeader(nSide, nSide, 1, nImageSize, nColoursUsed);
    b.insert(b.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
    size_t nStride = RowBytes(nSide, 1);
    for (int y = nSide - 1; y >= 0; --y) {
        Bytes row(nStride, 0);
        for (int x = 0; x < nSide; ++x)
            if ((pixel(x, y).m_nArgb & 0xFFFFFF) != 0)
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    PutAndMask(b, nSide, pixel);
    return b;
}

// A square 32-bit image (BGRA rows bottom-up) with its AND mask.
inline Bytes TrueColourDib(int nSide, const PixelAt& pixel)
{
    Bytes b = InfoHeader(nSide, nSide, 32, 0, 0);
    for (int y = nSide - 1; y >= 0; --y)
        for (int x = 0; x < nSide; ++x) {
            uint32_t n = pixel(x, y).m_nArgb;
            b.insert(b.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                               static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)});
        }
    PutAndMask(b, nSide, pixel);
    return b;
}

// A square 4-bit image with a 16-colour palette of greys (index i is grey
// 17 * i); pixels take the grey nearest their colour's red.
inline Bytes FourBitDib(int nSide, const PixelAt& pixel)
{
    Bytes b = InfoHeader(nSide, nSide, 4, 0, 0);
    for (int i = 0; i < 16; ++i) {
        uint8_t g = static_cast<uint8_t>(17 * i);
        b.insert(b.end(), {g, g, g, 0});
    }
    size_t nStride = RowBytes(nSide, 4);
    for (int y = nSide - 1; y >= 0; --y) {
        Bytes row(nStride, 0);
        for (int x = 0; x < nSide; ++x) {
            uint8_t nIndex = static_cast<uint8_t>(((pixel(x, y).m_nArgb >> 16) & 0xFF) / 17);
            row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 ? nIndex : nIndex << 4);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    PutAndMask(b, nSide, pixel);
    return b;
}

// An opaque pattern that tells images apart: white where (x + y + seed)
// is divisible by 3.
inline PixelAt Pattern(int nSeed)
{
    return [nSeed](int x, int y) {
        return CFixturePixel{(x + y + nSeed) % 3 == 0 ? 0xFFFFFFFFu : 0xFF000000u, false};
    };
}
