// Hostile files of extreme sizes, each answered in bounded time and memory.
// Time is bounded by what can be counted without a clock: the bytes and
// read calls that reach the file system, and the allocations made.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

#include "ReplacedAllocator.h"
#include "TestUtil.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"
#include "core/framework/FileSystem.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsFile.h"

namespace {

struct CAllocationCounts {
    size_t m_nCount = 0; // allocations made
    size_t m_nTotal = 0; // bytes allocated, freed or not
    size_t m_nLive = 0;
    size_t m_nPeak = 0; // most bytes held at once
};

CAllocationCounts g_counts;

void* Allocate(std::size_t nSize)
{
    void* p = std::malloc(nSize ? nSize : 1);
    if (p) {
        size_t nUsable = malloc_usable_size(p);
        ++g_counts.m_nCount;
        g_counts.m_nTotal += nUsable;
        g_counts.m_nLive += nUsable;
        g_counts.m_nPeak = std::max(g_counts.m_nPeak, g_counts.m_nLive);
    }
    return p;
}

void Free(void* p)
{
    if (p)
        g_counts.m_nLive -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void* TestAllocate(std::size_t nSize)
{
    return Allocate(nSize);
}

void TestFree(void* p)
{
    Free(p);
}

namespace {

constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;

// What an operation cost: allocations (counted from its start, the peak
// above what was held before) and the reads that reached the file system.
struct CCost {
    size_t m_nAllocations = 0;
    size_t m_nAllocatedBytes = 0;
    size_t m_nPeakBytes = 0;
    size_t m_nReadCalls = 0;
    size_t m_nReadBytes = 0;
};

class CCountingFileSystem : public CFileSystem {
public:
    ssize_t Read(int fd, void* pBuffer, size_t nCount) override
    {
        ssize_t n = CFileSystem::Read(fd, pBuffer, nCount);
        ++m_nCalls;
        if (n > 0)
            m_nBytes += static_cast<size_t>(n);
        return n;
    }
    size_t m_nCalls = 0;
    size_t m_nBytes = 0;
};

template <typename TOperation> CCost Measure(TOperation operation)
{
    CCountingFileSystem fs;
    CFileSystemOverride use(&fs);
    const CAllocationCounts before = g_counts;
    g_counts.m_nPeak = g_counts.m_nLive;
    operation();
    CCost cost;
    cost.m_nAllocations = g_counts.m_nCount - before.m_nCount;
    cost.m_nAllocatedBytes = g_counts.m_nTotal - before.m_nTotal;
    cost.m_nPeakBytes = g_counts.m_nPeak - before.m_nLive;
    cost.m_nReadCalls = fs.m_nCalls;
    cost.m_nReadBytes = fs.m_nBytes;
    g_counts.m_nPeak = std::max(g_counts.m_nPeak, before.m_nPeak);
    return cost;
}

// A file of nSize bytes that begins with prefix; the rest reads as zeros
// and takes no disk space.
void WriteSparse(const std::string& strPath, const Bytes& prefix, uint64_t nSize)
{
    WriteBytes(strPath, prefix);
    ASSERT_EQ(::truncate(strPath.c_str(), static_cast<off_t>(nSize)), 0);
}

// ---------------------------------------------------------------- document file

Bytes DocumentWithStocks(int nStocks)
{
    CScratchDir dir;
    CVornakDoc doc;
    for (int i = 0; i < nStocks; ++i)
        doc.InsertStock(-1, std::make_unique<CStock>());
    EXPECT_TRUE(doc.OnSaveDocument(dir.Path("a.vx")));
    return ReadBytes(dir.Path("a.vx"));
}

TEST(BadInput, A100MegabyteDocumentIsReadOnlyAsFarAsItsRecords)
{
    CScratchDir dir;
    const uint64_t nSize = 100 * kMiB;
    const Bytes full = DocumentWithStocks(256); // 79958 bytes
    WriteSparse(dir.Path("big.vx"), full, nSize);
    Bytes garbage(64, 0xA5);
    WriteSparse(dir.Path("garbage.vx"), garbage, nSize);

    CVornakDoc doc;
    CFileStatus status;
    CCost cost = Measure([&] { status = doc.OnOpenDocument(dir.Path("big.vx")); });
    ASSERT_TRUE(status);
    EXPECT_EQ(doc.GetStockCount(), 256);
    EXPECT_LE(cost.m_nReadBytes, full.size() + 4 * kKiB);
    EXPECT_LE(cost.m_nPeakBytes, 1 * kMiB);

    CVornakDoc other;
    cost = Measure([&] { status = other.OnOpenDocument(dir.Path("garbage.vx")); });
    EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
    EXPECT_LE(cost.m_nReadBytes, 4 * kKiB);
    EXPECT_LE(cost.m_nPeakBytes, 64 * kKiB);
}

// ---------------------------------------------------------------- animated cursors

Bytes Chunk(const char* pszId, uint32_t nSize, const Bytes& data = {})
{
    Bytes b;
    PutText(b, pszId);
    PutU32(b, nSize);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes Riff(uint32_t nSize, const Bytes& body)
{
    Bytes form;
    PutText(form, "ACON");
    form.insert(form.end(), body.begin(), body.end());
    return Chunk("RIFF", nSize, form);
}

TEST(BadInput, ChunksThatClaimFourGibibytesAreCutToTheFile)
{
    CScratchDir dir;
    // A 1 MiB INFO text whose chunk, list and form all claim 4 GiB.
    Bytes text(kMiB, 'a');
    Bytes info;
    PutText(info, "INFO");
    Bytes item = Chunk("INAM", 0xFFFFFFF0, text);
    info.insert(info.end(), item.begin(), item.end());
    Bytes file = Riff(0xFFFFFFFF, Chunk("LIST", 0xFFFFFFF8, info));
    WriteBytes(dir.Path("huge.ani"), file);

    CAniCursor ani;
    bool bRead = false;
    CCost cost = Measure([&] { bRead = static_cast<bool>(ani.Read(dir.Path("huge.ani"))); });
    ASSERT_TRUE(bRead);
    EXPECT_EQ(ani.m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("INAM"))].size(), kMiB);
    EXPECT_LE(cost.m_nReadBytes, file.size() + 64 * kKiB);
    EXPECT_LE(cost.m_nPeakBytes, kMiB + 256 * kKiB);
}

TEST(BadInput, ManySmallSequenceAndRateChunksReadInLinearWork)
{
    // Each chunk holds one value: an array that grew by exact steps would
    // copy all the values before it for every chunk.
    CScratchDir dir;
    const size_t nChunks = 20000;
    Bytes body;
    for (size_t i = 0; i < nChunks; ++i) {
        Bytes seq = Chunk(i % 2 ? "rate" : "seq ", 4);
        PutU32(seq, static_cast<uint32_t>(i));
        body.insert(body.end(), seq.begin(), seq.end());
    }
    Bytes file = Riff(static_cast<uint32_t>(body.size() + 4), body);
    WriteBytes(dir.Path("many.ani"), file);

    CAniCursor ani;
    bool bRead = false;
    CCost cost = Measure([&] { bRead = static_cast<bool>(ani.Read(dir.Path("many.ani"))); });
    ASSERT_TRUE(bRead);
    EXPECT_EQ(ani.m_anSequence.size() + ani.m_anRates.size(), nChunks);
    EXPECT_LE(cost.m_nAllocations, 200u);
    EXPECT_LE(cost.m_nAllocatedBytes, 2 * file.size());
    EXPECT_LE(cost.m_nReadBytes, 2 * file.size());
}

TEST(BadInput, ARiffNestTenThousandListsDeepIsSkippedOrRefused)
{
    // Nested lists where INFO items and frames are expected, and at the top
    // of the form: the reader does not descend into them.
    const size_t nDepth = 10000;
    Bytes nest;
    for (size_t i = 0; i < nDepth; ++i) {
        Bytes outer = Chunk("LIST", static_cast<uint32_t>(nest.size() + 4));
        PutText(outer, "deep");
        outer.insert(outer.end(), nest.begin(), nest.end());
        nest = std::move(outer);
    }
    struct Case {
        const char* pszName;
        const char* pszListType;
        bool bAccepted;
    };
    for (const Case& c : {Case{"in INFO", "INFO", true}, Case{"in fram", "fram", false},
                          Case{"in the form", "xxxx", true}}) {
        SCOPED_TRACE(c.pszName);
        CScratchDir dir;
        Bytes list = Chunk("LIST", static_cast<uint32_t>(nest.size() + 4));
        PutText(list, c.pszListType);
        list.insert(list.end(), nest.begin(), nest.end());
        Bytes file = Riff(static_cast<uint32_t>(list.size() + 4), list);
        WriteBytes(dir.Path("nest.ani"), file);

        CAniCursor ani;
        bool bRead = false;
        CCost cost = Measure([&] { bRead = static_cast<bool>(ani.Read(dir.Path("nest.ani"))); });
        EXPECT_EQ(bRead, c.bAccepted);
        EXPECT_TRUE(ani.m_apFrames.empty());
        EXPECT_LE(cost.m_nReadBytes, file.size() + 64 * kKiB);
        EXPECT_LE(cost.m_nPeakBytes, 256 * kKiB);
    }
}

// ---------------------------------------------------------------- icon files

Bytes IconDirectory(size_t nEntries, bool bLastMatches)
{
    Bytes file;
    PutU16(file, 0);
    PutU16(file, 1);
    PutU16(file, static_cast<uint32_t>(nEntries));
    const uint32_t nImageOffset = static_cast<uint32_t>(6 + 16 * nEntries);
    for (size_t i = 0; i < nEntries; ++i) {
        bool bMatch = bLastMatches && i + 1 == nEntries;
        Bytes entry = {32, 32, static_cast<uint8_t>(bMatch ? 2 : 16), 0, 1, 0, 4, 0};
        PutU32(entry, 304);
        PutU32(entry, nImageOffset);
        file.insert(file.end(), entry.begin(), entry.end());
    }
    CStock stock;
    file.insert(file.end(), stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
    // Without a match the one image has 4 bits per pixel (offset 14 of its
    // header), so that the second reading finds nothing either.
    if (!bLastMatches)
        file[nImageOffset + 14] = 4;
    return file;
}

TEST(BadInput, AnIconDirectoryOf65535EntriesIsReadOnce)
{
    const size_t nEntries = 65535;
    for (bool bLastMatches : {false, true}) {
        SCOPED_TRACE(bLastMatches ? "last entry matches" : "no entry matches");
        CScratchDir dir;
        const Bytes file = IconDirectory(nEntries, bLastMatches);
        WriteBytes(dir.Path("many.ico"), file);
        CStock stock;
        CFileStatus status;
        CCost cost = Measure([&] { status = stock.ReadIconFile(dir.Path("many.ico"), 32, 32); });
        EXPECT_EQ(static_cast<bool>(status), bLastMatches) << status.Describe();
        if (bLastMatches) {
            // The strict reading alone: entry by entry, in little memory.
            EXPECT_LE(cost.m_nReadCalls, nEntries + 4);
            EXPECT_LE(cost.m_nReadBytes, file.size());
            EXPECT_LE(cost.m_nPeakBytes, 64 * kKiB);
        } else {
            EXPECT_EQ(status.m_strReason,
                      "no 32 x 32 entry with colour count 2 among 65535 images");
            // The second reading then takes the whole file once more, in
            // one piece, and keeps nothing per entry.
            EXPECT_LE(cost.m_nReadCalls, nEntries + 16);
            EXPECT_LE(cost.m_nReadBytes, 2 * file.size());
            EXPECT_LE(cost.m_nPeakBytes, file.size() + 64 * kKiB);
        }
    }
}

// A PNG entry whose header claims 100,000 x 100,000 pixels: neither reading
// decodes anything, and the second one holds no more than the file.
TEST(BadInput, AnIconWithAPngClaimingAHugeImageIsRefusedInLittleMemory)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 2; ++i)
        png.insert(png.end(), {0x00, 0x01, 0x86, 0xA0}); // 100,000
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    png.resize(png.size() + 4 * kKiB, 0);
    for (uint32_t nType : {1u, 2u}) {
        SCOPED_TRACE(nType == 1 ? "icon" : "cursor");
        Bytes file;
        PutU16(file, 0);
        PutU16(file, nType);
        PutU16(file, 1);
        file.insert(file.end(), {0, 0, 0, 0, 1, 0, 32, 0});
        PutU32(file, static_cast<uint32_t>(png.size()));
        PutU32(file, 22);
        file.insert(file.end(), png.begin(), png.end());
        CScratchDir dir;
        WriteBytes(dir.Path("huge"), file);
        CStock stock;
        CFileStatus status;
        CCost cost = Measure([&] {
            status = nType == 1 ? stock.ReadIconFile(dir.Path("huge"), 32, 32)
                                : stock.ReadCursorFile(dir.Path("huge"), 32, 32);
        });
        EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
        EXPECT_FALSE(status.m_strReason.empty());
        EXPECT_LE(cost.m_nReadBytes, 2 * file.size());
        EXPECT_LE(cost.m_nPeakBytes, file.size() + 64 * kKiB);
    }
}

// ---------------------------------------------------------------- settings files

TEST(BadInput, ASettingsFileOfOneMebibyteOnOneLineIsReadOnce)
{
    CScratchDir dir;
    const std::string strHead = "[Default]\nTiitle=";
    std::string strText = strHead + std::string(kMiB - strHead.size(), 'x');
    WriteBytes(dir.Path("a.ini"), Bytes(strText.begin(), strText.end()));
    // One byte more and the file is not a settings file.
    strText += 'x';
    WriteBytes(dir.Path("b.ini"), Bytes(strText.begin(), strText.end()));

    CSettings settings;
    CCost cost = Measure([&] { ExchangeSettings(settings, true, dir.Path("a.ini")); });
    EXPECT_EQ(settings.m_strDefTitle, std::string(255, 'x'));
    EXPECT_EQ(settings.m_nDefWait, 1);
    EXPECT_LE(cost.m_nReadBytes, kMiB);
    EXPECT_LE(cost.m_nPeakBytes, 8 * kMiB); // the text and the copies its line takes

    CSettings defaults;
    cost = Measure([&] { ExchangeSettings(defaults, true, dir.Path("b.ini")); });
    EXPECT_EQ(defaults.m_strDefTitle, "(none)");
    EXPECT_EQ(cost.m_nReadBytes, 0u);
    EXPECT_EQ(SettingsFile::Write(dir.Path("b.ini"), defaults).m_cause, EFileCause::BadFormat);
    EXPECT_EQ(ReadBytes(dir.Path("b.ini")).size(), kMiB + 1);
}

TEST(BadInput, ASettingsFileWithNulBytesAndBrokenShiftJisReadsAsTheLines)
{
    CScratchDir dir;
    using namespace std::string_literals;
    const std::string strText = "[Default]\n"
                                "Tiitle=ab\0cd\n"
                                "Producer=\x81\n"
                                "CursorEditor=\x82 x\xFF\xFE\n"
                                "Wa\0it=7\n"
                                "Hotspot=\0 3 4\n"
                                "[Def\0ault]\nMove=5 5\n"s;
    WriteBytes(dir.Path("a.ini"), Bytes(strText.begin(), strText.end()));
    CSettings settings;
    CCost cost = Measure([&] { ExchangeSettings(settings, true, dir.Path("a.ini")); });
    EXPECT_EQ(settings.m_strDefTitle, "ab");
    EXPECT_EQ(settings.m_strDefProducer, "\x81");
    EXPECT_EQ(settings.m_strCursorEditor, "\x82 x\xFF\xFE");
    EXPECT_EQ(settings.m_nDefWait, 1);                  // the key's name is not "Wait"
    EXPECT_EQ(settings.m_ptDefHotspot, (CPoint{0, 0})); // the value ends at the NUL
    EXPECT_EQ(settings.m_ptDefMove, (CPoint{0, 0}));    // another section
    EXPECT_LE(cost.m_nReadBytes, strText.size());
    EXPECT_LE(cost.m_nPeakBytes, 64 * kKiB);

    // What was read writes and reads back as itself.
    ASSERT_TRUE(SettingsFile::Write(dir.Path("a.ini"), settings));
    CSettings again;
    ASSERT_TRUE(SettingsFile::Read(dir.Path("a.ini"), again));
    EXPECT_EQ(again, settings);
}

} // namespace
