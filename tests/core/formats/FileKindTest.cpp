/*
 * Checks how a file's kind is told in three ways: from its name's extension, from its first bytes,
 * and from a file on disk. The name and byte tests run tables of inputs, and a failing row prints
 * its path or label. The disk tests write files whose content and name disagree, which shows that
 * ReadFileKind follows the content. They also pin down what is left in the caller's variable when
 * reading fails.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestUtil.h"
#include "core/formats/FileKind.h"

namespace {

TEST(FileKind, FromTheNamesExtensionInAnyCase)
{
    struct {
        const char* pszPath;
        EFileKind kind;
    } const cases[] = {
        {"a.vx", EFileKind::Document},
        {"/home/u/Pointer.CUR", EFileKind::Cursor},
        {"x.Ico", EFileKind::Icon},
        {"busy.aNi", EFileKind::AnimatedCursor},
        {"a.tar.cur", EFileKind::Cursor}, // the last dot counts
        {"a.cur.bak", EFileKind::Unknown},
        {".cur", EFileKind::Cursor}, // a hidden file's name is all extension
        {"folder.cur/file", EFileKind::Unknown},
        {"folder.ico/", EFileKind::Unknown},
        {"cur", EFileKind::Unknown},
        {"a.", EFileKind::Unknown},
        {"a.curx", EFileKind::Unknown},
        {"a.cu", EFileKind::Unknown},
        {"", EFileKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileKindFromName(c.pszPath), c.kind) << '"' << c.pszPath << '"';
}

// The size is passed in because the samples hold zero bytes, where a plain C string would end. It
// also picks how much of a text counts: "KASVIND" with 7 leaves out the closing zero, and
// "KASVIND\0" with 8 keeps it.
Bytes Of(const char* pszText, size_t nSize)
{
    return Bytes(pszText, pszText + nSize);
}

TEST(FileKind, FromTheFirstBytes)
{
    // Cursor and icon headers are three little-endian 16-bit fields: reserved, type, count. {0, 0,
    // 2, 0, 1, 0} is type 2 with one entry, while {0, 0, 2, 1, 1, 0} is type 0x0102, so both bytes
    // of the type must be looked at.
    struct {
        const char* pszName;
        Bytes bytes;
        EFileKind kind;
    } const cases[] = {
        {"document magic", Of("KASVIND\0\x56\x04", 10), EFileKind::Document},
        {"document magic alone", Of("KASVIND\0", 8), EFileKind::Document},
        {"magic without its zero", Of("KASVINDX\x56\x04", 10), EFileKind::Unknown},
        {"magic cut short", Of("KASVIND", 7), EFileKind::Unknown},
        {"animated cursor", Of("RIFF\x10\0\0\0ACONanih", 16), EFileKind::AnimatedCursor},
        {"another RIFF form", Of("RIFF\x10\0\0\0WAVEfmt ", 16), EFileKind::Unknown},
        {"RIFF cut before its form", Of("RIFF\x10\0\0\0ACO", 11), EFileKind::Unknown},
        {"cursor header", Bytes{0, 0, 2, 0, 1, 0}, EFileKind::Cursor},
        {"icon header", Bytes{0, 0, 1, 0, 3, 0, 32, 32}, EFileKind::Icon},
        {"no entries still names the type", Bytes{0, 0, 1, 0, 0, 0}, EFileKind::Icon},
        {"reserved field set", Bytes{1, 0, 2, 0, 1, 0}, EFileKind::Unknown},
        {"type 3", Bytes{0, 0, 3, 0, 1, 0}, EFileKind::Unknown},
        {"type with a high byte", Bytes{0, 0, 2, 1, 1, 0}, EFileKind::Unknown},
        {"header cut short", Bytes{0, 0, 2, 0, 1}, EFileKind::Unknown},
        {"empty", Bytes{}, EFileKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileKindFromContent(c.bytes.data(), c.bytes.size()), c.kind) << c.pszName;
}

TEST(FileKind, OfAFileFromItsContentNotItsName)
{
    CScratchDir dir;
    WriteBytes(dir.Path("icon.cur"), Bytes{0, 0, 1, 0, 1, 0});
    EFileKind kind = EFileKind::Unknown;
    ASSERT_TRUE(ReadFileKind(dir.Path("icon.cur"), kind));
    EXPECT_EQ(kind, EFileKind::Icon);

    // An empty file is read with success and has no known kind. The variable still holds Icon from
    // the read above, so Unknown here must have been written by this call.
    WriteBytes(dir.Path("empty.vx"), Bytes{});
    ASSERT_TRUE(ReadFileKind(dir.Path("empty.vx"), kind));
    EXPECT_EQ(kind, EFileKind::Unknown);
}

TEST(FileKind, OfAFileThatCannotBeOpenedIsItsCause)
{
    CScratchDir dir;
    // Starts as a kind other than Unknown, so a failed read that reset it would show at the end.
    EFileKind kind = EFileKind::Cursor;
    CFileStatus status = ReadFileKind(dir.Path("missing.cur"), kind);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::NotFound);
    // A folder exists but can't be read as a file, which gives another cause than a missing one.
    status = ReadFileKind(dir.Root().string(), kind);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::AccessDenied);
    EXPECT_EQ(kind, EFileKind::Cursor); // left as it was
}

} // namespace
