/*
 * Turns a stock into a black, white and clear image by asking for the look and drawn colour of
 * each pixel against the given background. The result depends on that background, so it has to be
 * made again when the background changes.
 */
#include "core/playback/PointerImage.h"

#include <algorithm>

#include "core/document/PixelLook.h"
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
    // The weights add up to 1000, so this compares a weighted mean with 128: pure green gives
    // 149685 and is light, pure red gives 76245 and is dark.
    return nRed * 299 + nGreen * 587 + nBlue * 114 < 128 * 1000;
}

} // namespace

CPointerImage MakePointerImage(const CStock& stock, CBackgroundColour background)
{
    CPointerImage image;
    // Keeps the hotspot within the 32 by 32 image, whatever the stock holds.
    image.m_nHotspotX = std::clamp<int>(stock.GetHotspotX(), 0, CPointerImage::kSide - 1);
    image.m_nHotspotY = std::clamp<int>(stock.GetHotspotY(), 0, CPointerImage::kSide - 1);
    const uint32_t rgbBack = ToRgb(background);
    for (int y = 0; y < CPointerImage::kSide; ++y)
        for (int x = 0; x < CPointerImage::kSide; ++x) {
            const CPixelBits bits = stock.GetPixel(x, y);
            if (LookOf(stock, bits) == EPixelLook::Clear)
                continue;
            // What the preview draws there on its background, by the palette.
            const size_t n = static_cast<size_t>(y * CPointerImage::kSide + x);
            image.m_abOpaque[n] = true;
            image.m_abBlack[n] = IsDark(DrawnColour(stock, bits, rgbBack));
        }
    return image;
}
