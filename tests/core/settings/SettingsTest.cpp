/*
 * Checks what ExchangeSettings reads from and writes to an ini file, and which path that file
 * gets. Its second argument gives the direction: true loads, false saves. Loading is covered by a
 * table of small files, each compared with the defaults plus a few changes. Saving is compared
 * byte for byte, because lines the settings do not own must survive. Other tests make a write
 * fail, or put a folder or an oversized file in the way. The path tests come last and show that
 * choosing a path does not yet create the user's folder.
 */
#include "core/settings/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "FaultyFileSystem.h"
#include "TestUtil.h"

using namespace std::string_literals;

namespace {

std::string ReadText(const std::string& strPath)
{
    Bytes bytes = ReadBytes(strPath);
    return std::string(bytes.begin(), bytes.end());
}

// Copies the string by its full length, so a NUL or a CR inside the text reaches the file.
void WriteText(const std::string& strPath, const std::string& strText)
{
    WriteBytes(strPath, Bytes(strText.begin(), strText.end()));
}

// Written out by hand rather than taken from a load, so that a default changed in the code shows
// up as a difference.
CSettings Defaults()
{
    CSettings s;
    s.m_ptDefHotspot = {0, 0};
    s.m_nDefWait = 1;
    s.m_ptDefMove = {0, 0};
    s.m_strDefTitle = "(none)";
    s.m_strDefProducer = "(none)";
    s.m_rcFrame = {-32768, -32768, 0, 0};
    s.m_nCursorFileFormat = 1;
    s.m_nIconFileFormat = 1;
    s.m_strCursorEditor = "iconedit.exe";
    s.m_bEditByCursor = 0;
    return s;
}

CSettings Load(const std::string& strPath)
{
    CSettings s;
    ExchangeSettings(s, true, strPath);
    return s;
}

// The exact text of a first save. The key order and the spelling Tiitle are part of the format: a
// key spelled with one i is not read.
const char s_szDefaultFile[] = "[Default]\n"
                               "Hotspot=0 0\n"
                               "Wait=1\n"
                               "Move=0 0\n"
                               "Tiitle=(none)\n"
                               "Producer=(none)\n"
                               "FrameRect=-32768 -32768 0 0\n"
                               "CursorFileFormat=1\n"
                               "IconFileFormat=1\n"
                               "CursorEditor=iconedit.exe\n"
                               "EditByCursor=0\n";

TEST(SettingsFile, WithoutAFileLoadsDefaultsAndSavesAllTenKeysInOrder)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    CSettings settings = Load(strIni);
    EXPECT_EQ(settings, Defaults());
    EXPECT_FALSE(FileExists(strIni));

    ExchangeSettings(settings, false, strIni);
    EXPECT_EQ(ReadText(strIni), s_szDefaultFile);
    // Nothing else may stay in the folder, such as a temporary file.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pomrel.ini"});
    EXPECT_EQ(Load(strIni), Defaults());
}

TEST(SettingsFile, SavedValuesReadBackUnchanged)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    // Each field differs from its default, so one that was not saved or not loaded would show. The
    // empty producer must not come back as "(none)", and the title holds bytes above 0x7F.
    CSettings settings{{40, 5},
                       7,
                       {-128, 127},
                       "\x83\x5e\x83\x43\x83\x67\x83\x8b",
                       "",
                       {10, 20, 300, 400},
                       2,
                       0,
                       "editor --flag \"a b\"",
                       1};
    ExchangeSettings(settings, false, strIni);
    EXPECT_EQ(Load(strIni), settings);
}

// A case is a whole file and the change it makes to the defaults. The callback names only the
// fields that differ; an empty body means the result must equal the defaults.
struct ReadCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* pszName;
    std::string strFile;
    std::function<void(CSettings&)> expect; // applied to the defaults
};

// GoogleTest finds this overload through the argument's namespace and prints the name of a case
// instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class SettingsReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReadTable, ReadsMalformedValuesLikeTheProfileFunctions)
{
    const ReadCase& c = GetParam();
    CScratchDir dir;
    WriteText(dir.Path("pomrel.ini"), c.strFile);
    CSettings expected = Defaults();
    c.expect(expected);
    EXPECT_EQ(Load(dir.Path("pomrel.ini")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsReadTable,
    ::testing::Values(
        ReadCase{"PointWithOneNumber", "[Default]\nHotspot=12\n",
                 [](CSettings& s) {
                     s.m_ptDefHotspot = {12, 0};
                 }},
        ReadCase{"RectWithThreeNumbers", "[Default]\nFrameRect=10 20 300\n",
                 [](CSettings& s) {
                     s.m_rcFrame = {10, 20, 300, 0};
                 }},
        ReadCase{"PointNotANumber", "[Default]\nHotspot=abc\nMove=\n", [](CSettings&) {}},
        ReadCase{"PointWithSignsBlanksAndJunk", "[Default]\nMove=  -3\t+4junk\n",
                 [](CSettings& s) {
                     // Leading blanks, a tab between the numbers and a plus sign are accepted; the
                     // second number ends at the j.
                     s.m_ptDefMove = {-3, 4};
                 }},
        ReadCase{"PointStopsAtTheFirstBadNumber", "[Default]\nMove=7,8\n",
                 [](CSettings& s) {
                     // A comma does not separate numbers: 7 is read, no number can start at ",8",
                     // and y is 0.
                     s.m_ptDefMove = {7, 0};
                 }},
        ReadCase{"IntegerZero", "[Default]\nWait=0\n", [](CSettings& s) { s.m_nDefWait = 0; }},
        ReadCase{"IntegerLeadingDigits", "[Default]\nWait=12abc\nCursorFileFormat=7\n",
                 [](CSettings& s) {
                     // An integer ends at the first character that is not a digit, so 12abc gives
                     // 12. The 7 is kept as it stands.
                     s.m_nDefWait = 12;
                     s.m_nCursorFileFormat = 7;
                 }},
        ReadCase{"IntegerNotStartingWithADigit", "[Default]\nWait=-5\nIconFileFormat=x\n",
                 [](CSettings& s) {
                     // The key is present, so the default of 1 is not used: a value that does not
                     // start with a digit gives 0. A minus sign is accepted in a point but not
                     // here.
                     s.m_nDefWait = 0;
                     s.m_nIconFileFormat = 0;
                 }},
        ReadCase{"NumbersKeptWithin16Bits", "[Default]\nWait=99999\nHotspot=-70000 70000\n",
                 [](CSettings& s) {
                     // Values are held at the limit, not wrapped: 99999 cut to 16 bits would have
                     // become -31073.
                     s.m_nDefWait = 32767;
                     s.m_ptDefHotspot = {-32768, 32767};
                 }},
        ReadCase{"BlanksAroundKeyAndValue", "[Default]\n  Wait =  5 \nTiitle= a b \n",
                 [](CSettings& s) {
                     s.m_nDefWait = 5;
                     s.m_strDefTitle = "a b";
                 }},
        ReadCase{"PresentEmptyTextIsEmpty", "[Default]\nTiitle=\n",
                 [](CSettings& s) { s.m_strDefTitle = ""; }},
        ReadCase{"TitleWithOneIIsNotRead", "[Default]\nTitle=Foo\n", [](CSettings&) {}},
        ReadCase{"NamesIgnoreCase", "[dEFAULT]\nhOTSPOT=3 4\neditbycursor=1\n",
                 [](CSettings& s) {
                     s.m_ptDefHotspot = {3, 4};
                     s.m_bEditByCursor = 1;
                 }},
        ReadCase{"CrLfLines", "[Default]\r\nWait=9\r\nTiitle=x\r\n",
                 [](CSettings& s) {
                     // The CR belongs to the line end; otherwise the title would be x followed by
                     // a CR.
                     s.m_nDefWait = 9;
                     s.m_strDefTitle = "x";
                 }},
        ReadCase{"FirstOfDoubledKeysWins", "[Default]\nWait=3\n[Default]\nWait=4\nWait=5\n",
                 [](CSettings& s) { s.m_nDefWait = 3; }},
        ReadCase{"OtherSectionsAndCommentsIgnored",
                 "Wait=50\n[Other]\nWait=60\n[Default]\n;Wait=70\nWait\nMove=1 1",
                 [](CSettings& s) {
                     // None of the four Wait lines counts: one stands before any section, one in
                     // another section, one starts with a semicolon and one has no equals sign.
                     // Move is read although its line has no line end.
                     s.m_ptDefMove = {1, 1};
                 }},
        ReadCase{"ValueEndsAtNul", "[Default]\nTiitle=ab\0cd\nWait=4\n"s,
                 [](CSettings& s) {
                     // The s suffix on the literal keeps the bytes after the NUL. The value ends
                     // at the NUL, but reading goes on with the next line.
                     s.m_strDefTitle = "ab";
                     s.m_nDefWait = 4;
                 }}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return param.param.pszName; });

TEST(SettingsFile, TextsAreCutTo255BytesWithoutSplittingACharacter)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    const std::string strLongTitle(300, 'a');
    // The two-byte character takes bytes 255 and 256. A cut at 255 would keep half of it, so it is
    // dropped whole and 254 bytes remain. "c" is a literal of its own because \x9fc would be read
    // as a single hex escape.
    const std::string strKanjiAtTheCut = std::string(254, 'b') + "\x88\x9f" + "c";
    // 4 + 36 = 40 bytes, far below the limit. The second byte 0x5C is also the code of a backslash
    // and must come through unchanged.
    const std::string strTitle40 = "\x83\x5c\x83\x5c" + std::string(36, 'x');
    WriteText(strIni, "[Default]\nTiitle=" + strLongTitle + "\nProducer=" + strKanjiAtTheCut +
                          "\nCursorEditor=" + strTitle40 + "\n");
    CSettings settings = Load(strIni);
    EXPECT_EQ(settings.m_strDefTitle, std::string(255, 'a'));
    EXPECT_EQ(settings.m_strDefProducer, std::string(254, 'b'));
    EXPECT_EQ(settings.m_strCursorEditor, strTitle40);
}

// A cut that ends in a blank used to keep it, and the next read dropped it:
// every save then changed the file.
TEST(SettingsFile, ACutEndingInABlankReadsWritesAndReadsTheSame)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    // Cut at 255 bytes, the title is 254 x and a blank, and the producer 253 p, a blank and a tab.
    // Blanks have to be trimmed after the cut to give 254 and 253.
    WriteText(strIni, "[Default]\nTiitle=" + std::string(254, 'x') +
                          " y\nProducer=" + std::string(253, 'p') + " \t q\n");
    CSettings first = Load(strIni);
    EXPECT_EQ(first.m_strDefTitle, std::string(254, 'x'));
    EXPECT_EQ(first.m_strDefProducer, std::string(253, 'p'));
    ExchangeSettings(first, false, strIni);
    const std::string strSaved = ReadText(strIni);
    CSettings second = Load(strIni);
    EXPECT_EQ(second, first);
    ExchangeSettings(second, false, strIni);
    EXPECT_EQ(ReadText(strIni), strSaved);
}

TEST(SettingsFile, HostileFilesGiveDefaultsWithoutHarm)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    std::string strHuge(200000, '[');
    // A header without its closing bracket still opens the section, so Wait=3 is found after the
    // line of 200000 brackets.
    strHuge += "\n[Default\nWait=3";
    WriteText(strIni, strHuge);
    CSettings settings = Load(strIni);
    EXPECT_EQ(settings.m_nDefWait, 3);

    // Too large to be a settings file: neither read nor replaced.
    const std::string strTooLarge = "[Default]\nWait=4\n" + std::string(1024 * 1024, ';');
    WriteText(strIni, strTooLarge);
    EXPECT_EQ(Load(strIni), Defaults());
    // The settings hold a wait of 3 here, so a save that went through would change the file.
    ExchangeSettings(settings, false, strIni);
    EXPECT_EQ(ReadText(strIni), strTooLarge);

    // A folder where the file should be.
    std::filesystem::create_directory(dir.Path("folder.ini"));
    EXPECT_EQ(Load(dir.Path("folder.ini")), Defaults());
    ExchangeSettings(settings, false, dir.Path("folder.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("folder.ini")));
}

TEST(SettingsFile, RewritingKeepsEverythingElseAndReplacesOnlyItsOwnLines)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    WriteText(strIni, "; kept as written\r\n"
                      "[Other]\r\n"
                      "Wait=77\r\n"
                      "\r\n"
                      "[default]\r\n"
                      "hotspot = 5 5\r\n"
                      "Unknown=\x82\xa0 keep\r\n"
                      "Wait=2\r\n"
                      "Wait=3\r\n"
                      "\r\n"
                      "[Tail]\r\n"
                      "x=1");
    CSettings settings = Defaults();
    settings.m_ptDefHotspot = {8, 9};
    settings.m_nDefWait = 4;
    ExchangeSettings(settings, false, strIni);
    // The hotspot line is found despite its case and blanks and is written anew, while the header
    // keeps its spelling. Of the two Wait lines only the first, the one a load would use, is
    // replaced. The eight missing keys go below the section's last line that is not blank and take
    // the file's CR LF. x=1 stays without a line end, since nothing is added after it.
    EXPECT_EQ(ReadText(strIni), "; kept as written\r\n"
                                "[Other]\r\n"
                                "Wait=77\r\n"
                                "\r\n"
                                "[default]\r\n"
                                "Hotspot=8 9\r\n"
                                "Unknown=\x82\xa0 keep\r\n"
                                "Wait=4\r\n"
                                "Wait=3\r\n"
                                "Move=0 0\r\n"
                                "Tiitle=(none)\r\n"
                                "Producer=(none)\r\n"
                                "FrameRect=-32768 -32768 0 0\r\n"
                                "CursorFileFormat=1\r\n"
                                "IconFileFormat=1\r\n"
                                "CursorEditor=iconedit.exe\r\n"
                                "EditByCursor=0\r\n"
                                "\r\n"
                                "[Tail]\r\n"
                                "x=1");
}

TEST(SettingsFile, AMissingSectionIsAddedAtTheEnd)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    WriteText(strIni, "[Other]\nx=1");
    CSettings settings = Defaults();
    ExchangeSettings(settings, false, strIni);
    // x=1 gets a line end before the new header, but no blank line is put between the two.
    EXPECT_EQ(ReadText(strIni), std::string("[Other]\nx=1\n") + s_szDefaultFile);
}

TEST(SettingsFile, LineBreaksInATextCannotAddKeys)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    CSettings settings = Defaults();
    // Written as it is, this title would put a line EditByCursor=1 into the section. The text ends
    // at the line break instead, and the producer ends at its NUL.
    settings.m_strDefTitle = "a\nEditByCursor=1";
    // The length is given because the string would otherwise end at the NUL.
    settings.m_strDefProducer = std::string("p\0q", 3);
    ExchangeSettings(settings, false, strIni);
    CSettings loaded = Load(strIni);
    EXPECT_EQ(loaded.m_strDefTitle, "a");
    EXPECT_EQ(loaded.m_strDefProducer, "p");
    EXPECT_EQ(loaded.m_bEditByCursor, 0);
}

TEST(SettingsFile, AFailedWriteLeavesTheOldFileAsItWas)
{
    CScratchDir dir;
    const std::string strIni = dir.Path("pomrel.ini");
    const std::string strOld = "[Default]\r\nWait=5\r\n; note\r\n";
    WriteText(strIni, strOld);
    CSettings settings = Defaults();
    settings.m_ptDefHotspot = {3, 3};
    CFaultyFileSystem fs;
    fs.m_nWriteErrno = ENOSPC;
    fs.m_nWritesBeforeFault = 10;
    {
        // The override lives only to the end of this block, so it is gone before the results are
        // checked. One save meets an existing file, the other a name that does not exist yet.
        CFileSystemOverride use(&fs);
        ExchangeSettings(settings, false, strIni);
        ExchangeSettings(settings, false, dir.Path("new.ini"));
    }
    EXPECT_EQ(ReadText(strIni), strOld);
    // new.ini must not appear half written, and no temporary file may stay behind.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pomrel.ini"});
}

TEST(SettingsPath, IsTheExecutablePathWithIni)
{
    EXPECT_EQ(SettingsPathForExecutable("C:\\TOOLS\\POMREL.EXE"), "C:\\TOOLS\\POMREL.ini");
    EXPECT_EQ(SettingsPathForExecutable("/opt/pomrel/bin/pomrel"), "/opt/pomrel/bin/pomrel.ini");
    // Only what follows the last dot of the file name is replaced: .app stays, and the dot in the
    // folder v1.2 does not count.
    EXPECT_EQ(SettingsPathForExecutable("/opt/v1.2/pomrel.app.bin"), "/opt/v1.2/pomrel.app.ini");
    EXPECT_EQ(SettingsPathForExecutable(""), "");
    // An empty result means that there is no usable path, here because the name is too long.
    // ChooseSettingsPath then falls back to the user's folder.
    EXPECT_EQ(SettingsPathForExecutable("/" + std::string(300, 'd') + "/pomrel"), "");
}

TEST(SettingsPath, BesideTheExecutableWhenItsFolderIsWritable)
{
    CScratchDir dir;
    // The folder decides, not the executable: no file named pomrel exists in it.
    EXPECT_EQ(ChooseSettingsPath(dir.Path("pomrel"), dir.Path("config")), dir.Path("pomrel.ini"));
    EXPECT_FALSE(FileExists(dir.Path("config")));
}

TEST(SettingsPath, InTheUserFolderWhenTheExecutablesCannotBeUsed)
{
    CScratchDir dir;
    // Neither config nor the pomrel folder inside it exists yet, so the first save has to make two
    // levels.
    const std::string strConfig = dir.Path("config/pomrel");
    EXPECT_EQ(ChooseSettingsPath("/no/such/folder/pomrel", strConfig), strConfig + "/pomrel.ini");
    // Choosing writes nothing; the first write makes the folder.
    EXPECT_FALSE(FileExists(strConfig));
    CSettings settings;
    ExchangeSettings(settings, false, strConfig + "/pomrel.ini");
    EXPECT_TRUE(FileExists(strConfig + "/pomrel.ini"));
    const std::string strDeep = "/" + std::string(300, 'd') + "/editor.bin";
    // The folder of the executable is too long to use, but its file name still counts: editor.bin
    // gives editor.ini. Without any name the file is pomrel.ini.
    EXPECT_EQ(ChooseSettingsPath(strDeep, strConfig), strConfig + "/editor.ini");
    EXPECT_EQ(ChooseSettingsPath("", strConfig), strConfig + "/pomrel.ini");
}

TEST(SettingsPath, InTheUserFolderWhenBesideIsReadOnly)
{
    // Root is not held back by permission bits, so the folder below would still be writable and
    // the fallback would not be taken.
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder is writable for root";
    CScratchDir dir;
    std::filesystem::create_directory(dir.Path("bin"));
    ::chmod(dir.Path("bin").c_str(), 0555);
    // EXPECT, not ASSERT: after a failure the test still goes on to the chmod that gives the
    // folder its write permission back.
    EXPECT_EQ(ChooseSettingsPath(dir.Path("bin/pomrel"), dir.Path("cfg")),
              dir.Path("cfg") + "/pomrel.ini");
    ::chmod(dir.Path("bin").c_str(), 0755);
}

} // namespace
