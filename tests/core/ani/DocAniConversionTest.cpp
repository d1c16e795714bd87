/*
 * Checks both directions between a document (a pool of stocks plus a chart of steps) and an
 * animated cursor. The export tests fill a document, write it with ToAniCursor and compare the
 * file byte by byte at fixed offsets. The import tests mostly build a CAniCursor in memory, ask
 * CheckAniImport whether it fits, then load it with FromAniCursor and read the chart back as stock
 * indexes and waits. One unit of wait is 100 ms, or six jiffies of 1/60 s, and the timing tests
 * turn on that factor.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestUtil.h"
#include "core/ani/AniCursor.h"
#include "core/ani/AniFixtures.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"

namespace {

// A document with nStocks distinct stocks and one step per (stock, wait) pair.
void Fill(CVornakDoc& doc, int nStocks, const std::vector<std::pair<int, int>>& steps)
{
    // Each stock gets its own hotspot and its own pixel on the diagonal, so a swapped or lost
    // stock shows in a comparison. The x and y of a hotspot differ for each i, which also exposes
    // swapped coordinates. The images are 32 pixels wide, so nStocks must stay at 32 or below.
    for (int i = 0; i < nStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        pStock->SetHotspot(static_cast<int16_t>(i), static_cast<int16_t>(31 - i));
        pStock->SetPixel(i, i, {false, true});
        doc.InsertStock(-1, std::move(pStock));
    }
    // Steps refer to stocks by pointer, so the pool has to be filled before this loop looks them
    // up by index.
    for (auto [nStock, nWait] : steps) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(nStock));
        pStep->SetWait(static_cast<uint8_t>(nWait));
        // A nonzero move on each step lets the round trip show that moves are lost, not merely
        // zero from the start.
        pStep->SetMove(3, -4);
        doc.InsertChartStep(-1, std::move(pStep));
    }
}

// Reads the four characters of a chunk id. The range is not checked, so callers first assert the
// file size or work from an offset derived from it.
std::string Id(const Bytes& b, size_t nOffset)
{
    return std::string(b.begin() + static_cast<long>(nOffset),
                       b.begin() + static_cast<long>(nOffset) + 4);
}

std::unique_ptr<CAniFrame> OneBitFrame(uint16_t nHotspotX = 0)
{
    return MakeFrame(CAniFrame::s_nTypeCursor, MakeImage(Block1Bit(1), nHotspotX, 0));
}

std::unique_ptr<CAniFrame> FourBitFrame()
{
    return MakeFrame(CAniFrame::s_nTypeIcon, MakeImage(Block4Bit(1)));
}

// Turns the stock pointer of each step into its pool index, which makes charts of two different
// documents comparable.
std::vector<int> ChartStocks(const CVornakDoc& doc)
{
    std::vector<int> stocks;
    for (int i = 0; i < doc.GetChartCount(); ++i)
        stocks.push_back(doc.FindStock(doc.GetChartStep(i)->GetStock()));
    return stocks;
}

std::vector<int> ChartWaits(const CVornakDoc& doc)
{
    std::vector<int> waits;
    for (int i = 0; i < doc.GetChartCount(); ++i)
        waits.push_back(doc.GetChartStep(i)->GetWait());
    return waits;
}

TEST(AniExport, WritesTheChunksAtTheirOffsets)
{
    CVornakDoc doc;
    doc.SetProductionInfo("abc", "(none)");
    // Three steps over two stocks: the waits 1, 2 and 0 must come out as rates 6, 12 and 6, and
    // the sequence as 0, 1, 0.
    Fill(doc, 2, {{0, 1}, {1, 2}, {0, 0}});
    CScratchDir dir;
    ASSERT_TRUE(doc.ToAniCursor()->Write(dir.Path("a.ani")));
    Bytes b = ReadBytes(dir.Path("a.ani"));
    // Asserted because the reads below use fixed offsets. The sum is 12 bytes of RIFF header, 74
    // of INFO list, 44 of "anih", 20 each of "rate" and "seq ", and 680 of frame list: 850.
    ASSERT_EQ(b.size(), 850u);
    EXPECT_EQ(Id(b, 0), "RIFF");
    EXPECT_EQ(GetU32(b, 4), 842u);
    EXPECT_EQ(Id(b, 8), "ACON");
    EXPECT_EQ(Id(b, 12), "LIST");
    // 4 bytes for "INFO", 16 for IART, 12 for INAM and 34 for ISFT make 66.
    EXPECT_EQ(GetU32(b, 16), 66u);
    EXPECT_EQ(Id(b, 24), "IART");
    // "(none)" with its zero byte is 7 bytes. Chunks start on even offsets, so the data from 32 to
    // 38 is followed by one pad byte that the size leaves out, and INAM starts at 40.
    EXPECT_EQ(GetU32(b, 28), 7u);
    EXPECT_EQ(Id(b, 40), "INAM");
    EXPECT_EQ(GetU32(b, 44), 4u);
    EXPECT_EQ(Id(b, 52), "ISFT");
    EXPECT_EQ(GetU32(b, 56), 26u);
    // The 26 bytes counted above include the closing zero, so the text itself is the 25 characters
    // from 60 to 84.
    EXPECT_EQ(std::string(b.begin() + 60, b.begin() + 85), kAniCreatorText);
    EXPECT_EQ(Id(b, 86), "anih");
    const uint32_t anHeader[9] = {36, 2, 3, 0, 0, 0, 0, 6, 3}; // icon frames, sequence
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(GetU32(b, 94 + 4 * i), anHeader[i]) << i;
    EXPECT_EQ(Id(b, 130), "rate");
    EXPECT_EQ(GetU32(b, 134), 12u);
    EXPECT_EQ(GetU32(b, 138), 6u);
    EXPECT_EQ(GetU32(b, 142), 12u);
    EXPECT_EQ(GetU32(b, 146), 6u); // wait 0: one tick, as the preview shows it
    EXPECT_EQ(Id(b, 150), "seq ");
    EXPECT_EQ(GetU32(b, 158), 0u);
    EXPECT_EQ(GetU32(b, 162), 1u);
    EXPECT_EQ(Id(b, 170), "LIST");
    // "fram" takes 4 bytes and each icon chunk 8 + 326, so 4 + 2 * 334 = 672. The second icon
    // therefore starts at 182 + 334 = 516.
    EXPECT_EQ(GetU32(b, 174), 672u);
    EXPECT_EQ(Id(b, 178), "fram");
    for (size_t nIcon : {182u, 516u}) {
        EXPECT_EQ(Id(b, nIcon), "icon");
        // The 326 bytes are a 6-byte directory, one 16-byte entry and the 304-byte image, which
        // puts the image at offset 22.
        EXPECT_EQ(GetU32(b, nIcon + 4), 326u);
        EXPECT_EQ(GetU16(b, nIcon + 8 + 2), 2u);         // cursor
        EXPECT_EQ(b[nIcon + 8 + 6], 32);                 // width
        EXPECT_EQ(GetU32(b, nIcon + 8 + 14), 304u);      // bytes in the image
        EXPECT_EQ(GetU32(b, nIcon + 8 + 18), 22u);       // its offset
        EXPECT_EQ(GetU32(b, nIcon + 8 + 22 + 20), 128u); // header image size
    }
    // In a cursor, the two words at offsets 10 and 12 hold the hotspot. Stock 1 was given (1, 31 -
    // 1).
    EXPECT_EQ(GetU16(b, 516 + 8 + 10), 1u); // hotspot x of stock 1
    EXPECT_EQ(GetU16(b, 516 + 8 + 12), 30u);
}

// The order every reader takes: "anih" first, then an INFO list of the
// title and the producer only, then the rest as in the classic order.
TEST(AniExport, HeaderFirstOrderPutsTitleAndProducerAfterTheHeader)
{
    CVornakDoc doc;
    doc.SetProductionInfo("abc", "(none)");
    Fill(doc, 2, {{0, 1}, {1, 2}, {0, 0}});
    CScratchDir dir;
    ASSERT_TRUE(doc.ToAniCursor()->Write(dir.Path("classic.ani")));
    ASSERT_TRUE(doc.ToAniCursor()->Write(dir.Path("a.ani"), kAniExportOrder));
    Bytes classic = ReadBytes(dir.Path("classic.ani"));
    Bytes b = ReadBytes(dir.Path("a.ani"));
    // The classic 850 bytes less the 34 of the ISFT chunk.
    ASSERT_EQ(b.size(), 816u);
    EXPECT_EQ(GetU32(b, 4), 808u);
    EXPECT_EQ(Id(b, 12), "anih");
    // The whole "anih" chunk, 8 + 36 = 44 bytes, must be the same in both orders; only its place
    // moves from 86 to 12.
    EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 56),
              Bytes(classic.begin() + 86, classic.begin() + 130));
    EXPECT_EQ(Id(b, 56), "LIST");
    EXPECT_EQ(GetU32(b, 60), 32u);
    EXPECT_EQ(Id(b, 64), "INFO");
    EXPECT_EQ(Bytes(b.begin() + 68, b.begin() + 96),
              Bytes(classic.begin() + 24, classic.begin() + 52))
        << "IART and INAM as in the classic order, no ISFT";
    // "rate", "seq " and the frame list are position independent, so the last 720 bytes match
    // exactly.
    EXPECT_EQ(Bytes(b.begin() + 96, b.end()), Bytes(classic.begin() + 130, classic.end()));
}

TEST(AniExport, EveryStockBecomesAFrameEvenWhenNoStepUsesIt)
{
    CVornakDoc doc;
    Fill(doc, 6, {{0, 1}, {4, 1}});
    auto pAni = doc.ToAniCursor();
    EXPECT_EQ(pAni->m_apFrames.size(), 6u);
    // Sequence entries are pool indexes. Leaving out the unused stocks would renumber stock 4 as 1
    // and lose four stocks on the way back.
    EXPECT_EQ(pAni->m_anSequence, (std::vector<uint32_t>{0, 4}));
}

// A stock read from a ".vx", ".cur" or ".ico" keeps that file's header,
// whose bit count no reader checks; its frame is the whole 304-byte block
// all the same, with the image size field 128.
TEST(AniExport, AStockWithAnotherBitCountStillGivesAWholeFrame)
{
    for (int nBitCount : {0, 4, 8, 24}) {
        SCOPED_TRACE("bit count " + std::to_string(nBitCount));
        CScratchDir dir;
        CVornakDoc doc;
        Fill(doc, 1, {{0, 2}});
        CStock& stock = *doc.GetStock(0);
        Bytes block(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
        // Bytes 14 and 20 of a bitmap header are the low bytes of the bit count and of the image
        // size.
        block[14] = static_cast<uint8_t>(nBitCount);
        block[20] = 0; // image size 0
        stock.SetImageBlock(block.data());
        ASSERT_TRUE(doc.ToAniCursor()->Write(dir.Path("a.ani")));

        Bytes file = ReadBytes(dir.Path("a.ani"));
        // With one stock the icon chunk is the last in the file, so its start is found from the
        // end, whatever the chunks before it measure.
        size_t nIcon = file.size() - 8 - 326;
        ASSERT_EQ(Id(file, nIcon), "icon");
        EXPECT_EQ(GetU32(file, nIcon + 4), 326u);
        Bytes written(file.begin() + static_cast<long>(nIcon + 8 + 22), file.end());
        // Only the image size is corrected on export. The odd bit count must come through
        // unchanged, as the rest of the block does.
        block[20] = 128;
        EXPECT_EQ(written, block);
    }
}

TEST(AniConversion, ExportThenImportKeepsStocksAndChartButNotMoves)
{
    CVornakDoc doc;
    doc.SetProductionInfo("title", "me");
    Fill(doc, 3, {{2, 5}, {0, 0}, {1, 99}, {2, 1}});
    // An image size other than 128 shows that the export normalizes the field in the file; the
    // loop below then sets the original to 128 before comparing whole blocks.
    doc.GetStock(1)->SetHeaderImageSize(256);
    CScratchDir dir;
    ASSERT_TRUE(doc.ToAniCursor()->Write(dir.Path("a.ani")));
    CAniCursor ani;
    ASSERT_TRUE(ani.Read(dir.Path("a.ani")));
    ASSERT_EQ(CheckAniImport(ani), EAniImportProblem::None);
    CVornakDoc back;
    back.FromAniCursor(ani);

    std::string strTitle, strProducer;
    back.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, "title");
    EXPECT_EQ(strProducer, "me");
    ASSERT_EQ(back.GetStockCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetStock(i)->GetHotspot(), doc.GetStock(i)->GetHotspot());
        EXPECT_EQ(back.GetStock(i)->GetHeaderImageSize(), 128u);
        doc.GetStock(i)->SetHeaderImageSize(128);
        EXPECT_EQ(0, std::memcmp(back.GetStock(i)->ImageBlock(), doc.GetStock(i)->ImageBlock(),
                                 CStock::kImageBlockSize));
    }
    EXPECT_EQ(ChartStocks(back), (std::vector<int>{2, 0, 1, 2}));
    // The wait of 0 was written as 6 jiffies, so it comes back as 1; the others are exact.
    EXPECT_EQ(ChartWaits(back), (std::vector<int>{5, 1, 99, 1}));
    for (int i = 0; i < back.GetChartCount(); ++i) {
        EXPECT_EQ(back.GetChartStep(i)->GetMoveX(), 0);
        EXPECT_EQ(back.GetChartStep(i)->GetMoveY(), 0);
    }
}

TEST(AniImport, SequenceAndRatesMakeTheChart)
{
    CAniCursor ani;
    for (int i = 0; i < 3; ++i)
        ani.m_apFrames.push_back(OneBitFrame(static_cast<uint16_t>(i)));
    ani.m_anSequence = {0, 1, 0, 2};
    ani.m_anRates = {6, 12, 6, 30};
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    EXPECT_EQ(ChartStocks(doc), (std::vector<int>{0, 1, 0, 2}));
    // Rates divide by six: 6, 12, 6 and 30 jiffies give 1, 2, 1 and 5.
    EXPECT_EQ(ChartWaits(doc), (std::vector<int>{1, 2, 1, 5}));
    EXPECT_EQ(doc.GetStock(2)->GetHotspotX(), 2);
}

TEST(AniImport, WithoutSequenceEveryFrameIsOneStepAtTheDefaultRate)
{
    CAniCursor ani;
    for (int i = 0; i < 3; ++i)
        ani.m_apFrames.push_back(OneBitFrame());
    ani.m_header.m_nDisplayRate = 10;
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    EXPECT_EQ(ChartStocks(doc), (std::vector<int>{0, 1, 2}));
    // 10 jiffies are 1.67 units, and the fraction is dropped rather than rounded up.
    EXPECT_EQ(ChartWaits(doc), (std::vector<int>{1, 1, 1}));
}

// A rate is an unsigned number of jiffies; a wait beyond what a step holds
// is the longest one (25.5 s), never a short one wrapped round.
TEST(AniImport, WaitsFromRates)
{
    struct Case {
        uint32_t nRate;
        int nWait;
    };
    // A wait never wraps: 1536 jiffies are 256 ticks, kept at the longest
    // wait; a rate is unsigned, so no rate reads as a negative one.
    const Case cases[] = {
        {3, 1},        {0, 1},         {60, 10},          {1529, 254},   {1530, 255},
        {1535, 255},   {1536, 255},    {3072, 255},       {0x8000, 255}, {0xFFFA, 255},
        {0xFFFF, 255}, {0x10012, 255}, {0xFFFFFFFF, 255},
    };
    // The quotient by six is cut to a whole number and kept within 1 to 255: 1529 gives 254, 3
    // gives 1. 0x10012 guards against looking at 16 bits only, which would leave 18 jiffies and a
    // wait of 3.
    for (Case c : cases) {
        CAniCursor ani;
        ani.m_anRates = {c.nRate};
        EXPECT_EQ(AniImportWait(ani, 0), c.nWait) << c.nRate;
    }
    // The header's default rate by the same rule, in 60ths of a second.
    for (Case c : {Case{0, 1}, Case{12, 2}, Case{1536, 255}, Case{0xFFFFFFFF, 255}}) {
        CAniCursor ani;
        ani.m_header.m_nDisplayRate = c.nRate;
        EXPECT_EQ(AniImportWait(ani, 0), c.nWait) << c.nRate;
    }
}

// An entry names its stock by its low 16 bits.
TEST(AniImport, SequenceEntriesNameTheirStockByTheLow16Bits)
{
    CAniCursor ani;
    for (int i = 0; i < 2; ++i)
        ani.m_apFrames.push_back(OneBitFrame(static_cast<uint16_t>(i)));
    ani.m_anSequence = {0x00010001, 0xFFFF0000};
    EXPECT_EQ(CheckAniImport(ani), EAniImportProblem::None);
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    EXPECT_EQ(ChartStocks(doc), (std::vector<int>{1, 0}));
    ani.m_anSequence = {0x00000002};
    // With two frames the valid indexes are 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(CheckAniImport(ani), EAniImportProblem::SequenceOutOfRange);
}

TEST(AniImport, TimingRoundingNamesTheStepsSlowedAndSpedUpMost)
{
    struct Case {
        std::vector<uint32_t> rates;
        uint32_t nDefaultRate;
        bool bRounded;
        double dSlowedFrom; // 0: none slowed
        double dSpedUpFrom; // 0: none sped up
        int nSpedUpTo;
    };
    // In the second row 2 jiffies (33.3 ms) and 3 (50 ms) both become 100 ms, and the first is
    // reported as the larger change; 9 jiffies (150 ms) drop to 100 ms.
    const Case cases[] = {
        {{6, 12, 0, 60}, 6, false, 0, 0, 0}, // whole ticks (and 0) map exactly
        {{2, 9, 6, 3}, 6, true, 2000 / 60.0, 150, 100},
        {{11, 6}, 6, true, 0, 1100 / 6.0, 100}, // 183 ms to 100 ms, the larger change
        {{6}, 7, true, 0, 700 / 6.0, 100},      // the steps without a rate
        {{1536}, 6, true, 0, 25600, 25500},     // the longest wait
    };
    for (const Case& c : cases) {
        CAniCursor ani;
        ani.m_apFrames.push_back(OneBitFrame());
        // Four steps against shorter rate lists leave some steps on the default rate, which must
        // count towards the rounding too.
        ani.m_anSequence = {0, 0, 0, 0};
        ani.m_anRates = c.rates;
        ani.m_header.m_nDisplayRate = c.nDefaultRate;
        CTimingRounding rounding = AniImportTiming(ani);
        SCOPED_TRACE(testing::PrintToString(c.rates));
        EXPECT_EQ(rounding.IsRounded(), c.bRounded);
        // Asserted because the block below dereferences the optional value.
        ASSERT_EQ(rounding.GetSlowed().has_value(), c.dSlowedFrom > 0);
        if (c.dSlowedFrom > 0) {
            EXPECT_DOUBLE_EQ(rounding.GetSlowed()->m_dFromMs, c.dSlowedFrom);
            EXPECT_EQ(rounding.GetSlowed()->m_nToMs, 100);
        }
        ASSERT_EQ(rounding.GetSpedUp().has_value(), c.dSpedUpFrom > 0);
        if (c.dSpedUpFrom > 0) {
            EXPECT_DOUBLE_EQ(rounding.GetSpedUp()->m_dFromMs, c.dSpedUpFrom);
            EXPECT_EQ(rounding.GetSpedUp()->m_nToMs, c.nSpedUpTo);
        }
    }
}

TEST(AniImport, StepsWithoutARateTakeTheDefaultRate)
{
    CAniCursor ani;
    ani.m_apFrames.push_back(OneBitFrame());
    ani.m_anSequence = {0, 0, 0};
    ani.m_anRates = {30};
    ani.m_header.m_nDisplayRate = 12; // 2 units of 100 ms
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    EXPECT_EQ(ChartWaits(doc), (std::vector<int>{5, 2, 2}));
}

TEST(AniImport, TitleAndProducerStopAtTheZeroByteAndAt31Bytes)
{
    CAniCursor ani;
    // The explicit length keeps the zero byte inside the string, as it would be in text taken from
    // a chunk.
    ani.m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("INAM"))] = std::string("walk\0", 5);
    ani.m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("IART"))] = std::string(40, 'x');
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    std::string strTitle, strProducer;
    doc.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, "walk");
    EXPECT_EQ(strProducer, std::string(31, 'x'));

    CVornakDoc empty;
    // A cursor without INFO text replaces the "(none)" of a fresh document with empty strings.
    empty.FromAniCursor(CAniCursor{});
    empty.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, "");
    EXPECT_EQ(strProducer, "");
}

TEST(AniImport, TakesTheFirstMonochromeImageOfAFrame)
{
    CAniCursor ani;
    auto pFrame = FourBitFrame();
    pFrame->m_apImages.push_back(std::move(OneBitFrame(7)->m_apImages[0]));
    // The count is a field of its own and does not follow the vector, so it is set by hand after
    // adding an image.
    pFrame->m_nImageCount = 2;
    ani.m_apFrames.push_back(std::move(pFrame));
    EXPECT_EQ(CheckAniImport(ani), EAniImportProblem::None);
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    ASSERT_EQ(doc.GetStockCount(), 1);
    // Hotspot 7 belongs to the second image, which proves the four-bit one before it was skipped.
    EXPECT_EQ(doc.GetStock(0)->GetHotspotX(), 7);
}

TEST(AniImport, RefusesWhatADocumentCannotHold)
{
    // bFourBit makes only frame 1 four-bit, so a single unusable frame is enough for a refusal.
    // nSequenceLength pads the sequence with zeros, which all name frame 0.
    struct Case {
        const char* pszName;
        int nFrames;
        bool bFourBit;
        std::vector<uint32_t> sequence;
        size_t nSequenceLength;
        EAniImportProblem expected;
    };
    const Case cases[] = {
        {"colour only", 2, true, {}, 0, EAniImportProblem::NoMatchingImage},
        {"sequence past the frames", 2, false, {0, 2}, 0, EAniImportProblem::SequenceOutOfRange},
        {"negative sequence entry",
         2,
         false,
         {0xFFFFFFFF},
         0,
         EAniImportProblem::SequenceOutOfRange},
        {"257 frames", 257, false, {}, 0, EAniImportProblem::TooManyFrames},
        {"257 steps", 1, false, {}, 257, EAniImportProblem::TooManySteps},
        {"256 frames", 256, false, {}, 0, EAniImportProblem::None},
        {"no frames", 0, false, {}, 0, EAniImportProblem::None},
    };
    for (const Case& c : cases) {
        CAniCursor ani;
        for (int i = 0; i < c.nFrames; ++i)
            ani.m_apFrames.push_back(c.bFourBit && i == 1 ? FourBitFrame() : OneBitFrame());
        ani.m_anSequence = c.sequence;
        // The larger of the two lengths is taken, so the padding never cuts off a listed entry.
        ani.m_anSequence.resize(std::max(c.sequence.size(), c.nSequenceLength), 0);
        EXPECT_EQ(CheckAniImport(ani), c.expected) << c.pszName;
        // Even unchecked, the document keeps its limits.
        CVornakDoc doc;
        doc.FromAniCursor(ani);
        EXPECT_LE(doc.GetStockCount(), 256) << c.pszName;
        EXPECT_LE(doc.GetChartCount(), 256) << c.pszName;
        // Each step that is kept must name a stock in the pool, even when its entry was out of
        // range or its frame had no monochrome image.
        for (int i = 0; i < doc.GetChartCount(); ++i)
            EXPECT_GE(doc.FindStock(doc.GetChartStep(i)->GetStock()), 0) << c.pszName;
    }
}

} // namespace
