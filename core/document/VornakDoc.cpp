/*
 * Keeps the stocks and the chart steps in two arrays that own their elements, while a step refers
 * to its stock by address. Editing operations go through a few shared array helpers, which check
 * positions and report a lack of memory as false. Changes are bracketed by OpenEdit and CloseEdit,
 * and the outermost pair records one state in the history. Undo and Redo rebuild the whole content
 * from such a state, which replaces the stock and step objects.
 */
#include "core/document/VornakDoc.h"

#include <algorithm>
#include <new>

#include "core/document/DocState.h"
#include "core/framework/Archive.h"

namespace {

// ---------------------------------------------------------------- owned arrays

template <typename T> using COwnedArray = std::vector<std::unique_ptr<T>>;

template <typename T> bool IsIndex(const COwnedArray<T>& array, int nPos)
{
    return nPos >= 0 && nPos < static_cast<int>(array.size());
}

template <typename T> bool InsertAt(COwnedArray<T>& array, int nPos, std::unique_ptr<T> pElement)
{
    if (!pElement)
        return false;
    // The size itself is a valid insertion position and already means the end, so the test is for
    // greater, not for equal.
    bool bAppend = nPos < 0 || nPos > static_cast<int>(array.size());
    try {
        array.insert(bAppend ? array.end() : array.begin() + nPos, std::move(pElement));
    } catch (const std::bad_alloc&) {
        // The allocation fails before anything moves, so the array is as it was, and the element
        // is destroyed with the parameter.
        return false;
    }
    return true;
}

template <typename T> void EraseAt(COwnedArray<T>& array, int nPos)
{
    if (IsIndex(array, nPos))
        array.erase(array.begin() + nPos);
}

// nTo counts in the array without the moved element; out of range appends.
template <typename T> void MoveElement(COwnedArray<T>& array, int nFrom, int nTo)
{
    if (!IsIndex(array, nFrom))
        return;
    // This is the end position once the moved element is taken out: in an array of 4, nTo 3 puts
    // it last.
    int nLast = static_cast<int>(array.size()) - 1;
    if (nTo < 0 || nTo > nLast)
        nTo = nLast;
    // A rotation shifts the elements between the two positions by one and allocates nothing. In A
    // B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C.
    auto itBegin = array.begin();
    if (nFrom < nTo)
        std::rotate(itBegin + nFrom, itBegin + nFrom + 1, itBegin + nTo + 1);
    else if (nTo < nFrom)
        std::rotate(itBegin + nTo, itBegin + nFrom, itBegin + nFrom + 1);
}

template <typename T> bool DuplicateElement(COwnedArray<T>& array, int nFrom, int nTo)
{
    if (!IsIndex(array, nFrom))
        return false;
    // The copy is made before the array shifts, so nFrom counts in the array as it was. When Clone
    // returns null, InsertAt refuses it and the result is false.
    return InsertAt(array, nTo, array[nFrom]->Clone());
}

// Owned elements go first to last.
template <typename T> void DestroyAll(COwnedArray<T>& array)
{
    // The loop fixes the order, which clear alone would leave to the library.
    for (auto& pElement : array)
        pElement.reset();
    array.clear();
}

CFileStatus NoStockAt()
{
    return CFileStatus::Fail(EFileCause::Other);
}

} // namespace

CVornakDoc::CVornakDoc(size_t nMaxHistoryBytes)
    : m_strProductionTitle(kNoneText), m_strProducer(kNoneText), m_history(nMaxHistoryBytes)
{
}

CVornakDoc::~CVornakDoc()
{
    // The steps go before the stocks, so that no step outlives the stock it points to.
    m_history.Clear();
    DestroyAll(m_chart);
    DestroyAll(m_stocks);
}

bool CVornakDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

void CVornakDoc::GetProductionInfo(std::string& strTitle, std::string& strProducer) const
{
    strTitle = m_strProductionTitle;
    strProducer = m_strProducer;
}

void CVornakDoc::SetProductionInfo(const std::string& strTitle, const std::string& strProducer)
{
    m_strProductionTitle = strTitle;
    m_strProducer = strProducer;
}

// ---------------------------------------------------------------- stock pool

CStock* CVornakDoc::GetStock(int nPos) const
{
    // The document keeps ownership. The address survives insertions and moves in the pool, because
    // those shift the owning pointers and not the stocks, but it ends with DeleteStock, Undo, Redo
    // or a load that replaces the contents.
    return IsIndex(m_stocks, nPos) ? m_stocks[nPos].get() : nullptr;
}

bool CVornakDoc::InsertStock(int nPos, std::unique_ptr<CStock> pStock)
{
    // The limit kMaxStocks is the caller's to keep, as CopyStocksTo does by working out the room
    // beforehand.
    return InsertAt(m_stocks, nPos, std::move(pStock));
}

void CVornakDoc::DeleteStock(int nPos)
{
    EraseAt(m_stocks, nPos);
}

void CVornakDoc::MoveStock(int nFrom, int nTo)
{
    MoveElement(m_stocks, nFrom, nTo);
}

bool CVornakDoc::DuplicateStock(int nFrom, int nTo)
{
    return DuplicateElement(m_stocks, nFrom, nTo);
}

int CVornakDoc::FindStock(const CStock* pStock) const
{
    for (size_t i = 0; i < m_stocks.size(); ++i)
        if (m_stocks[i].get() == pStock)
            return static_cast<int>(i);
    return -1;
}

bool CVornakDoc::IsStockInChart(const CStock* pStock) const
{
    return std::any_of(m_chart.begin(), m_chart.end(),
                       [pStock](const auto& pStep) { return pStep->GetStock() == pStock; });
}

void CVornakDoc::RemoveChartStepsOfStock(const CStock* pStock)
{
    // Steps are matched by the stock's address, so this has to run while the stock still exists,
    // before DeleteStock.
    std::erase_if(m_chart, [pStock](const auto& pStep) { return pStep->GetStock() == pStock; });
}

// ---------------------------------------------------------------- chart

CChartStep* CVornakDoc::GetChartStep(int nPos) const
{
    return IsIndex(m_chart, nPos) ? m_chart[nPos].get() : nullptr;
}

bool CVornakDoc::InsertChartStep(int nPos, std::unique_ptr<CChartStep> pStep)
{
    return InsertAt(m_chart, nPos, std::move(pStep));
}

void CVornakDoc::DeleteChartStep(int nPos)
{
    EraseAt(m_chart, nPos);
}

void CVornakDoc::MoveChartStep(int nFrom, int nTo)
{
    MoveElement(m_chart, nFrom, nTo);
}

bool CVornakDoc::DuplicateChartStep(int nFrom, int nTo)
{
    return DuplicateElement(m_chart, nFrom, nTo);
}

// ---------------------------------------------------------------- history

void CVornakDoc::OpenEdit()
{
    if (m_nEditDepth++ > 0)
        return;
    // Reached by the outermost edit alone; an edit opened inside another just raises the depth and
    // joins it.
    m_bJoinedChange = false;
    // The first edit keeps the document as it stands as the first state.
    m_history.Start(*this, !IsModified());
}

void CVornakDoc::CloseEdit(bool bOutermost, bool bChanged)
{
    --m_nEditDepth;
    if (!bOutermost) {
        // A joined edit shows its change at once but records nothing. The flag tells the outermost
        // edit that there is something to record even if it changed nothing itself.
        if (bChanged) {
            m_bJoinedChange = true;
            UpdateAllViews(nullptr);
        }
        return;
    }
    if (!bChanged && !m_bJoinedChange)
        return;
    m_bJoinedChange = false;
    const CDocHistory::ERecord result = m_history.Record(*this);
    // The flag follows the history's answer, also when Record found the state unchanged, instead
    // of being set for any edit.
    SetModifiedFlag(m_history.IsModified());
    // The edits that joined this one have updated the views already.
    if (bChanged && result != CDocHistory::ERecord::Unchanged)
        UpdateAllViews(nullptr);
}

bool CVornakDoc::Undo()
{
    // The state is taken before the history steps. If memory runs out in TakeState, the history
    // still stands at the state the document shows.
    if (!CanUndo() || !TakeState(*m_history.Back()))
        return false;
    m_history.StepBack();
    // Asked after the step, so that the answer is about the state now shown.
    SetModifiedFlag(m_history.IsModified());
    UpdateAllViews(nullptr);
    return true;
}

bool CVornakDoc::Redo()
{
    // Same order as in Undo: a failed rebuild leaves the position in the history alone.
    if (!CanRedo() || !TakeState(*m_history.Ahead()))
        return false;
    m_history.StepOn();
    SetModifiedFlag(m_history.IsModified());
    UpdateAllViews(nullptr);
    return true;
}

// All or nothing: the new stocks and steps are made before the old ones go,
// the stocks first, then the steps.
bool CVornakDoc::TakeState(const CDocState& state)
{
    CStockArray stocks;
    CChart chart;
    std::string strTitle;
    std::string strProducer;
    // Whatever may allocate happens in this block and goes into locals, the copies of the two
    // strings included.
    try {
        state.Rebuild(stocks, chart);
        strTitle = state.GetTitle();
        strProducer = state.GetProducer();
    } catch (const std::bad_alloc&) {
        return false;
    }
    // From here on contents are moved or destroyed and nothing allocates, so the change cannot
    // stop halfway.
    m_strProductionTitle = std::move(strTitle);
    m_strProducer = std::move(strProducer);
    m_nImageWidth = state.GetImageWidth();
    m_nImageHeight = state.GetImageHeight();
    DestroyAll(m_stocks);
    m_stocks = std::move(stocks);
    DestroyAll(m_chart);
    m_chart = std::move(chart);
    return true;
}

CFileStatus CVornakDoc::OnOpenDocument(const std::string& strPathName)
{
    // The history is dropped before the file is read, so its states are gone even when opening
    // fails.
    m_history.Clear();
    return CDocument::OnOpenDocument(strPathName);
}

CFileStatus CVornakDoc::OnSaveDocument(const std::string& strPathName)
{
    CFileStatus status = CDocument::OnSaveDocument(strPathName);
    // After a failed save the history keeps its earlier idea of which state the file holds.
    if (status)
        m_history.MarkSaved();
    return status;
}

// ---------------------------------------------------------------- document file

void CVornakDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        VxFile::Store(ar, *this);
    else
        VxFile::Load(ar, *this);
}

// The steps in chart must point to elements of stocks, since the old pool is destroyed here.
// Moving the arrays keeps the addresses of their elements, so these pointers stay good. Taking the
// arguments by value leaves just moves to do, with nothing that could run out of memory midway.
void CVornakDoc::AdoptContents(std::string strTitle, std::string strProducer, uint16_t nWidth,
                               uint16_t nHeight, CStockArray stocks, CChart chart)
{
    m_strProductionTitle = std::move(strTitle);
    m_strProducer = std::move(strProducer);
    m_nImageWidth = nWidth;
    m_nImageHeight = nHeight;
    DestroyAll(m_chart);
    DestroyAll(m_stocks);
    m_chart = std::move(chart);
    m_stocks = std::move(stocks);
}

// ---------------------------------------------------------------- export

CFileStatus CVornakDoc::ExportStockAsCursor(const std::string& strPath, int nPos,
                                            uint16_t nVariant) const
{
    const CStock* pStock = GetStock(nPos);
    // No link rule is passed, so the default applies and a link at strPath is followed.
    return pStock ? pStock->WriteCursorFile(strPath, nVariant) : NoStockAt();
}

CFileStatus CVornakDoc::ExportStockAsIcon(const std::string& strPath, int nPos,
                                          uint16_t nVariant) const
{
    const CStock* pStock = GetStock(nPos);
    return pStock ? pStock->WriteIconFile(strPath, nVariant) : NoStockAt();
}
