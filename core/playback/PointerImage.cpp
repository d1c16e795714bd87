#include "core/playback/PointerImage.h"

#include <algorithm>

#include "core/document/Stock.h"

namespace {

uint32_t ToRgb(CBackgroundColour clr)
{
    return uint32_t{clr.m_nRed} << 16 | uint32_t{clr.m_nGreen} << 8 | clr.m_nBlue;
}

bool IsDark(uint32_t rgb)
{
    const int nRed = static_cast<int>(rgb >> 16 & 0xFF);
    const int nGreen = static_cast<int>(rgb >> 8 & 0xFF);
    const int nBlue = static_cast<int>(rgb & 0xFF);
    return nRed * 299 + nGreen * 587 + nBlue * 114 < 128 * 1000;
}

} // namespace

CPointerImage MakePointerImage(const CStock& stock, CBackgroundColour background)
{
    CPointerImage image;
    image.m_nHotspotX = std::clamp<int>(stock.GetHotspotX(), 0, CPointerImage::kSide - 1);
    image.m_nHotspotY = std::clamp<int>(stock.GetHotspotY(), 0, CPointerImage::kSide - 1);
    const uint32_t rgbBack = ToRgb(background);
    const uint32_t rgbPalette1 = stock.GetPaletteColour(1);
    for (int y = 0; y < CPointerImage::kSide; ++y)
        for (int x = 0; x < CPointerImage::kSide; ++x) {
            const CPixelBits bits = stock.GetPixel(x, y);
            const size_t n = static_cast<size_t>(y * CPointerImage::kSide + x);
            if (bits.m_bAnd && !bits.m_bXor)
                continue; // clear
            image.m_abOpaque[n] = true;
            if (!bits.m_bAnd) {
                image.m_abBlack[n] = !bits.m_bXor;
                continue;
            }
            // Inverting: what the preview draws, the background through the
            // mask and then the image on it.
            image.m_abBlack[n] = IsDark((rgbBack & rgbPalette1) ^ rgbPalette1);
        }
    return image;
}
