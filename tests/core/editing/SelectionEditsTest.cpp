/*
 * Checks the editing functions that work on a selection of stocks or steps: move, copy, delete,
 * change fields, and find the boundary under a y position. A boundary is a gap between items,
 * numbered from 0 before the first item to the count after the last. The fixture fills a document
 * from strings and reads the order back as strings, so a case is a before and an after text. Where
 * undo matters, the call is wrapped in a CDocEdit.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "core/editing/SelectionEdits.h"

namespace {

// Stocks are named by their hotspot x; steps by their wait.
class SelectionEdits : public ::testing::Test {
protected:
    void Stocks(const std::string& strNames)
    {
        for (char c : strNames) {
            auto pStock = std::make_unique<CStock>();
            pStock->SetHotspot(c, 0);
            m_pDoc->InsertStock(-1, std::move(pStock));
        }
    }
    // nStock is a pool index, so Stocks() has to run first. The steps of one call all show the
    // same stock.
    void Steps(const std::string& strNames, int nStock = 0)
    {
        for (char c : strNames) {
            auto pStep = std::make_unique<CChartStep>();
            pStep->SetWait(static_cast<uint8_t>(c));
            pStep->SetStock(m_pDoc->GetStock(nStock));
            m_pDoc->InsertChartStep(-1, std::move(pStep));
        }
    }
    std::string StockNames() const
    {
        std::string str;
        for (int i = 0; i < m_pDoc->GetStockCount(); ++i)
            str += static_cast<char>(m_pDoc->GetStock(i)->GetHotspotX());
        return str;
    }
    std::string StepNames() const
    {
        std::string str;
        for (int i = 0; i < m_pDoc->GetChartCount(); ++i)
            str += static_cast<char>(m_pDoc->GetChartStep(i)->GetWait());
        return str;
    }

    // Held by pointer so that a loop inside one test can start again with an empty document.
    std::unique_ptr<CVornakDoc> m_pDoc = std::make_unique<CVornakDoc>();
};

struct CMoveCase {
    const char* m_pszBefore;
    CSelection m_selection;
    // Counts in the list before the change. For {0, 2} to 4 in PQRST, boundary 4 lies before T;
    // taking out P and R leaves QST, and the two go in before T: QSPRT. A copy takes nothing out,
    // so {0, 2} to 1 in PQR gives P, PR, QR.
    int m_nBoundary;
    bool m_bCopy;
    const char* m_pszAfter;
};

const CMoveCase kMoveCases[] = {
    {"PQRST", {0, 2}, 4, false, "QSPRT"}, {"PQRST", {3, 4}, 1, false, "PSTQR"},
    {"PQRST", {0, 4}, 5, false, "QRSPT"}, {"PQRST", {1}, 1, false, "PQRST"},
    {"PQR", {0, 2}, 1, true, "PPRQR"},    {"PQR", {1, 2}, 3, true, "PQRQR"},
    {"PQR", {0}, 0, true, "PPQR"},
};

} // namespace

TEST_F(SelectionEdits, MovesAndCopiesGatherAtTheBoundary)
{
    for (const CMoveCase& c : kMoveCases) {
        for (bool bChart : {false, true}) {
            m_pDoc = std::make_unique<CVornakDoc>();
            Stocks(c.m_pszBefore);
            Steps(c.m_pszBefore);
            if (bChart) {
                if (c.m_bCopy)
                    EXPECT_EQ(CopyChartStepsTo(*m_pDoc, c.m_selection, c.m_nBoundary),
                              static_cast<int>(c.m_selection.size()));
                else
                    MoveChartStepsTo(*m_pDoc, c.m_selection, c.m_nBoundary);
                EXPECT_EQ(StepNames(), c.m_pszAfter) << c.m_pszBefore << " " << c.m_nBoundary;
            } else {
                if (c.m_bCopy)
                    CopyStocksTo(*m_pDoc, c.m_selection, c.m_nBoundary);
                else
                    MoveStocksTo(*m_pDoc, c.m_selection, c.m_nBoundary);
                EXPECT_EQ(StockNames(), c.m_pszAfter) << c.m_pszBefore << " " << c.m_nBoundary;
            }
        }
    }
}

TEST_F(SelectionEdits, CopiesStopAt256)
{
    Stocks(std::string(254, 'a'));
    Steps(std::string(255, 'a'));
    // Only two places are left below 256, so the third selected stock is not copied, and the
    // return value counts the copies made.
    EXPECT_EQ(CopyStocksTo(*m_pDoc, {0, 1, 2}, 0), 2);
    EXPECT_EQ(m_pDoc->GetStockCount(), 256);
    EXPECT_EQ(CopyChartStepsTo(*m_pDoc, {0, 1}, 3), 1);
    EXPECT_EQ(m_pDoc->GetChartCount(), 256);
    // The chart is already full at this point, so the insert is refused.
    EXPECT_FALSE(InsertStepOfStock(*m_pDoc, 0, 300, {}));
}

TEST_F(SelectionEdits, BoundariesOfItems)
{
    // Items are 34 high, the first one shown is 0 and there are 5. Boundary 1 lies at y = 34 and
    // is hit from 31 and up to 37, but not from 38. The last boundary, at 5 * 34 = 170, is no
    // longer hit at 171.
    const CBoundaryHit list{34, 0, 5};
    struct {
        int y;
        std::optional<int> b;
    } const cases[] = {
        {3, 0},
        {31, 1},
        {17, std::nullopt},
        {34, 1},
        {37, 1},
        {38, std::nullopt},
        {170, 5},
        {171, std::nullopt},
        {204, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundaryAt(c.y, list), c.b) << c.y;
    EXPECT_EQ(BoundaryAt(3, {34, 3, 5}), 3);
    // With item 3 at the top, y = 68 is two items down: 3 + 2 = 5, the end of the list.
    EXPECT_EQ(BoundaryAt(2 * 34, {34, 3, 5}), 5);
}

// Stocks 1 and 3 selected where only stock 3 is used by the chart.
TEST_F(SelectionEdits, DeletingStocksInUse)
{
    for (EStockDeletion how : {EStockDeletion::UnusedOnly, EStockDeletion::All}) {
        m_pDoc = std::make_unique<CVornakDoc>();
        Stocks("PQRS");
        Steps("abc", 3);
        Steps("d", 0);
        EXPECT_TRUE(AnyStockInChart(*m_pDoc, {1, 3}));
        const bool bAll = how == EStockDeletion::All;
        // The result counts stocks, not the steps removed with them. UnusedOnly drops just Q and
        // leaves the chart alone; All drops Q and S together with the steps a, b and c.
        EXPECT_EQ(DeleteStocks(*m_pDoc, {1, 3}, how), bAll ? 2 : 1);
        EXPECT_EQ(StockNames(), bAll ? "PR" : "PRS");
        EXPECT_EQ(StepNames(), bAll ? "d" : "abcd");
    }
    // The document is the one left by the All pass, with pool PR, so index 1 now means R, which no
    // step shows.
    EXPECT_FALSE(AnyStockInChart(*m_pDoc, {1}));
    EXPECT_EQ(DeleteStocks(*m_pDoc, {0}, EStockDeletion::Cancel), 0);
}

TEST_F(SelectionEdits, LockedFieldsKeepEachStepsValue)
{
    Stocks("P");
    // Octal escapes: the waits are 3, 5 and 8.
    Steps("\3\5\10");
    m_pDoc->GetChartStep(1)->SetMove(9, 9);
    // The three numbers are wait, move x and move y, followed by their locks in the same order.
    // The wait is locked, so the 7 is ignored.
    EditChartSteps(*m_pDoc, {0, 1, 2}, {7, 1, -1, true, false, false});
    EXPECT_EQ(StepNames(), "\3\5\10");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_pDoc->GetChartStep(i)->GetMoveX(), 1);
        EXPECT_EQ(m_pDoc->GetChartStep(i)->GetMoveY(), -1);
    }
    // Unlocked values are cut to 8 bits: 300 becomes 44, and -200 becomes -200 + 256 = 56. Move y
    // is locked and keeps its -1.
    EditChartSteps(*m_pDoc, {1}, {300, -200, 5, false, false, true});
    EXPECT_EQ(m_pDoc->GetChartStep(1)->GetWait(), 300 & 0xFF);
    EXPECT_EQ(m_pDoc->GetChartStep(1)->GetMoveX(), 56);
    EXPECT_EQ(m_pDoc->GetChartStep(1)->GetMoveY(), -1);
}

// A move onto the selection's own place (a boundary click on the top or
// bottom rows of the selected item) changes nothing: no step, and the
// modified flag stays as it was.
TEST_F(SelectionEdits, AMoveThatMovesNothingAddsNoStep)
{
    Stocks("PQR");
    Steps("abc");
    // The selection has a named type because a braced list such as {1} cannot be deduced for an
    // auto parameter.
    auto move = [this](auto moveTo, const CSelection& selection, int b) {
        CDocEdit edit(*m_pDoc);
        moveTo(*m_pDoc, selection, b);
        edit.Commit();
    };
    move(MoveStocksTo, {1}, 1);
    // Boundaries 1 and 2 are the two edges of item 1, so either one leaves it in place.
    move(MoveStocksTo, {1}, 2);
    move(MoveChartStepsTo, {0, 1}, 0);
    EXPECT_FALSE(m_pDoc->CanUndo());
    EXPECT_FALSE(m_pDoc->IsModified());

    move(MoveStocksTo, {0}, 2);
    EXPECT_EQ(StockNames(), "QPR");
    EXPECT_TRUE(m_pDoc->IsModified());
    move(MoveChartStepsTo, {2}, 3);
    // The step move changed nothing, so the count stays at 1 and the next undo takes back the
    // stock move.
    EXPECT_EQ(m_pDoc->GetHistory().GetStepCount(), 1);
    ASSERT_TRUE(m_pDoc->Undo());
    EXPECT_EQ(StockNames(), "PQR");
    // Undo restores the modified flag along with the contents.
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_FALSE(m_pDoc->CanUndo());
}
