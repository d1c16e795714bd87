/*
 * Tests the export of a document to an X cursor file. The cases on layout, scaling and hotspots
 * fill a CVornakDoc, write it with WriteXCursorFile into a scratch folder and load the result
 * through libXcursor, so they check what that library sees. Images come out grouped by size, and
 * within a size in the order of the chart steps. Pixels are compared as 32-bit values with alpha
 * in the top byte. The last cases cover refusals, failed writes and the delay made from a wait.
 */
#include <gtest/gtest.h>

#include "FaultyFileSystem.h"
#include "XCursorFixtures.h"
#include "core/framework/Numeric.h"
#include "xcursor/XCursorFile.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kClear = 0;

TEST(XCursorFile, OneImagePerChartStepWithHotspotAndDelay)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a")));
    CLoadedImages pImages = LoadXCursor(dir.Path("a"));
    ASSERT_TRUE(pImages);
    ASSERT_EQ(pImages->nimage, 3);
    // A wait counts in units of 100 ms, so waits 2 and 5 give 200 and 500. The first step's wait
    // of 0 gives 100, the same as a wait of 1.
    const uint32_t anDelays[] = {100, 200, 500};
    // Steps 0 and 2 show the same stock, yet each gets an image of its own with that stock's
    // hotspot (3, 4).
    const uint32_t anHotX[] = {3, 31, 3};
    const uint32_t anHotY[] = {4, 31, 4};
    for (int i = 0; i < 3; ++i) {
        const XcursorImage& image = *pImages->images[i];
        EXPECT_EQ(image.size, 32u);
        EXPECT_EQ(image.width, 32u);
        EXPECT_EQ(image.height, 32u);
        EXPECT_EQ(image.xhot, anHotX[i]) << i;
        EXPECT_EQ(image.yhot, anHotY[i]) << i;
        EXPECT_EQ(image.delay, anDelays[i]) << i;
    }
    // Stock 1 is black all over while stock 0 is clear at (17, 5), so this shows that the second
    // image has the second stock's pixels.
    EXPECT_EQ(PixelOf(*pImages->images[1], 17, 5), kBlack);
}

TEST(XCursorFile, PixelsFromTheMasksWithInvertedPixelsOutlined)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a")));
    CLoadedImages pImages = LoadXCursor(dir.Path("a"));
    ASSERT_TRUE(pImages);
    const XcursorImage& image = *pImages->images[0];
    EXPECT_EQ(PixelOf(image, 1, 1), kBlack);
    EXPECT_EQ(PixelOf(image, 2, 1), kWhite);
    EXPECT_EQ(PixelOf(image, 0, 0), kClear);
    // An X cursor pixel cannot invert what lies under it, so it is drawn black, with its eight
    // neighbours white to keep it visible on a dark background.
    EXPECT_EQ(PixelOf(image, 10, 10), kBlack) << "the inverted pixel";
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) {
                EXPECT_EQ(PixelOf(image, 10 + dx, 10 + dy), kWhite) << dx << "," << dy;
            }
    // Two pixels from (10, 10), where the one-pixel outline no longer reaches.
    EXPECT_EQ(PixelOf(image, 12, 10), kClear);
    EXPECT_EQ(PixelOf(image, 10, 8), kClear);
}

TEST(XCursorFile, LargerSizesScaleByNearestNeighbour)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    CXCursorOptions options;
    options.m_anSizes = {32, 48, 64, 96};
    ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a"), options));
    CLoadedImages pImages = LoadXCursor(dir.Path("a"));
    ASSERT_TRUE(pImages);
    ASSERT_EQ(pImages->nimage, 12);
    for (int i = 0; i < 12; ++i) {
        // Three steps for each size: images 0 to 2 have side 32, images 3 to 5 side 48, and so on.
        uint32_t nSide = options.m_anSizes[static_cast<size_t>(i / 3)];
        EXPECT_EQ(pImages->images[i]->size, nSide) << i;
        EXPECT_EQ(pImages->images[i]->width, nSide) << i;
    }
    // Image 6 is the first step at 64, where a stock pixel covers 2 x 2. Stock pixel (1, 1) fills
    // x and y from 2 to 3, (2, 1) starts at (4, 2), and (1, 1) here still shows the clear (0, 0).
    const XcursorImage& big = *pImages->images[6];
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            EXPECT_EQ(PixelOf(big, x, y), kBlack);
    EXPECT_EQ(PixelOf(big, 4, 2), kWhite);
    EXPECT_EQ(PixelOf(big, 1, 1), kClear);
}

// The hotspot lands on the pixel under the centre of the stock's hotspot
// pixel, floor((2h + 1) n / 64), which shows that pixel at every size: a
// stock black at its hotspot only and white elsewhere is black there.
TEST(XCursorFile, HotspotOnAPixelShowingTheHotspotPixelAtEverySize)
{
    struct {
        int nSide;
        int nHotspot;
        // Worked out by hand: hotspot 1 at 48 gives 3 * 48 / 64 = 2.25, so 2; hotspot 31 at 96
        // gives 63 * 96 / 64 = 94.5, so 94.
        unsigned nExpected;
    } const table[] = {
        {32, 0, 0},   {32, 15, 15}, {32, 31, 31}, {48, 0, 0}, {48, 1, 2},   {48, 2, 3},
        {48, 15, 23}, {48, 16, 24}, {48, 31, 47}, {64, 0, 1}, {64, 3, 7},   {64, 4, 9},
        {64, 31, 63}, {96, 0, 1},   {96, 1, 4},   {96, 2, 7}, {96, 15, 46}, {96, 31, 94},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.nHotspot << " at " << row.nSide);
        CVornakDoc doc;
        auto pStock = std::make_unique<CStock>();
        // The hotspot's y is 31 - x, which never equals x, so an exchange of the two coordinates
        // would show.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pStock->SetPixel(x, y, {false, !(x == row.nHotspot && y == 31 - row.nHotspot)});
        pStock->SetHotspot(static_cast<int16_t>(row.nHotspot),
                           static_cast<int16_t>(31 - row.nHotspot));
        doc.InsertStock(-1, std::move(pStock));
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(0));
        doc.InsertChartStep(-1, std::move(pStep));
        CScratchDir dir;
        CXCursorOptions options;
        options.m_anSizes = {row.nSide};
        ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a"), options));
        CLoadedImages pImages = LoadXCursor(dir.Path("a"));
        ASSERT_TRUE(pImages);
        const XcursorImage& image = *pImages->images[0];
        EXPECT_EQ(image.xhot, row.nExpected);
        // x is held against the table's own numbers and y against ScalePixelPosition, so the
        // exporter and that function have to agree.
        unsigned nExpectedY =
            static_cast<unsigned>(ScalePixelPosition(31 - row.nHotspot, 32, row.nSide));
        EXPECT_EQ(image.yhot, nExpectedY);
        EXPECT_EQ(PixelOf(image, static_cast<int>(image.xhot), static_cast<int>(image.yhot)),
                  kBlack);
    }
    // Every hotspot at every size, by the same rule.
    for (int nSide : kXCursorSizes)
        for (int h = 0; h < 32; ++h) {
            int nAt = ScalePixelPosition(h, 32, nSide);
            // This is the way back from a scaled pixel to its stock pixel: hotspot 15 at 48 lands
            // on 23, and 23 * 32 / 48 is 15 again.
            EXPECT_EQ(nAt * 32 / nSide, h) << h << " at " << nSide;
        }
}

// Another palette is drawn as the lists draw it: colours where the
// background is hidden, clear where it shows as it is, and the outlined
// black of an inverted pixel where the colour depends on the background.
TEST(XCursorFile, PixelsFollowThePalette)
{
    struct {
        uint32_t rgb0, rgb1;
        uint32_t black, white, clear, inverted; // the pixels of the bits so named
    } const cases[] = {
        {0x000000, 0xFFFFFF, kBlack, kWhite, kClear, kBlack},
        // Black and red: the clear bits show the background's red alone.
        {0x000000, 0xFF0000, kBlack, 0xFFFF0000, kBlack, kBlack},
        // The two swapped: the black bits invert, the white bits leave the
        // background, the clear bits are white and the inverting ones black.
        {0xFFFFFF, 0x000000, kBlack, kClear, kWhite, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.rgb0 << " " << c.rgb1);
        CStock stock;
        // The pixels are eight columns apart, so the outline round the inverted one at 16 does not
        // touch the others.
        stock.SetPixel(0, 0, {false, false});
        stock.SetPixel(8, 0, {false, true});
        stock.SetPixel(16, 0, {true, true});
        uint8_t abBlock[CStock::kImageBlockSize];
        stock.GetImageBlock(abBlock);
        for (int i = 0; i < 2; ++i) {
            uint32_t rgb = i == 0 ? c.rgb0 : c.rgb1;
            // A palette entry takes four bytes with blue first, so 0xFF0000 is stored as 00 00 FF;
            // the fourth byte stays as it was.
            uint8_t* pEntry = abBlock + CStock::kPaletteOffset + 4 * i;
            pEntry[0] = static_cast<uint8_t>(rgb);
            pEntry[1] = static_cast<uint8_t>(rgb >> 8);
            pEntry[2] = static_cast<uint8_t>(rgb >> 16);
        }
        stock.SetImageBlock(abBlock);
        std::vector<uint32_t> anPixels = StockPixels(stock);
        EXPECT_EQ(anPixels[0], c.black);
        EXPECT_EQ(anPixels[8], c.white);
        EXPECT_EQ(anPixels[16], c.inverted);
        // Nothing set (20, 20), so it still has the clear bits of a new stock.
        EXPECT_EQ(anPixels[20 * 32 + 20], c.clear);
    }
}

TEST(XCursorFile, RefusalsLeaveNoFile)
{
    CScratchDir dir;
    CVornakDoc empty;
    CFileStatus status = WriteXCursorFile(empty, dir.Path("a"));
    EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
    EXPECT_NE(status.m_strReason.find("no chart steps"), std::string::npos);
    CVornakDoc doc;
    FillSample(doc);
    CXCursorOptions options;
    // One size that is not supported refuses the whole export, although 32 alone would do.
    options.m_anSizes = {32, 40};
    EXPECT_EQ(WriteXCursorFile(doc, dir.Path("a"), options).m_cause, EFileCause::BadFormat);
    EXPECT_EQ(WriteXCursorFile(doc, dir.Path("none/a")).m_cause, EFileCause::NotFound);
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(XCursorFile, AFailedWriteKeepsTheOldFileWhole)
{
    CScratchDir dir;
    const Bytes old = {1, 2, 3};
    WriteBytes(dir.Path("a"), old);
    CVornakDoc doc;
    FillSample(doc);
    for (int nWay = 0; nWay < 2; ++nWay) {
        CFaultyFileSystem fs;
        // The first way fails while the data is written, the second when the finished file is to
        // be renamed into place.
        if (nWay == 0) {
            fs.m_nWriteErrno = ENOSPC;
            fs.m_nWritesBeforeFault = 100;
        } else {
            fs.m_nRenameErrno = EACCES;
        }
        // Declared after fs and so destroyed before it: the override ends while the file system it
        // points to still exists.
        CFileSystemOverride use(&fs);
        EXPECT_FALSE(WriteXCursorFile(doc, dir.Path("a"))) << nWay;
    }
    EXPECT_EQ(ReadBytes(dir.Path("a")), old);
    // The old file is the only entry, so a failed attempt also clears away whatever it wrote
    // beside it.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a"});
}

TEST(XCursorFile, DelayOfAWait)
{
    EXPECT_EQ(XCursorDelay(0), 100u);
    EXPECT_EQ(XCursorDelay(1), 100u);
    // 255 is the longest wait a step's byte can hold.
    EXPECT_EQ(XCursorDelay(255), 25500u);
}

} // namespace
