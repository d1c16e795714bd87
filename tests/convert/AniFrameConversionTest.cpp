/*
 * Runs ConvertAniFrames on animated cursors and checks what is left for the import. One test
 * writes a file, reads it back, converts its true-colour frames in place and builds a document
 * from them; the order matters, as CheckAniImport refuses the cursor until its frames are
 * converted. The other test includes a frame that cannot be converted and checks that the cursor
 * still holds the frames it had.
 */
#include <gtest/gtest.h>

#include "ConvertFixtures.h"
#include "convert/AniFrameConversion.h"
#include "core/ani/AniCursor.h"
#include "core/ani/AniFixtures.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"

namespace {

// A disc of opaque white with a black rim on transparency, shifted by the
// frame's number.
PixelAt Disc(int nFrame)
{
    return [nFrame](int x, int y) {
        int dx = x - 16 - nFrame, dy = y - 16;
        int d = dx * dx + dy * dy;
        // Squared distances are compared: white inside radius 8, black from there to radius 12,
        // alpha zero beyond. Disc(1) is centred on x = 17, so swapped frames would show in the
        // masks.
        uint32_t n = d < 64 ? 0xFFFFFFFFu : d < 144 ? 0xFF000000u : 0x00000000u;
        return CFixturePixel{n, false};
    };
}

TEST(AniFrameConversion, TrueColourFramesBecomeStocksKeepingRatesAndSequence)
{
    CScratchDir dir;
    auto frame = [](int n) {
        return DirectoryFile(
            2, {{32, 32, 0, static_cast<uint16_t>(10 + n), 12, TrueColourDib(32, Disc(n))}});
    };
    WriteBytes(dir.Path("a.ani"),
               AconFile({Chunk("anih", AnihData(2, 3, 6)), Chunk("rate", U32s({6, 12, 30})),
                         Chunk("seq ", U32s({1, 0, 1})),
                         List("fram", {Chunk("icon", frame(0)), Chunk("icon", frame(1))})}));
    CAniCursor ani;
    ASSERT_TRUE(ani.Read(dir.Path("a.ani")));
    ASSERT_EQ(CheckAniImport(ani), EAniImportProblem::NoMatchingImage);

    CFileResult<int> conversion = ConvertAniFrames(ani, {});
    ASSERT_TRUE(conversion) << conversion.m_status.m_strReason;
    EXPECT_EQ(conversion.m_value, 2);
    ASSERT_EQ(CheckAniImport(ani), EAniImportProblem::None);

    CVornakDoc doc;
    doc.FromAniCursor(ani);
    ASSERT_EQ(doc.GetStockCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(MaskArt(*doc.GetStock(i)), ExpectedArt(Disc(i))) << i;
        EXPECT_EQ(doc.GetStock(i)->GetHotspot(), (CPoint{10 + i, 12}));
    }
    ASSERT_EQ(doc.GetChartCount(), 3);
    std::vector<int> stocks, waits;
    for (int i = 0; i < 3; ++i) {
        // FindStock turns the step's stock into its index, which can be compared with the file's
        // sequence.
        stocks.push_back(doc.FindStock(doc.GetChartStep(i)->GetStock()));
        waits.push_back(doc.GetChartStep(i)->GetWait());
    }
    EXPECT_EQ(stocks, (std::vector<int>{1, 0, 1}));
    // Each wait is a sixth of the file's rate: 6, 12 and 30 give 1, 2 and 5.
    EXPECT_EQ(waits, (std::vector<int>{1, 2, 5}));
}

TEST(AniFrameConversion, MonochromeFramesAreLeftAndAFailureChangesNothing)
{
    CAniCursor ani;
    ani.m_apFrames.push_back(MakeCursorFrame(1));
    auto pBad = std::make_unique<CAniFrame>();
    pBad->m_abyContent = {0, 0, 1, 0, 1, 0}; // one entry claimed, none there
    ani.m_apFrames.push_back(std::move(pBad));
    // Taken before the call, so that a frame swapped for another object would show.
    const CAniFrame* pFirst = ani.m_apFrames[0].get();
    const CAniFrame* pSecond = ani.m_apFrames[1].get();

    CFileResult<int> conversion = ConvertAniFrames(ani, {});
    EXPECT_FALSE(conversion);
    const std::string& strReason = conversion.m_status.m_strReason;
    EXPECT_NE(strReason.find("frame 1"), std::string::npos) << strReason;
    EXPECT_EQ(ani.m_apFrames[0].get(), pFirst);
    EXPECT_EQ(ani.m_apFrames[1].get(), pSecond);
}

} // namespace
