/*
 * Checks the exact bytes that CAniCursor::Write produces and that a failed write leaves the old
 * file alone. The fixture writes a model and loads the result as raw bytes; small helpers then
 * walk the chunks by their stored sizes, independently of the reader. The later tests put a file
 * in place first, make the write fail through the file system or through a model that does not
 * hold together, and compare the directory afterwards.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "AniFixtures.h"
#include "FaultyFileSystem.h"

namespace {

// nOffset is where the chunk's id starts, so its data begins 8 bytes later. nSize is the stored
// size, without a pad byte.
struct ChunkInfo {
    std::string strId;
    size_t nOffset;
    uint32_t nSize;
};

// The chunks between nStart and nEnd of a file, walked by their sizes.
std::vector<ChunkInfo> ChunksIn(const Bytes& b, size_t nStart, size_t nEnd)
{
    std::vector<ChunkInfo> chunks;
    for (size_t n = nStart; n + 8 <= nEnd;) {
        ChunkInfo c{std::string(b.begin() + n, b.begin() + n + 4), n, GetU32(b, n + 4)};
        chunks.push_back(c);
        // The pad byte has to be stepped over although the size leaves it out: a chunk of 7 bytes
        // at 24 is followed by the next at 24 + 8 + 7 + 1 = 40.
        n += 8 + c.nSize + c.nSize % 2;
    }
    return chunks;
}

std::vector<ChunkInfo> TopChunks(const Bytes& b)
{
    // The first 12 bytes are the RIFF id, its size and the form type.
    return ChunksIn(b, 12, b.size());
}

std::vector<std::string> IdsOf(const std::vector<ChunkInfo>& chunks)
{
    std::vector<std::string> ids;
    for (const ChunkInfo& c : chunks)
        ids.push_back(c.strId);
    return ids;
}

Bytes DataOf(const Bytes& b, const ChunkInfo& c)
{
    // For a list the data begins with the four letters of its type.
    return Bytes(b.begin() + c.nOffset + 8, b.begin() + c.nOffset + 8 + c.nSize);
}

// The "icon" chunks inside the last top-level chunk, the "fram" list.
std::vector<ChunkInfo> IconChunks(const Bytes& b)
{
    ChunkInfo fram = TopChunks(b).back();
    // The walk starts behind id, size and list type and ends where the list's data ends: a list at
    // 170 with size 672 is walked from 182 to 850.
    return ChunksIn(b, fram.nOffset + 12, fram.nOffset + 8 + fram.nSize);
}

class AniWriter : public ::testing::Test {
protected:
    Bytes WriteAndLoad()
    {
        CFileStatus status = m_ani.Write(m_dir.Path("a.ani"));
        EXPECT_TRUE(status);
        EXPECT_EQ(status.m_cause, EFileCause::Ok);
        return ReadBytes(m_dir.Path("a.ani"));
    }

    CScratchDir m_dir;
    CAniCursor m_ani;
};

TEST_F(AniWriter, EmptyModelStillWritesInfoHeaderSequenceAndFrameList)
{
    Bytes expected = AconFile(
        {List("INFO", {}), Chunk("anih", AnihData(0, 0, 6)), Chunk("seq ", {}), List("fram", {})});
    Bytes file = WriteAndLoad();
    EXPECT_EQ(file, expected);
    ASSERT_EQ(file.size(), 88u);
    // The RIFF size leaves out its own 8 bytes of id and size: 88 - 8.
    EXPECT_EQ(GetU32(file, 4), 80u);
    EXPECT_EQ(GetU32(file, 16), 4u); // the INFO list holds only its type
}

TEST_F(AniWriter, InfoTextsGetTheirZeroByteAndAPadWhenTheSizeIsOdd)
{
    struct Case {
        std::string strText;
        Bytes expected;
    };
    // The zero byte counts in the size and the pad does not: "abc" gives 4 and needs no pad,
    // "abcdef" gives 7 and gets one.
    const Case cases[] = {
        {"abc", {'I', 'N', 'A', 'M', 4, 0, 0, 0, 'a', 'b', 'c', 0}},
        {"abcdef", {'I', 'N', 'A', 'M', 7, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strText);
        m_ani.m_astrInfo[CAniCursor::FindInfo("INAM")] = c.strText;
        Bytes file = WriteAndLoad();
        ChunkInfo info = TopChunks(file)[0];
        // The size of the surrounding list does include the pad of its items, so the second case
        // gives 4 + 16.
        EXPECT_EQ(info.nSize, 4 + c.expected.size());
        Bytes items = DataOf(file, info);
        EXPECT_EQ(Bytes(items.begin() + 4, items.end()), c.expected);
    }
}

TEST_F(AniWriter, InfoItemsFollowTheTableOrderAndEmptyTextsAreLeftOut)
{
    // The texts are set in the reverse of the order expected below, so the file order cannot come
    // from the order of setting.
    for (const char* pszId : {"ITCH", "ISFT", "INAM", "IART", "IARL"})
        m_ani.m_astrInfo[CAniCursor::FindInfo(pszId)] = "x";
    Bytes file = WriteAndLoad();
    ChunkInfo info = TopChunks(file)[0];
    auto items = ChunksIn(file, info.nOffset + 12, info.nOffset + 8 + info.nSize);
    EXPECT_EQ(IdsOf(items), (std::vector<std::string>{"IARL", "IART", "INAM", "ISFT", "ITCH"}));
}

TEST_F(AniWriter, WithoutRatesOrSequenceTheSequencePlaysEveryFrameOnce)
{
    for (uint8_t i = 0; i < 3; ++i)
        m_ani.m_apFrames.push_back(MakeCursorFrame(i));
    Bytes file = WriteAndLoad();
    auto chunks = TopChunks(file);
    // With no rates held there is no rate chunk at all, whereas the sequence chunk is always
    // written.
    ASSERT_EQ(IdsOf(chunks), (std::vector<std::string>{"LIST", "anih", "seq ", "LIST"}));
    // The empty sequence is replaced by the frame numbers in order.
    EXPECT_EQ(DataOf(file, chunks[2]), U32s({0, 1, 2}));
}

TEST_F(AniWriter, RatesAndSequenceAreWrittenAsHeld)
{
    m_ani.m_header = {36, 2, 3, 0, 0, 0, 0, 10, 3};
    m_ani.m_anRates = {6, 12, 0xFFFFFFFF};
    m_ani.m_anSequence = {1, 0, 1};
    Bytes file = WriteAndLoad();
    auto chunks = TopChunks(file);
    ASSERT_EQ(IdsOf(chunks), (std::vector<std::string>{"LIST", "anih", "rate", "seq ", "LIST"}));
    EXPECT_EQ(DataOf(file, chunks[1]), U32s({36, 2, 3, 0, 0, 0, 0, 10, 3}));
    EXPECT_EQ(DataOf(file, chunks[2]), U32s({6, 12, 0xFFFFFFFF}));
    EXPECT_EQ(DataOf(file, chunks[3]), U32s({1, 0, 1}));
}

TEST_F(AniWriter, OneImageCursorFrameIsA326ByteCursorWithImageSize128)
{
    // The block is held with an image size of 0, and the writer must put 128 in its place.
    auto pFrame = MakeFrame(CAniFrame::s_nTypeCursor, MakeImage(Block1Bit(9, 0), 7, 8));
    pFrame->m_nReserved = 0x1234;
    m_ani.m_apFrames.push_back(std::move(pFrame));
    Bytes file = WriteAndLoad();
    auto icons = IconChunks(file);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].nSize, 326u);
    Bytes expected = Concat({FrameHeader(2, 1), DirEntry(7, 8), Block1Bit(9, 128)});
    // FrameHeader writes 0 for the reserved field, so the held 0x1234 is set here by hand, low
    // byte first.
    expected[0] = 0x34;
    expected[1] = 0x12;
    EXPECT_EQ(DataOf(file, icons[0]), expected);
    EXPECT_EQ(icons[0].nOffset + 8 + 326, file.size()); // no pad byte
}

TEST_F(AniWriter, OnlyTheCountedImagesAreWrittenAndEachKindTakesItsOwnSize)
{
    struct Case {
        const char* pszName;
        Bytes block;
        size_t nFrameSize;
    };
    // Each sum is frame header, directory entry and block. The 8-bit block holds 304 bytes, but
    // only its 40-byte header is written.
    const Case cases[] = {
        {"1 bit", Block1Bit(1), 6 + 16 + 304},
        {"4 bits", Block4Bit(1), 6 + 16 + 744},
        {"8 bits, header only", ImageBlock(32, 64, 8, 1024, 264, 1), 6 + 16 + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_ani.m_apFrames.clear();
        auto pFrame = MakeFrame(CAniFrame::s_nTypeIcon, MakeImage(c.block));
        // A second image without raising m_nImageCount from 1; it must not reach the file.
        pFrame->m_apImages.push_back(MakeImage(Block4Bit(2)));
        m_ani.m_apFrames.push_back(std::move(pFrame));
        Bytes file = WriteAndLoad();
        auto icons = IconChunks(file);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0].nSize, c.nFrameSize);
        Bytes data = DataOf(file, icons[0]);
        // The image header starts at 22, behind 6 bytes of frame header and 16 of entry.
        EXPECT_EQ(Bytes(data.begin() + 22, data.begin() + 22 + 40),
                  Bytes(c.block.begin(), c.block.begin() + 40));
    }
}

TEST_F(AniWriter, ExportShapedModelHasTheKnownLayout)
{
    m_ani.m_astrInfo[CAniCursor::FindInfo("INAM")] = "abc";
    m_ani.m_astrInfo[CAniCursor::FindInfo("IART")] = "(none)";
    m_ani.m_astrInfo[CAniCursor::FindInfo("ISFT")] = std::string(25, 'S');
    m_ani.m_header = {36, 2, 3, 0, 0, 0, 0, 6, 3};
    m_ani.m_anRates = {6, 12, 6};
    m_ani.m_anSequence = {0, 1, 0};
    m_ani.m_apFrames.push_back(MakeCursorFrame(1));
    m_ani.m_apFrames.push_back(MakeCursorFrame(2));
    Bytes file = WriteAndLoad();
    ASSERT_EQ(file.size(), 850u);
    EXPECT_EQ(GetU32(file, 4), 842u);
    struct Where {
        size_t nOffset;
        const char* pszId;
        uint32_t nSize;
    };
    // The offsets follow from the sizes. The INFO list holds 4 bytes of type and items of 16, 12
    // and 34 bytes, which gives 66 and puts anih at 12 + 8 + 66 = 86. Each icon chunk takes 334
    // bytes, so the second starts at 182 + 334 = 516 and the file ends at 850.
    for (Where w : {Where{12, "LIST", 66},
                    {24, "IART", 7},
                    {40, "INAM", 4},
                    {52, "ISFT", 26},
                    {86, "anih", 36},
                    {130, "rate", 12},
                    {150, "seq ", 12},
                    {170, "LIST", 672},
                    {182, "icon", 326},
                    {516, "icon", 326}}) {
        SCOPED_TRACE(w.nOffset);
        EXPECT_EQ(std::string(file.begin() + w.nOffset, file.begin() + w.nOffset + 4), w.pszId);
        EXPECT_EQ(GetU32(file, w.nOffset + 4), w.nSize);
    }
}

TEST_F(AniWriter, FileThatCannotBeCreatedFailsWithItsCause)
{
    // The directory of the path does not exist. The write must neither create it nor leave a file
    // elsewhere in the scratch directory.
    CFileStatus status = m_ani.Write(m_dir.Path("missing/a.ani"));
    EXPECT_FALSE(status);
    EXPECT_EQ(status.m_cause, EFileCause::NotFound);
    EXPECT_FALSE(status.m_strReason.empty());
    EXPECT_TRUE(m_dir.Entries().empty());
}

TEST_F(AniWriter, DiskFullAnywhereKeepsTheOldFileAndLeavesNothingBehind)
{
    m_ani.m_astrInfo[CAniCursor::FindInfo("INAM")] = "abc";
    m_ani.m_anRates = {6};
    m_ani.m_apFrames.push_back(MakeCursorFrame(1));
    const Bytes old = {1, 2, 3};
    // The whole model takes 450 bytes, so even the last limit falls short of its end.
    for (long nBytesBefore : {0L, 5L, 12L, 100L, 400L}) {
        SCOPED_TRACE(nBytesBefore);
        WriteBytes(m_dir.Path("a.ani"), old);
        CFaultyFileSystem fs;
        fs.m_nWriteErrno = ENOSPC;
        fs.m_nWritesBeforeFault = nBytesBefore;
        CFileStatus status;
        {
            // The inner block ends the override before the file and the directory are looked at,
            // so those checks do not run through the failing file system.
            CFileSystemOverride use(&fs);
            status = m_ani.Write(m_dir.Path("a.ani"));
        }
        EXPECT_FALSE(status);
        EXPECT_EQ(status.m_cause, EFileCause::DiskFull);
        EXPECT_EQ(ReadBytes(m_dir.Path("a.ani")), old);
        // The old file must be the only entry, so no partly written file may stay behind under
        // another name.
        EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"a.ani"});
    }
}

TEST_F(AniWriter, ModelThatCannotBeStoredIsRefusedAndTheOldFileKept)
{
    struct Case {
        const char* pszName;
        void (*pfnSpoil)(CAniCursor&);
    };
    // Each function breaks one thing in a model that is otherwise valid. Byte 14 of a block is the
    // low byte of its bit count; set to 4 it calls for 744 bytes where the block has 304.
    const Case cases[] = {
        {"count above the images held", [](CAniCursor& a) { a.m_apFrames[0]->m_nImageCount = 2; }},
        {"image without a block",
         [](CAniCursor& a) { a.m_apFrames[0]->m_apImages[0]->m_abyBlock.clear(); }},
        {"1-bit block that claims 4 bits",
         [](CAniCursor& a) { a.m_apFrames[0]->m_apImages[0]->m_abyBlock[14] = 4; }},
        {"truncated 1-bit block",
         [](CAniCursor& a) { a.m_apFrames[0]->m_apImages[0]->m_abyBlock.resize(200); }},
        {"empty image slot", [](CAniCursor& a) { a.m_apFrames[0]->m_apImages[0].reset(); }},
        {"empty frame slot", [](CAniCursor& a) { a.m_apFrames[0].reset(); }},
    };
    const Bytes old = {1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteBytes(m_dir.Path("a.ani"), old);
        // A fresh model for each case, because the previous one was left broken.
        CAniCursor ani;
        ani.m_apFrames.push_back(MakeCursorFrame(1));
        c.pfnSpoil(ani);
        CFileStatus status = ani.Write(m_dir.Path("a.ani"));
        EXPECT_FALSE(status);
        // The cause is the same as for an unreadable file, though here the fault lies in the model
        // and not on the disk.
        EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
        EXPECT_FALSE(status.m_strReason.empty());
        EXPECT_EQ(ReadBytes(m_dir.Path("a.ani")), old);
        EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"a.ani"});
    }
}

} // namespace
