#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "XCursorFixtures.h"
#include "xcursor/CursorTheme.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& strPath)
{
    Bytes b = ReadBytes(strPath);
    return std::string(b.begin(), b.end());
}

TEST(CursorTheme, WritesTheRoleWithItsAliasesAndLibXcursorFindsIt)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    std::string strIcons = dir.Path(".icons");
    CFileResult<CInstalledTheme> result = InstallCursorTheme(doc, strIcons, "Mine", "default");
    ASSERT_TRUE(result) << result.m_status.Describe();
    EXPECT_EQ(result.m_value.m_strFolder, strIcons + "/Mine");
    EXPECT_EQ(result.m_value.m_names,
              (std::vector<std::string>{"default", "left_ptr", "arrow", "top_left_arrow"}));

    std::string strIndex = ReadText(strIcons + "/Mine/index.theme");
    EXPECT_EQ(strIndex.rfind("[Icon Theme]\n", 0), 0u);
    EXPECT_NE(strIndex.find("Name=Mine\n"), std::string::npos);
    EXPECT_NE(strIndex.find(std::string(kThemeMarkKey) + "=1\n"), std::string::npos);
    for (const char* pszAlias : {"left_ptr", "arrow", "top_left_arrow"}) {
        fs::path link = fs::path(strIcons) / "Mine/cursors" / pszAlias;
        ASSERT_TRUE(fs::is_symlink(link)) << pszAlias;
        EXPECT_EQ(fs::read_symlink(link), "default");
    }
    // As the desktop looks for it: a theme name and a cursor name.
    ::setenv("XCURSOR_PATH", strIcons.c_str(), 1);
    CLoadedImages pImages(XcursorLibraryLoadImages("left_ptr", "Mine", 32));
    ASSERT_TRUE(pImages);
    EXPECT_EQ(pImages->nimage, 3);
}

TEST(CursorTheme, WritesAgainIntoItsOwnThemeOnly)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    std::string strIcons = dir.Path(".icons");
    ASSERT_TRUE(InstallCursorTheme(doc, strIcons, "Mine", "default"));
    CFileResult<CInstalledTheme> again = InstallCursorTheme(doc, strIcons, "Mine", "text");
    ASSERT_TRUE(again) << again.m_status.Describe();
    EXPECT_TRUE(fs::is_symlink(strIcons + "/Mine/cursors/xterm"));
    EXPECT_TRUE(fs::is_regular_file(strIcons + "/Mine/cursors/default"));

    // Someone else's theme, with or without an index, or a file of that name.
    fs::create_directories(strIcons + "/Theirs/cursors");
    WriteBytes(strIcons + "/Theirs/index.theme", {'[', 'I', ']', '\n'});
    fs::create_directories(strIcons + "/Bare");
    WriteBytes(strIcons + "/Plain", {'x'});
    for (const char* pszName : {"Theirs", "Bare", "Plain"}) {
        CFileResult<CInstalledTheme> result = InstallCursorTheme(doc, strIcons, pszName, "default");
        EXPECT_FALSE(result) << pszName;
        EXPECT_NE(result.m_status.m_strReason.find("not written by pomrel-tool"),
                  std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(strIcons + "/Theirs/cursors"));
    EXPECT_EQ(ReadText(strIcons + "/Theirs/index.theme"), "[I]\n");
    EXPECT_TRUE(fs::is_empty(strIcons + "/Bare"));
}

TEST(CursorTheme, RefusesNamesThatAreNotPlainAndUnknownRoles)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    std::string strIcons = dir.Path(".icons");
    for (const char* pszName : {"", ".", "..", "../up", "a/b", ".hidden", "-x", "tab\tname"})
        EXPECT_EQ(InstallCursorTheme(doc, strIcons, pszName, "default").m_status.m_cause,
                  EFileCause::InvalidName)
            << pszName;
    EXPECT_EQ(InstallCursorTheme(doc, strIcons, "Mine", "../../etc").m_status.m_cause,
              EFileCause::InvalidName);
    EXPECT_FALSE(fs::exists(strIcons));

    CVornakDoc empty;
    CFileResult<CInstalledTheme> result = InstallCursorTheme(empty, strIcons, "Mine", "default");
    EXPECT_FALSE(result);
    EXPECT_FALSE(fs::exists(strIcons + "/Mine/index.theme")) << "marked without a cursor";
}

// Links planted in a theme of ours (one unpacked from an archive, say) are
// replaced, never written through; the files they name stay as they were.
TEST(CursorTheme, LinksInsideAThemeAreReplacedNotFollowed)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    std::string strIcons = dir.Path(".icons");
    const std::string strCursors = strIcons + "/Mine/cursors";
    ASSERT_TRUE(InstallCursorTheme(doc, strIcons, "Mine", "default"));
    const Bytes outside = {'m', 'i', 'n', 'e'};
    WriteBytes(dir.Path("victim"), outside);
    WriteBytes(dir.Path("victim2"), outside);
    fs::remove(strCursors + "/default");
    fs::create_symlink(dir.Path("victim"), strCursors + "/default");
    fs::remove(strCursors + "/arrow");
    fs::create_symlink(dir.Path("victim2"), strCursors + "/arrow");

    CFileResult<CInstalledTheme> result = InstallCursorTheme(doc, strIcons, "Mine", "default");
    ASSERT_TRUE(result) << result.m_status.Describe();
    EXPECT_EQ(ReadBytes(dir.Path("victim")), outside);
    EXPECT_EQ(ReadBytes(dir.Path("victim2")), outside);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(strCursors + "/default")));
    EXPECT_EQ(fs::read_symlink(strCursors + "/arrow"), "default");

    // An index.theme that is a link is not read through either: the folder
    // is not taken for ours, and the file it names is left alone.
    const std::string strMarked = "[Icon Theme]\nX-Pomrel-Theme=1\n";
    WriteBytes(dir.Path("marked"), Bytes(strMarked.begin(), strMarked.end()));
    fs::remove(strIcons + "/Mine/index.theme");
    fs::create_symlink(dir.Path("marked"), strIcons + "/Mine/index.theme");
    EXPECT_FALSE(InstallCursorTheme(doc, strIcons, "Mine", "text"));
    EXPECT_EQ(ReadText(dir.Path("marked")), strMarked);
    EXPECT_FALSE(fs::exists(fs::symlink_status(strCursors + "/text")));
}

TEST(CursorTheme, TheUsersIconsLinkIsFollowedAThemesFoldersAreNot)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    fs::create_directories(dir.Path("share/icons"));
    fs::create_symlink(dir.Path("share/icons"), dir.Path(".icons"));
    CFileResult<CInstalledTheme> result =
        InstallCursorTheme(doc, dir.Path(".icons"), "Mine", "default");
    ASSERT_TRUE(result) << result.m_status.Describe();
    EXPECT_TRUE(fs::is_regular_file(dir.Path("share/icons/Mine/cursors/default")));

    // A cursors folder, or a theme folder, that is a link is refused and named.
    fs::create_directories(dir.Path("elsewhere"));
    const std::string strCursors = dir.Path("share/icons/Mine/cursors");
    fs::remove_all(strCursors);
    fs::create_directory_symlink(dir.Path("elsewhere"), strCursors);
    fs::create_directory_symlink(dir.Path("share/icons/Mine"), dir.Path("share/icons/Other"));
    for (const char* pszName : {"Mine", "Other"}) {
        result = InstallCursorTheme(doc, dir.Path(".icons"), pszName, "default");
        EXPECT_FALSE(result) << pszName;
        EXPECT_NE(result.m_status.m_strReason.find(" is a link"), std::string::npos)
            << result.m_status.m_strReason;
    }
    EXPECT_EQ(result.m_status.m_strReason, dir.Path(".icons") + "/Other is a link; not changed");
    EXPECT_TRUE(fs::is_empty(dir.Path("elsewhere")));
}

} // namespace
