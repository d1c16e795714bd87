/*
 * Saves documents to scratch files and compares the bytes with a layout spelled out by hand, then
 * feeds whole, patched and cut files back through the open call. The layout has a fixed part of
 * 1110 bytes followed by one 308-byte record per stock, with little-endian numbers. Fill builds
 * the source documents, Saved turns one into bytes, and the fixture's Open writes bytes to disk
 * and loads them into its own document. Stocks must go in before steps, because a step points to a
 * stock of the pool. The last tests make saves fail and check that the old file survives.
 */
#include <gtest/gtest.h>

#include "FaultyFileSystem.h"
#include "TestUtil.h"
#include "core/document/VornakDoc.h"

namespace {

// Magic 8, format word 2, file length 4, two texts of 32, chart count 2, 256 slots of 4, then
// stock count, width and height of 2 each: 8 + 2 + 4 + 64 + 2 + 1024 + 6 = 1110.
constexpr size_t kFixed = 1110;
// Two bytes each for hotspot x and y, then the 304-byte image block.
constexpr size_t kRecord = 308;

Bytes BlockOf(const CStock& stock)
{
    return Bytes(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
}

// A stock made different from a new one in every part of its record.
std::unique_ptr<CStock> VariedStock(int nSeed)
{
    auto pStock = std::make_unique<CStock>();
    // Seed 33 gives (1, 30). The two values add up to 31, so they are never equal and swapped
    // coordinates show up in a comparison.
    pStock->SetHotspot(static_cast<int16_t>(nSeed % 32), static_cast<int16_t>(31 - nSeed % 32));
    // BlockOf returns a copy, so the edits below reach the stock only through SetImageBlock.
    Bytes block = BlockOf(*pStock);
    block[24] = static_cast<uint8_t>(nSeed);        // a header field the system leaves at 0
    block[44] = static_cast<uint8_t>(0x10 + nSeed); // palette entry 1, blue
    // The pixel bits start at 48, after a 40-byte header and two palette entries of 4 bytes. The
    // cast keeps the low byte, so neighbours differ by 7 modulo 256 and bits shifted by one byte
    // compare unequal.
    for (size_t i = 48; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7 + nSeed);
    pStock->SetImageBlock(block.data());
    return pStock;
}

// The stock at nStock must already be in the document, since the step is given its pointer and not
// its position.
void AddStep(CVornakDoc& doc, int nStock, uint8_t nWait, int8_t nX, int8_t nY)
{
    auto pStep = std::make_unique<CChartStep>();
    pStep->SetStock(doc.GetStock(nStock));
    pStep->SetWait(nWait);
    pStep->SetMove(nX, nY);
    doc.InsertChartStep(-1, std::move(pStep));
}

// Steps pick stocks in strides of 5: with 2 stocks and 3 steps they use 0, 1, 0. Asking for steps
// needs at least one stock, or the remainder divides by zero. Waits and moves are cut to 8 bits,
// so long charts also contain waits of 0 and moves of both signs.
void Fill(CVornakDoc& doc, int nStocks, int nSteps)
{
    for (int i = 0; i < nStocks; ++i)
        doc.InsertStock(-1, VariedStock(i));
    for (int i = 0; i < nSteps; ++i)
        AddStep(doc, (i * 5) % nStocks, static_cast<uint8_t>(i + 2), static_cast<int8_t>(-i),
                static_cast<int8_t>(i * 3));
}

Bytes Saved(CVornakDoc& doc)
{
    CScratchDir dir;
    CFileStatus status = doc.OnSaveDocument(dir.Path("doc.vx"));
    // An ASSERT macro returns without a value and would not compile in this non-void helper, so a
    // failed save is recorded and the read still follows.
    EXPECT_TRUE(status) << FileCauseText(status.m_cause);
    return ReadBytes(dir.Path("doc.vx"));
}

// An unused slot is stock 0, wait 1 and no move, so it is not all zero bytes. A chart of fewer
// than 256 steps is padded with these.
Bytes FillerSlots(size_t nCount)
{
    Bytes b;
    for (size_t i = 0; i < nCount; ++i)
        b.insert(b.end(), {0x00, 0x01, 0x00, 0x00});
    return b;
}

// Compares by value and position, because the two documents own different stock objects. A failed
// ASSERT leaves this helper but not the test that called it.
void ExpectSameDocument(const CVornakDoc& a, const CVornakDoc& b)
{
    std::string strTitleA, strProducerA, strTitleB, strProducerB;
    a.GetProductionInfo(strTitleA, strProducerA);
    b.GetProductionInfo(strTitleB, strProducerB);
    EXPECT_EQ(strTitleA, strTitleB);
    EXPECT_EQ(strProducerA, strProducerB);
    EXPECT_EQ(a.GetImageWidth(), b.GetImageWidth());
    EXPECT_EQ(a.GetImageHeight(), b.GetImageHeight());
    // The counts must agree before the loops, which index both documents with the first one's
    // count.
    ASSERT_EQ(a.GetStockCount(), b.GetStockCount());
    for (int i = 0; i < a.GetStockCount(); ++i) {
        EXPECT_EQ(a.GetStock(i)->GetHotspot(), b.GetStock(i)->GetHotspot()) << "stock " << i;
        EXPECT_EQ(BlockOf(*a.GetStock(i)), BlockOf(*b.GetStock(i))) << "stock " << i;
    }
    ASSERT_EQ(a.GetChartCount(), b.GetChartCount());
    for (int i = 0; i < a.GetChartCount(); ++i) {
        const CChartStep* pA = a.GetChartStep(i);
        const CChartStep* pB = b.GetChartStep(i);
        EXPECT_EQ(a.FindStock(pA->GetStock()), b.FindStock(pB->GetStock())) << "step " << i;
        // Without this check, two steps whose stocks are both missing from their pools would give
        // equal results above and pass.
        EXPECT_GE(b.FindStock(pB->GetStock()), 0) << "step " << i;
        EXPECT_EQ(pA->GetWait(), pB->GetWait()) << "step " << i;
        EXPECT_EQ(pA->GetMoveX(), pB->GetMoveX()) << "step " << i;
        EXPECT_EQ(pA->GetMoveY(), pB->GetMoveY()) << "step " << i;
    }
}

// ---------------------------------------------------------------- writing

TEST(DocumentFile, NewDocumentIsTheFixedPartAlone)
{
    CVornakDoc doc;
    // 0x0456 is 1110 and appears twice: as the format word at offset 8 and as the four-byte file
    // length at 10, which has the same value here because no stock follows.
    Bytes expected = {'K', 'A', 'S', 'V', 'I', 'N', 'D', 0, 0x56, 0x04, 0x56, 0x04, 0x00, 0x00};
    for (int nField = 0; nField < 2; ++nField) {
        Bytes field(32, 0);
        std::copy_n("(none)", 6, field.begin());
        expected.insert(expected.end(), field.begin(), field.end());
    }
    PutU16(expected, 0);
    Bytes filler = FillerSlots(256);
    expected.insert(expected.end(), filler.begin(), filler.end());
    // No stocks, then an image size of 32 by 32.
    expected.insert(expected.end(), {0x00, 0x00, 0x20, 0x00, 0x20, 0x00});
    ASSERT_EQ(expected.size(), kFixed);
    EXPECT_EQ(Saved(doc), expected);
}

TEST(DocumentFile, StocksAndStepsFollowTheLayout)
{
    CVornakDoc doc;
    Fill(doc, 2, 0);
    AddStep(doc, 1, 10, -1, 2);
    AddStep(doc, 0, 200, 127, -128);
    AddStep(doc, 1, 0, 0, 0);
    Bytes file = Saved(doc);
    // 1110 + 2 * 308 = 1726, which is 0x06BE in the length field checked next.
    ASSERT_EQ(file.size(), 1726u);
    EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 14), (Bytes{0xBE, 0x06, 0x00, 0x00}));
    EXPECT_EQ(GetU16(file, 78), 3u);
    // Each slot is stock position, wait, move x, move y. Moves are two's complement bytes: -1 is
    // 0xFF, 127 is 0x7F and -128 is 0x80.
    EXPECT_EQ(Bytes(file.begin() + 80, file.begin() + 92),
              (Bytes{1, 10, 0xFF, 2, 0, 200, 0x7F, 0x80, 1, 0, 0, 0}));
    // Three steps end at 80 + 12 = 92, and the 253 remaining slots fill up to 1104, where the
    // stock count starts.
    EXPECT_EQ(Bytes(file.begin() + 92, file.begin() + 1104), FillerSlots(253));
    EXPECT_EQ(GetU16(file, 1104), 2u);
    for (int i = 0; i < 2; ++i) {
        size_t nRecord = kFixed + kRecord * i;
        const CStock* pStock = doc.GetStock(i);
        EXPECT_EQ(static_cast<int16_t>(GetU16(file, nRecord)), pStock->GetHotspotX());
        EXPECT_EQ(static_cast<int16_t>(GetU16(file, nRecord + 2)), pStock->GetHotspotY());
        EXPECT_EQ(Bytes(file.begin() + nRecord + 4, file.begin() + nRecord + kRecord),
                  BlockOf(*pStock));
    }
}

TEST(DocumentFile, StepIndexIsThePositionOfItsStock)
{
    CVornakDoc doc;
    Fill(doc, 5, 0);
    AddStep(doc, 4, 1, 0, 0);
    // A deliberately wrong stored index: the save must work the position out from the step's stock
    // pointer, so 77 must not reach the file.
    doc.GetChartStep(0)->SetStockIndex(77);
    doc.MoveStock(4, 0); // the step's stock is now the first
    Bytes file = Saved(doc);
    EXPECT_EQ(file[80], 0);
    doc.MoveStock(0, 4);
    file = Saved(doc);
    EXPECT_EQ(file[80], 4);
}

TEST(DocumentFile, FullPoolAndFullChart)
{
    CVornakDoc doc;
    Fill(doc, 256, 256);
    Bytes file = Saved(doc);
    // 1110 + 256 * 308 = 79958, or 0x00013856, so the length needs more than its low 16 bits.
    ASSERT_EQ(file.size(), 79958u);
    EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 14), (Bytes{0x56, 0x38, 0x01, 0x00}));
    EXPECT_EQ(GetU16(file, 78), 256u);
    // Step 255 uses stock 1275 % 256 = 251, which cannot be mistaken for the 0 of a filler slot.
    EXPECT_EQ(file[80 + 4 * 255], (255 * 5) % 256) << "the last slot holds a step, no filler";
    EXPECT_EQ(GetU16(file, 1104), 256u);
}

// ---------------------------------------------------------------- reading back

class DocumentFileRead : public ::testing::Test {
protected:
    // Goes through a real file on disk, so the bytes take the same path as a user's document. A
    // test may call it repeatedly; each call loads into the same m_doc.
    CFileStatus Open(const Bytes& file)
    {
        WriteBytes(m_dir.Path("in.vx"), file);
        return m_doc.OnOpenDocument(m_dir.Path("in.vx"));
    }
    CFileStatus RoundTrip(CVornakDoc& source)
    {
        CFileStatus status = source.OnSaveDocument(m_dir.Path("rt.vx"));
        EXPECT_TRUE(status);
        return m_doc.OnOpenDocument(m_dir.Path("rt.vx"));
    }

    CScratchDir m_dir;
    CVornakDoc m_doc;
};

TEST_F(DocumentFileRead, RoundTripKeepsEverything)
{
    CVornakDoc source;
    Fill(source, 7, 12);
    // 31 bytes of Shift-JIS, the most a field holds.
    std::string strTitle = "\x83\x7C\x83\x80\x83\x8C\x83\x8B" + std::string(23, 'T');
    source.SetProductionInfo(strTitle, "\x90\xA7\x8D\xEC\x8E\xD2 x");
    ASSERT_TRUE(RoundTrip(source));
    ExpectSameDocument(source, m_doc);
    // Loading fills the document through many changes, yet must leave it unmodified.
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(DocumentFileRead, FullAndOverfullChartsReadBackAsWritten)
{
    // The values sit around the 256 slots of the fixed part: none used, one left over, exactly
    // full, and 44 steps beyond it.
    for (int nSteps : {0, 255, 256, 300}) {
        CVornakDoc source;
        Fill(source, 3, nSteps);
        CVornakDoc read;
        ASSERT_TRUE(source.OnSaveDocument(m_dir.Path("c.vx")));
        ASSERT_TRUE(read.OnOpenDocument(m_dir.Path("c.vx"))) << nSteps;
        ExpectSameDocument(source, read);
    }
}

TEST_F(DocumentFileRead, FullPoolReadsBack)
{
    CVornakDoc source;
    Fill(source, 256, 40);
    ASSERT_TRUE(RoundTrip(source));
    ExpectSameDocument(source, m_doc);
}

// Zero bytes are the one short length that opens; a file of a single byte is refused below.
TEST_F(DocumentFileRead, EmptyFileOpensAsAnEmptyDocument)
{
    ASSERT_TRUE(Open({}));
    EXPECT_EQ(m_doc.GetStockCount(), 0);
    EXPECT_EQ(m_doc.GetChartCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    std::string strTitle, strProducer;
    m_doc.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, "(none)");
}

TEST_F(DocumentFileRead, TextWithoutAZeroByteKeepsItsFirst31Bytes)
{
    CVornakDoc source;
    Bytes file = Saved(source);
    // Overwrites the whole title field, 14 to 45, terminator included. The producer at 46 must
    // still read correctly, so the reader has to consume all 32 bytes while keeping 31.
    std::fill_n(file.begin() + 14, 32, 'A');
    ASSERT_TRUE(Open(file));
    std::string strTitle, strProducer;
    m_doc.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, std::string(31, 'A'));
    EXPECT_EQ(strProducer, "(none)");
}

TEST_F(DocumentFileRead, TheFileLengthFieldAndTrailingBytesAreIgnored)
{
    CVornakDoc source;
    Fill(source, 2, 3);
    Bytes file = Saved(source);
    // The length now claims 0xFFFFFFFF bytes, and the five bytes added next lie after the last
    // stock; neither may affect the result.
    file[10] = file[11] = file[12] = file[13] = 0xFF;
    file.insert(file.end(), 5, 0xAA);
    ASSERT_TRUE(Open(file));
    ExpectSameDocument(source, m_doc);
}

// ---------------------------------------------------------------- hostile files

struct HostileCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* pszName;
    size_t nCutAt;   // the file is cut to this size (SIZE_MAX: not cut)
    // The patch has to fit inside the file as cut, because copying it does not make the file
    // longer.
    size_t nPatchAt; // then these bytes are written here
    std::vector<uint8_t> patch;
    EFileCause expected;
};

// gtest finds this by argument lookup and prints the name instead of the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

constexpr size_t kWhole = SIZE_MAX;

// The fixture base already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DocumentFileHostile : public DocumentFileRead,
                            public ::testing::WithParamInterface<HostileCase> {};

// The base is a document of 2 stocks and 3 steps: 1726 bytes.
TEST_P(DocumentFileHostile, IsRefusedWithItsCause)
{
    const HostileCase& c = GetParam();
    CVornakDoc source;
    Fill(source, 2, 3);
    Bytes file = Saved(source);
    if (c.nCutAt != kWhole)
        file.resize(c.nCutAt);
    std::copy(c.patch.begin(), c.patch.end(), file.begin() + c.nPatchAt);

    CFileStatus status = Open(file);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, c.expected) << FileCauseText(status.m_cause);
    // A refused file leaves no partly loaded stocks or steps, even when the error lies in the last
    // record.
    EXPECT_EQ(m_doc.GetStockCount(), 0);
    EXPECT_EQ(m_doc.GetChartCount(), 0);
}

const EFileCause kEof = EFileCause::EndOfFile;
const EFileCause kBad = EFileCause::BadFormat;

// A cut inside the 8-byte magic is a bad format; from offset 8 on a missing byte is an early end.
// Slots start at 80, so offset 88 is the stock position of the third step. With two stocks,
// position 2 is already out of range. A stock count of 0x012C = 300 breaks the limit of 256, while
// 0x0100 = 256 is permitted and fails because the file holds just two records.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentFileHostile,
    ::testing::Values(
        HostileCase{"InsideMagic", 5, 0, {}, kBad}, HostileCase{"OneByte", 1, 0, {}, kBad},
        HostileCase{"BeforeFormatWord", 8, 0, {}, kEof},
        HostileCase{"InsideFormatWord", 9, 0, {}, kEof},
        HostileCase{"InsideFileLength", 12, 0, {}, kEof},
        HostileCase{"InsideTitle", 20, 0, {}, kEof}, HostileCase{"InsideProducer", 60, 0, {}, kEof},
        HostileCase{"InsideChartCount", 79, 0, {}, kEof},
        HostileCase{"InsideFirstSlotNumbers", 81, 0, {}, kEof},
        HostileCase{"InsideFirstSlotMoves", 83, 0, {}, kEof},
        HostileCase{"InsideFillerSlots", 600, 0, {}, kEof},
        HostileCase{"BeforeStockCount", 1104, 0, {}, kEof},
        HostileCase{"InsideImageSize", 1109, 0, {}, kEof},
        HostileCase{"InsideStockHotspot", 1112, 0, {}, kEof},
        HostileCase{"InsideStockHeader", 1130, 0, {}, kEof},
        HostileCase{"InsideStockBits", 1600, 0, {}, kEof},
        HostileCase{"LastByteMissing", 1725, 0, {}, kEof},
        HostileCase{"OtherWord", kWhole, 0, {'K', 'A', 'S', 'V', 'I', 'N', 'E'}, kBad},
        HostileCase{"EighthByteNotZero", kWhole, 7, {'X'}, kBad},
        HostileCase{"Format1111", kWhole, 8, {0x57, 0x04}, kBad},
        HostileCase{"StockIndexEqualsCount", kWhole, 80, {2}, kBad},
        HostileCase{"StockIndex255", kWhole, 88, {255}, kBad},
        HostileCase{"StockCount300", kWhole, 1104, {0x2C, 0x01}, kBad},
        HostileCase{"StockCountHugeFileShort", kWhole, 1104, {0x00, 0x01}, kEof},
        HostileCase{"ChartCountHugeFileShort", kWhole, 78, {0xFF, 0xFF}, kEof},
        HostileCase{"ChartCountJustOver", kWhole, 78, {0x01, 0x01}, kEof}),
    [](const auto& p) { return std::string(p.param.pszName); });

TEST_F(DocumentFileRead, ShortFilesThatAreNotOursAreRefused)
{
    // The second file has the seven letters but not the zero byte after them, so it counts as
    // foreign and not as cut short.
    for (const Bytes& file : {Bytes{'K'}, Bytes{'K', 'A', 'S', 'V', 'I', 'N', 'D'},
                              Bytes{'h', 'e', 'l', 'l', 'o', '\n'}}) {
        CFileStatus status = Open(file);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.m_cause, EFileCause::BadFormat) << file.size();
    }
}

// ---------------------------------------------------------------- failed saves

TEST(DocumentFile, AFailedSaveLeavesTheOldFile)
{
    CScratchDir dir;
    std::string strPath = dir.Path("doc.vx");
    CVornakDoc old;
    Fill(old, 1, 1);
    ASSERT_TRUE(old.OnSaveDocument(strPath));
    Bytes oldBytes = ReadBytes(strPath);

    CVornakDoc doc;
    Fill(doc, 20, 20);
    doc.SetModifiedFlag();
    CFaultyFileSystem fs;
    fs.m_nWriteErrno = ENOSPC;
    fs.m_nWritesBeforeFault = 3000;
    CFileStatus status;
    {
        // The faulty file system is active for the save alone; status is declared outside the
        // block to outlive it.
        CFileSystemOverride use(&fs);
        status = doc.OnSaveDocument(strPath);
    }
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::DiskFull);
    // The user's changes are still unsaved, so the flag must stay set.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadBytes(strPath), oldBytes);
    // No temporary file may be left beside the old one.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vx"});
}

// Such documents would give files that cannot be opened again.
TEST(DocumentFile, ADocumentOutsideTheLimitsIsNotWritten)
{
    CScratchDir dir;
    std::string strPath = dir.Path("doc.vx");
    WriteBytes(strPath, {1, 2, 3});

    CVornakDoc tooManyStocks;
    // One more than the 256 stocks a file may hold.
    Fill(tooManyStocks, 257, 0);
    CVornakDoc orphanStep;
    Fill(orphanStep, 2, 2);
    CStock foreign;
    // This stock is in no pool, so the step has no position that could be written.
    orphanStep.GetChartStep(1)->SetStock(&foreign);

    for (CVornakDoc* pDoc : {&tooManyStocks, &orphanStep}) {
        CFileStatus status = pDoc->OnSaveDocument(strPath);
        EXPECT_FALSE(status);
        EXPECT_EQ(ReadBytes(strPath), (Bytes{1, 2, 3}));
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vx"});
}

} // namespace
