#include "core/document/VornakDoc.h"

#include <algorithm>
#include <new>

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
    bool bAppend = nPos < 0 || nPos > static_cast<int>(array.size());
    try {
        array.insert(bAppend ? array.end() : array.begin() + nPos, std::move(pElement));
    } catch (const std::bad_alloc&) {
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
    int nLast = static_cast<int>(array.size()) - 1;
    if (nTo < 0 || nTo > nLast)
        nTo = nLast;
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
    return InsertAt(array, nTo, array[nFrom]->Clone());
}

// Owned elements go first to last.
template <typename T> void DestroyAll(COwnedArray<T>& array)
{
    for (auto& pElement : array)
        pElement.reset();
    array.clear();
}

CFileStatus NoStockAt()
{
    return CFileStatus::Fail(EFileCause::Other);
}

} // namespace

CVornakDoc::CVornakDoc() : m_strProductionTitle(kNoneText), m_strProducer(kNoneText)
{
}

CVornakDoc::~CVornakDoc()
{
    m_pUndoAside.reset();
    m_pUndo.reset();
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
    return IsIndex(m_stocks, nPos) ? m_stocks[nPos].get() : nullptr;
}

bool CVornakDoc::InsertStock(int nPos, std::unique_ptr<CStock> pStock)
{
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

// ---------------------------------------------------------------- undo

bool CVornakDoc::SaveUndo()
{
    // The old snapshot goes first, so that its memory serves the new one.
    m_pUndo.reset();
    m_pUndo = MakeSnapshot();
    return m_pUndo != nullptr;
}

std::unique_ptr<CVornakDoc> CVornakDoc::MakeSnapshot() const
{
    try {
        auto pSnapshot = std::make_unique<CVornakDoc>();
        pSnapshot->m_strProductionTitle = m_strProductionTitle;
        pSnapshot->m_strProducer = m_strProducer;
        pSnapshot->m_nImageWidth = m_nImageWidth;
        pSnapshot->m_nImageHeight = m_nImageHeight;
        pSnapshot->m_stocks.reserve(m_stocks.size());
        for (const auto& pStock : m_stocks) {
            std::unique_ptr<CStock> pCopy = pStock->Clone();
            if (!pCopy)
                return nullptr;
            pSnapshot->m_stocks.push_back(std::move(pCopy));
        }
        pSnapshot->m_chart.reserve(m_chart.size());
        for (const auto& pStep : m_chart) {
            std::unique_ptr<CChartStep> pCopy = pStep->Clone();
            if (!pCopy)
                return nullptr;
            // The copy refers to the snapshot's own copy of its stock.
            pCopy->SetStock(pSnapshot->GetStock(FindStock(pStep->GetStock())));
            pSnapshot->m_chart.push_back(std::move(pCopy));
        }
        return pSnapshot;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CVornakDoc::BeginEdit()
{
    m_pUndoAside = std::move(m_pUndo);
    m_bEditPending = true;
    m_pUndo = MakeSnapshot();
}

void CVornakDoc::EndEdit(bool bChanged)
{
    if (!m_bEditPending)
        return;
    m_bEditPending = false;
    if (!bChanged)
        m_pUndo = std::move(m_pUndoAside);
    m_pUndoAside.reset();
}

void CVornakDoc::Undo()
{
    if (!m_pUndo)
        return;
    std::unique_ptr<CVornakDoc> pSnapshot = std::move(m_pUndo);
    m_strProductionTitle = std::move(pSnapshot->m_strProductionTitle);
    m_strProducer = std::move(pSnapshot->m_strProducer);
    m_nImageWidth = pSnapshot->m_nImageWidth;
    m_nImageHeight = pSnapshot->m_nImageHeight;
    // The snapshot's objects move over; its steps already refer to its stocks.
    DestroyAll(m_stocks);
    m_stocks = std::move(pSnapshot->m_stocks);
    DestroyAll(m_chart);
    m_chart = std::move(pSnapshot->m_chart);
}

// ---------------------------------------------------------------- document file

void CVornakDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        VxFile::Store(ar, *this);
    else
        VxFile::Load(ar, *this);
}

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
    return pStock ? pStock->WriteCursorFile(strPath, nVariant) : NoStockAt();
}

CFileStatus CVornakDoc::ExportStockAsIcon(const std::string& strPath, int nPos,
                                          uint16_t nVariant) const
{
    const CStock* pStock = GetStock(nPos);
    return pStock ? pStock->WriteIconFile(strPath, nVariant) : NoStockAt();
}
