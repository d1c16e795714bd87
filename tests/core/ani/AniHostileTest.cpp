/*
 * Feeds damaged and misleading files to CAniCursor::Read and checks the status, the part of the
 * model that was filled and the largest block of memory asked for. The global operator new is
 * replaced for the whole test program, but it records sizes only while the watch flag is set
 * around a read. A table of cases runs through one parameterised test, each case bringing its
 * bytes, its expected outcome and a check of the model. A last test cuts a valid file at each
 * possible length.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "AniFixtures.h"

// The largest single allocation made while a read is watched, to show that
// no size claimed by the file is trusted beyond the file's own size.
namespace {
// Set just before a read and cleared right after it, so that building the files and the expected
// values does not count.
std::atomic<bool> g_bWatchAllocations{false};
std::atomic<size_t> g_nLargestAllocation{0};
} // namespace

// Out of line, so that the compiler does not pair a new-expression with free.
[[gnu::noinline]] void* operator new(size_t nSize)
{
    if (g_bWatchAllocations && nSize > g_nLargestAllocation)
        g_nLargestAllocation = nSize;
    // malloc may return null for a size of 0, which would be taken for lack of memory, so at least
    // one byte is asked for.
    if (void* p = std::malloc(nSize ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

// The sized form must be replaced together with the plain one, because memory from malloc has to
// go back through free whichever form the compiler calls.
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

using Check = std::function<void(const CAniCursor&)>;

// bReadable decides both the status and the cause that are expected. The check runs for refused
// files too, since a read that fails late can leave frames in the model.
struct HostileCase {
    const char* pszName;
    Bytes file;
    bool bReadable;
    Check check;
};

// googletest finds this function through its argument type and prints the name in place of the raw
// bytes of the case.
void PrintTo(const HostileCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

const Check kNothing = [](const CAniCursor&) {};

Check SequenceIs(std::vector<uint32_t> anExpected)
{
    // The expected values are captured by copy because the check runs long after this function has
    // returned.
    return [=](const CAniCursor& ani) { EXPECT_EQ(ani.m_anSequence, anExpected); };
}

Check HeaderIs(CAniHeader expected)
{
    return [=](const CAniCursor& ani) { EXPECT_EQ(ani.m_header, expected); };
}

Check OneFrameWithImages(uint16_t nCountField, size_t nImages)
{
    return [=](const CAniCursor& ani) {
        // The count stored in the frame and the images really held are compared apart: a small
        // icon that claims 65535 images keeps that count but holds one image.
        ASSERT_EQ(ani.m_apFrames.size(), 1u);
        EXPECT_EQ(ani.m_apFrames[0]->m_nImageCount, nCountField);
        EXPECT_EQ(ani.m_apFrames[0]->m_apImages.size(), nImages);
    };
}

// The first frame's one block keeps the bytes given and is zero behind them;
// a frame after it is whole.
Check CutBlock(const Bytes& given, size_t nBlockSize, int nFound1Bit)
{
    return [=](const CAniCursor& ani) {
        ASSERT_GE(ani.m_apFrames.size(), 1u);
        ASSERT_EQ(ani.m_apFrames[0]->m_apImages.size(), 1u);
        for (size_t i = 1; i < ani.m_apFrames.size(); ++i)
            EXPECT_EQ(ani.m_apFrames[i]->m_apImages.at(0)->m_abyBlock, Block1Bit(2));
        // With 200 bytes given of a 304-byte block, the last 104 must be zero.
        Bytes expected = given;
        expected.resize(nBlockSize, 0);
        EXPECT_EQ(ani.m_apFrames[0]->m_apImages[0]->m_abyBlock, expected);
        // The image header lies before the cut, so the search still goes by its bit count: 0 for
        // the 1-bit block, -1 for the 4-bit one.
        EXPECT_EQ(ani.m_apFrames[0]->FindImage(32, 32, 1), nFound1Bit);
    };
}

Bytes Head(const Bytes& b, size_t n)
{
    // n must not be larger than the size of b.
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

Bytes NestedLists(int nDepth, const Bytes& inner)
{
    Bytes b = inner;
    // Each turn wraps the result in 12 more bytes, so 2000 levels around the 44-byte anih chunk
    // give 24044 bytes in which each stored size is true.
    for (int i = 0; i < nDepth; ++i)
        b = List("abcd", {b});
    return b;
}

Bytes Seq5()
{
    // Placed behind a damaged chunk, this one shows whether the reader found the next chunk: the
    // sequence then holds 5.
    return Chunk("seq ", U32s({5}));
}

std::vector<HostileCase> HostileCases()
{
    const Bytes anih = Chunk("anih", AnihData(2, 3, 10));
    const CAniHeader header{36, 2, 3, 0, 0, 0, 0, 10, 1};
    const Bytes block4 = Block4Bit(1);
    const Bytes block1 = Block1Bit(1);
    // A file is refused when no complete 12-byte start of an ACON form is found, or when the frame
    // list holds something other than an icon chunk. The other cases are readable and give what
    // their bytes really hold. In the icon cases, Bytes(39, 1) is one byte short of the 40-byte
    // image header, so that image is not added, while a block cut behind its header is kept and
    // filled up.
    return {
        {"EmptyFile", {}, false, kNothing},
        {"NoRiff", Concat({{'R', 'I', 'F', 'X'}, Head(AconFile({anih}), 4)}), false, kNothing},
        {"ShortOfARiffHeader", Head(AconFile({anih}), 11), false, kNothing},
        {"RiffOfAnotherForm", Riff("AVI ", {anih}), false, kNothing},
        {"RiffTooShortForItsType", ChunkClaiming("RIFF", 2, {'A', 'C'}), false, kNothing},
        {"AnotherFormThenAcon", Concat({Riff("AVI ", {}), AconFile({anih})}), true,
         HeaderIs(header)},
        {"RiffHeaderOnly", AconFile({}), true, HeaderIs(CAniHeader())},
        {"RiffSizeOverflows", ChunkClaiming("RIFF", 0xFFFFFFFF, Typed("ACON", {anih})), true,
         HeaderIs(header)},
        {"ChunkPastTheFileEndsTheReading", AconFile({ChunkClaiming("junk", 0xFFFFFFF0, {}), anih}),
         true, HeaderIs(CAniHeader())},
        {"SeqClaimingBillions", AconFile({ChunkClaiming("seq ", 0xFFFFFFFC, U32s({1, 2, 3}))}),
         true, SequenceIs({1, 2, 3})},
        {"RateClaimingBillions", AconFile({ChunkClaiming("rate", 0xFFFFFFF8, U32s({4, 5}))}), true,
         [](const CAniCursor& ani) {
             // The chunk claims almost 4 GB, but only the two values present in the file are
             // taken.
             EXPECT_EQ(ani.m_anRates, (std::vector<uint32_t>{4, 5}));
         }},
        {"SeqWithARemainder", AconFile({Chunk("seq ", {1, 0, 0, 0, 9, 9, 9})}), true,
         SequenceIs({1})},
        {"Anih1000Bytes",
         AconFile({Chunk("anih", Concat({AnihData(2, 3, 10), Bytes(964, 0xEE)})), Seq5()}), true,
         [=](const CAniCursor& ani) {
             // The first 36 of the 1000 bytes make the header; the other 964 are passed over and
             // the next chunk is still found.
             EXPECT_EQ(ani.m_header, header);
             EXPECT_EQ(ani.m_anSequence, std::vector<uint32_t>{5});
         }},
        {"Anih10Bytes", AconFile({Chunk("anih", Head(AnihData(2, 3, 10), 10)), Seq5()}), true,
         [](const CAniCursor& ani) {
             // Ten bytes hold 36, 2 and the low half of 3. The fields behind them become zero, so
             // the rate is 0 here and not the default 6.
             EXPECT_EQ(ani.m_header, (CAniHeader{36, 2, 3, 0, 0, 0, 0, 0, 0}));
             EXPECT_EQ(ani.m_anSequence, std::vector<uint32_t>{5});
         }},
        {"OddChunkWithItsPad", AconFile({Chunk("junk", {1, 2, 3}), Seq5()}), true, SequenceIs({5})},
        {"OddChunkWithoutPadAtTheEnd", AconFile({Seq5(), ChunkClaiming("junk", 3, {1, 2, 3})}),
         true, SequenceIs({5})},
        {"ChunkHeaderCutShort", AconFile({Seq5(), {'j', 'u', 'n'}}), true, SequenceIs({5})},
        {"ListWithoutItsType", AconFile({ChunkClaiming("LIST", 2, {'f', 'r'}), Seq5()}), true,
         [](const CAniCursor& ani) {
             // Two bytes cannot hold a list type, so the list adds nothing and the reader goes on
             // behind it.
             EXPECT_TRUE(ani.m_apFrames.empty());
             EXPECT_EQ(ani.m_anSequence, std::vector<uint32_t>{5});
         }},
        {"InfoItemClaimingPastItsList",
         AconFile({Chunk("LIST", Typed("INFO", {ChunkClaiming("INAM", 1000, {'a', 'b', 'c', 0})})),
                   Seq5()}),
         true,
         [](const CAniCursor& ani) {
             // The item claims 1000 bytes and gets the 4 left in its list. The explicit length
             // keeps the zero byte in the expected string.
             EXPECT_EQ(ani.m_astrInfo[CAniCursor::FindInfo("INAM")], std::string("abc\0", 4));
             EXPECT_EQ(ani.m_anSequence, std::vector<uint32_t>{5});
         }},
        {"ListNestedInFrameList",
         AconFile({List("fram", {Chunk("icon", CursorFrame(1)),
                                 List("fram", {Chunk("icon", CursorFrame(2))})})}),
         false, [](const CAniCursor& ani) { EXPECT_EQ(ani.m_apFrames.size(), 1u); }},
        {"ListsNested2000Deep", AconFile({NestedLists(2000, anih), Seq5()}), true,
         [](const CAniCursor& ani) {
             // A list of unknown type is passed over as a whole, so the anih chunk at the bottom
             // never reaches the header.
             EXPECT_EQ(ani.m_header, CAniHeader());
             EXPECT_EQ(ani.m_anSequence, std::vector<uint32_t>{5});
         }},
        {"IconClaimingPastItsList",
         AconFile({List("fram", {ChunkClaiming("icon", 0xFFFFFFFF, CursorFrame(1))})}), true,
         OneFrameWithImages(1, 1)},
        {"ImageCount65535InASmallIcon",
         AconFile({List("fram",
                        {Chunk("icon", Concat({FrameHeader(2, 65535), DirEntry(1, 1), block1}))})}),
         true, OneFrameWithImages(65535, 1)},
        {"SecondImageDoesNotFit",
         AconFile({List("fram", {Chunk("icon", Concat({FrameHeader(2, 2), DirEntry(1, 1), block1,
                                                       DirEntry(1, 1), Bytes(39, 1)}))})}),
         true, OneFrameWithImages(2, 1)},
        {"EntryFitsButHeaderDoesNot",
         AconFile({List(
             "fram", {Chunk("icon", Concat({FrameHeader(2, 1), DirEntry(1, 1), Bytes(39, 1)}))})}),
         true, OneFrameWithImages(1, 0)},
        {"IconShorterThanItsFrameHeader",
         AconFile({List("fram", {Chunk("icon", {2, 0, 1, 0, 1})})}), true,
         OneFrameWithImages(0, 0)},
        {"FourBitHeaderWithTooFewBytes",
         AconFile({List("fram", {Chunk("icon", Concat({FrameHeader(1, 1), DirEntry(1, 4),
                                                       Head(block4, 140)}))})}),
         true, CutBlock(Head(block4, 140), 744, -1)},
        {"OneBitBlockCutShortBeforeAnotherFrame",
         AconFile({List(
             "fram", {Chunk("icon", Concat({FrameHeader(2, 1), DirEntry(1, 1), Head(block1, 200)})),
                      Chunk("icon", CursorFrame(2))})}),
         true, CutBlock(Head(block1, 200), 304, 0)},
    };
}

class AniHostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(AniHostileFile, IsReadWithinItsBytes)
{
    const HostileCase& c = GetParam();
    CScratchDir dir;
    WriteBytes(dir.Path("in.ani"), c.file);
    CAniCursor ani;
    g_nLargestAllocation = 0;
    g_bWatchAllocations = true;
    CFileStatus status = ani.Read(dir.Path("in.ani"));
    g_bWatchAllocations = false;
    EXPECT_EQ(static_cast<bool>(status), c.bReadable);
    EXPECT_EQ(status.m_cause, c.bReadable ? EFileCause::Ok : EFileCause::BadFormat);
    // The limit grows with the real file and not with its claims: a 100-byte file allows 65736
    // bytes, far below the 4 GB some chunks claim.
    EXPECT_LE(g_nLargestAllocation, 2 * c.file.size() + 65536);
    c.check(ani);
}

// googletest accepts only letters, digits and underscores in these names and needs each to be
// unique, which binds pszName in the table.
INSTANTIATE_TEST_SUITE_P(Table, AniHostileFile, ::testing::ValuesIn(HostileCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.pszName); });

Bytes ValidFile()
{
    return AconFile({
        List("INFO", {Chunk("INAM", {'a', 'b', 'c', 0}), Chunk("IART", {'x', 0})}),
        Chunk("anih", AnihData(2, 3, 10)),
        Chunk("rate", U32s({6, 12, 6})),
        Chunk("seq ", U32s({0, 1, 0})),
        List("fram", {Chunk("icon", CursorFrame(1)),
                      Chunk("icon", Concat({FrameHeader(1, 1), DirEntry(1, 4), Block4Bit(2)}))}),
    });
}

// Cutting a valid file anywhere gives a readable model of less, once the
// RIFF header and its form type are there.
TEST(AniTruncatedFile, EveryCutReadsWithoutTrustingTheStoredSizes)
{
    const Bytes full = ValidFile();
    CScratchDir dir;
    // The file has 1250 bytes, so the cuts fall inside each header, value and image block as well
    // as between chunks.
    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE(n);
        WriteBytes(dir.Path("cut.ani"), Head(full, n));
        CAniCursor ani;
        g_nLargestAllocation = 0;
        g_bWatchAllocations = true;
        const bool bRead = static_cast<bool>(ani.Read(dir.Path("cut.ani")));
        g_bWatchAllocations = false;
        // Twelve bytes are the RIFF id, its size and the form type; from there on a cut only
        // shortens the model.
        ASSERT_EQ(bRead, n >= 12);
        EXPECT_LE(g_nLargestAllocation, 2 * n + 65536);
        EXPECT_LE(ani.m_anRates.size(), 3u);
        EXPECT_LE(ani.m_anSequence.size(), 3u);
        ASSERT_LE(ani.m_apFrames.size(), 2u);
        for (const auto& pFrame : ani.m_apFrames) {
            ASSERT_LE(pFrame->m_apImages.size(), 1u);
            for (const auto& pImage : pFrame->m_apImages) {
                size_t nBlock = pImage->m_abyBlock.size();
                // A block has its full size or is not there at all, wherever the cut falls: 304
                // bytes for 1 bit, 744 for 4 bits.
                EXPECT_TRUE(nBlock == 304 || nBlock == 744) << nBlock;
            }
        }
        if (n == full.size()) {
            EXPECT_EQ(ani.m_apFrames.size(), 2u);
            EXPECT_EQ(ani.m_anSequence, (std::vector<uint32_t>{0, 1, 0}));
        }
    }
}

} // namespace
