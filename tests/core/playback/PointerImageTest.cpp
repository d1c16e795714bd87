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

TEST(PointerImage, PixelsAsThePreviewShowsThemInBlackAndWhite)
{
    struct {
        bool bSwapPalette;
        int nBackground;
        bool bInvertBlack;
    } const cases[] = {
        {false, 0, true},  // inverted white is black
        {false, 1, true},  // inverted gray is dark
        {false, 2, true},  // 127 is on the dark side
        {false, 3, false}, // inverted black is white
        // The preview draws the inverting pixel in palette colour 1, black, here.
        {true, 3, true},
    };
    for (const auto& c : cases) {
        const CPointerImage image =
            MakePointerImage(SampleStock(c.bSwapPalette), kBackgroundColours[c.nBackground]);
        SCOPED_TRACE(testing::Message() << c.bSwapPalette << " on " << c.nBackground);
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(image.IsOpaque(x, 0));
        EXPECT_FALSE(image.IsOpaque(3, 0));
        // The masks decide black and white, whatever the palette says.
        EXPECT_TRUE(image.IsBlack(0, 0));
        EXPECT_FALSE(image.IsBlack(1, 0));
        EXPECT_EQ(image.IsBlack(2, 0), c.bInvertBlack);
        // A hotspot off the image is held on its edge, where a pointer can have it.
        EXPECT_EQ(image.m_nHotspotX, 31);
        EXPECT_EQ(image.m_nHotspotY, 0);
    }
}

} // namespace
