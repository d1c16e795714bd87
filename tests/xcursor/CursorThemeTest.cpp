/*
 * Exercises InstallCursorTheme, IconSearchPath and the CursorRoles table against real folders and
 * links. The install tests fill a sample document, install one role into a scratch icons folder,
 * then look at the disk as well as the returned status, because a refusal must also leave nothing
 * behind. What decides most outcomes is the mark key in index.theme: a folder that carries it may
 * be written to again, one without it is refused. Two tests also read the cursor themes under
 * /usr/share/icons, so they need those themes on the machine. Each test has its own scratch
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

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
    // The third argument is the search path on which other themes of the name are looked for. Here
    // it holds just the target folder, so nothing can clash with the new theme.
    CFileResult<CInstalledTheme> result =
        InstallCursorTheme(doc, strIcons, {strIcons}, "Mine", "default");
    // ASSERT rather than EXPECT, since the checks below read m_value and the files of a finished
    // install.
    ASSERT_TRUE(result) << result.m_status.Describe();
    EXPECT_EQ(result.m_value.m_strFolder, strIcons + "/Mine");
    // The comparison depends on order: the role's own name comes first, then its aliases in the
    // order of the role table.
    EXPECT_EQ(result.m_value.m_names,
              (std::vector<std::string>{"default", "left_ptr", "arrow", "top_left_arrow"}));

    std::string strIndex = ReadText(strIcons + "/Mine/index.theme");
    // rfind with position 0 can match at the very start only, so this is a "starts with" check
    // that does not scan the rest of the text.
    EXPECT_EQ(strIndex.rfind("[Icon Theme]\n", 0), 0u);
    EXPECT_NE(strIndex.find("Name=Mine\n"), std::string::npos);
    EXPECT_NE(strIndex.find(std::string(kThemeMarkKey) + "=1\n"), std::string::npos);
    for (const char* pszAlias : {"left_ptr", "arrow", "top_left_arrow"}) {
        fs::path link = fs::path(strIcons) / "Mine/cursors" / pszAlias;
        ASSERT_TRUE(fs::is_symlink(link)) << pszAlias;
        // The link holds the bare name "default", not a full path, so it still resolves when the
        // theme folder is moved or reached by another path.
        EXPECT_EQ(fs::read_symlink(link), "default");
    }
    // As the desktop looks for it: a theme name and a cursor name.
    ::setenv("XCURSOR_PATH", strIcons.c_str(), 1);
    // XCURSOR_PATH must be set before the first load in the process, because libXcursor reads it
    // once and keeps it. Asking for "left_ptr" makes the lookup go through an alias link instead
    // of the cursor file itself.
    CLoadedImages pImages(XcursorLibraryLoadImages("left_ptr", "Mine", 32));
    ASSERT_TRUE(pImages);
    // libXcursor picks the nominal size nearest to 32 and returns the images of that size, so 3
    // counts the animation frames and not the sizes in the file.
    EXPECT_EQ(pImages->nimage, 3);
}

TEST(CursorTheme, WritesAgainIntoItsOwnThemeOnly)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    std::string strIcons = dir.Path(".icons");
    ASSERT_TRUE(InstallCursorTheme(doc, strIcons, {strIcons}, "Mine", "default"));
    // The second install finds the mark left by the first and is let in. It adds the "text" role
    // beside "default" instead of starting the theme afresh.
    CFileResult<CInstalledTheme> again =
        InstallCursorTheme(doc, strIcons, {strIcons}, "Mine", "text");
    ASSERT_TRUE(again) << again.m_status.Describe();
    EXPECT_TRUE(fs::is_symlink(strIcons + "/Mine/cursors/xterm"));
    EXPECT_TRUE(fs::is_regular_file(strIcons + "/Mine/cursors/default"));

    // Someone else's theme, with or without an index, or a file of that name.
    fs::create_directories(strIcons + "/Theirs/cursors");
    // This index has a group header but no mark key, which is what makes the theme someone else's.
    WriteBytes(strIcons + "/Theirs/index.theme", {'[', 'I', ']', '\n'});
    fs::create_directories(strIcons + "/Bare");
    WriteBytes(strIcons + "/Plain", {'x'});
    for (const char* pszName : {"Theirs", "Bare", "Plain"}) {
        CFileResult<CInstalledTheme> result =
            InstallCursorTheme(doc, strIcons, {strIcons}, pszName, "default");
        EXPECT_FALSE(result) << pszName;
        EXPECT_NE(result.m_status.m_strReason.find("not written by pomrel-tool"),
                  std::string::npos);
    }
    // An empty folder and an unchanged index show that the refusal comes before the first write,
    // not halfway through.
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
    // The name becomes a folder name, so path separators, dot entries, a leading dot or dash and
    // control characters (tab, and DEL as 0x7f) are refused. "a..b" is refused as well, although
    // it has no separator.
    for (const char* pszName :
         {"", ".", "..", "../up", "a/b", "a..b", ".hidden", "-x", "tab\tname", "del\x7f"})
        EXPECT_EQ(
            InstallCursorTheme(doc, strIcons, {strIcons}, pszName, "default").m_status.m_cause,
            EFileCause::InvalidName)
            << pszName;
    EXPECT_EQ(InstallCursorTheme(doc, strIcons, {strIcons}, "Mine", "../../etc").m_status.m_cause,
              EFileCause::InvalidName);
    // Not even the icons folder may appear: both names are checked before a directory is created.
    EXPECT_FALSE(fs::exists(strIcons));

    // A document with nothing filled in has no cursor to install. The mark must not be written in
    // that case, or later installs would take the folder for a theme of ours.
    CVornakDoc empty;
    CFileResult<CInstalledTheme> result =
        InstallCursorTheme(empty, strIcons, {strIcons}, "Mine", "default");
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
    // A real install comes first, so that the folder carries the mark and the planted links are
    // the only thing out of the ordinary.
    ASSERT_TRUE(InstallCursorTheme(doc, strIcons, {strIcons}, "Mine", "default"));
    const Bytes outside = {'m', 'i', 'n', 'e'};
    WriteBytes(dir.Path("victim"), outside);
    WriteBytes(dir.Path("victim2"), outside);
    // The old entry has to go first, as create_symlink fails on a name that exists. "default" was
    // a regular file and "arrow" already a link, so both kinds of entry are covered.
    fs::remove(strCursors + "/default");
    fs::create_symlink(dir.Path("victim"), strCursors + "/default");
    fs::remove(strCursors + "/arrow");
    fs::create_symlink(dir.Path("victim2"), strCursors + "/arrow");

    CFileResult<CInstalledTheme> result =
        InstallCursorTheme(doc, strIcons, {strIcons}, "Mine", "default");
    ASSERT_TRUE(result) << result.m_status.Describe();
    EXPECT_EQ(ReadBytes(dir.Path("victim")), outside);
    EXPECT_EQ(ReadBytes(dir.Path("victim2")), outside);
    // symlink_status looks at the entry itself. Plain is_regular_file on the path would follow a
    // leftover link to the victim file and pass wrongly.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(strCursors + "/default")));
    EXPECT_EQ(fs::read_symlink(strCursors + "/arrow"), "default");

    // An index.theme that is a link is not read through either: the folder
    // is not taken for ours, and the file it names is left alone.
    const std::string strMarked = "[Icon Theme]\nX-Pomrel-Theme=1\n";
    // The linked file does carry the mark, so an installer that followed the link would accept the
    // folder and the next install would succeed.
    WriteBytes(dir.Path("marked"), Bytes(strMarked.begin(), strMarked.end()));
    fs::remove(strIcons + "/Mine/index.theme");
    fs::create_symlink(dir.Path("marked"), strIcons + "/Mine/index.theme");
    // "text" has not been installed in this theme yet, so the check on its file below can tell
    // whether this call wrote anything.
    EXPECT_FALSE(InstallCursorTheme(doc, strIcons, {strIcons}, "Mine", "text"));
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
    // The search path is empty, so the target folder alone decides. The target is itself a link to
    // share/icons, and the file is then checked at its real place.
    CFileResult<CInstalledTheme> result =
        InstallCursorTheme(doc, dir.Path(".icons"), {}, "Mine", "default");
    ASSERT_TRUE(result) << result.m_status.Describe();
    EXPECT_TRUE(fs::is_regular_file(dir.Path("share/icons/Mine/cursors/default")));

    // A cursors folder, or a theme folder, that is a link is refused and named.
    fs::create_directories(dir.Path("elsewhere"));
    const std::string strCursors = dir.Path("share/icons/Mine/cursors");
    // "Mine" keeps its marked index and only its cursors folder turns into a link. "Other" is a
    // link as a whole and shows the same marked index through it, so the mark alone must not be
    // enough.
    fs::remove_all(strCursors);
    fs::create_directory_symlink(dir.Path("elsewhere"), strCursors);
    fs::create_directory_symlink(dir.Path("share/icons/Mine"), dir.Path("share/icons/Other"));
    for (const char* pszName : {"Mine", "Other"}) {
        result = InstallCursorTheme(doc, dir.Path(".icons"), {}, pszName, "default");
        EXPECT_FALSE(result) << pszName;
        EXPECT_NE(result.m_status.m_strReason.find(" is a link"), std::string::npos)
            << result.m_status.m_strReason;
    }
    // result still holds the last pass of the loop, "Other". The message gives the path as the
    // caller wrote it, through .icons, not the resolved one under share/icons.
    EXPECT_EQ(result.m_status.m_strReason, dir.Path(".icons") + "/Other is a link; not changed");
    EXPECT_TRUE(fs::is_empty(dir.Path("elsewhere")));
}

// The smallest index that makes a folder count as ours: the group header and the mark key set to
// 1.
std::string MarkedIndex()
{
    return std::string("[Icon Theme]\n") + kThemeMarkKey + "=1\n";
}

// Lays out a theme with an empty cursors folder and the given index. The index text alone decides
// whose theme it is.
void MakeTheme(const std::string& strFolder, const std::string& strIndex)
{
    fs::create_directories(strFolder + "/cursors");
    WriteBytes(strFolder + "/index.theme", Bytes(strIndex.begin(), strIndex.end()));
}

// Another theme of the name anywhere on the search path would be hidden by
// ours in front of it: refused, naming where it is. Folders that are no
// theme, and themes of ours, do not count.
TEST(CursorTheme, RefusesANameThatIsAnotherThemeOnTheSearchPath)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    const std::string strIcons = dir.Path("home/.icons");
    // The target folder stands first, as it does in the real search path, so a theme installed
    // there would win over the later folders.
    const std::vector<std::string> path = {strIcons, dir.Path("share/icons"), dir.Path("usr/icons"),
                                           dir.Path("pixmaps")};
    // Only the parent is made; the first successful install has to create .icons itself.
    fs::create_directories(dir.Path("home"));
    MakeTheme(dir.Path("usr/icons/Adwaita"), "[Icon Theme]\nName=Adwaita\n");
    // No index here: a cursors folder by itself is enough to count as a theme.
    fs::create_directories(dir.Path("pixmaps/OnlyCursors/cursors"));
    fs::create_directories(dir.Path("elsewhere/Theme/cursors"));
    fs::create_directories(dir.Path("share/icons"));
    // The linked folder counts as a theme too, and is reported by its place on the search path,
    // not by where the link leads.
    fs::create_directory_symlink(dir.Path("elsewhere/Theme"), dir.Path("share/icons/Linked"));
    MakeTheme(dir.Path("share/icons/OursToo"), MarkedIndex());
    fs::create_directories(dir.Path("pixmaps/NoTheme"));
    WriteBytes(dir.Path("pixmaps/AFile"), {'x'});
    struct {
        const char* pszName;
        // Relative to the scratch folder.
        const char* pszOther; // where the other theme is; nullptr: installed
    } const cases[] = {
        {"Adwaita", "usr/icons/Adwaita"},
        {"OnlyCursors", "pixmaps/OnlyCursors"},
        {"Linked", "share/icons/Linked"},
        {"OursToo", nullptr},
        {"NoTheme", nullptr},
        {"AFile", nullptr},
    };
    for (const auto& c : cases) {
        CFileResult<CInstalledTheme> result =
            InstallCursorTheme(doc, strIcons, path, c.pszName, "default");
        EXPECT_EQ(static_cast<bool>(result), c.pszOther == nullptr)
            << c.pszName << ": " << result.m_status.Describe();
        if (c.pszOther == nullptr)
            continue;
        EXPECT_EQ(result.m_status.m_cause, EFileCause::AccessDenied);
        // The comma closes the path in the message, so a longer path that merely begins with the
        // expected one does not match.
        EXPECT_NE(result.m_status.m_strReason.find(dir.Path(c.pszOther) + ","), std::string::npos)
            << result.m_status.m_strReason;
        EXPECT_FALSE(fs::exists(fs::symlink_status(strIcons + "/" + c.pszName))) << c.pszName;
    }
    // A theme of ours at home does not make a system theme of the name ours.
    MakeTheme(strIcons + "/Adwaita", MarkedIndex());
    // Two folders of the name are on the path now, a marked one at home and an unmarked one in
    // usr/icons. The unmarked one still forces a refusal.
    EXPECT_FALSE(InstallCursorTheme(doc, strIcons, path, "Adwaita", "default"));
    EXPECT_FALSE(fs::exists(strIcons + "/Adwaita/cursors/default"));
}

TEST(CursorTheme, TheSearchPathOfDesktops)
{
    using CPath = std::vector<std::string>;
    // With both values null the usual defaults apply: .local/share under the home folder, then
    // /usr/local/share and /usr/share, each with "icons" added.
    EXPECT_EQ(IconSearchPath("/h", nullptr, nullptr),
              (CPath{"/h/.icons", "/h/.local/share/icons", "/usr/local/share/icons",
                     "/usr/share/icons", "/usr/share/pixmaps"}));
    // The list is split at colons: "/a/" gives "/a/icons" without a doubled slash, "relative" is
    // dropped because it is not absolute, and "/b" gives "/b/icons".
    EXPECT_EQ(IconSearchPath("/h", "/data", "/a/:relative:/b"),
              (CPath{"/h/.icons", "/data/icons", "/a/icons", "/b/icons", "/usr/share/pixmaps"}));
    // A relative data folder and an empty list are treated like unset ones, so the result equals
    // the first case.
    EXPECT_EQ(IconSearchPath("/h", "relative", ""),
              (CPath{"/h/.icons", "/h/.local/share/icons", "/usr/local/share/icons",
                     "/usr/share/icons", "/usr/share/pixmaps"}));
    // The system's own themes, installed by the set-up.
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    // The scratch folder serves as home, but the null arguments keep /usr/share/icons on the path,
    // so the installed themes are found there.
    for (const char* pszName : {"Adwaita", "DMZ-White", "hicolor"}) {
        CFileResult<CInstalledTheme> result =
            InstallCursorTheme(doc, dir.Path(".icons"),
                               IconSearchPath(dir.Path(""), nullptr, nullptr), pszName, "default");
        EXPECT_FALSE(result) << pszName;
        EXPECT_NE(result.m_status.m_strReason.find(std::string("/usr/share/icons/") + pszName),
                  std::string::npos)
            << result.m_status.m_strReason;
    }
    EXPECT_FALSE(fs::exists(dir.Path(".icons")));
}

// Each role's aliases are the names the common themes, as Debian installs
// them, give that role's cursor: a name belongs to a role when some theme
// makes it the same file as the role's cursor and no theme makes it
// another role's. So the hash names toolkits ask for are there, and no
// name that no theme uses.
TEST(CursorTheme, AliasesAreWhatAdwaitaAndDmzGiveEachRole)
{
    // The role's cursor in a theme that lacks the role's own name.
    const std::map<std::string, std::string> fallbacks = {
        {"default", "left_ptr"},
        {"pointer", "hand2"},
        {"text", "xterm"},
        {"wait", "watch"},
        {"progress", "left_ptr_watch"},
        {"help", "question_arrow"},
        {"crosshair", "cross"},
        {"move", "fleur"},
        {"not-allowed", "crossed_circle"},
    };
    std::map<std::string, std::set<std::string>> given;   // role -> names some theme gives it
    std::map<std::string, std::set<std::string>> claimed; // name -> roles that claim it
    for (const char* pszTheme : {"Adwaita", "DMZ-White", "DMZ-Black"}) {
        const fs::path cursors = fs::path("/usr/share/icons") / pszTheme / "cursors";
        ASSERT_TRUE(fs::is_directory(cursors)) << cursors << ": installed by the set-up";
        for (const CCursorRole& role : CursorRoles()) {
            fs::path anchor = cursors / role.m_pszName;
            // exists follows links, so a dangling link under the role's name also leads to the
            // fallback. at() throws for a role that has no fallback entry, so a new role may need
            // one here.
            if (!fs::exists(anchor))
                anchor = cursors / fallbacks.at(role.m_pszName);
            ASSERT_TRUE(fs::exists(anchor)) << anchor;
            // Resolving links gives one path for the real file, so aliases compare equal even when
            // they reach it through several links.
            const fs::path file = fs::canonical(anchor);
            for (const auto& entry : fs::directory_iterator(cursors)) {
                std::string strName = entry.path().filename().string();
                if (strName != role.m_pszName && fs::canonical(entry.path()) == file) {
                    given[role.m_pszName].insert(strName);
                    // Both maps hold sets, so the same pairing found in three themes counts once.
                    // A name tied to two roles ends up with a set of size 2.
                    claimed[strName].insert(role.m_pszName);
                }
            }
        }
    }
    // This needs a second pass: a theme read later can still add a second claim and so take a name
    // away from both roles.
    for (const CCursorRole& role : CursorRoles()) {
        std::set<std::string> expected;
        for (const std::string& strName : given[role.m_pszName])
            if (claimed[strName].size() == 1)
                expected.insert(strName);
        std::set<std::string> aliases(role.m_apszAliases.begin(), role.m_apszAliases.end());
        EXPECT_EQ(aliases, expected) << role.m_pszName;
        // Building the set drops repeats, so a smaller size than the list means that an alias is
        // listed twice.
        EXPECT_EQ(aliases.size(), role.m_apszAliases.size()) << role.m_pszName << ": twice";
    }
    // A spot check on the themes themselves: a name found in none of them would have size 0, and
    // one shared by two roles size 2. Without it, such a name could be missing from both sides of
    // the comparison above and go unnoticed.
    for (const char* pszHash :
         {"e29285e634086352946a0e7090d73106", "9d800788f1b08800ae810202380a0822",
          "08e8e1c95fe2fc01f976f1e063a24ccd", "3ecb610c1bf2410f44200f48c40d3599",
          "5c6cd98b3f3ebcb1f9c7f1c204630408", "d9ce0ab605698f320427677b458ad60b",
          "4498f0e0c1937ffe01fd06f973665830", "9081237383d90e509aa00f00170e968f",
          "03b6e0fcb3499374a867c041f52298f0", "cross_reverse", "diamond_cross"})
        EXPECT_EQ(claimed[pszHash].size(), 1u) << pszHash;
}

} // namespace
