#pragma once

// PNG entries written with Qt, a PNG decompression bomb, and checks of
// converted stocks.

#include <QBuffer>
#include <QImage>

#include <zlib.h>

#include <algorithm>

#include "IconFileFixtures.h"
#include "core/document/Stock.h"

inline QImage ImageOf(int nSide, const PixelAt& pixel)
{
    QImage image(nSide, nSide, QImage::Format_ARGB32);
    for (int y = 0; y < nSide; ++y)
        for (int x = 0; x < nSide; ++x)
            image.setPixel(x, y, pixel(x, y).m_nArgb);
    return image;
}

inline Bytes PngOf(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

inline void PutU32Big(Bytes& b, uint32_t n)
{
    for (int i = 3; i >= 0; --i)
        b.push_back(static_cast<uint8_t>(n >> (8 * i)));
}

inline void PngChunk(Bytes& png, const char* pszType, const Bytes& data, uint32_t nCrcFlip = 0)
{
    PutU32Big(png, static_cast<uint32_t>(data.size()));
    Bytes typed(pszType, pszType + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutU32Big(png, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))) ^
                       nCrcFlip);
}

// A PNG of nSide x nSide pixels (8-bit grey unless told otherwise) whose
// image data goes on inflating zeros far past the rows (about a thousand
// times its size), in IDAT chunks of 64 KiB, with IEND's CRC broken so that
// a reader that inflates it all fails only at the very end. At most nBytes
// long.
inline Bytes PngBomb(size_t nBytes, uint32_t nSide = 1024, uint8_t nDepth = 8,
                     uint8_t nColourType = 0, bool bInterlaced = false)
{
    constexpr size_t kChunk = 64 * 1024;
    const size_t nFrame = 8 + 25 + 12 + 12 * (nBytes / kChunk + 1);
    const size_t nData = nBytes > nFrame ? nBytes - nFrame : 0;
    // Each fully flushed block of a mebibyte of zeros stands on its own, so
    // one can be repeated as often as needed.
    Bytes zeros(1 << 20, 0), first(1 << 20), repeated(1 << 20), last(64);
    z_stream stream{};
    deflateInit(&stream, 9);
    auto deflateInto = [&stream, &zeros](Bytes& out, bool bInput, int nFlush) {
        stream.next_in = bInput ? zeros.data() : nullptr;
        stream.avail_in = bInput ? static_cast<uInt>(zeros.size()) : 0;
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, nFlush);
        out.resize(out.size() - stream.avail_out);
    };
    deflateInto(first, true, Z_FULL_FLUSH);
    deflateInto(repeated, true, Z_FULL_FLUSH);
    deflateInto(last, false, Z_FINISH);
    deflateEnd(&stream);
    Bytes data = first;
    while (data.size() + repeated.size() + last.size() <= nData)
        data.insert(data.end(), repeated.begin(), repeated.end());
    data.insert(data.end(), last.begin(), last.end());

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutU32Big(header, nSide);
    PutU32Big(header, nSide);
    header.insert(header.end(),
                  {nDepth, nColourType, 0, 0, static_cast<uint8_t>(bInterlaced ? 1 : 0)});
    PngChunk(png, "IHDR", header);
    for (size_t n = 0; n < data.size(); n += kChunk)
        PngChunk(
            png, "IDAT",
            Bytes(data.begin() + static_cast<std::ptrdiff_t>(n),
                  data.begin() + static_cast<std::ptrdiff_t>(std::min(n + kChunk, data.size()))));
    PngChunk(png, "IEND", {}, 1);
    return png;
}

// An honest PNG of nSide x nSide zero pixels at the largest depth (16-bit
// RGBA), whose IEND CRC is broken with bBrokenEnd: all of it decodes before
// a reader that checks the CRC last finds it.
inline Bytes ZeroPng(uint32_t nSide, bool bBrokenEnd)
{
    const size_t nRow = 1 + size_t{nSide} * 8;
    Bytes rows(nRow * nSide, 0);
    Bytes data(compressBound(static_cast<uLong>(rows.size())));
    uLongf nData = static_cast<uLongf>(data.size());
    compress2(data.data(), &nData, rows.data(), static_cast<uLong>(rows.size()), 9);
    data.resize(nData);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutU32Big(header, nSide);
    PutU32Big(header, nSide);
    header.insert(header.end(), {16, 6, 0, 0, 0});
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", data);
    PngChunk(png, "IEND", {}, bBrokenEnd ? 1 : 0);
    return png;
}

// An icon file whose nEntries directory entries all point at one image;
// with bSizesDiffer each claims one byte less than the one before.
inline Bytes SharedImageIcon(const Bytes& image, int nEntries, bool bSizesDiffer = false)
{
    Bytes file;
    PutU16(file, 0);
    PutU16(file, 1);
    PutU16(file, static_cast<uint32_t>(nEntries));
    for (int i = 0; i < nEntries; ++i) {
        file.insert(file.end(), {0, 0, 0, 0});
        PutU16(file, 1);
        PutU16(file, 32);
        PutU32(file,
               static_cast<uint32_t>(image.size()) - (bSizesDiffer ? static_cast<uint32_t>(i) : 0));
        PutU32(file, static_cast<uint32_t>(6 + 16 * nEntries));
    }
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// An icon file of at most nBytes whose eight entries all point at one PNG
// bomb: what froze the editor.
inline Bytes PngBombIcon(size_t nBytes)
{
    return SharedImageIcon(PngBomb(nBytes - 6 - 16 * 8), 8);
}

// The masks of a stock as text, one row per line: '.' transparent, '#'
// black, 'o' white, '~' inverted.
inline std::string MaskArt(const CStock& stock)
{
    std::string str;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            CPixelBits bits = stock.GetPixel(x, y);
            str += bits.m_bAnd ? (bits.m_bXor ? '~' : '.') : (bits.m_bXor ? 'o' : '#');
        }
        str += '\n';
    }
    return str;
}

// The same art for what a fixture pattern should give at 32 x 32: opaque
// light colours white, dark ones black, alpha under half transparent.
inline std::string ExpectedArt(const PixelAt& pixel, int nScale = 1)
{
    std::string str;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            CFixturePixel p = pixel(x * nScale, y * nScale);
            bool bLight = ((p.m_nArgb >> 16) & 0xFF) >= 128;
            if ((p.m_nArgb >> 24) < 128 && !p.m_bAnd)
                str += '.';
            else if (p.m_bAnd)
                str += bLight ? '~' : '.';
            else
                str += bLight ? 'o' : '#';
        }
        str += '\n';
    }
    return str;
}
