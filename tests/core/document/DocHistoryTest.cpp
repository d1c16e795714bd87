#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "core/document/DocEdit.h"
#include "core/document/DocState.h"
#include "core/document/VornakDoc.h"

namespace {

// Stocks are named by their hotspot x, steps by their wait.
void AddStocks(CVornakDoc& doc, const std::string& strNames)
{
    for (char c : strNames) {
        auto pStock = std::make_unique<CStock>();
        pStock->SetHotspot(c, 0);
        doc.InsertStock(-1, std::move(pStock));
    }
}

void AddStep(CVornakDoc& doc, int nStock, uint8_t nWait)
{
    auto pStep = std::make_unique<CChartStep>();
    pStep->SetStock(doc.GetStock(nStock));
    pStep->SetWait(nWait);
    doc.InsertChartStep(-1, std::move(pStep));
}

// The pool by names, then the chart as the name of each step's stock ('-'
// for none) and its wait. Fails when a step names a stock not in the pool.
std::string Contents(const CVornakDoc& doc)
{
    std::string str;
    for (int i = 0; i < doc.GetStockCount(); ++i)
        str += static_cast<char>(doc.GetStock(i)->GetHotspotX());
    str += '|';
    for (int i = 0; i < doc.GetChartCount(); ++i) {
        const CStock* pStock = doc.GetChartStep(i)->GetStock();
        EXPECT_TRUE(!pStock || doc.FindStock(pStock) >= 0) << "step " << i << " names a lost stock";
        str +=
            pStock && doc.FindStock(pStock) >= 0 ? static_cast<char>(pStock->GetHotspotX()) : '-';
        str += std::to_string(doc.GetChartStep(i)->GetWait());
    }
    return str;
}

template <typename TChange> void Edit(CVornakDoc& doc, TChange change)
{
    CDocEdit edit(doc);
    change(doc);
    edit.Commit();
}

// A document of 256 stocks, each drawn differently, and 256 steps.
void FillFull(CVornakDoc& doc)
{
    for (int i = 0; i < CVornakDoc::kMaxStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        pStock->SetPixel(i % 32, i / 32, {false, true});
        doc.InsertStock(-1, std::move(pStock));
    }
    for (int i = 0; i < CVornakDoc::kMaxChartSteps; ++i)
        AddStep(doc, i, static_cast<uint8_t>(i));
}

class CountingView : public IDocumentView {
public:
    void OnDocumentUpdate(IDocumentView*, long) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

TEST(DocHistory, UndoAndRedoWalkTheSteps)
{
    CVornakDoc doc;
    AddStocks(doc, "PQ");
    AddStep(doc, 0, 1);
    std::vector<std::string> states{Contents(doc)};
    Edit(doc, [](CVornakDoc& d) { AddStocks(d, "R"); });
    states.push_back(Contents(doc));
    Edit(doc, [](CVornakDoc& d) { AddStep(d, 2, 5); });
    states.push_back(Contents(doc));
    Edit(doc, [](CVornakDoc& d) { d.MoveStock(0, 2); });
    states.push_back(Contents(doc));
    EXPECT_EQ(states.back(), "QRP|P1R5");
    EXPECT_FALSE(doc.CanRedo());

    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(Contents(doc), states[static_cast<size_t>(i)]);
    }
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.Undo());
    EXPECT_EQ(Contents(doc), states[0]);
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(Contents(doc), states[i]);
    }
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(doc.GetHistory().GetStepCount(), 3);
}

TEST(DocHistory, AChangeAfterAnUndoDropsTheStepsAhead)
{
    CVornakDoc doc;
    AddStocks(doc, "P");
    Edit(doc, [](CVornakDoc& d) { AddStocks(d, "Q"); });
    Edit(doc, [](CVornakDoc& d) { AddStocks(d, "R"); });
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    Edit(doc, [](CVornakDoc& d) { AddStocks(d, "S"); });
    EXPECT_EQ(Contents(doc), "PS|");
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.GetHistory().GetStepCount(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Contents(doc), "P|");
}

// Committing no change, or a change that leaves everything as it was, adds
// no step, leaves the modified flag and updates no view; edits inside an
// open one make one step with it.
TEST(DocHistory, OnlyAChangeIsAStepAndEditsInsideOneJoinIt)
{
    CVornakDoc doc;
    CountingView view;
    doc.AddView(&view);
    AddStocks(doc, "PQ");
    {
        CDocEdit edit(doc);
        edit.Commit(false);
    }
    Edit(doc, [](CVornakDoc& d) { d.GetStock(0)->SetHotspot('P', 0); });
    Edit(doc, [](CVornakDoc& d) { d.SetProductionInfo("(none)", "(none)"); });
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.m_nUpdates, 0);

    {
        CDocEdit outer(doc);
        EXPECT_FALSE(doc.CanUndo()) << "no undo while an edit is open";
        Edit(doc, [](CVornakDoc& d) { AddStocks(d, "R"); });
        EXPECT_EQ(view.m_nUpdates, 1) << "the joined edit updates the views itself";
        Edit(doc, [](CVornakDoc& d) { AddStocks(d, "S"); });
        outer.Commit(false);
    }
    EXPECT_EQ(view.m_nUpdates, 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetHistory().GetStepCount(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Contents(doc), "PQ|");
    doc.RemoveView(&view);
}

TEST(DocHistory, TheModifiedFlagFollowsTheSavedState)
{
    CScratchDir dir;
    const std::string strPath = dir.Path("saved.vx");
    CVornakDoc doc;
    AddStocks(doc, "P");
    Edit(doc, [](CVornakDoc& d) { AddStocks(d, "Q"); });
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.IsModified()) << "back at the state it started from";
    ASSERT_TRUE(doc.Redo());
    Edit(doc, [](CVornakDoc& d) { AddStocks(d, "R"); });
    ASSERT_TRUE(doc.OnSaveDocument(strPath));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo()) << "a save keeps the history";

    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.IsModified()) << "redone back to the saved state";

    // Past the save and off in another direction: the saved state is gone.
    ASSERT_TRUE(doc.Undo());
    Edit(doc, [](CVornakDoc& d) { AddStocks(d, "S"); });
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.IsModified());
}

TEST(DocHistory, ADocumentReadFromAFileStartsAFreshHistory)
{
    CScratchDir dir;
    const std::string strPath = dir.Path("read.vx");
    CVornakDoc doc;
    AddStocks(doc, "PQ");
    ASSERT_TRUE(doc.OnSaveDocument(strPath));
    Edit(doc, [](CVornakDoc& d) { d.DeleteStock(0); });
    ASSERT_TRUE(doc.OnOpenDocument(strPath));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    Edit(doc, [](CVornakDoc& d) { d.DeleteStock(1); });
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Contents(doc), "PQ|");
    EXPECT_FALSE(doc.IsModified());
}

// Stocks in use deleted with their steps, one edit each, in every order;
// then every walk of six undos and redos. Each state the walk reaches is
// one of those recorded, and no step names a stock that is not in the pool.
TEST(DocHistory, UndoAndRedoNeverLeaveAStepWithALostStock)
{
    std::array<int, 3> order{0, 1, 2};
    do {
        CVornakDoc doc;
        AddStocks(doc, "PQRS");
        for (int i = 0; i < 8; ++i)
            AddStep(doc, i % 4, static_cast<uint8_t>(i));
        std::vector<std::string> states{Contents(doc)};
        for (int nName : order) {
            Edit(doc, [nName](CVornakDoc& d) {
                int nPos = 0;
                while (d.GetStock(nPos)->GetHotspotX() != "PQR"[nName])
                    ++nPos;
                d.RemoveChartStepsOfStock(d.GetStock(nPos));
                d.DeleteStock(nPos);
            });
            states.push_back(Contents(doc));
        }
        for (int nWalk = 0; nWalk < 64; ++nWalk) {
            while (doc.Redo()) {
            }
            int nAt = 3;
            for (int nMove = 0; nMove < 6; ++nMove) {
                const bool bBack = (nWalk >> nMove) & 1;
                if (bBack ? doc.Undo() : doc.Redo())
                    nAt += bBack ? -1 : 1;
                const std::string strNow = Contents(doc);
                EXPECT_EQ(strNow, states[static_cast<size_t>(nAt)]);
                EXPECT_EQ(strNow.find('-'), std::string::npos) << strNow;
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// A caller that deleted a used stock and left its steps: the history keeps
// those steps without a stock, never naming one that is gone.
TEST(DocHistory, AStepWhoseStockWasDeletedComesBackWithoutOne)
{
    CVornakDoc doc;
    AddStocks(doc, "PQ");
    AddStep(doc, 1, 3);
    Edit(doc, [](CVornakDoc& d) { d.DeleteStock(1); });
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Contents(doc), "PQ|Q3");
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.GetChartStep(0)->GetStock(), nullptr);
}

// The state before a change shares with the state after it all that did not
// change: a hotspot changed on a full document costs a few KiB at most.
TEST(DocHistory, AStepSharesWhatDidNotChange)
{
    CVornakDoc doc;
    FillFull(doc);
    Edit(doc, [](CVornakDoc& d) { d.GetStock(0)->SetHotspot(1, 1); });
    const size_t nBefore = doc.GetHistory().GetBytes();
    const uint8_t* pBlock = doc.GetStock(200)->ImageBlock();
    Edit(doc, [](CVornakDoc& d) { d.GetStock(100)->SetHotspot(9, 9); });
    EXPECT_LE(doc.GetHistory().GetBytes() - nBefore, 2048u);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.GetStock(200)->ImageBlock(), pBlock) << "the restored stock shares its block";
    EXPECT_EQ(doc.GetStock(100)->GetHotspotX(), 0);

    // A pixel copies one block; the chart stays shared.
    const size_t nPixelBefore = doc.GetHistory().GetBytes();
    Edit(doc, [](CVornakDoc& d) { d.GetStock(100)->SetPixel(5, 5, {false, false}); });
    EXPECT_LE(doc.GetHistory().GetBytes() - nPixelBefore, 2048u + 336u);
}

TEST(DocHistory, AThousandStepsAreKeptAndUndone)
{
    CVornakDoc doc;
    FillFull(doc);
    for (int i = 0; i < 1000; ++i)
        Edit(doc, [i](CVornakDoc& d) {
            d.GetStock(i % 256)->SetHotspot(static_cast<int16_t>(i % 32),
                                            static_cast<int16_t>(1 + i / 256));
        });
    EXPECT_EQ(doc.GetHistory().GetStepCount(), 1000);
    int nUndone = 0;
    while (doc.Undo())
        ++nUndone;
    EXPECT_EQ(nUndone, 1000);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(doc.GetStock(i)->GetHotspot(), (CPoint{0, 0}));
    EXPECT_FALSE(doc.IsModified());
}

// 10,000 changes of every size on a full document, a tenth of them redrawing
// every stock: the history stays within its bound, the oldest steps having
// gone first, and the newest can all be undone.
TEST(DocHistory, TenThousandChangesStayWithinTheBound)
{
    CVornakDoc doc;
    FillFull(doc);
    for (int i = 0; i < 10000; ++i) {
        Edit(doc, [i](CVornakDoc& d) {
            switch (i % 10) {
            case 0:
                for (int s = 0; s < d.GetStockCount(); ++s) {
                    CPixelBits bits = d.GetStock(s)->GetPixel(i % 32, 31);
                    bits.m_bXor = !bits.m_bXor;
                    d.GetStock(s)->SetPixel(i % 32, 31, bits);
                }
                break;
            case 1:
                d.MoveStock(0, 255);
                break;
            case 2:
                d.GetChartStep(i % 256)->SetWait(static_cast<uint8_t>(i));
                break;
            default:
                d.GetStock(i % 256)->SetHotspot(static_cast<int16_t>(i % 31), 2);
                break;
            }
        });
        ASSERT_LE(doc.GetHistory().GetBytes(), CDocHistory::kMaxBytes);
    }
    const int nSteps = doc.GetHistory().GetStepCount();
    EXPECT_LT(nSteps, 10000) << "the oldest went";
    EXPECT_GE(nSteps, 500);
    EXPECT_GT(doc.GetHistory().GetBytes(), CDocHistory::kMaxBytes - (size_t{1} << 20));
    int nUndone = 0;
    while (doc.Undo())
        ++nUndone;
    EXPECT_EQ(nUndone, nSteps);
    EXPECT_TRUE(doc.IsModified()) << "the saved state went with the oldest";
}

TEST(DocHistory, TheOldestStepsGoFirstAndTakeTheirBlocks)
{
    CVornakDoc doc(64 * 1024);
    AddStocks(doc, "P");
    std::weak_ptr<const CStock::CImageBlock> pFirst = doc.GetStock(0)->GetSharedImageBlock();
    for (int i = 0; i < 400; ++i)
        Edit(doc, [i](CVornakDoc& d) { d.GetStock(0)->SetPixel(i % 32, i / 32, {false, false}); });
    EXPECT_LE(doc.GetHistory().GetBytes(), 64u * 1024);
    const int nSteps = doc.GetHistory().GetStepCount();
    EXPECT_LT(nSteps, 400);
    EXPECT_TRUE(pFirst.expired()) << "the first state's block went with it";
    for (int i = 399; i > 399 - nSteps; --i) {
        ASSERT_EQ(doc.GetStock(0)->GetPixel(i % 32, i / 32), (CPixelBits{false, false}));
        ASSERT_TRUE(doc.Undo());
        ASSERT_EQ(doc.GetStock(0)->GetPixel(i % 32, i / 32), (CPixelBits{true, false}));
    }
    EXPECT_FALSE(doc.CanUndo());
}

TEST(DocHistory, ClosingTheDocumentFreesItsHistory)
{
    std::weak_ptr<const CStock::CImageBlock> pKept;
    {
        CVornakDoc doc;
        AddStocks(doc, "P");
        pKept = doc.GetStock(0)->GetSharedImageBlock();
        Edit(doc, [](CVornakDoc& d) { d.GetStock(0)->SetPixel(0, 0, {false, false}); });
        EXPECT_FALSE(pKept.expired()) << "the state before holds the old block";
    }
    EXPECT_TRUE(pKept.expired());
}

} // namespace
