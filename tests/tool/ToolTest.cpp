/*
 * Runs the command line tool through a shell on files in a scratch directory and checks its exit
 * status, its messages and the files it leaves. The fixture quotes and runs a command and captures
 * both streams, and the tests that need sample input make it first with MakeStockFiles. Files the
 * tool wrote are opened with the program's own document class or compared byte by byte. Bad input
 * is expected to end with status 1 and wrong usage with 2.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "TestUtil.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"

namespace {

struct CRun {
    int m_nStatus = -1;
    std::string m_strOut;
    std::string m_strErr;
};

std::string Quote(const std::string& str)
{
    // A quote in the text closes the string, is escaped and opens it again, so it's becomes
    // 'it'\''s' and paths with spaces stay one argument.
    std::string strQuoted = "'";
    for (char c : str)
        strQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return strQuoted + "'";
}

class ToolTest : public ::testing::Test {
protected:
    CRun Run(const std::vector<std::string>& args)
    {
        std::string strCommand = Quote(POMREL_TOOL);
        for (const std::string& strArg : args)
            strCommand += " " + Quote(strArg);
        // The capture files share the directory with the test's own files, so a test must not use
        // the names out.txt and err.txt for anything else.
        strCommand += " >" + Quote(m_dir.Path("out.txt")) + " 2>" + Quote(m_dir.Path("err.txt"));
        CRun run;
        int nStatus = std::system(strCommand.c_str());
        // The value from system() is a wait status, not an exit code. Anything but a normal exit
        // becomes -1, which matches none of the statuses the tests expect.
        run.m_nStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
        run.m_strOut = Text("out.txt");
        run.m_strErr = Text("err.txt");
        std::remove(m_dir.Path("out.txt").c_str());
        std::remove(m_dir.Path("err.txt").c_str());
        return run;
    }
    std::string Text(const std::string& strName)
    {
        std::ifstream in(m_dir.Path(strName));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A cursor with a hotspot and one black pixel, and an icon.
    void MakeStockFiles()
    {
        // ASSERT_TRUE returns without a value, so this helper has to stay void. A failure ends the
        // helper, not the test that called it.
        CStock stock;
        stock.SetHotspot(3, 4);
        stock.SetPixel(0, 0, {false, false});
        ASSERT_TRUE(stock.WriteCursorFile(Path("a.cur"), 0));
        ASSERT_TRUE(stock.WriteIconFile(Path("b.ico"), 1));
    }
    std::string Path(const std::string& strName) { return m_dir.Path(strName); }

    CScratchDir m_dir;
};

// Bad input: one line naming the file, status 1.
void ExpectBadInput(const CRun& run, const std::string& strFile)
{
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find(strFile), std::string::npos) << run.m_strErr;
    // Exactly one line break means one message: a second diagnostic or the usage text after it
    // would fail here.
    EXPECT_EQ(std::count(run.m_strErr.begin(), run.m_strErr.end(), '\n'), 1) << run.m_strErr;
}

TEST_F(ToolTest, BuildMakesOneStockAndOneStepPerFile)
{
    MakeStockFiles();
    CRun run = Run({"build", Path("d.vx"), Path("a.cur"), Path("b.ico"), "--wait", "7"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    CVornakDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("d.vx")));
    ASSERT_EQ(doc.GetStockCount(), 2);
    // The hotspot set in MakeStockFiles has come through a.cur and the document.
    EXPECT_EQ(doc.GetStock(0)->GetHotspot(), (CPoint{3, 4}));
    EXPECT_EQ(doc.GetStock(1)->GetHotspot(), (CPoint{0, 0})); // icons carry none
    EXPECT_EQ(doc.GetStock(0)->GetPixel(0, 0), (CPixelBits{false, false}));
    ASSERT_EQ(doc.GetChartCount(), 2);
    // Compares pointers: the second step must refer to the document's own second stock, not to an
    // equal copy.
    EXPECT_EQ(doc.GetChartStep(1)->GetStock(), doc.GetStock(1));
    EXPECT_EQ(doc.GetChartStep(1)->GetWait(), 7);

    // The option replaces the hotspot 3, 4 stored in a.cur. Without --wait the step gets a wait of
    // 1.
    run = Run({"build", Path("e.vx"), Path("a.cur"), "--hotspot", "9", "10"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    CVornakDoc other;
    ASSERT_TRUE(other.OnOpenDocument(Path("e.vx")));
    EXPECT_EQ(other.GetStock(0)->GetHotspot(), (CPoint{9, 10}));
    EXPECT_EQ(other.GetChartStep(0)->GetWait(), 1);
}

TEST_F(ToolTest, InfoDescribesEachKindFromItsContent)
{
    MakeStockFiles();
    CVornakDoc doc;
    // Two single-byte half-width characters and one two-byte character: the tool should print
    // three characters as text and the same four bytes as hex.
    doc.SetProductionInfo("\xb0\xb1\x8a\xbf", "me");
    doc.InsertStock(-1, std::make_unique<CStock>());
    auto pStep = std::make_unique<CChartStep>();
    // The step points at a stock of the document, so the stock has to be inserted first.
    pStep->SetStock(doc.GetStock(0));
    pStep->SetMove(-2, 5);
    doc.InsertChartStep(-1, std::move(pStep));
    ASSERT_TRUE(doc.OnSaveDocument(Path("named.cur"))); // the name misleads on purpose
    ASSERT_TRUE(doc.ToAniCursor()->Write(Path("d.ani")));

    CRun run = Run({"info", Path("named.cur")});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    // The parts are looked for one by one, so their order and any further fields in the output do
    // not matter.
    for (const char* pszPart :
         {"\"kind\":\"vx\"", "\"text\":\"ｰｱ漢\"", "\"hex\":\"b0b18abf\"", "\"moveX\":-2",
          "\"moveY\":5", "\"stock\":0", "\"palette\":\"00000000ffffff00\"", "\"imageSize\":128"})
        EXPECT_NE(run.m_strOut.find(pszPart), std::string::npos) << pszPart << "\n" << run.m_strOut;

    run = Run({"info", Path("a.cur")});
    EXPECT_NE(run.m_strOut.find("\"kind\":\"cur\""), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("\"hotspotX\":3"), std::string::npos) << run.m_strOut;
    run = Run({"info", Path("b.ico")});
    EXPECT_NE(run.m_strOut.find("\"kind\":\"ico\""), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("\"colorCount\":2"), std::string::npos) << run.m_strOut;
    run = Run({"info", Path("d.ani")});
    for (const char* pszPart : {"\"kind\":\"ani\"", "\"ISFT\"", "\"rates\":[6]", "\"sequence\":[0]",
                                "\"bitCount\":1", "\"displayRate\":6", "\"flags\":3"})
        EXPECT_NE(run.m_strOut.find(pszPart), std::string::npos) << pszPart << "\n" << run.m_strOut;
}

TEST_F(ToolTest, Vx2aniWritesWhatTheEditorExportsAndAni2vxReadsItBack)
{
    MakeStockFiles();
    // The same file is given twice and must still make two stocks: the way back is expected to
    // give three stocks and three steps, with nothing merged.
    ASSERT_EQ(Run({"build", Path("d.vx"), Path("a.cur"), Path("b.ico"), Path("a.cur")}).m_nStatus,
              0);
    CRun run = Run({"vx2ani", Path("d.vx"), Path("d.ani")});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    CVornakDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("d.vx")));
    // The chunk order is passed explicitly because the comparison below is of whole files, where
    // the same chunks in another order would differ.
    ASSERT_TRUE(doc.ToAniCursor()->Write(Path("editor.ani"), kAniExportOrder));
    EXPECT_EQ(ReadBytes(Path("d.ani")), ReadBytes(Path("editor.ani")));

    run = Run({"ani2vx", Path("d.ani"), Path("back.vx")});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    CVornakDoc back;
    ASSERT_TRUE(back.OnOpenDocument(Path("back.vx")));
    EXPECT_EQ(back.GetStockCount(), 3);
    EXPECT_EQ(back.GetChartCount(), 3);
}

TEST_F(ToolTest, BadInputChangesNoOutputFile)
{
    MakeStockFiles();
    // Stands for an output file that exists already; its three bytes must survive every case
    // below.
    WriteBytes(Path("old.vx"), {1, 2, 3});
    // Starts like a document but ends after nine bytes.
    WriteBytes(Path("short.vx"), {'K', 'A', 'S', 'V', 'I', 'N', 'D', 0, 0x56});
    CVornakDoc stepless; // stocks but no chart: the editor's export is disabled for it
    stepless.InsertStock(-1, std::make_unique<CStock>());
    ASSERT_TRUE(stepless.OnSaveDocument(Path("stepless.vx")));
    CAniCursor ani; // a sequence naming a frame the file lacks
    ani.m_anSequence = {3};
    ASSERT_TRUE(ani.Write(Path("bad.ani")));

    struct Case {
        std::vector<std::string> args;
        std::string strNamed;
    };
    // Each case gives the arguments and the file the message must name. In the build case the
    // first stock is good and the second is not, so nothing may be written before all are read.
    // The case with the missing folder must still blame a.cur, the input.
    const Case cases[] = {
        {{"vx2ani", Path("missing.vx"), Path("old.vx")}, "missing.vx"},
        {{"vx2ani", Path("short.vx"), Path("old.vx")}, "short.vx"},
        {{"ani2vx", Path("bad.ani"), Path("old.vx")}, "bad.ani"},
        {{"ani2vx", Path("a.cur"), Path("old.vx")}, "a.cur"},
        {{"build", Path("old.vx"), Path("a.cur"), Path("short.vx")}, "short.vx"},
        {{"export-stock", Path("short.vx"), "0", Path("old.cur")}, "short.vx"},
        {{"info", Path("old.vx")}, "old.vx"},
        {{"vx2ani", Path("a.cur"), Path("nofolder/x.ani")}, "a.cur"},
        {{"vx2ani", Path("stepless.vx"), Path("stepless.ani")}, "stepless.vx"},
    };
    for (const Case& c : cases) {
        CRun run = Run(c.args);
        // The checks sit in a helper, whose line numbers are the same for all cases; the trace
        // tells which case failed.
        SCOPED_TRACE(c.args[0] + " " + c.strNamed);
        ExpectBadInput(run, c.strNamed);
        // Checked after each run, so a change is pinned to the command that made it.
        EXPECT_EQ(ReadBytes(Path("old.vx")), (Bytes{1, 2, 3}));
        EXPECT_FALSE(FileExists(Path("old.cur")));
    }
    EXPECT_FALSE(FileExists(Path("nofolder")));
    EXPECT_FALSE(FileExists(Path("stepless.ani")));
}

TEST_F(ToolTest, ARefusedStockFileIsRefusedWithTheRealReason)
{
    MakeStockFiles();
    // The WorkShop variant with the image size of another one, and a cursor
    // file of three images; both with 4 bits per pixel in the bitmap header
    // (offset 36), so that the second reading refuses them too.
    Bytes workShop = ReadBytes(Path("a.cur"));
    // Byte 8 is the colour count of the first directory entry, while the image size field still
    // says 128, so the two no longer agree.
    workShop[8] = 2;
    workShop[36] = 4;
    // Copied after both changes, so this file has the wrong size as well. The message must still
    // be about byte 4, the low byte of the image count.
    Bytes threeImages = workShop;
    threeImages[4] = 3;
    WriteBytes(Path("size.cur"), workShop);
    WriteBytes(Path("three.cur"), threeImages);
    struct Case {
        const char* pszFile;
        const char* pszReason;
    };
    for (const Case& c : {Case{"size.cur", "image size field 128 where 512 is required with "
                                           "colour count 2"},
                          Case{"three.cur", "3 images where 1 is required"}}) {
        SCOPED_TRACE(c.pszFile);
        CRun run = Run({"build", Path("d.vx"), Path(c.pszFile)});
        ExpectBadInput(run, c.pszFile);
        EXPECT_NE(run.m_strErr.find(c.pszReason), std::string::npos) << run.m_strErr;
        EXPECT_FALSE(FileExists(Path("d.vx")));
    }
    // The info command still describes a file that build refuses, with the reason in a field of
    // its output.
    CRun run = Run({"info", Path("size.cur")});
    EXPECT_NE(run.m_strOut.find("\"imageError\""), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("where 512 is required"), std::string::npos) << run.m_strOut;
}

TEST_F(ToolTest, UsageErrorsExitWithTwo)
{
    MakeStockFiles();
    // A good document is made first, so the export cases below can only fail on their arguments.
    ASSERT_EQ(Run({"build", Path("d.vx"), Path("a.cur")}).m_nStatus, 0);
    // Covers a missing or unknown command, missing operands, a wait out of range, half a hotspot,
    // a stock index that is no number and an unknown extension. Variant 2 is wrong for an icon
    // only: the export test below uses it for a cursor.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"vx2ani", Path("d.vx")},
        {"build", Path("e.vx")},
        {"build", Path("e.vx"), Path("a.cur"), "--wait", "300"},
        {"build", Path("e.vx"), Path("a.cur"), "--hotspot", "1"},
        {"export-stock", Path("d.vx"), "0", Path("s.cur"), "--variant", "3"},
        {"export-stock", Path("d.vx"), "0", Path("s.ico"), "--variant", "2"},
        {"export-stock", Path("d.vx"), "x", Path("s.cur")},
        {"export-stock", Path("d.vx"), "0", Path("s.png")},
    };
    for (const auto& args : cases) {
        CRun run = Run(args);
        EXPECT_EQ(run.m_nStatus, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.m_strErr.find("usage:"), std::string::npos);
    }
    EXPECT_FALSE(FileExists(Path("e.vx")));
    EXPECT_FALSE(FileExists(Path("s.cur")));
}

TEST_F(ToolTest, ExportStockWritesTheChosenVariant)
{
    MakeStockFiles();
    // The icon is given first, so here stock 0 is b.ico and stock 1 is a.cur.
    ASSERT_EQ(Run({"build", Path("d.vx"), Path("b.ico"), Path("a.cur")}).m_nStatus, 0);
    ASSERT_EQ(Run({"export-stock", Path("d.vx"), "1", Path("s.cur"), "--variant", "2"}).m_nStatus,
              0);
    Bytes cursor = ReadBytes(Path("s.cur"));
    // 22 bytes of directory, 40 of bitmap header, 8 of palette and two masks of 128 bytes make
    // 326.
    ASSERT_EQ(cursor.size(), 326u);
    EXPECT_EQ(cursor[8], 2);             // colour count of the third variant
    // Offset 42 is the image size field, 20 bytes into the bitmap header that starts at 22. One
    // mask of 32 x 32 bits takes 128 bytes, and four times that is 512.
    EXPECT_EQ(GetU32(cursor, 42), 512u); // image size times four
    EXPECT_EQ(GetU16(cursor, 10), 3u);   // the stock's hotspot
    ASSERT_EQ(Run({"export-stock", Path("d.vx"), "0", Path("s.ico")}).m_nStatus, 0);
    EXPECT_EQ(GetU32(ReadBytes(Path("s.ico")), 42), 256u); // default variant 1
    // Two stocks have the indexes 0 and 1. Index 2 is a well-formed number the document cannot
    // satisfy, so this is bad input with status 1, not a usage error.
    CRun run = Run({"export-stock", Path("d.vx"), "2", Path("t.cur")});
    ExpectBadInput(run, "d.vx");
    EXPECT_FALSE(FileExists(Path("t.cur")));
}

} // namespace
