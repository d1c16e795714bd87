/*
 * Checks splitting a path into drive, folder, name and extension, and joining such pieces again.
 * In the split table, each path that is taken apart must join back to the same text, so separators
 * and points stay with their pieces. The other tests cover what MakePath adds when pieces come
 * without separators, and the length limits. Both functions give an empty optional for pieces that
 * are too long.
 */
#include "core/framework/Path.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* pszCase;
    const char* pszPath;
    const char* pszDrive;
    const char* pszDir;
    const char* pszName;
    const char* pszExt;
};

void PrintTo(const SplitCase& c, std::ostream* pOut)
{
    *pOut << '"' << c.pszPath << '"';
}

class SplitPathTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTable, SplitsIntoFourPiecesThatJoinBack)
{
    const SplitCase& c = GetParam();
    std::optional<CPathParts> parts = SplitPath(c.pszPath);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->m_strDrive, c.pszDrive);
    EXPECT_EQ(parts->m_strDir, c.pszDir);
    EXPECT_EQ(parts->m_strName, c.pszName);
    EXPECT_EQ(parts->m_strExt, c.pszExt);
    // Holds only because the folder keeps its last separator and the extension its point;
    // "/tmp/file." needs the lone "." as its extension to come back whole.
    EXPECT_EQ(MakePath(*parts), std::optional<std::string>(c.pszPath));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTable,
    ::testing::Values(
        SplitCase{"WindowsPath", "C:\\TOOLS\\POMREL.EXE", "C:", "\\TOOLS\\", "POMREL", ".EXE"},
        SplitCase{"DriveWithoutFolder", "C:name.vx", "C:", "", "name", ".vx"},
        SplitCase{"UnixPathWithoutExtension", "/usr/local/bin/pomrel", "", "/usr/local/bin/",
                  "pomrel", ""},
        SplitCase{"MixedSeparators", "d:\\mixed/seps\\x.cur", "d:", "\\mixed/seps\\", "x", ".cur"},
        SplitCase{"LastPointStartsTheExtension", "archive.tar.gz", "", "", "archive.tar", ".gz"},
        SplitCase{"PointInAFolderOnly", "/home/a.b/file", "", "/home/a.b/", "file", ""},
        SplitCase{"PointAtTheEnd", "/tmp/file.", "", "/tmp/", "file", "."},
        SplitCase{"PointFirst", "/tmp/.hidden", "", "/tmp/", "", ".hidden"},
        SplitCase{"FolderOnly", "folder/", "", "folder/", "", ""},
        SplitCase{"Empty", "", "", "", "", ""}),
    [](const auto& p) { return std::string(p.param.pszCase); });

TEST(MakePath, AddsTheMissingSeparatorsInTheFoldersOwnStyle)
{
    // A colon, a backslash and a point are all added here. The next line passes them in already
    // and must give the same path, without doubling any.
    EXPECT_EQ(MakePath("C", "\\dir", "file", "ini"), "C:\\dir\\file.ini");
    EXPECT_EQ(MakePath("C:", "\\dir\\", "file", ".ini"), "C:\\dir\\file.ini");
    EXPECT_EQ(MakePath("", "/usr/bin", "pomrel", ".ini"), "/usr/bin/pomrel.ini");
    // A folder with both separators gets a slash, like the last one in it.
    EXPECT_EQ(MakePath("", "C:\\a/b", "x", ""), "C:\\a/b/x");
    // With no separator in the folder to follow, a slash is used.
    EXPECT_EQ(MakePath("", "sub", "x", "cur"), "sub/x.cur");
    // An empty folder gets no separator, as that would turn a relative name into one at the root.
    EXPECT_EQ(MakePath("", "", "x", ""), "x");
}

TEST(PathLimits, PiecesOverTheirLimitAreRefusedNotCut)
{
    // 1 + 253 + 1 = 255 bytes with both separators counted, the longest folder accepted; one more
    // slash in front makes 256.
    const std::string strDir255 = "/" + std::string(253, 'd') + "/";
    const std::string strName255(255, 'n');
    // The point counts towards the limit: 1 + 254 = 255 bytes.
    const std::string strExt255 = "." + std::string(254, 'e');

    EXPECT_TRUE(SplitPath(strDir255 + "x.y"));
    EXPECT_FALSE(SplitPath("/" + strDir255 + "x.y"));
    EXPECT_TRUE(SplitPath(strName255 + ".y"));
    EXPECT_FALSE(SplitPath(strName255 + "n.y"));
    EXPECT_TRUE(SplitPath("x" + strExt255));
    EXPECT_FALSE(SplitPath("x" + strExt255 + "e"));

    // A drive may be a letter with or without its colon, but nothing longer.
    EXPECT_FALSE(MakePath("C:\\", "", "x", ""));
    EXPECT_FALSE(MakePath("", strDir255 + "d", "x", ""));
    EXPECT_FALSE(MakePath("", "", strName255 + "n", ""));
    EXPECT_FALSE(MakePath("", "", "x", strExt255 + "e"));
}

TEST(PathLimits, JoinedPathIsAtMost259Bytes)
{
    const std::string strDir255 = "/" + std::string(253, 'd') + "/";
    // 2 for the drive, 255 for the folder and 2 for the name make 259. The next line has a shorter
    // name, but the extension with its added point brings it to 2 + 255 + 1 + 2 = 260.
    EXPECT_EQ(MakePath("C:", strDir255, "ab", "")->size(), 259u);
    EXPECT_FALSE(MakePath("C:", strDir255, "a", "b"));
    // The pieces fit, so a long path still splits; only the join is refused.
    std::optional<CPathParts> parts = SplitPath(strDir255 + std::string(200, 'n'));
    // 255 + 200 = 455 bytes: each piece is within its own limit, but the whole is far above 259.
    ASSERT_TRUE(parts);
    EXPECT_FALSE(MakePath(*parts));
}

} // namespace
