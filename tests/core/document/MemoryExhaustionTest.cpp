// Runs the copying operations, the edits and the undo with an allocator that
// fails at the n-th allocation, for every n until the operation succeeds;
// and checks that the history's count of its bytes is what it holds.

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "ReplacedAllocator.h"
#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"

namespace {
// Allocations left before one fails; negative: none fails.
long g_nAllocationsLeft = -1;
// What the live allocations take from the heap, the allocator's word included.
long g_nHeapBytes = 0;

long HeapBytesOf(void* p)
{
    return p ? static_cast<long>(malloc_usable_size(p)) + 8 : 0;
}

void* Allocate(std::size_t nSize)
{
    if (g_nAllocationsLeft >= 0 && g_nAllocationsLeft-- == 0)
        return nullptr;
    void* p = std::malloc(nSize ? nSize : 1);
    g_nHeapBytes += HeapBytesOf(p);
    return p;
}
} // namespace

void* TestAllocate(std::size_t nSize)
{
    return Allocate(nSize);
}

void TestFree(void* p)
{
    g_nHeapBytes -= HeapBytesOf(p);
    std::free(p);
}

namespace {

// Fails the n-th allocation inside one scope.
class CFailingAllocation {
public:
    explicit CFailingAllocation(long nAfter) { g_nAllocationsLeft = nAfter; }
    ~CFailingAllocation() { g_nAllocationsLeft = -1; }
    CFailingAllocation(const CFailingAllocation&) = delete;
    CFailingAllocation& operator=(const CFailingAllocation&) = delete;
};

void Fill(CVornakDoc& doc)
{
    for (int16_t i = 0; i < 3; ++i) {
        auto pStock = std::make_unique<CStock>();
        pStock->SetHotspot(i, i);
        doc.InsertStock(-1, std::move(pStock));
    }
    for (int i = 0; i < 4; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(i % 3));
        pStep->SetWait(static_cast<uint8_t>(i + 1));
        doc.InsertChartStep(-1, std::move(pStep));
    }
}

// Runs the operation with the n-th allocation failing, n = 0, 1, ..., on a
// fresh document each time: every failure must leave the document as the
// check expects. Returns how many runs failed before one succeeded.
template <typename TOperation, typename TCheckFailed>
int FailEachAllocation(TOperation operation, TCheckFailed checkFailed)
{
    for (long n = 0; n < 1000; ++n) {
        CVornakDoc doc;
        Fill(doc);
        bool bOk;
        {
            CFailingAllocation fail(n);
            bOk = operation(doc);
        }
        if (bOk)
            return static_cast<int>(n);
        checkFailed(doc);
    }
    ADD_FAILURE() << "never succeeded";
    return 0;
}

void ExpectUnchanged(CVornakDoc& doc)
{
    ASSERT_EQ(doc.GetStockCount(), 3);
    ASSERT_EQ(doc.GetChartCount(), 4);
    for (int i = 0; i < doc.GetChartCount(); ++i)
        EXPECT_EQ(doc.GetChartStep(i)->GetStock(), doc.GetStock(i % 3));
}

void ExpectHotspotX(const CVornakDoc& doc, int nStock, int nX)
{
    EXPECT_EQ(doc.GetStock(nStock)->GetHotspotX(), nX) << "stock " << nStock;
}

// Gives stock nStock the hotspot (nX, nX) as one edit; true when it became
// a step of the history.
bool EditHotspot(CVornakDoc& doc, int nStock, int16_t nX, long nFailAfter = -1)
{
    const int nSteps = doc.GetHistory().GetStepCount();
    CFailingAllocation fail(nFailAfter);
    CDocEdit edit(doc);
    doc.GetStock(nStock)->SetHotspot(nX, nX);
    edit.Commit();
    return doc.GetHistory().GetStepCount() > nSteps;
}

// A change whose state cannot be kept still happens; an undo then takes back
// that change and no more, and no redo brings it back.
TEST(MemoryExhaustion, AChangeWithoutMemoryForItsStepHappensAndIsUndoneAlone)
{
    long n = 0;
    for (; n < 1000; ++n) {
        CVornakDoc doc;
        Fill(doc);
        ASSERT_TRUE(EditHotspot(doc, 0, 7));
        const bool bRecorded = EditHotspot(doc, 1, 9, n);
        ExpectHotspotX(doc, 1, 9);
        EXPECT_TRUE(doc.IsModified());
        ASSERT_TRUE(doc.Undo());
        ExpectHotspotX(doc, 1, 1);
        ExpectHotspotX(doc, 0, 7);
        ExpectUnchanged(doc);
        EXPECT_EQ(doc.CanRedo(), bRecorded);
        if (bRecorded)
            break;
    }
    EXPECT_GE(n, 4) << "the state, its list of runs, the new run and the stock positions allocate";
}

// Without memory for the state before the first change, that change cannot
// be undone; an undo never goes further back than the change before.
TEST(MemoryExhaustion, AFirstChangeWithoutMemoryIsNeverUndoneTooFar)
{
    long n = 0;
    for (; n < 1000; ++n) {
        CVornakDoc doc;
        Fill(doc);
        const bool bRecorded = EditHotspot(doc, 1, 9, n);
        ExpectHotspotX(doc, 1, 9);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.CanUndo(), bRecorded);
        if (doc.CanUndo()) {
            ASSERT_TRUE(doc.Undo());
            ExpectHotspotX(doc, 1, 1);
            ExpectUnchanged(doc);
            EXPECT_FALSE(doc.IsModified());
        }
        if (bRecorded)
            break;
    }
    EXPECT_GE(n, 5) << "the state before, its runs and its chart allocate";
}

// The stocks and steps of the state are made before the document's go.
TEST(MemoryExhaustion, AnUndoWithoutMemoryChangesNothing)
{
    long n = 0;
    for (; n < 1000; ++n) {
        CVornakDoc doc;
        Fill(doc);
        {
            CDocEdit edit(doc);
            doc.RemoveChartStepsOfStock(doc.GetStock(0));
            doc.DeleteStock(0);
            edit.Commit();
        }
        bool bOk;
        {
            CFailingAllocation fail(n);
            bOk = doc.Undo();
        }
        if (bOk) {
            ExpectUnchanged(doc);
            EXPECT_FALSE(doc.IsModified());
            break;
        }
        EXPECT_EQ(doc.GetStockCount(), 2);
        EXPECT_EQ(doc.GetChartCount(), 2);
        EXPECT_TRUE(doc.CanUndo());
        EXPECT_TRUE(doc.IsModified());
    }
    EXPECT_GE(n, 7) << "three stocks, four steps";
}

TEST(MemoryExhaustion, FailedDuplicateInsertsNothing)
{
    EXPECT_GE(FailEachAllocation([](CVornakDoc& doc) { return doc.DuplicateStock(0, 1); },
                                 ExpectUnchanged),
              1);
    EXPECT_GE(FailEachAllocation([](CVornakDoc& doc) { return doc.DuplicateChartStep(3, 0); },
                                 ExpectUnchanged),
              1);
}

TEST(MemoryExhaustion, FailedInsertReportsItAndKeepsThePool)
{
    CVornakDoc doc;
    // Full to its capacity, so that one more must grow the array.
    while (doc.GetStockCount() < 64)
        doc.InsertStock(-1, std::make_unique<CStock>());
    auto pStock = std::make_unique<CStock>();
    bool bOk;
    {
        CFailingAllocation fail(0);
        bOk = doc.InsertStock(0, std::move(pStock));
    }
    EXPECT_FALSE(bOk);
    EXPECT_EQ(doc.GetStockCount(), 64);
    EXPECT_TRUE(doc.InsertStock(0, std::make_unique<CStock>()));
}

// The 64 MiB bound holds for what the history really takes: its count is
// no less than the heap bytes its states hold, and not much more.
TEST(HistoryMemory, TheHistoryCountsWhatItHolds)
{
    CVornakDoc doc;
    for (int i = 0; i < CVornakDoc::kMaxStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        pStock->SetPixel(i % 32, i / 32, {false, false});
        doc.InsertStock(-1, std::move(pStock));
    }
    for (int i = 0; i < CVornakDoc::kMaxChartSteps; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(i));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    const long nHeapBefore = g_nHeapBytes;
    for (int i = 0; i < 1000; ++i) {
        CDocEdit edit(doc);
        CStock& stock = *doc.GetStock(i % 256);
        if (i % 10 == 0)
            stock.SetPixel(i % 32, 20, {false, true});
        else
            stock.SetHotspot(static_cast<int16_t>(i % 32), static_cast<int16_t>(i / 256 + 1));
        if (i % 100 == 0)
            doc.MoveStock(0, 255);
        edit.Commit();
    }
    ASSERT_EQ(doc.GetHistory().GetStepCount(), 1000);
    const auto nHeld = static_cast<size_t>(g_nHeapBytes - nHeapBefore);
    const size_t nCounted = doc.GetHistory().GetBytes();
    EXPECT_GE(nCounted, nHeld);
    EXPECT_LE(nCounted, nHeld + nHeld / 8);
}

} // namespace
