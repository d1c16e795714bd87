#include <gtest/gtest.h>

#include "core/document/Stock.h"
#include "core/playback/PointerImage.h"

namespace {

constexpr CPixelBits kClear{true, false};
constexpr CPixelBits kBlack{false, false};
constexpr CPixelBits kWhite{false, true};
constexpr CPixelBits kInvert{true, true};

// Along the top row: a black, a white, an inverting and a clear pixel.
CStock SampleStock(bool bSwapPalette)
{
    CStock stock;
    stock.SetPixel(0, 0, kBlack);
    stock.SetPixel(1, 0, kWhite);
    stock.SetPixel(2, 0, kInvert);
    stock.SetPixel(3, 0, kClear);
    if (bSwapPalette) {
        uint8_t abBlock[CStock::kImageBlockSize];
        stock.GetImageBlock(abBlock);
        for (size_t i = 0; i < 4; ++i)
            std::swap(abBlock[CStock::kPaletteOffset + i], abBlock[CStock::kPaletteOffset + 4 + i]);
        stock.SetImageBlock(abBlock);
    }
    stock.SetHotspot(40, -3);
    return stock;
}

// Each pixel as the preview draws it there, by the palette, as black or
// white; clear only where the background shows as it is. Top row: the bits
// black, white, inverting, clear.
TEST(PointerImage, PixelsAsThePreviewShowsThemInBlackAndWhite)
{
    enum Look { B, W, C }; // black, white, clear
    struct {
        bool bSwapPalette;
        int nBackground;
        Look looks[4];
    } const cases[] = {
        {false, 0, {B, W, B, C}}, // inverted white is black
        {false, 1, {B, W, B, C}}, // inverted gray is dark
        {false, 2, {B, W, B, C}}, // 127 is on the dark side
        {false, 3, {B, W, W, C}}, // inverted black is white
        // Colour 0 white, colour 1 black: the AND bit 0 keeps the
        // background, the AND bit 1 clears it, so the black bits invert, the
        // white bits leave the background, the inverting bits are black and
        // the clear bits white.
        {true, 0, {B, C, B, W}},
        {true, 3, {W, C, B, W}},
    };
    for (const auto& c : cases) {
        const CPointerImage image =
            MakePointerImage(SampleStock(c.bSwapPalette), kBackgroundColours[c.nBackground]);
        SCOPED_TRACE(testing::Message() << c.bSwapPalette << " on " << c.nBackground);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(image.IsOpaque(x, 0), c.looks[x] != C) << x;
            EXPECT_EQ(image.IsBlack(x, 0), c.looks[x] == B) << x;
        }
        // A hotspot off the image is held on its edge, where a pointer can have it.
        EXPECT_EQ(image.m_nHotspotX, 31);
        EXPECT_EQ(image.m_nHotspotY, 0);
    }
}

} // namespace
