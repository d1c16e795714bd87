/*
 * Checks the document's pool of stocks and its chart of steps through insert, move, duplicate,
 * delete and undo. The document owns both lists, and a step refers to its stock by pointer, so
 * stocks are added before the steps that show them. The fixture turns the lists into short strings
 * such as "PQR" and "Q2P3Q4" for comparison. Undo tests make their changes inside a CDocEdit and
 * commit it before calling Undo. The lifetime tests log destructors to pin down the order and
 * number of destructions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"

namespace {

// Stocks are told apart by their hotspot X, which serves as a name.
std::unique_ptr<CStock> NamedStock(char cName)
{
    auto pStock = std::make_unique<CStock>();
    pStock->SetHotspot(cName, 0);
    return pStock;
}

class DocumentModel : public ::testing::Test {
protected:
    void AddStocks(const std::string& strNames)
    {
        for (char c : strNames)
            m_doc.InsertStock(-1, NamedStock(c));
    }

    // Appends a step that shows the stock of that name.
    void AddStep(char cStock, uint8_t nWait = 1, int8_t nMoveX = 0, int8_t nMoveY = 0)
    {
        // The stock must already be in the pool: for an unknown name StockNamed returns null, and
        // Chart() then reports the step.
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(StockNamed(cStock));
        pStep->SetWait(nWait);
        pStep->SetMove(nMoveX, nMoveY);
        m_doc.InsertChartStep(-1, std::move(pStep));
    }

    // Returns the first match. A duplicated stock has the same hotspot and so the same name, which
    // means that the copy has to be fetched by index.
    CStock* StockNamed(char cName) const
    {
        for (int i = 0; i < m_doc.GetStockCount(); ++i)
            if (m_doc.GetStock(i)->GetHotspotX() == cName)
                return m_doc.GetStock(i);
        return nullptr;
    }

    std::string Pool() const
    {
        std::string str;
        for (int i = 0; i < m_doc.GetStockCount(); ++i)
            str += static_cast<char>(m_doc.GetStock(i)->GetHotspotX());
        return str;
    }

    // The names of the stocks the chart shows, with each step's wait.
    std::string Chart() const
    {
        std::string str;
        for (int i = 0; i < m_doc.GetChartCount(); ++i) {
            const CChartStep* pStep = m_doc.GetChartStep(i);
            // FindStock gives -1 for null and for a stock outside the pool, so each call of
            // Chart() also checks the links from steps to stocks. EXPECT is used because gtest's
            // ASSERT macros need a function that returns void.
            EXPECT_GE(m_doc.FindStock(pStep->GetStock()), 0) << "step " << i << " has no stock";
            str += static_cast<char>(pStep->GetStock() ? pStep->GetStock()->GetHotspotX() : '?');
            str += std::to_string(pStep->GetWait());
        }
        return str;
    }

    CVornakDoc m_doc;
};

TEST_F(DocumentModel, NewDocumentIsEmpty)
{
    std::string strTitle;
    std::string strProducer;
    m_doc.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, "(none)");
    EXPECT_EQ(strProducer, "(none)");
    EXPECT_EQ(m_doc.GetStockCount(), 0);
    EXPECT_EQ(m_doc.GetChartCount(), 0);
    EXPECT_EQ(m_doc.GetImageWidth(), 32);
    EXPECT_EQ(m_doc.GetImageHeight(), 32);
    EXPECT_FALSE(m_doc.CanUndo());

    // Gives the document a path and a set modified flag first, so that the checks below show
    // OnNewDocument clearing both.
    m_doc.SetPathName("/tmp/x.vx");
    m_doc.SetModifiedFlag();
    EXPECT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(m_doc.GetPathName(), "");
    EXPECT_FALSE(m_doc.IsModified());
    m_doc.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, "(none)");
}

TEST_F(DocumentModel, NewChartStepWaitsOneAndDoesNotMove)
{
    CChartStep step;
    EXPECT_EQ(step.GetStockIndex(), 0);
    EXPECT_EQ(step.GetWait(), 1);
    EXPECT_EQ(step.GetMoveX(), 0);
    EXPECT_EQ(step.GetMoveY(), 0);
    EXPECT_EQ(step.GetStock(), nullptr);
}

TEST_F(DocumentModel, InsertPlacesBeforeThePositionOrAppends)
{
    AddStocks("PQ");
    // The pool grows from PQ to PXQ, PXQY, ZPXQY and ZPXQYW. Position 3 equals the count at that
    // moment and therefore appends, just as -1 does.
    m_doc.InsertStock(1, NamedStock('X'));
    m_doc.InsertStock(3, NamedStock('Y'));
    m_doc.InsertStock(0, NamedStock('Z'));
    m_doc.InsertStock(-1, NamedStock('W'));
    EXPECT_EQ(Pool(), "ZPXQYW");
}

struct MoveCase {
    int nFrom;
    // For {0, 2}, taking P out of PQRS leaves QRS, and position 2 there lies before S, which gives
    // QRPS. The highest valid target is therefore 3, not 4.
    int nTo;
    const char* pszResult;
};

void PrintTo(const MoveCase& c, std::ostream* pOut)
{
    *pOut << "(" << c.nFrom << ", " << c.nTo << ")";
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class DocumentMove : public DocumentModel, public ::testing::WithParamInterface<MoveCase> {};

// The target counts in the pool without the moved element.
TEST_P(DocumentMove, MovesStocksAndChartStepsAlike)
{
    const MoveCase& c = GetParam();
    AddStocks("PQRS");
    // One step per stock in pool order, so the same move has to give the same order in both lists.
    for (char cName : std::string("PQRS"))
        AddStep(cName);
    m_doc.MoveStock(c.nFrom, c.nTo);
    m_doc.MoveChartStep(c.nFrom, c.nTo);
    EXPECT_EQ(Pool(), c.pszResult);
    std::string strChart;
    for (char cName : std::string(c.pszResult))
        strChart += std::string(1, cName) + "1";
    EXPECT_EQ(Chart(), strChart);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentMove,
                         ::testing::Values(MoveCase{0, 2, "QRPS"}, MoveCase{3, 0, "SPQR"},
                                           MoveCase{1, 1, "PQRS"}, MoveCase{0, 3, "QRSP"},
                                           MoveCase{2, 1, "PRQS"}),
                         [](const auto& p) {
                             return "From" + std::to_string(p.param.nFrom) + "To" +
                                    std::to_string(p.param.nTo);
                         });

TEST_F(DocumentModel, DuplicateStockInsertsAnEqualDistinctCopy)
{
    AddStocks("PQR");
    CStock* pP = StockNamed('P');
    // Makes the block differ from that of a new stock, so a duplicate that was merely a fresh
    // CStock would fail the comparison.
    pP->SetPixel(3, 3, {false, true});
    AddStep('P');
    // The target counts in the pool before copying: the copy of P goes before index 2 of PQR,
    // giving PQPR. The existing step keeps pointing at the original.
    m_doc.DuplicateStock(0, 2);
    EXPECT_EQ(Pool(), "PQPR");
    CStock* pCopy = m_doc.GetStock(2);
    EXPECT_NE(pCopy, pP);
    EXPECT_EQ(m_doc.GetStock(0), pP);
    EXPECT_TRUE(std::equal(pP->ImageBlock(), pP->ImageBlock() + CStock::kImageBlockSize,
                           pCopy->ImageBlock()));
    EXPECT_EQ(pCopy->GetHotspot(), pP->GetHotspot());
    EXPECT_EQ(m_doc.GetChartStep(0)->GetStock(), pP);

    m_doc.DuplicateStock(3, 4);
    EXPECT_EQ(Pool(), "PQPRR");
}

TEST_F(DocumentModel, DuplicateChartStepCopiesTheNumbersAndTheStock)
{
    AddStocks("PQ");
    AddStep('P', 3, -2, 5);
    AddStep('Q', 4);
    // Position 2 is the end of the chart. The new step is a separate object but points at the same
    // stock; the pool gets no new entry.
    m_doc.DuplicateChartStep(0, 2);
    ASSERT_EQ(Chart(), "P3Q4P3");
    const CChartStep* pCopy = m_doc.GetChartStep(2);
    EXPECT_NE(pCopy, m_doc.GetChartStep(0));
    EXPECT_EQ(pCopy->GetStock(), StockNamed('P'));
    EXPECT_EQ(pCopy->GetMoveX(), -2);
    EXPECT_EQ(pCopy->GetMoveY(), 5);
}

TEST_F(DocumentModel, RemovingAStocksStepsKeepsTheOthersInOrder)
{
    AddStocks("PQR");
    AddStep('Q', 1);
    AddStep('P', 2);
    // Two adjacent steps of Q matter here: a loop that moved on after a removal would skip the
    // step that slid into the freed place.
    AddStep('Q', 3);
    AddStep('Q', 4);
    AddStep('R', 5);
    EXPECT_TRUE(m_doc.IsStockInChart(StockNamed('Q')));
    m_doc.RemoveChartStepsOfStock(StockNamed('Q'));
    EXPECT_EQ(Chart(), "P2R5");
    EXPECT_FALSE(m_doc.IsStockInChart(StockNamed('Q')));
    EXPECT_EQ(Pool(), "PQR");
}

TEST_F(DocumentModel, FindStockKnowsOnlyItsOwnObjects)
{
    AddStocks("PQ");
    EXPECT_EQ(m_doc.FindStock(StockNamed('Q')), 1);
    CStock foreign;
    EXPECT_EQ(m_doc.FindStock(&foreign), -1);
    EXPECT_EQ(m_doc.FindStock(nullptr), -1);
    EXPECT_FALSE(m_doc.IsStockInChart(&foreign));
}

TEST_F(DocumentModel, DeleteLeavesTheOthers)
{
    AddStocks("PQR");
    AddStep('P', 1);
    AddStep('R', 2);
    // No step shows Q, so no pointer in the chart is left without its stock.
    m_doc.DeleteStock(1);
    m_doc.DeleteChartStep(0);
    EXPECT_EQ(Pool(), "PR");
    EXPECT_EQ(Chart(), "R2");
}

TEST_F(DocumentModel, UndoRestoresDeletedStockAndItsSteps)
{
    AddStocks("PQR");
    AddStep('Q', 2, 1, -1);
    AddStep('P', 3);
    AddStep('Q', 4, -7, 8);
    {
        CDocEdit edit(m_doc);
        // Steps go before their stock, so the chart at no time points at a deleted stock.
        m_doc.RemoveChartStepsOfStock(StockNamed('Q'));
        m_doc.DeleteStock(1);
        edit.Commit();
    }
    EXPECT_TRUE(m_doc.CanUndo());
    ASSERT_EQ(Chart(), "P3");

    EXPECT_TRUE(m_doc.Undo());
    // The stocks and steps added outside a CDocEdit made no undo steps, so a single undo uses up
    // the history.
    EXPECT_FALSE(m_doc.CanUndo());
    EXPECT_EQ(Pool(), "PQR");
    EXPECT_EQ(Chart(), "Q2P3Q4"); // also checks that every step's stock is in the pool
    // Undo puts new objects into the document, so the restored steps must be linked to the
    // restored stocks. Pointers fetched before an undo must not be used after it.
    EXPECT_EQ(m_doc.GetChartStep(0)->GetStock(), m_doc.GetStock(1));
    EXPECT_EQ(m_doc.GetChartStep(2)->GetMoveX(), -7);
    EXPECT_EQ(m_doc.GetChartStep(2)->GetMoveY(), 8);
}

// The state before the change shares the stock's image block, and is not
// changed by the pixel drawn into the stock.
TEST_F(DocumentModel, TheStateBeforeIsIndependentOfTheChange)
{
    AddStocks("P");
    AddStep('P', 5);
    m_doc.SetProductionInfo("old title", "old producer");
    {
        CDocEdit edit(m_doc);
        m_doc.SetProductionInfo("new", "new");
        m_doc.GetStock(0)->SetPixel(0, 0, {false, false});
        m_doc.GetChartStep(0)->SetWait(9);
        edit.Commit();
    }
    EXPECT_TRUE(m_doc.Undo());

    std::string strTitle;
    std::string strProducer;
    m_doc.GetProductionInfo(strTitle, strProducer);
    EXPECT_EQ(strTitle, "old title");
    EXPECT_EQ(strProducer, "old producer");
    EXPECT_EQ(m_doc.GetStock(0)->GetPixel(0, 0), (CPixelBits{true, false}));
    EXPECT_EQ(Chart(), "P5");
}

// Objects that write their destruction into a log.
std::vector<std::string> g_destroyed;

// The document holds it as a CStock, so the log entry depends on the base class having a virtual
// destructor.
class CLoggedStock : public CStock {
public:
    explicit CLoggedStock(std::string strName) : m_strName(std::move(strName)) {}
    ~CLoggedStock() override { g_destroyed.push_back(m_strName); }

private:
    std::string m_strName;
};

class CLoggedStep : public CChartStep {
public:
    explicit CLoggedStep(std::string strName) : m_strName(std::move(strName)) {}
    ~CLoggedStep() override { g_destroyed.push_back(m_strName); }

private:
    std::string m_strName;
};

void FillLogged(CVornakDoc& doc)
{
    doc.InsertStock(-1, std::make_unique<CLoggedStock>("stock 0"));
    doc.InsertStock(-1, std::make_unique<CLoggedStock>("stock 1"));
    for (const char* pszName : {"step 0", "step 1"}) {
        auto pStep = std::make_unique<CLoggedStep>(pszName);
        // Both steps share stock 1, so destroying a stock through its steps would log "stock 1"
        // twice.
        pStep->SetStock(doc.GetStock(1));
        doc.InsertChartStep(-1, std::move(pStep));
    }
}

TEST(DocumentLifetime, DestructionGoesStepsFirstThenStocksEachOnce)
{
    g_destroyed.clear();
    {
        CVornakDoc doc;
        FillLogged(doc);
        // Declared after doc, so it is destroyed before the document it refers to.
        CDocEdit edit(doc);
        doc.SetProductionInfo("kept", "in the history");
        edit.Commit(); // the history's states hold no objects of the log
    }
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"step 0", "step 1", "stock 0", "stock 1"}));
}

TEST(DocumentLifetime, UndoDestroysTheReplacedObjectsOnce)
{
    g_destroyed.clear();
    {
        CVornakDoc doc;
        FillLogged(doc);
        {
            CDocEdit edit(doc);
            doc.SetProductionInfo("changed", "changed");
            edit.Commit();
        }
        ASSERT_TRUE(doc.Undo());
        // Here the order is the reverse of the document's own destruction: the replaced stocks go
        // before the replaced steps. A step's destructor must therefore not reach through its
        // stock pointer.
        EXPECT_EQ(g_destroyed,
                  (std::vector<std::string>{"stock 0", "stock 1", "step 0", "step 1"}));
        EXPECT_EQ(doc.GetStockCount(), 2);
        EXPECT_EQ(doc.GetChartStep(1)->GetStock(), doc.GetStock(1));
    }
    // Still four: the objects that undo put in place are not logged types, so their destruction
    // adds no entry.
    EXPECT_EQ(g_destroyed.size(), 4u);
}

} // namespace
