/*
 * Writes numbers through an archive to a file and reads them back, checking the exact bytes in
 * between. Writing goes from CArchive into a CSafeFileWriter, which must be flushed and committed
 * in that order; reading goes through a CFile. Numbers and byte blocks differ at the end of the
 * file: a cut number throws, a block just comes back shorter.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "core/framework/Archive.h"

namespace {

TEST(Archive, NumbersAreLittleEndianAndReadBack)
{
    CScratchDir dir;
    std::string strPath = dir.Path("n.bin");
    {
        CSafeFileWriter writer;
        ASSERT_EQ(writer.Open(strPath), EFileCause::Ok);
        CArchive ar(writer);
        ar << uint8_t{0x12} << int8_t{-2} << uint16_t{0x3456} << int16_t{-3} << uint32_t{0x789ABCDE}
           << int32_t{-4};
        // Must come before Commit, so that bytes the archive still holds reach the file being
        // committed.
        ar.Flush();
        ASSERT_EQ(writer.Commit(), EFileCause::Ok);
    }
    EXPECT_EQ(ReadBytes(strPath), (Bytes{0x12, 0xFE, 0x56, 0x34, 0xFD, 0xFF, 0xDE, 0xBC, 0x9A, 0x78,
                                         0xFC, 0xFF, 0xFF, 0xFF}));
    CFile file;
    ASSERT_EQ(file.Open(strPath), EFileCause::Ok);
    CArchive ar(file);
    uint8_t u8;
    int8_t i8;
    uint16_t u16;
    int16_t i16;
    uint32_t u32;
    int32_t i32;
    ar >> u8 >> i8 >> u16 >> i16 >> u32 >> i32;
    EXPECT_EQ(u8, 0x12);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u16, 0x3456);
    EXPECT_EQ(i16, -3);
    EXPECT_EQ(u32, 0x789ABCDEu);
    EXPECT_EQ(i32, -4);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST(Archive, ANumberCutByTheEndOfTheFileFails)
{
    CScratchDir dir;
    WriteBytes(dir.Path("n.bin"), {1, 2, 3});
    CFile file;
    ASSERT_EQ(file.Open(dir.Path("n.bin")), EFileCause::Ok);
    CArchive ar(file);
    uint16_t n;
    ar >> n;
    EXPECT_EQ(n, 0x0201);
    try {
        // One byte is left, too few for 16 bits, so the read must throw and not give a half-filled
        // number.
        ar >> n;
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, EFileCause::EndOfFile);
    }
}

TEST(Archive, ByteBlocksReadAsFarAsTheFileReaches)
{
    CScratchDir dir;
    Bytes content(5000, 7);
    WriteBytes(dir.Path("b.bin"), content);
    CFile file;
    ASSERT_EQ(file.Open(dir.Path("b.bin")), EFileCause::Ok);
    CArchive ar(file);
    // The size doesn't divide the file evenly: 5000 - 4090 leaves 910 for the second read, and the
    // third gets 0 without an exception.
    Bytes block(4090);
    EXPECT_EQ(ar.Read(block.data(), block.size()), 4090u);
    EXPECT_EQ(ar.GetRemaining(), 910u);
    EXPECT_EQ(ar.Read(block.data(), block.size()), 910u);
    EXPECT_EQ(ar.Read(block.data(), block.size()), 0u);
}

} // namespace
