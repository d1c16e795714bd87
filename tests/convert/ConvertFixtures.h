#pragma once

// PNG entries written with Qt, and checks of converted stocks.

#include <QBuffer>
#include <QImage>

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
