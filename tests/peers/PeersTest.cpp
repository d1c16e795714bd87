/*
 * Builds small documents, exports them as animated cursors and lets programs outside the editor
 * judge the result. Fill makes the stocks and chart steps, and the file written from them goes
 * through a shell command either to gdk-pixbuf or to a separate checking kit. What gdk-pixbuf
 * shows comes back as text and is compared with the chart step by step; the kit is told what to
 * expect and answers by its exit status. Files and output live in a scratch folder of each test.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "TestUtil.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"

namespace {

// Inside single quotes the shell treats only the quote itself specially, so each one closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& str)
{
    std::string strQuoted = "'";
    for (char c : str)
        strQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return strQuoted + "'";
}

// A file that cannot be opened gives an empty string, not an error.
std::string TextOf(const std::string& strPath)
{
    std::ifstream in(strPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// nStocks stocks that all look different, and one step per wait, the stocks
// taken in the order of anSequence (repeated as needed).
void Fill(CVornakDoc& doc, int nStocks, const std::vector<int>& anWaits,
          const std::vector<int>& anSequence)
{
    // The kit test expects this same title and artist, so change them together.
    doc.SetProductionInfo("steps", "pomrel tests");
    for (int i = 0; i < nStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        // Stock i gets i + 1 pixels in row i: stock 2 sets (0,2), (1,2) and (2,2). No two stocks
        // share a row, so their pictures always differ.
        for (int x = 0; x <= i; ++x)
            pStock->SetPixel(x, i, {false, false});
        pStock->SetHotspot(static_cast<int16_t>(i % 32), 3);
        doc.InsertStock(-1, std::move(pStock));
    }
    for (size_t i = 0; i < anWaits.size(); ++i) {
        auto pStep = std::make_unique<CChartStep>();
        // The steps point at stocks the document already holds, which is why the stocks go in
        // first.
        pStep->SetStock(doc.GetStock(anSequence[i % anSequence.size()]));
        pStep->SetWait(static_cast<uint8_t>(anWaits[i]));
        doc.InsertChartStep(-1, std::move(pStep));
    }
}

struct CShownStep {
    int m_nDelay;
    std::string m_strPixels;
};

// What gdk-pixbuf shows for the first nSteps steps; fails the test when it
// cannot play the file (or aborts).
std::vector<CShownStep> PlayWithGdkPixbuf(const CScratchDir& dir, const std::string& strFile,
                                          size_t nSteps)
{
    std::string strOut = dir.Path("steps.txt");
    std::string strCommand = ShellQuote(POMREL_SYSTEM_PYTHON) + " " +
                             ShellQuote(POMREL_GDK_PIXBUF_STEPS) + " " + ShellQuote(strFile) + " " +
                             std::to_string(nSteps) + " >" + ShellQuote(strOut);
    int nStatus = std::system(strCommand.c_str());
    // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value. The steps read so far are still returned.
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "gdk-pixbuf on " << strFile;
    std::vector<CShownStep> steps;
    std::istringstream in(TextOf(strOut));
    CShownStep step;
    // Reads pairs of delay and pixel text, split at white space, and stops at the first incomplete
    // pair; broken output therefore shows up as too few steps.
    while (in >> step.m_nDelay >> step.m_strPixels)
        steps.push_back(step);
    return steps;
}

// Each step for its wait (0 as one tick), showing its stock: the same
// pixels where the chart has the same stock, others elsewhere.
void ExpectPlayedAsTheChart(const CVornakDoc& doc, const std::vector<CShownStep>& shown)
{
    // Must stop here on a mismatch, since the loop uses the shown index to fetch chart steps.
    ASSERT_EQ(shown.size(), static_cast<size_t>(doc.GetChartCount()));
    for (size_t i = 0; i < shown.size(); ++i) {
        const CChartStep& step = *doc.GetChartStep(static_cast<int>(i));
        // One tick is 100 in the player's delays: a wait of 3 gives 300, and a wait of 0 gives 100
        // like a wait of 1.
        EXPECT_EQ(shown[i].m_nDelay, std::max<int>(step.GetWait(), 1) * 100) << i;
        // Comparing with every earlier step finds both a wrong repeat and a step that wrongly
        // looks like another.
        for (size_t j = 0; j < i; ++j) {
            bool bSameStock = doc.GetChartStep(static_cast<int>(j))->GetStock() == step.GetStock();
            EXPECT_EQ(shown[j].m_strPixels == shown[i].m_strPixels, bSameStock) << j << ", " << i;
        }
    }
}

std::string Joined(const std::vector<uint32_t>& values)
{
    std::string str;
    for (uint32_t n : values)
        str += (str.empty() ? "" : ",") + std::to_string(n);
    return str;
}

TEST(Peers, GdkPixbufPlaysEveryStepOfTheExportWaitZeroIncluded)
{
    CScratchDir dir;
    CVornakDoc doc;
    std::vector<int> anWaits;
    // Waits run from 0 to 4: steps 0, 7 and 11 get 0, step 5 gets 1 + 5 % 4 = 2.
    for (int i = 0; i < 256; ++i)
        anWaits.push_back(i % 11 == 0 || i % 7 == 0 ? 0 : 1 + i % 4);
    // Eleven entries over nine stocks, so stocks 1 and 2 come back within one round. Stock 0 falls
    // on the multiples of 11 and is only ever shown with wait 0.
    Fill(doc, 9, anWaits, {0, 1, 2, 3, 1, 4, 5, 6, 7, 8, 2});
    ASSERT_TRUE(doc.ToAniCursor()->Write(dir.Path("a.ani"), kAniExportOrder));
    ExpectPlayedAsTheChart(doc, PlayWithGdkPixbuf(dir, dir.Path("a.ani"), 256));
}

// Its players once stopped the program on a chart that takes no time.
TEST(Peers, GdkPixbufPlaysAChartOfWaitsZero)
{
    CScratchDir dir;
    CVornakDoc doc;
    Fill(doc, 3, {0, 0, 0, 0}, {0, 1, 2, 1});
    ASSERT_TRUE(doc.ToAniCursor()->Write(dir.Path("a.ani"), kAniExportOrder));
    ExpectPlayedAsTheChart(doc, PlayWithGdkPixbuf(dir, dir.Path("a.ani"), 4));
}

// The kit's readers agree with each other and with the chart on both chunk
// orders (gdk-pixbuf takes the classic one only as a kit-normalised copy).
TEST(Peers, TheKitReadsBothOrders)
{
    const std::string strKit = std::string(POMREL_PEERS_DIR) + "/check-file.sh";
    std::string strCheck = ShellQuote(strKit) + " --versions >/dev/null 2>&1";
    // The kit is optional, so its absence skips the test and does not fail it.
    if (!FileExists(strKit) || std::system(strCheck.c_str()) != 0)
        GTEST_SKIP() << "the peer kit is not beside the repository, or not set up (its setup.sh)";
    CScratchDir dir;
    CVornakDoc doc;
    Fill(doc, 3, {0, 2, 1, 0, 5}, {0, 1, 0, 2, 1});
    auto pAni = doc.ToAniCursor();
    ASSERT_TRUE(pAni->Write(dir.Path("new.ani"), kAniExportOrder));
    // Both files come from the same cursor object, so only the chunk order can make the readers
    // differ.
    ASSERT_TRUE(pAni->Write(dir.Path("classic.ani"), EAniChunkOrder::InfoFirst));
    for (const char* pszName : {"new.ani", "classic.ani"}) {
        // Five steps use three stocks, hence three frames. The rates and sequence are passed as
        // comma lists taken from the exported object itself.
        std::string strCommand = ShellQuote(strKit) + " --no-art --expect-rates " +
                                 Joined(pAni->m_anRates) + " --expect-seq " +
                                 Joined(pAni->m_anSequence) +
                                 " --expect-frames 3 --expect-title steps --expect-artist " +
                                 ShellQuote("pomrel tests") + " " + ShellQuote(dir.Path(pszName)) +
                                 " >" + ShellQuote(dir.Path("kit.txt")) + " 2>&1";
        int nStatus = std::system(strCommand.c_str());
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << pszName << ":\n"
                                                                     << TextOf(dir.Path("kit.txt"));
    }
}

} // namespace
