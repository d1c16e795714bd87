/*
 * Runs the command line tool on files in a scratch directory and checks its exit status, its
 * messages and what it wrote, reading the results back through the core classes or libXcursor. The
 * input is mostly one small colour picture, and a matching check states which pixel bits it must
 * turn into, so each route into a document can be held to the same result. Tests that need a
 * document first build d.vx with the tool itself and then pass it to the command under test.
 * Status 0 stands for done, 1 for refused input or a refused target, and 2 for options that do not
 * fit. After a refusal the tests also look for output that should not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "IconFileFixtures.h"
#include "ToolRunner.h"
#include "core/ani/AniCursor.h"
#include "core/ani/AniFixtures.h"
#include "core/document/VornakDoc.h"

#include <X11/Xcursor/Xcursor.h>
#undef None

namespace fs = std::filesystem;

namespace {

// Opaque white on the left, black on the right, transparent at the top.
CFixturePixel Sample(int x, int y)
{
    // The top byte is alpha: 0x00000000 is fully transparent, while 0xFFFFFFFF and 0xFF000000 are
    // opaque white and black.
    if (y < 8)
        return {0x00000000, false};
    return {x < 16 ? 0xFFFFFFFFu : 0xFF000000u, false};
}

// One point from each region of Sample: (3, 3) lies in the transparent rows above 8, (3, 20) in
// the white left half and (20, 20) in the black right half. Transparent is expected as {true,
// false}, white as {false, true} and black as {false, false}.
void ExpectSampleStock(const CStock& stock)
{
    EXPECT_EQ(stock.GetPixel(3, 3), (CPixelBits{true, false}));
    EXPECT_EQ(stock.GetPixel(3, 20), (CPixelBits{false, true}));
    EXPECT_EQ(stock.GetPixel(20, 20), (CPixelBits{false, false}));
}

class ToolRealWorld : public ::testing::Test {
protected:
    // strEnv carries shell text such as HOME=... or env -u HOME, so callers pass paths inside it
    // through ShellQuote.
    CToolRun Run(const std::vector<std::string>& args, const std::string& strEnv = {})
    {
        return RunTool(m_dir, args, strEnv);
    }
    std::string Path(const std::string& strName) { return m_dir.Path(strName); }
    // A document of two steps made from a colour cursor.
    void MakeDocument()
    {
        // Type 2 marks a cursor file, whose entry carries the hotspot, here (5, 6). Later tests
        // count on that hotspot and on the wait of 3 ticks, which is 300 ms.
        WriteBytes(Path("c.cur"), DirectoryFile(2, {{32, 32, 0, 5, 6, TrueColourDib(32, Sample)}}));
        ASSERT_EQ(
            Run({"build", Path("d.vx"), Path("c.cur"), Path("c.cur"), "--wait", "3", "--convert"})
                .m_nStatus,
            0);
    }

    // GoogleTest makes a new fixture object for each test, so no files pass from one test to
    // another.
    CScratchDir m_dir;
};

TEST_F(ToolRealWorld, BuildConvertsColourCursorsOnRequest)
{
    WriteBytes(Path("c.cur"), DirectoryFile(2, {{32, 32, 0, 5, 6, TrueColourDib(32, Sample)}}));
    // Without --convert a colour cursor is refused, and the message has to name the option that
    // would help.
    CToolRun run = Run({"build", Path("d.vx"), Path("c.cur")});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find("--convert"), std::string::npos) << run.m_strErr;
    EXPECT_FALSE(FileExists(Path("d.vx")));

    // --dither only refines a conversion, so without --convert it is a usage error, status 2, and
    // not a refused file.
    EXPECT_EQ(Run({"build", Path("d.vx"), Path("c.cur"), "--dither"}).m_nStatus, 2);
    // The empty string stands for the run without --dither and is not passed on. Both runs expect
    // the same pixels, as pure black and white leave no error for dithering to spread.
    for (const char* pszDither : {"", "--dither"}) {
        std::vector<std::string> args = {"build", Path("d.vx"), Path("c.cur"), "--convert"};
        if (*pszDither)
            args.push_back(pszDither);
        run = Run(args);
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        CVornakDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Path("d.vx")));
        ASSERT_EQ(doc.GetStockCount(), 1);
        ExpectSampleStock(*doc.GetStock(0));
        EXPECT_EQ(doc.GetStock(0)->GetHotspot(), (CPoint{5, 6}));
    }
}

// The input that froze the editor: eight entries on one PNG whose data
// inflates on far past its rows. Refused as broken, nothing written.
TEST_F(ToolRealWorld, BuildRefusesAPngBombAsBroken)
{
    // --convert is given so that the refusal comes from the picture's data and not from the
    // missing option.
    CToolRun run = Run({"build", Path("d.vx"), POMREL_PNG_BOMB, "--convert"});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find("PNG image data that inflates past its rows"), std::string::npos)
        << run.m_strErr;
    EXPECT_FALSE(FileExists(Path("d.vx")));
}

TEST_F(ToolRealWorld, Ani2vxConvertsColourFramesOnRequest)
{
    Bytes frame = DirectoryFile(2, {{32, 32, 0, 7, 8, TrueColourDib(32, Sample)}});
    // One frame shown by two steps. Rates count sixtieths of a second, so 18 is 300 ms, which the
    // last check expects as a wait of 3 ticks.
    WriteBytes(Path("c.ani"),
               AconFile({Chunk("anih", AnihData(1, 2, 6)), Chunk("seq ", U32s({0, 0})),
                         Chunk("rate", U32s({6, 18})), List("fram", {Chunk("icon", frame)})}));
    CToolRun run = Run({"ani2vx", Path("c.ani"), Path("d.vx")});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find("--convert"), std::string::npos) << run.m_strErr;
    EXPECT_FALSE(FileExists(Path("d.vx")));

    run = Run({"ani2vx", Path("c.ani"), Path("d.vx"), "--convert"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    CVornakDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("d.vx")));
    ASSERT_EQ(doc.GetStockCount(), 1);
    ExpectSampleStock(*doc.GetStock(0));
    EXPECT_EQ(doc.GetStock(0)->GetHotspot(), (CPoint{7, 8}));
    ASSERT_EQ(doc.GetChartCount(), 2);
    EXPECT_EQ(doc.GetChartStep(1)->GetWait(), 3);
}

TEST_F(ToolRealWorld, Vx2aniPutsTheHeaderBeforeANameAndArtistInfoListUnlessClassic)
{
    MakeDocument();
    CVornakDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("d.vx")));
    doc.SetProductionInfo("abc", "me");
    ASSERT_TRUE(doc.OnSaveDocument(Path("d.vx")));
    // Both files come from the same document, so they may differ only in the order of the chunks
    // and in the ISFT item.
    ASSERT_EQ(Run({"vx2ani", Path("d.vx"), Path("a.ani"), "--classic-order"}).m_nStatus, 0);
    ASSERT_EQ(Run({"vx2ani", Path("d.vx"), Path("b.ani")}).m_nStatus, 0);
    Bytes a = ReadBytes(Path("a.ani")), b = ReadBytes(Path("b.ani"));
    // a: RIFF, INFO (IART, INAM, ISFT), anih, the rest; b: RIFF, anih,
    // INFO (IART, INAM), the rest.
    auto nInfoA = static_cast<long>(8 + GetU32(a, 16));
    // Offset 12 is the first chunk after RIFF, the size and ACON. In a that chunk is the INFO list
    // with its size at 16, and the 8 added for nInfoA covers its id and size fields.
    ASSERT_EQ(std::string(b.begin() + 12, b.begin() + 16), "anih");
    // The anih chunk is 8 bytes of header and 36 of data, 44 in all, so it ends at 56 in b; in a
    // it stands nInfoA bytes further on.
    EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 56),
              Bytes(a.begin() + 12 + nInfoA, a.begin() + 56 + nInfoA));
    ASSERT_EQ(std::string(b.begin() + 56, b.begin() + 60), "LIST");
    auto nInfoB = static_cast<long>(8 + GetU32(b, 60));
    // 12 bytes for LIST, the size and INFO, then 8 + 4 for each item: "me" with its NUL is 3 bytes
    // padded to 4, and "abc" with its NUL is exactly 4.
    EXPECT_EQ(nInfoB, 12 + 12 + 12) << "IART me, INAM abc";
    // The items start 12 bytes into the list, at 56 + 12 = 68 in b and 12 + 12 = 24 in a. The 24
    // bytes are IART and INAM; a's ISFT follows them and has no counterpart in b.
    EXPECT_EQ(Bytes(b.begin() + 68, b.begin() + 68 + 24), Bytes(a.begin() + 24, a.begin() + 48));
    EXPECT_EQ(Bytes(b.begin() + 56 + nInfoB, b.end()), Bytes(a.begin() + 56 + nInfoA, a.end()));
    // The RIFF size leaves out its own 8 byte header and has to match the shorter INFO list.
    EXPECT_EQ(GetU32(b, 4), b.size() - 8);

    CAniCursor back;
    ASSERT_TRUE(back.Read(Path("b.ani")));
    EXPECT_EQ(back.m_apFrames.size(), 2u);
    // The length of 4 keeps the terminating NUL, which is part of the item's stored text.
    EXPECT_EQ(back.m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("INAM"))],
              std::string("abc", 4));
    EXPECT_EQ(Run({"vx2ani", Path("d.vx"), Path("c.ani"), "--anih-first"}).m_nStatus, 2);
}

// Rates off the 100 ms ticks are said on standard error, once, with the
// step slowed and the step sped up the most; whole ticks say nothing.
TEST_F(ToolRealWorld, Ani2vxAndInfoSayWhenTheTimingIsRounded)
{
    for (bool bRounded : {true, false}) {
        SCOPED_TRACE(bRounded);
        // In sixtieths of a second, 2 is 33 ms and is raised to one tick, 9 is 150 ms and is cut
        // to one, and 6 is exactly 100 ms. The other set, 6 and 12, falls on whole ticks, and its
        // 0 must not bring up the message either.
        WriteBytes(Path("r.ani"),
                   AconFile({Chunk("anih", AnihData(1, 3, 6)),
                             Chunk("rate", bRounded ? U32s({2, 9, 6}) : U32s({6, 12, 0})),
                             Chunk("seq ", U32s({0, 0, 0})),
                             List("fram", {Chunk("icon", CursorFrame(1))})}));
        const std::string strSaid =
            Path("r.ani") +
            ": timing rounded to 100 ms ticks (slowed most: 33 ms -> 100 ms; sped up most: "
            "150 ms -> 100 ms)\n";
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"ani2vx", Path("r.ani"), Path("r.vx")},
              std::vector<std::string>{"info", Path("r.ani")}}) {
            CToolRun run = Run(args);
            ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
            // The whole of standard error is compared, so a message said twice or an extra line
            // fails too.
            EXPECT_EQ(run.m_strErr, bRounded ? "pomrel-tool: " + strSaid : std::string())
                << args[0];
        }
    }
}

TEST_F(ToolRealWorld, Vx2xcursorWritesEachSize)
{
    MakeDocument();
    CToolRun run = Run({"vx2xcursor", Path("d.vx"), Path("x"), "--sizes", "32,64,96"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    // libXcursor does the reading, so the file is judged by the library that programs load cursors
    // with and not by our own reader.
    XcursorImages* pImages = XcursorFilenameLoadAllImages(Path("x").c_str());
    ASSERT_NE(pImages, nullptr);
    // Two steps in each of three sizes, grouped by size: images 0 and 1 are 32 wide, 2 and 3 are
    // 64, 4 and 5 are 96.
    ASSERT_EQ(pImages->nimage, 6);
    EXPECT_EQ(pImages->images[0]->width, 32u);
    // Xcursor delays are in milliseconds, so 3 ticks become 300.
    EXPECT_EQ(pImages->images[0]->delay, 300u);
    EXPECT_EQ(pImages->images[3]->width, 64u);
    EXPECT_EQ(pImages->images[3]->xhot, 11u); // the centre of hotspot pixel 5
    EXPECT_EQ(pImages->images[5]->width, 96u);
    // At three times the size, hotspot pixel 5 covers 15 to 17, with 16 in the middle; at twice
    // the size it covers 10 and 11.
    EXPECT_EQ(pImages->images[5]->xhot, 16u);
    XcursorImagesDestroy(pImages);

    // Sizes that are not offered, a size named twice, an empty list and an empty item are all
    // usage errors, whereas a document that cannot be found is status 1.
    for (const char* pszSizes : {"32,40", "16", "32,32", "", "32,,48", "128"})
        EXPECT_EQ(Run({"vx2xcursor", Path("d.vx"), Path("y"), "--sizes", pszSizes}).m_nStatus, 2)
            << pszSizes;
    EXPECT_EQ(Run({"vx2xcursor", Path("none.vx"), Path("y")}).m_nStatus, 1);
    EXPECT_FALSE(FileExists(Path("y")));
}

// Our own X cursor export read back, at the size asked for, and a cursor of
// an installed theme by its name.
TEST_F(ToolRealWorld, Xcursor2vxReadsXCursorFilesAndThemes)
{
    MakeDocument();
    ASSERT_EQ(Run({"vx2xcursor", Path("d.vx"), Path("x"), "--sizes", "32,64"}).m_nStatus, 0);
    // Both sizes have to lead back to the same 32 x 32 picture and hotspot: the 11 written at size
    // 64 must return as 5.
    for (const char* pszSize : {"32", "64"}) {
        CToolRun run = Run({"xcursor2vx", Path("x"), Path("back.vx"), "--size", pszSize});
        ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
        EXPECT_EQ(run.m_strErr, "") << "whole ticks, nothing to say";
        CVornakDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Path("back.vx")));
        ASSERT_EQ(doc.GetStockCount(), 1) << "the two steps show the same picture";
        ExpectSampleStock(*doc.GetStock(0));
        EXPECT_EQ(doc.GetStock(0)->GetHotspot(), (CPoint{5, 6}));
        // Equal pictures share one stock, but the steps stay separate and keep their waits.
        ASSERT_EQ(doc.GetChartCount(), 2);
        EXPECT_EQ(doc.GetChartStep(1)->GetWait(), 3);
    }
    // Needs the Adwaita cursor theme on the machine running the test; its watch cursor is
    // animated, hence more than one step.
    CToolRun run = Run({"xcursor2vx", "--theme", "Adwaita", "watch", Path("watch.vx")});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    CVornakDoc watch;
    ASSERT_TRUE(watch.OnOpenDocument(Path("watch.vx")));
    EXPECT_GT(watch.GetChartCount(), 1);

    // A document is a readable file of the wrong kind, so this is status 1, while a size of 0 or a
    // missing output path is status 2.
    EXPECT_EQ(Run({"xcursor2vx", Path("d.vx"), Path("y.vx")}).m_nStatus, 1);
    EXPECT_NE(Run({"xcursor2vx", Path("d.vx"), Path("y.vx")}).m_strErr.find("not an X cursor"),
              std::string::npos);
    EXPECT_EQ(Run({"xcursor2vx", "--theme", "Adwaita", "no-such-cursor", Path("y.vx")}).m_nStatus,
              1);
    EXPECT_EQ(Run({"xcursor2vx", Path("x"), Path("y.vx"), "--size", "0"}).m_nStatus, 2);
    EXPECT_EQ(Run({"xcursor2vx", Path("x")}).m_nStatus, 2);
    EXPECT_FALSE(FileExists(Path("y.vx")));
}

// Pictures of any kind Qt's readers decode, with --convert.
TEST_F(ToolRealWorld, BuildTakesPicturesWithConvert)
{
    const std::string strSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
                               "<rect x='0' y='16' width='32' height='16' fill='black'/></svg>";
    WriteBytes(Path("p.svg"), Bytes(strSvg.begin(), strSvg.end()));
    CToolRun run = Run({"build", Path("d.vx"), Path("p.svg")});
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find("--convert"), std::string::npos) << run.m_strErr;
    run = Run({"build", Path("d.vx"), Path("p.svg"), "--convert"});
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    CVornakDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("d.vx")));
    ASSERT_EQ(doc.GetStockCount(), 1);
    // The SVG paints only from y = 16 down, so (3, 3) stays transparent and (3, 20) is black.
    EXPECT_EQ(doc.GetStock(0)->GetPixel(3, 3), (CPixelBits{true, false}));
    EXPECT_EQ(doc.GetStock(0)->GetPixel(3, 20), (CPixelBits{false, false}));
}

TEST_F(ToolRealWorld, InstallThemeWritesUnderHomeAndSaysWhere)
{
    MakeDocument();
    std::string strHome = Path("home");
    fs::create_directories(strHome);
    // HOME points into the scratch directory, so the themes of the user running the test are not
    // touched.
    std::string strEnv = "HOME=" + ShellQuote(strHome);
    CToolRun run = Run({"install-theme", Path("d.vx"), "Pomrel"}, strEnv);
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_NE(run.m_strOut.find(strHome + "/.icons/Pomrel"), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("XCURSOR_THEME=Pomrel"), std::string::npos) << run.m_strOut;
    EXPECT_TRUE(fs::is_regular_file(strHome + "/.icons/Pomrel/cursors/default"));
    EXPECT_TRUE(fs::is_symlink(strHome + "/.icons/Pomrel/cursors/left_ptr"));

    // Installing again under the same name is accepted because the tool wrote that theme itself;
    // the wait role now adds the watch link.
    run = Run({"install-theme", Path("d.vx"), "Pomrel", "--role", "wait"}, strEnv);
    ASSERT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_TRUE(fs::is_symlink(strHome + "/.icons/Pomrel/cursors/watch"));

    // A theme directory the tool did not make is refused, and its empty cursors directory must
    // stay empty.
    fs::create_directories(strHome + "/.icons/Theirs/cursors");
    run = Run({"install-theme", Path("d.vx"), "Theirs"}, strEnv);
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find("not written by pomrel-tool"), std::string::npos) << run.m_strErr;
    EXPECT_TRUE(fs::is_empty(strHome + "/.icons/Theirs/cursors"));

    // A theme of the name where the desktop also looks: named, and left alone.
    fs::create_directories(Path("data/icons/Shared/cursors"));
    std::string strDataEnv = strEnv + " XDG_DATA_DIRS=" + ShellQuote(Path("data"));
    run = Run({"install-theme", Path("d.vx"), "Shared"}, strDataEnv);
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_NE(run.m_strErr.find(Path("data/icons/Shared")), std::string::npos) << run.m_strErr;
    EXPECT_FALSE(fs::exists(strHome + "/.icons/Shared"));
    // Without the extra data directory the same name installs, which shows that the refusal came
    // from the theme found there.
    EXPECT_EQ(Run({"install-theme", Path("d.vx"), "Shared"}, strEnv).m_nStatus, 0);

    EXPECT_EQ(Run({"install-theme", Path("d.vx"), "X", "--role", "nope"}, strEnv).m_nStatus, 2);
    // A name that would lead out of the icons directory is refused with status 1, unlike the
    // unknown role above, which is a usage error.
    EXPECT_EQ(Run({"install-theme", Path("d.vx"), "../X"}, strEnv).m_nStatus, 1);
    // env -u removes HOME altogether, so there is no place to install to.
    EXPECT_EQ(Run({"install-theme", Path("d.vx"), "X"}, "env -u HOME").m_nStatus, 1);
    EXPECT_FALSE(fs::exists(strHome + "/.icons/X"));
}

} // namespace
