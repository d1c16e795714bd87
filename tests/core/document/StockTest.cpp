/*
 * Checks a stock's image block byte by byte, and how pixels, copies and the hotspot relate to it.
 * The block is one run of bytes: header, palette, XOR mask, AND mask. The tests draw through the
 * stock's setters, take a snapshot of the block and compare it with known bytes or with another
 * stock's block. The hotspot lies outside the block, so it is checked separately.
 */
#include <gtest/gtest.h>

#include <array>

#include "TestUtil.h"
#include "core/document/Stock.h"

namespace {

// Returns a copy rather than a view, so a snapshot keeps its bytes when the stock is changed
// afterwards.
Bytes BlockOf(const CStock& stock)
{
    return Bytes(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
}

TEST(Stock, NewStockIsATransparent32x32CursorImage)
{
    CStock stock;
    EXPECT_EQ(stock.GetWidth(), 32);
    EXPECT_EQ(stock.GetHeight(), 32);
    EXPECT_EQ(stock.GetBitCount(), 1);
    EXPECT_EQ(stock.GetHotspot(), (CPoint{0, 0}));

    // Numbers are little-endian: header size 40, width 32, then height 64, because the header
    // counts the rows of both masks. The 0x80 is the size of one mask: 32 rows of 4 bytes make
    // 128.
    Bytes expected = {0x28, 0, 0, 0, 0x20, 0, 0, 0, 0x40, 0, 0, 0,
                      1,    0, 1, 0, 0,    0, 0, 0, 0x80, 0, 0, 0};
    expected.resize(40, 0);
    Bytes palette = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
    expected.insert(expected.end(), palette.begin(), palette.end());
    expected.resize(48 + 128, 0x00); // XOR
    expected.resize(304, 0xFF);      // AND
    EXPECT_EQ(BlockOf(stock), expected);

    EXPECT_EQ(stock.GetHeaderWidth(), 32);
    EXPECT_EQ(stock.GetHeaderHeight(), 64);
    EXPECT_EQ(stock.GetHeaderBitCount(), 1);
    EXPECT_EQ(stock.GetHeaderImageSize(), 128u);
    EXPECT_EQ(stock.GetPaletteColour(0), 0x000000u);
    EXPECT_EQ(stock.GetPaletteColour(1), 0xFFFFFFu);
    EXPECT_EQ(stock.GetPixel(10, 20), (CPixelBits{true, false}));
}

struct PixelCase {
    int nX;
    int nY;
    // nByte is 4 * (31 - nY) + nX / 8, and nBit is 0x80 >> (nX % 8). For (9, 2) this gives 4 * 29
    // + 1 = 117 and 0x40.
    size_t nByte;
    uint8_t nBit;
};

void PrintTo(const PixelCase& c, std::ostream* pOut)
{
    *pOut << "(" << c.nX << ", " << c.nY << ")";
}

class StockPixel : public ::testing::TestWithParam<PixelCase> {};

// Rows are stored bottom row first, the leftmost pixel in the highest bit.
TEST_P(StockPixel, PixelMapsToItsBitInBothMasks)
{
    const PixelCase& c = GetParam();
    CStock stock;
    stock.SetPixel(c.nX, c.nY, {false, true}); // white
    Bytes block = BlockOf(stock);
    for (size_t i = 0; i < CStock::kMaskSize; ++i) {
        uint8_t nXor = block[CStock::kXorOffset + i];
        uint8_t nAnd = block[CStock::kAndOffset + i];
        EXPECT_EQ(nXor, i == c.nByte ? c.nBit : 0x00) << "byte " << i;
        // White clears the pixel's AND bit and sets its XOR bit. With nBit 0x80 the AND byte
        // becomes 0x7F.
        EXPECT_EQ(nAnd, i == c.nByte ? 0xFF & ~c.nBit : 0xFF) << "byte " << i;
    }
    EXPECT_EQ(stock.GetPixel(c.nX, c.nY), (CPixelBits{false, true}));
}

INSTANTIATE_TEST_SUITE_P(Corners, StockPixel,
                         ::testing::Values(PixelCase{0, 0, 124, 0x80}, PixelCase{0, 31, 0, 0x80},
                                           PixelCase{31, 0, 127, 0x01}, PixelCase{31, 31, 3, 0x01},
                                           PixelCase{9, 2, 4 * 29 + 1, 0x40}),
                         [](const auto& p) {
                             return "X" + std::to_string(p.param.nX) + "Y" +
                                    std::to_string(p.param.nY);
                         });

TEST(Stock, PixelsOutsideTheImageAreTransparentAndUntouched)
{
    CStock stock;
    Bytes before = BlockOf(stock);
    // Each point lies one step past a different edge. Black is written, so a write that got
    // through would clear an AND bit and show up in the block.
    for (auto [nX, nY] : {std::pair{-1, 0}, {0, -1}, {32, 0}, {0, 32}}) {
        stock.SetPixel(nX, nY, {false, false});
        EXPECT_EQ(stock.GetPixel(nX, nY), (CPixelBits{true, false}));
    }
    EXPECT_EQ(BlockOf(stock), before);
}

TEST(Stock, CloneIsEqualAndIndependent)
{
    CStock source;
    source.SetHotspot(3, 4);
    source.SetPixel(5, 6, {false, false});
    std::unique_ptr<CStock> pClone = source.Clone();
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(BlockOf(*pClone), BlockOf(source));
    EXPECT_EQ(pClone->GetHotspot(), (CPoint{3, 4}));
    EXPECT_EQ(pClone->ImageBlock(), source.ImageBlock()) << "shared until one of them changes";

    Bytes sourceBlock = BlockOf(source);
    pClone->SetHotspot(9, 9);
    // Drawing has to give the clone a block of its own first, or the pixel would appear in source
    // too.
    pClone->SetPixel(0, 0, {true, true});
    pClone->SetHeaderImageSize(7);
    EXPECT_EQ(source.GetHotspot(), (CPoint{3, 4}));
    EXPECT_EQ(BlockOf(source), sourceBlock);
    EXPECT_NE(pClone->ImageBlock(), source.ImageBlock());
}

TEST(Stock, CopyingTheImageBlockLeavesTheHotspot)
{
    CStock source;
    source.SetHotspot(1, 2);
    source.SetPixel(7, 7, {false, true});
    std::array<uint8_t, CStock::kImageBlockSize> abBlock;
    source.GetImageBlock(abBlock.data());

    CStock target;
    // Differs from source's (1, 2), so a hotspot carried along with the block would be noticed.
    target.SetHotspot(30, 31);
    target.SetImageBlock(abBlock.data());
    EXPECT_EQ(BlockOf(target), BlockOf(source));
    EXPECT_EQ(target.GetHotspot(), (CPoint{30, 31}));
}

} // namespace
