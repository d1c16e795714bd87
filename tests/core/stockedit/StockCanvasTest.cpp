/*
 * Checks how inks are stored in the mask bits and what the StockCanvas functions do to a bare
 * CStock, with no document, stroke or undo involved. The drawing tests start from a blank stock or
 * from text art through StockOf, run the functions and compare all 32 x 32 pixels through ArtOf,
 * so one stray pixel anywhere fails them. Text art shows neither hotspot, header nor palette, so
 * those have checks of their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "StockArt.h"
#include "core/stockedit/StockCanvas.h"

namespace {

// The mask bits each ink leaves in the file's layout: the top left pixel is
// the highest bit of byte 124 of each mask.
TEST(StockInk, EachInkSetsItsMaskBits)
{
    struct {
        EStockInk ink;
        bool bAnd;
        bool bXor;
    } const cases[] = {
        {EStockInk::Black, false, false},
        {EStockInk::White, false, true},
        {EStockInk::Transparent, true, false},
        {EStockInk::Inverted, true, true},
    };
    for (const auto& c : cases) {
        CStock stock;
        SetInk(stock, 0, 0, c.ink);
        const uint8_t* pBlock = stock.ImageBlock();
        // A mask row takes 4 bytes and rows are stored bottom up, so the top row starts at byte 31
        // * 4 = 124.
        EXPECT_EQ((pBlock[CStock::kAndOffset + 124] & 0x80) != 0, c.bAnd) << InkChar(c.ink);
        EXPECT_EQ((pBlock[CStock::kXorOffset + 124] & 0x80) != 0, c.bXor) << InkChar(c.ink);
        // Nothing else changed: the rest of the byte stays transparent.
        EXPECT_EQ(pBlock[CStock::kAndOffset + 124] & 0x7F, 0x7F);
        EXPECT_EQ(pBlock[CStock::kXorOffset + 124] & 0x7F, 0);
        EXPECT_EQ(GetInk(stock, 0, 0), c.ink);
    }
}

TEST(StockCanvas, LinesReachBothEndsWithoutGaps)
{
    CStock stock;
    // Seven columns over three rows: y is x / 3 rounded, which gives runs of 2, 3 and 2 pixels.
    StockCanvas::DrawLine(stock, 0, 0, 6, 2, EStockInk::Black);
    StockCanvas::DrawLine(stock, 3, 5, 3, 3, EStockInk::Inverted); // drawn upwards
    EXPECT_EQ(ArtOf(stock), Art({
                                "KK",
                                "..KKK",
                                ".....KK",
                                "...I",
                                "...I",
                                "...I",
                            }));
}

TEST(StockCanvas, RectanglesTakeCornersInAnyOrderAndClipAtTheEdge)
{
    CStock stock;
    StockCanvas::DrawRectangle(stock, 4, 2, 0, 0, EStockInk::White);
    // Columns 30 to 40 and rows 30 to 35 are cut to 30 and 31 each, leaving a 2 x 2 block.
    StockCanvas::FillRectangle(stock, 30, 30, 40, 35, EStockInk::Black);
    // Clipping must not pull an edge onto the border. Only the left edge (x = 29) and the bottom
    // edge (y = 1) are inside, so (30, 0) and (31, 0) stay transparent.
    StockCanvas::DrawRectangle(stock, 29, -5, 40, 1, EStockInk::Inverted);
    CArt expected = Art({
        "WWWWW",
        "W...W",
        "WWWWW",
    });
    expected[1].replace(29, 3, "III");
    expected[30].replace(30, 2, "KK");
    expected[31].replace(30, 2, "KK");
    expected[0][29] = 'I';
    EXPECT_EQ(ArtOf(stock), expected);
}

TEST(StockCanvas, FloodFillStopsAtInkBorders)
{
    // A black ring with white inside it, an inverted pixel in the white,
    // and a diagonal gap a 4-connected fill must not pass.
    const CArt fixture = Art({
        "KKKKK",
        "KWWWK",
        "KWIWK",
        "KWWWK",
        "KKKK.",
        "....K",
    });
    // The region filled is the ink under the start pixel, joined through its four neighbours. From
    // (1, 1) the eight white pixels turn black; from (0, 0) the 15 ring pixels turn white, and the
    // black one at (4, 5) stays because it touches the ring only across a corner.
    struct {
        int x, y;
        EStockInk ink;
        CArt expected;
    } const cases[] = {
        {1, 1, EStockInk::Black, Art({"KKKKK", "KKKKK", "KKIKK", "KKKKK", "KKKK.", "....K"})},
        {2, 2, EStockInk::White, // the inverted pixel alone
         Art({"KKKKK", "KWWWK", "KWWWK", "KWWWK", "KKKK.", "....K"})},
        {0, 0, EStockInk::White, // the ring, not the pixel beyond the corner
         Art({"WWWWW", "WWWWW", "WWIWW", "WWWWW", "WWWW.", "....K"})},
    };
    for (const auto& c : cases) {
        CStock stock = StockOf(fixture);
        StockCanvas::FloodFill(stock, c.x, c.y, c.ink);
        EXPECT_EQ(ArtOf(stock), c.expected) << c.x << "," << c.y;
    }

    // Outside, the fill runs round the ring through the whole image.
    CStock stock = StockOf(fixture);
    StockCanvas::FloodFill(stock, 20, 20, EStockInk::Inverted);
    CArt expected(CStock::kSide, std::string(CStock::kSide, 'I'));
    // Puts the original 5 x 6 corner back over the all-inverted image. The lines after it then
    // mark the transparent pixels in that corner which the fill also reaches: (4, 4) and the first
    // four of row 5.
    for (int y = 0; y < 6; ++y)
        expected[y].replace(0, 5, fixture[y].substr(0, 5));
    expected[4][4] = 'I';
    expected[5].replace(0, 4, "IIII");
    EXPECT_EQ(ArtOf(stock), expected);
}

// An image without symmetry, every ink in it, near a corner.
const CArt kAsymmetric = Art({
    "KW",
    "I",
    "K",
});

// A blank image with the given pixels set. Points are (x, y), while the art is indexed row first.
CArt Placed(std::initializer_list<std::pair<std::pair<int, int>, char>> pixels)
{
    CArt art = Art({});
    for (auto [pt, c] : pixels)
        art[pt.second][pt.first] = c;
    return art;
}

TEST(StockCanvas, WholeImageOperationsMoveEveryPixel)
{
    // The four inked pixels are K (0, 0), W (1, 0), I (0, 1) and K (0, 2). Clockwise takes (x, y)
    // to (31 - y, x), so W lands on (31, 1); counter-clockwise takes it to (y, 31 - x), so W lands
    // on (0, 30). Inverting swaps black and white only, leaving inverted and transparent pixels
    // alone.
    struct {
        const char* pszName;
        std::function<void(CStock&)> operation;
        CArt expected;
    } const cases[] = {
        {"flip horizontally", StockCanvas::FlipHorizontal,
         Placed({{{31, 0}, 'K'}, {{30, 0}, 'W'}, {{31, 1}, 'I'}, {{31, 2}, 'K'}})},
        {"flip vertically", StockCanvas::FlipVertical,
         Placed({{{0, 31}, 'K'}, {{1, 31}, 'W'}, {{0, 30}, 'I'}, {{0, 29}, 'K'}})},
        {"rotate clockwise", StockCanvas::RotateClockwise,
         Placed({{{31, 0}, 'K'}, {{31, 1}, 'W'}, {{30, 0}, 'I'}, {{29, 0}, 'K'}})},
        {"rotate counter-clockwise", StockCanvas::RotateCounterClockwise,
         Placed({{{0, 31}, 'K'}, {{0, 30}, 'W'}, {{1, 31}, 'I'}, {{2, 31}, 'K'}})},
        {"shift left wraps", [](CStock& s) { StockCanvas::Shift(s, -1, 0); },
         Placed({{{31, 0}, 'K'}, {{0, 0}, 'W'}, {{31, 1}, 'I'}, {{31, 2}, 'K'}})},
        {"shift right", [](CStock& s) { StockCanvas::Shift(s, 1, 0); },
         Placed({{{1, 0}, 'K'}, {{2, 0}, 'W'}, {{1, 1}, 'I'}, {{1, 2}, 'K'}})},
        {"shift up wraps", [](CStock& s) { StockCanvas::Shift(s, 0, -1); },
         Placed({{{0, 31}, 'K'}, {{1, 31}, 'W'}, {{0, 0}, 'I'}, {{0, 1}, 'K'}})},
        {"shift down", [](CStock& s) { StockCanvas::Shift(s, 0, 1); },
         Placed({{{0, 1}, 'K'}, {{1, 1}, 'W'}, {{0, 2}, 'I'}, {{0, 3}, 'K'}})},
        {"invert black and white", StockCanvas::InvertBlackWhite,
         Placed({{{0, 0}, 'W'}, {{1, 0}, 'K'}, {{0, 1}, 'I'}, {{0, 2}, 'W'}})},
        {"clear", StockCanvas::Clear, Art({})},
    };
    for (const auto& c : cases) {
        CStock stock = StockOf(kAsymmetric);
        // Off centre, so an operation that moved the hotspot along with the pixels would show. It
        // has to stay put even when the image is flipped or rotated.
        stock.SetHotspot(3, 4);
        c.operation(stock);
        EXPECT_EQ(ArtOf(stock), c.expected) << c.pszName;
        EXPECT_EQ(stock.GetHotspot(), (CPoint{3, 4})) << c.pszName;
    }
}

TEST(StockCanvas, OperationsKeepTheHeaderAndPalette)
{
    CStock stock = StockOf(kAsymmetric);
    // The block is copied out, altered and put back, so its palette differs from a new stock's. An
    // operation that rebuilt the block from defaults would fail here.
    uint8_t abBlock[CStock::kImageBlockSize];
    stock.GetImageBlock(abBlock);
    abBlock[CStock::kPaletteOffset + 4] = 0x12; // a palette the stock was read with
    stock.SetImageBlock(abBlock);
    // The operations run one after another on the same stock, each compared with the block as it
    // was before the first.
    for (auto operation :
         {StockCanvas::RotateClockwise, StockCanvas::InvertBlackWhite, StockCanvas::Clear}) {
        operation(stock);
        // Compares only the bytes in front of the masks, since the masks are what the operations
        // may change.
        EXPECT_EQ(0, std::memcmp(stock.ImageBlock(), abBlock, CStock::kXorOffset));
    }
}

} // namespace
