/*
 * Checks what CAniCursor::Read makes of well-formed and slightly unusual files, and how it reports
 * failure. The fixture writes bytes to a scratch directory and reads them back into a model that
 * the test then inspects. One test goes through Write first, to show that a model survives the
 * round trip. Others build frames in memory to pin down how FindImage and HasImageInEveryFrame
 * choose an image, and a file system that fails part of the way stands in for a bad disk.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "AniFixtures.h"
#include "core/framework/FileSystem.h"

namespace {

class AniReader : public ::testing::Test {
protected:
    bool ReadFile(const Bytes& bytes)
    {
        WriteBytes(m_dir.Path("in.ani"), bytes);
        m_status = m_ani.Read(m_dir.Path("in.ani"));
        return static_cast<bool>(m_status);
    }

    CScratchDir m_dir;
    CAniCursor m_ani;
    // Starts as a failure, so that a test cannot pass on the status without having read a file.
    CFileStatus m_status = CFileStatus::Fail(EFileCause::Other);
};

void ExpectSameFrames(const CAniCursor& a, const CAniCursor& b)
{
    // The counts are asserted before the loops because the loops index both models by the size of
    // the first.
    ASSERT_EQ(a.m_apFrames.size(), b.m_apFrames.size());
    for (size_t f = 0; f < a.m_apFrames.size(); ++f) {
        const CAniFrame& fa = *a.m_apFrames[f];
        const CAniFrame& fb = *b.m_apFrames[f];
        EXPECT_EQ(fa.m_nReserved, fb.m_nReserved);
        EXPECT_EQ(fa.m_nResourceType, fb.m_nResourceType);
        EXPECT_EQ(fa.m_nImageCount, fb.m_nImageCount);
        ASSERT_EQ(fa.m_apImages.size(), fb.m_apImages.size());
        for (size_t i = 0; i < fa.m_apImages.size(); ++i) {
            EXPECT_EQ(fa.m_apImages[i]->m_entry, fb.m_apImages[i]->m_entry);
            EXPECT_EQ(fa.m_apImages[i]->m_abyBlock, fb.m_apImages[i]->m_abyBlock);
        }
    }
}

TEST_F(AniReader, WrittenModelReadsBackWithInfoTextsKeepingTheirZeroByte)
{
    CAniCursor written;
    written.m_astrInfo[CAniCursor::FindInfo("INAM")] = "abc";
    written.m_astrInfo[CAniCursor::FindInfo("IART")] = "(none)";
    // Three frames and four steps, in agreement with the arrays below: the sequence names frames 0
    // to 2 and has four entries, as do the rates.
    written.m_header = {36, 3, 4, 32, 32, 1, 1, 10, 3};
    written.m_anRates = {6, 12, 6, 30};
    written.m_anSequence = {0, 1, 0, 2};
    written.m_apFrames.push_back(MakeCursorFrame(1));
    written.m_apFrames.push_back(MakeFrame(CAniFrame::s_nTypeIcon, MakeImage(Block4Bit(2), 1, 4)));
    auto pTwoImages = MakeFrame(CAniFrame::s_nTypeIcon, MakeImage(Block4Bit(3)));
    pTwoImages->m_apImages.push_back(MakeImage(Block1Bit(4), 5, 6));
    // MakeFrame has set the count to 1; without this line only the first image would be written
    // and the comparison would fail.
    pTwoImages->m_nImageCount = 2;
    written.m_apFrames.push_back(std::move(pTwoImages));
    ASSERT_TRUE(written.Write(m_dir.Path("a.ani")));

    m_status = m_ani.Read(m_dir.Path("a.ani"));
    ASSERT_TRUE(m_status);
    EXPECT_EQ(m_status.m_cause, EFileCause::Ok);
    for (size_t i = 0; i < CAniCursor::s_nInfoCount; ++i) {
        const std::string& strWritten = written.m_astrInfo[i];
        // Write adds a zero byte to each text and Read keeps it, so "abc" comes back with four
        // characters. An empty text is not written at all and stays empty.
        EXPECT_EQ(m_ani.m_astrInfo[i],
                  strWritten.empty() ? std::string() : strWritten + std::string(1, '\0'))
            << CAniCursor::s_astrInfoIds[i];
    }
    EXPECT_EQ(m_ani.m_header, written.m_header);
    EXPECT_EQ(m_ani.m_anRates, written.m_anRates);
    EXPECT_EQ(m_ani.m_anSequence, written.m_anSequence);
    ExpectSameFrames(m_ani, written);
    // The 1-bit image is the second of its frame, behind a 4-bit one, so its index is 1.
    EXPECT_EQ(m_ani.m_apFrames[2]->FindImage(32, 32, 1), 1);
}

TEST_F(AniReader, ChunksComeInAnyOrderUnknownOnesAreSkippedAndArraysAppend)
{
    Bytes file = AconFile({
        List("fram", {Chunk("icon", CursorFrame(1))}),
        Chunk("rate", Concat({U32s({6, 12}), {0xAA, 0xBB}})), // 10 bytes: 2 rates
        Chunk("seq ", U32s({1, 2})),
        List("abcd", {Chunk("anih", AnihData(99, 99, 99)), Chunk("seq ", U32s({99}))}),
        Chunk("junk", {1, 2, 3}),
        Chunk("seq ", U32s({3})),
        Chunk("anih", AnihData(1, 3, 10)),
    });
    ASSERT_TRUE(ReadFile(file));
    // Only whole values count: the two bytes left over in the 10-byte chunk are dropped.
    EXPECT_EQ(m_ani.m_anRates, (std::vector<uint32_t>{6, 12}));
    // Two seq chunks are joined in file order. The 99 does not appear because it lies in a list of
    // unknown type.
    EXPECT_EQ(m_ani.m_anSequence, (std::vector<uint32_t>{1, 2, 3}));
    // The anih chunk is taken although it comes last, behind the frames and arrays, and the one
    // inside the unknown list has no effect.
    EXPECT_EQ(m_ani.m_header, (CAniHeader{36, 1, 3, 0, 0, 0, 0, 10, 1}));
    EXPECT_EQ(m_ani.m_apFrames.size(), 1u);
}

TEST_F(AniReader, WithoutAnihTheHeaderKeepsItsDefault)
{
    ASSERT_TRUE(ReadFile(AconFile({Chunk("seq ", U32s({0}))})));
    EXPECT_EQ(m_ani.m_header, CAniHeader());
    // A missing header therefore still gives a usable rate instead of 0.
    EXPECT_EQ(m_ani.m_header.m_nDisplayRate, 6u);
}

TEST_F(AniReader, EachIconChunkIsLeftBySizeWhateverTheFrameConsumed)
{
    Bytes oddFrame = CursorFrame(1, 1, 1);
    oddFrame.push_back(0x77); // 327 bytes: odd size, padded
    Bytes longFrame = CursorFrame(2, 2, 2);
    // The image ends after 326 bytes, but the chunk has 336. A reader that went on from where the
    // image ended would take the filler for a chunk header.
    longFrame.insert(longFrame.end(), 10, 0x55);
    Bytes file = AconFile({List("fram", {Chunk("icon", oddFrame), Chunk("icon", longFrame),
                                         Chunk("icon", CursorFrame(3, 3, 3))})});
    ASSERT_TRUE(ReadFile(file));
    ASSERT_EQ(m_ani.m_apFrames.size(), 3u);
    for (uint16_t i = 0; i < 3; ++i) {
        ASSERT_EQ(m_ani.m_apFrames[i]->m_apImages.size(), 1u);
        // Each frame carries its own number as hotspot and seed, so a lost or shifted frame shows
        // up here.
        EXPECT_EQ(m_ani.m_apFrames[i]->m_apImages[0]->m_entry.m_nHotspotX, i + 1);
        EXPECT_EQ(m_ani.m_apFrames[i]->m_apImages[0]->m_abyBlock,
                  Block1Bit(static_cast<uint8_t>(i + 1)));
    }
}

TEST_F(AniReader, ImagesAreKeptByBitCountAndFoundOnlyAtTheirDepth)
{
    struct Case {
        const char* pszName;
        Bytes frame;
        size_t nImages;
        std::vector<size_t> anBlockSizes;
        int nFound1Bit;
    };
    // The 8-bit images consist of the 40-byte header alone and are kept with an empty block. They
    // still take up an index, so a 1-bit image behind one is found at 1.
    const Case cases[] = {
        {"4 bits", Concat({FrameHeader(1, 1), DirEntry(1, 4), Block4Bit(1)}), 1, {744}, -1},
        {"8 bits",
         Concat({FrameHeader(1, 1), DirEntry(1, 8), ImageBlock(32, 64, 8, 0, 0, 0)}),
         1,
         {0},
         -1},
        {"4 bits then 1 bit",
         Concat({FrameHeader(1, 2), DirEntry(1, 4), Block4Bit(1), DirEntry(1, 1), Block1Bit(2)}),
         2,
         {744, 304},
         1},
        {"8 bits then 1 bit",
         Concat({FrameHeader(2, 2), DirEntry(1, 8), ImageBlock(32, 64, 8, 0, 0, 0), DirEntry(1, 1),
                 Block1Bit(2)}),
         2,
         {0, 304},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Emptied for each case, so that the size checked below counts this case's frame alone.
        m_ani.m_apFrames.clear();
        ASSERT_TRUE(ReadFile(AconFile({List("fram", {Chunk("icon", c.frame)})})));
        ASSERT_EQ(m_ani.m_apFrames.size(), 1u);
        const CAniFrame& frame = *m_ani.m_apFrames[0];
        ASSERT_EQ(frame.m_apImages.size(), c.nImages);
        for (size_t i = 0; i < c.nImages; ++i)
            EXPECT_EQ(frame.m_apImages[i]->m_abyBlock.size(), c.anBlockSizes[i]);
        EXPECT_EQ(frame.FindImage(32, 32, 1), c.nFound1Bit);
    }
    EXPECT_EQ(m_ani.m_apFrames[0]->FindImage(32, 32, 8), -1); // no block, no match
}

TEST(AniFrameFindImage, ComparesTheHeaderWidthAndHalfTheSignedHeight)
{
    struct Case {
        int32_t nWidth;
        int32_t nStoredHeight;
        int nSearchWidth;
        int nSearchHeight;
        int nExpected;
    };
    // The stored height covers image and mask, hence the halving: 65 / 2 gives 32 and -65 / 2
    // gives -32. Of 0x10020 and 0x10040 the low 16 bits are 32 and 64, which match a 32 x 32
    // search.
    const Case cases[] = {
        {32, 64, 32, 32, 0},   {32, 65, 32, 32, 0},           // halved with truncation
        {32, 66, 32, 32, -1},  {32, -64, 32, 32, -1},         // bottom-up sign is kept
        {32, -64, 32, -32, 0}, {0x10020, 0x10040, 32, 32, 0}, // only the low 16 bits count
        {32, -65, 32, -32, 0},                                // halved toward zero, not down
        {48, 96, 32, 32, -1},  {48, 96, 48, 48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nWidth << " x " << c.nStoredHeight);
        CAniFrame frame;
        frame.m_apImages.push_back(
            MakeImage(ImageBlock(c.nWidth, c.nStoredHeight, 1, 128, 264, 0)));
        frame.m_apImages[0]->m_entry.m_nWidth = 7; // the entry plays no part
        EXPECT_EQ(frame.FindImage(c.nSearchWidth, c.nSearchHeight, 1), c.nExpected);
    }
}

TEST_F(AniReader, FrameListWithAChunkOtherThanIconFailsButKeepsEarlierFrames)
{
    Bytes file = AconFile({List("fram", {Chunk("icon", CursorFrame(1)), Chunk("junk", {1, 2}),
                                         Chunk("icon", CursorFrame(2))}),
                           Chunk("seq ", U32s({7}))});
    // The junk chunk is refused by its id, although its size is right.
    EXPECT_FALSE(ReadFile(file));
    EXPECT_EQ(m_status.m_cause, EFileCause::BadFormat);
    EXPECT_FALSE(m_status.m_strReason.empty());
    EXPECT_EQ(m_ani.m_apFrames.size(), 1u);
    // Reading stops at the error, so the seq chunk behind the list is never reached.
    EXPECT_TRUE(m_ani.m_anSequence.empty());
}

TEST(AniCursorHasImageInEveryFrame, NeedsAMatchInEachFrame)
{
    CAniCursor ani;
    // Without frames there is none that lacks the image, so the answer is true. A caller that
    // needs frames must check for them itself.
    EXPECT_TRUE(ani.HasImageInEveryFrame(32, 32, 1));
    ani.m_apFrames.push_back(MakeCursorFrame(1));
    EXPECT_TRUE(ani.HasImageInEveryFrame(32, 32, 1));
    EXPECT_FALSE(ani.HasImageInEveryFrame(32, 32, 4));
    ani.m_apFrames.push_back(MakeFrame(CAniFrame::s_nTypeIcon, MakeImage(Block4Bit(1))));
    // One frame without a 1-bit image is enough to turn the answer, although the first still
    // matches.
    EXPECT_FALSE(ani.HasImageInEveryFrame(32, 32, 1));
}

TEST_F(AniReader, InfoItemsKeepTheirStoredBytesAndTheLastOfAnIdWins)
{
    Bytes file = AconFile({List("INFO", {
                                            Chunk("INAM", {'o', 'l', 'd', 0}),
                                            Chunk("IART", {'a', 'b', 'c', 'd'}),
                                            Chunk("ixyz", {'?', 0}),
                                            List("INFO", {Chunk("ISFT", {'n', 0})}),
                                            Chunk("INAM", {'n', 'e', 'w', '!', 0}),
                                        })});
    ASSERT_TRUE(ReadFile(file));
    // The later INAM replaces the earlier one instead of being added to it. Its zero byte is kept,
    // as it was stored.
    EXPECT_EQ(m_ani.m_astrInfo[CAniCursor::FindInfo("INAM")], std::string("new!\0", 5));
    // No zero byte is added to a text stored without one.
    EXPECT_EQ(m_ani.m_astrInfo[CAniCursor::FindInfo("IART")], "abcd");
    EXPECT_EQ(m_ani.m_astrInfo[CAniCursor::FindInfo("ISFT")], ""); // nested list is skipped
    // An unknown id gives -1, so the result must be checked before it is used as an index unless
    // the id is known to be in the table.
    EXPECT_EQ(CAniCursor::FindInfo("ixyz"), -1);
}

TEST_F(AniReader, FileThatCannotBeOpenedFailsWithItsCause)
{
    m_status = m_ani.Read(m_dir.Path("missing.ani"));
    EXPECT_FALSE(m_status);
    EXPECT_EQ(m_status.m_cause, EFileCause::NotFound);
    EXPECT_FALSE(m_status.m_strReason.empty());
    // A directory in place of a file is reported with a cause of its own, AccessDenied.
    m_status = m_ani.Read(m_dir.Root().string());
    EXPECT_FALSE(m_status);
    EXPECT_EQ(m_status.m_cause, EFileCause::AccessDenied);
}

// Reads fail with EIO after a number of bytes, like a failing disk.
class CFailingReads : public CFileSystem {
public:
    long m_nBytesBefore = 0;
    ssize_t Read(int fd, void* pBuffer, size_t nCount) override
    {
        if (m_nBytesBefore <= 0)
            return -EIO;
        // A request beyond the limit is cut short first and the error follows on the next call:
        // with 60 bytes left, a read of 100 gives at most 60, then -EIO.
        nCount = std::min<size_t>(nCount, static_cast<size_t>(m_nBytesBefore));
        ssize_t n = CFileSystem::Read(fd, pBuffer, nCount);
        // Only bytes really delivered use up the limit; an error or the end of the file leaves it
        // as it was.
        if (n > 0)
            m_nBytesBefore -= n;
        return n;
    }
};

TEST_F(AniReader, ReadErrorIsReportedAsFailure)
{
    WriteBytes(m_dir.Path("in.ani"), AconFile({Chunk("anih", AnihData(1, 1, 6)),
                                               List("fram", {Chunk("icon", CursorFrame(1))})}));
    // The file has 402 bytes. The limits fall before the first byte, behind the form type, inside
    // the header of the frame list and inside the image header.
    for (long nBytesBefore : {0L, 12L, 60L, 100L}) {
        SCOPED_TRACE(nBytesBefore);
        CFailingReads fs;
        fs.m_nBytesBefore = nBytesBefore;
        // Declared after fs, so that it is destroyed first, while fs still exists.
        CFileSystemOverride use(&fs);
        CAniCursor ani;
        m_status = ani.Read(m_dir.Path("in.ani"));
        EXPECT_FALSE(m_status);
        // A file that simply ended after 12, 60 or 100 bytes would be readable, so a read error
        // must not be taken for the end of the file.
        EXPECT_EQ(m_status.m_cause, EFileCause::General);
    }
}

} // namespace
