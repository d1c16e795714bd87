// Runs the copying operations with an allocator that fails at the n-th
// allocation, for every n until the operation succeeds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "ReplacedAllocator.h"
#include "core/document/VornakDoc.h"

namespace {
// Allocations left before one fails; negative: none fails.
long g_nAllocationsLeft = -1;

void* Allocate(std::size_t nSize)
{
    if (g_nAllocationsLeft >= 0 && g_nAllocationsLeft-- == 0)
        return nullptr;
    return std::malloc(nSize ? nSize : 1);
}
} // namespace

void* TestAllocate(std::size_t nSize)
{
    return Allocate(nSize);
}

void TestFree(void* p)
{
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
int FailEachAllocation(bool bWithSnapshot, TOperation operation, TCheckFailed checkFailed)
{
    for (long n = 0; n < 1000; ++n) {
        CVornakDoc doc;
        Fill(doc);
        if (bWithSnapshot) {
            EXPECT_TRUE(doc.SaveUndo());
        }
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

// The old snapshot is dropped first; a new one is kept only when complete.
TEST(MemoryExhaustion, FailedSnapshotLeavesNoneAndTheDocumentIntact)
{
    int nFailures = FailEachAllocation(
        true, [](CVornakDoc& doc) { return doc.SaveUndo(); },
        [](CVornakDoc& doc) {
            EXPECT_FALSE(doc.CanUndo());
            ExpectUnchanged(doc);
            doc.Undo(); // nothing to undo
            ExpectUnchanged(doc);
        });
    EXPECT_GE(nFailures, 8) << "the snapshot, its texts, stocks and steps all allocate";
}

TEST(MemoryExhaustion, FailedDuplicateInsertsNothing)
{
    EXPECT_GE(FailEachAllocation(
                  false, [](CVornakDoc& doc) { return doc.DuplicateStock(0, 1); }, ExpectUnchanged),
              1);
    EXPECT_GE(
        FailEachAllocation(
            false, [](CVornakDoc& doc) { return doc.DuplicateChartStep(3, 0); }, ExpectUnchanged),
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

} // namespace
