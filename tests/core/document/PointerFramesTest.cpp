/*
 * Checks how the frames of an animated pointer become stocks and chart steps: delays turn into
 * waits, equal frames share a stock, and a report tells which delays were changed by rounding. The
 * picture conversion is passed in as a function, so the tests replace it with Plain or with one
 * that fails on demand.
 */
#include <gtest/gtest.h>

#include "core/document/PointerFrames.h"
#include "core/document/VornakDoc.h"

namespace {

// A square of one colour. The hotspot is mirrored in y, so side 64 and nHotspot 7 give (7, 56) and
// swapped axes are noticed.
CPointerFrame Frame(uint32_t nColour, int nSide, int nHotspot, uint32_t nDelayMs)
{
    CPointerFrame frame;
    frame.m_image.m_nWidth = nSide;
    frame.m_image.m_nHeight = nSide;
    frame.m_image.m_anPixels.assign(size_t(nSide) * size_t(nSide), nColour);
    frame.m_nHotspotX = nHotspot;
    frame.m_nHotspotY = nSide - 1 - nHotspot;
    frame.m_nDelayMs = nDelayMs;
    return frame;
}

// A stand-in for the conversion: black pictures give black stocks.
std::unique_ptr<CStock> Plain(const CArgbImage& image)
{
    auto pStock = std::make_unique<CStock>();
    // One pixel is enough because Frame paints a single colour; any other colour leaves the stock
    // as new.
    if (image.m_anPixels[0] == 0xFF000000)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pStock->SetPixel(x, y, {false, false});
    return pStock;
}

TEST(PointerFrames, WaitsAreTheNearestWholeTicks)
{
    // A tick is 100 ms and halves round up: 149 gives 1, 150 gives 2. Results are held within 1 to
    // 255, so 0 ms still waits one tick.
    const std::pair<uint32_t, int> table[] = {{0, 1},       {1, 1},      {49, 1},    {100, 1},
                                              {149, 1},     {150, 2},    {1234, 12}, {25500, 255},
                                              {25549, 255}, {60000, 255}};
    for (auto [nDelay, nWait] : table)
        EXPECT_EQ(WaitOfDelay(nDelay), nWait) << nDelay;
}

// One stock per different picture and hotspot, in the order they come,
// the hotspot moved to 32 by the pixel centre; one step per frame.
TEST(PointerFrames, SamePicturesShareAStock)
{
    CVornakDoc doc;
    const std::vector<CPointerFrame> frames = {
        Frame(0xFF000000, 64, 7, 100), Frame(0xFFFFFFFF, 64, 7, 200), Frame(0xFF000000, 64, 7, 300),
        Frame(0xFF000000, 64, 9, 149), Frame(0xFFFFFFFF, 64, 7, 33),
    };
    auto rounding = FillFromPointerFrames(doc, frames, Plain);
    ASSERT_TRUE(rounding);
    ASSERT_EQ(doc.GetStockCount(), 3);
    // Pixel centres are scaled: (7 + 0.5) / 2 = 3.75 becomes 3 and (56 + 0.5) / 2 = 28.25 becomes
    // 28.
    EXPECT_EQ(doc.GetStock(0)->GetHotspot(), (CPoint{3, 28}));
    EXPECT_EQ(doc.GetStock(2)->GetHotspot(), (CPoint{4, 27}));
    const int anStocks[] = {0, 1, 0, 2, 1};
    const int anWaits[] = {1, 2, 3, 1, 1};
    ASSERT_EQ(doc.GetChartCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.FindStock(doc.GetChartStep(i)->GetStock()), anStocks[i]) << i;
        EXPECT_EQ(doc.GetChartStep(i)->GetWait(), anWaits[i]) << i;
    }
    // Both entries must exist before they are dereferenced. 33 ms is stretched to 100, and 149 ms
    // is shortened to 100.
    ASSERT_TRUE(rounding->GetSlowed() && rounding->GetSpedUp());
    EXPECT_EQ(rounding->GetSlowed()->m_dFromMs, 33);
    EXPECT_EQ(rounding->GetSpedUp()->m_dFromMs, 149);
}

TEST(PointerFrames, ASingleFramesDelayIsNeverSeenAndAFailureLeavesNothing)
{
    CVornakDoc doc;
    auto rounding = FillFromPointerFrames(doc, {Frame(0xFF000000, 32, 3, 50)}, Plain);
    ASSERT_TRUE(rounding);
    // 50 ms becomes a 100 ms wait, but with one frame nothing follows it, so no rounding is
    // reported.
    EXPECT_FALSE(rounding->IsRounded());
    EXPECT_EQ(doc.GetChartStep(0)->GetWait(), 1);

    CVornakDoc failed;
    int nMade = 0;
    auto failSecond = [&nMade](const CArgbImage& image) {
        return ++nMade == 2 ? nullptr : Plain(image);
    };
    // The pictures differ, so a second stock is needed. Its failure must also discard the first,
    // which was already made.
    EXPECT_FALSE(FillFromPointerFrames(
        failed, {Frame(0xFF000000, 32, 3, 100), Frame(0xFFFFFFFF, 32, 3, 100)}, failSecond));
    EXPECT_EQ(failed.GetStockCount(), 0);
    EXPECT_EQ(failed.GetChartCount(), 0);
}

} // namespace
