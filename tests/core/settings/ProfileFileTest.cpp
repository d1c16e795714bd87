/*
 * Checks how CProfileFile finds, replaces and adds key lines in a text file of sections. Tests set
 * the file's bytes directly, call the profile object and often compare the whole text afterwards,
 * so a moved line or a changed line end shows up too.
 */
#include "core/settings/ProfileFile.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    std::string Text() const
    {
        Bytes bytes = ReadBytes(m_strPath);
        return std::string(bytes.begin(), bytes.end());
    }
    void SetText(const std::string& strText) const
    {
        WriteBytes(m_strPath, Bytes(strText.begin(), strText.end()));
    }

    // The order matters: the path is made from the directory, and the profile from the path.
    CScratchDir m_dir;
    std::string m_strPath = m_dir.Path("test.ini");
    CProfileFile m_profile{m_strPath};
};

TEST_F(ProfileFileTest, MissingKeysGiveTheDefault)
{
    EXPECT_EQ(m_profile.ReadInt("S", "K", -7), -7);
    EXPECT_EQ(m_profile.ReadString("S", "K", "dflt"), "dflt");
    SetText("[S]\nOther=1\n[T]\nK=2\n");
    EXPECT_EQ(m_profile.ReadInt("S", "K", -7), -7);
    EXPECT_EQ(m_profile.ReadString("S", "K", "dflt"), "dflt");
}

TEST_F(ProfileFileTest, TheFirstOfDoubledKeysIsTheOneReplaced)
{
    SetText("[S]\nk=1\nK=2\n");
    // K matches k=1 because case is ignored. The whole line is replaced, so the key takes the
    // caller's spelling.
    ASSERT_TRUE(m_profile.WriteInt("S", "K", -3));
    EXPECT_EQ(Text(), "[S]\nK=-3\nK=2\n");
    EXPECT_EQ(m_profile.ReadInt("s", "k", 0), 0); // "-3" does not start with a digit
    EXPECT_EQ(m_profile.ReadString("s", "k", ""), "-3");
}

TEST_F(ProfileFileTest, NewKeysFollowTheLastLineOfTheirSection)
{
    SetText("[S]\nA=1\n; about S\n\n\n[T]\nB=2");
    ASSERT_TRUE(m_profile.WriteString("S", "C", "x"));
    ASSERT_TRUE(m_profile.WriteString("T", "D", "y"));
    // C goes below the comment but above the blank lines that end its section. B=2 had no line
    // end, so it gets one before D is added.
    EXPECT_EQ(Text(), "[S]\nA=1\n; about S\nC=x\n\n\n[T]\nB=2\nD=y\n");
}

TEST_F(ProfileFileTest, KeyLinesWithoutEqualsAreNeitherReadNorReplaced)
{
    SetText("[S]\nK\n");
    EXPECT_EQ(m_profile.ReadString("S", "K", "dflt"), "dflt");
    ASSERT_TRUE(m_profile.WriteString("S", "K", "v"));
    EXPECT_EQ(Text(), "[S]\nK\nK=v\n");
}

TEST_F(ProfileFileTest, NamesThatWouldNotReadBackAreNotWritten)
{
    for (const char* pszKey : {"", "a=b", " K", "[K", ";K", "a\nb"})
        EXPECT_FALSE(m_profile.WriteString("S", pszKey, "v")) << pszKey;
    for (const char* pszSection : {"", "a]b", "S "})
        EXPECT_FALSE(m_profile.WriteString(pszSection, "K", "v")) << pszSection;
    EXPECT_FALSE(FileExists(m_strPath));
}

TEST_F(ProfileFileTest, CaseIsFoldedForAsciiOnly)
{
    // 0x83 0x41 and 0x83 0x61 are two different katakana.
    SetText("[S]\n\x83\x41=1\n");
    // The second bytes are the ASCII codes of 'A' and 'a', so folding byte by byte would take one
    // key for the other.
    EXPECT_EQ(m_profile.ReadInt("S", "\x83\x41", 0), 1);
    EXPECT_EQ(m_profile.ReadInt("S", "\x83\x61", 0), 0);
}

} // namespace
