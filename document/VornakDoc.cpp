/*
 * Holds a document as a pool of owned stocks and a chart of owned steps that point into that pool,
 * and turns it into a file and back. Pool and chart share the array helpers for inserting,
 * erasing, moving and duplicating. One level of undo is kept as a second document whose steps
 * point to its own stocks. In memory a step knows its stock by address, in the file by index:
 * Store looks the index up, and Load resolves it once the stocks are read. Store and Load throw
 * CFileException on failure, while the exports return false with an optional cause.
 */
#include "document/VornakDoc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "framework/core/Archive.h"

namespace {

// Written first and compared whole by Load, the closing zero included.
constexpr uint8_t kMagic[8] = {'K', 'A', 'S', 'V', 'I', 'N', 'D', 0};
constexpr size_t kTextFieldSize = 32;
// The least number of step slots in a file; Store pads a shorter chart up to it.
constexpr size_t kChartSlots = 256;

// ---------------------------------------------------------------- owned arrays

template <typename T> using COwnedArray = std::vector<std::unique_ptr<T>>;

template <typename T> bool IsIndex(const COwnedArray<T>& array, int nPos)
{
    return nPos >= 0 && nPos < static_cast<int>(array.size());
}

// Takes ownership in either case: when it returns false, the element is destroyed with the
// parameter.
template <typename T> bool InsertAt(COwnedArray<T>& array, int nPos, std::unique_ptr<T> pElement)
{
    if (!pElement)
        return false;
    // A position equal to the size needs no special case, since begin() + size is already end().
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
    // The last index once the element has been taken out: with five elements nTo may be 0 to 4.
    int nLast = static_cast<int>(array.size()) - 1;
    if (nTo < 0 || nTo > nLast)
        nTo = nLast;
    // One rotation shifts the elements between the two places by one and keeps their order. In A B
    // C D E, moving 1 to 3 gives A C D B E, and moving 3 to 1 gives A D B C E. Only the owning
    // pointers move, so addresses of the objects stay valid.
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
    // nTo counts in the array before the copy is added. A Clone that yields null is turned into
    // false by InsertAt.
    return InsertAt(array, nTo, array[nFrom]->Clone());
}

// Owned elements go first to last.
template <typename T> void DestroyAll(COwnedArray<T>& array)
{
    // The standard does not fix the order in which clear() destroys elements, so each one is
    // released here beforehand.
    for (auto& pElement : array)
        pElement.reset();
    array.clear();
}

// ---------------------------------------------------------------- file helpers

void WriteTextField(CArchive& ar, const std::string& str)
{
    // Starts as all zeros, so a shorter text is padded; bytes beyond kMaxTextBytes are cut.
    std::array<uint8_t, kTextFieldSize> abField{};
    std::memcpy(abField.data(), str.data(), std::min(str.size(), CVornakDoc::kMaxTextBytes));
    ar.Write(abField.data(), abField.size());
}

// The text ends at the first zero byte; a field without one keeps what fits.
std::string ReadTextField(CArchive& ar)
{
    std::array<char, kTextFieldSize> abField{};
    if (ar.Read(abField.data(), abField.size()) != abField.size())
        throw CFileException(EFileCause::EndOfFile, ar.GetFilePath());
    auto itEnd = std::find(abField.begin(), abField.begin() + CVornakDoc::kMaxTextBytes, '\0');
    return std::string(abField.begin(), itEnd);
}

// Refuses a count that claims more than the file still holds, before anything
// is made for it.
void RequireBytes(CArchive& ar, uint64_t nBytes)
{
    if (ar.GetRemaining() < nBytes)
        throw CFileException(EFileCause::EndOfFile, ar.GetFilePath());
}

// Returns false so that an export can report the cause and leave in one statement; pCause may be
// null.
bool NoStockAt(EFileCause* pCause)
{
    if (pCause)
        *pCause = EFileCause::Other;
    return false;
}

[[noreturn]] void ThrowBadFormat(CArchive& ar)
{
    throw CFileException(EFileCause::BadFormat, ar.GetFilePath());
}

} // namespace

CVornakDoc::CVornakDoc() : m_strProductionTitle(kNoneText), m_strProducer(kNoneText)
{
}

CVornakDoc::~CVornakDoc()
{
    // Snapshots go first, then the steps, and last the stocks that the steps point to.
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

// Length is not checked here: a long text stays whole in memory and is cut only when Store writes
// it.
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

// The chart is not touched. Steps that use this stock would keep a pointer to a destroyed object,
// so remove them first with RemoveChartStepsOfStock.
void CVornakDoc::DeleteStock(int nPos)
{
    EraseAt(m_stocks, nPos);
}

// Steps refer to stocks by address, so the chart needs no change, though the index FindStock gives
// for a stock may differ afterwards.
void CVornakDoc::MoveStock(int nFrom, int nTo)
{
    MoveElement(m_stocks, nFrom, nTo);
}

bool CVornakDoc::DuplicateStock(int nFrom, int nTo)
{
    return DuplicateElement(m_stocks, nFrom, nTo);
}

// Compares addresses, not contents, so a duplicate counts as another stock. Gives -1 for a stock
// outside the pool, which GetStock in turn maps to null.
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
    // If the copy fails, no snapshot is left at all, because the old one is already gone.
    m_pUndo = MakeSnapshot();
    return m_pUndo != nullptr;
}

// Makes a deep copy without the undo state, so snapshots do not nest. Returns null when memory
// runs out or a Clone fails; the partial copy is then freed.
std::unique_ptr<CVornakDoc> CVornakDoc::MakeSnapshot() const
{
    try {
        auto pSnapshot = std::make_unique<CVornakDoc>();
        pSnapshot->m_strProductionTitle = m_strProductionTitle;
        pSnapshot->m_strProducer = m_strProducer;
        pSnapshot->m_nImageWidth = m_nImageWidth;
        pSnapshot->m_nImageHeight = m_nImageHeight;
        pSnapshot->m_stocks.reserve(m_stocks.size());
        // Stocks are copied before the chart and in the same order, so an index found in this pool
        // is valid in the snapshot's. A step using stock 2 here gets the snapshot's stock 2.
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
    // Kept until EndEdit knows whether anything changed. There is one such slot, so a second
    // BeginEdit before EndEdit would drop the snapshot held in it.
    m_pUndoAside = std::move(m_pUndo);
    m_bEditPending = true;
    // May be null when memory is short; the edit can still go on, but cannot be undone.
    m_pUndo = MakeSnapshot();
}

void CVornakDoc::EndEdit(bool bChanged)
{
    // Without this check an unmatched EndEdit(false) would replace the current snapshot with the
    // empty one set aside.
    if (!m_bEditPending)
        return;
    m_bEditPending = false;
    // An edit without effect gives its snapshot up for the earlier one, so Undo still goes back
    // past the last real change.
    if (!bChanged)
        m_pUndo = std::move(m_pUndoAside);
    m_pUndoAside.reset();
}

void CVornakDoc::Undo()
{
    if (!m_pUndo)
        return;
    // Taking the snapshot out empties m_pUndo, so a second Undo does nothing until a new snapshot
    // is made.
    std::unique_ptr<CVornakDoc> pSnapshot = std::move(m_pUndo);
    m_strProductionTitle = std::move(pSnapshot->m_strProductionTitle);
    m_strProducer = std::move(pSnapshot->m_strProducer);
    m_nImageWidth = pSnapshot->m_nImageWidth;
    m_nImageHeight = pSnapshot->m_nImageHeight;
    // The snapshot's objects move over; its steps already refer to its stocks.
    DestroyAll(m_stocks);
    // Moving the array keeps the stocks at their addresses, which is what the snapshot's steps
    // point to.
    m_stocks = std::move(pSnapshot->m_stocks);
    DestroyAll(m_chart);
    m_chart = std::move(pSnapshot->m_chart);
}

// ---------------------------------------------------------------- document file

void CVornakDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// A document outside the limits would be written as a file that cannot be
// read back: refuse it before anything is written.
void CVornakDoc::CheckStorable(const std::string& strPath) const
{
    // The chart count is stored in 16 bits, so 65536 steps would be written as 0. Each step also
    // needs a stock from the pool, since only its index reaches the file.
    bool bOk = m_stocks.size() <= static_cast<size_t>(kMaxStocks) && m_chart.size() <= 0xFFFF &&
               std::all_of(m_chart.begin(), m_chart.end(),
                           [this](const auto& pStep) { return FindStock(pStep->GetStock()) >= 0; });
    if (!bOk)
        throw CFileException(EFileCause::Other, strPath);
}

void CVornakDoc::Store(CArchive& ar) const
{
    CheckStorable(ar.GetFilePath());
    ar.Write(kMagic, sizeof kMagic);
    // Doubles as the format check: Load refuses a file with any other value here.
    ar << static_cast<uint16_t>(kFixedPartSize);
    ar << static_cast<uint32_t>(kFixedPartSize + CStock::kRecordSize * m_stocks.size());
    WriteTextField(ar, m_strProductionTitle);
    WriteTextField(ar, m_strProducer);
    ar << static_cast<uint16_t>(m_chart.size());
    for (const auto& pStep : m_chart) {
        // Looked up at each save, because moving or deleting stocks shifts the indexes.
        // CheckStorable has ruled out -1, which the cast would turn into 255.
        pStep->SetStockIndex(static_cast<uint8_t>(FindStock(pStep->GetStock())));
        pStep->Serialize(ar);
    }
    // A chart of 3 steps is followed by 253 default steps; one of 256 or more gets none.
    CChartStep filler;
    for (size_t i = m_chart.size(); i < kChartSlots; ++i)
        filler.Serialize(ar);
    ar << static_cast<uint16_t>(m_stocks.size()) << m_nImageWidth << m_nImageHeight;
    for (const auto& pStock : m_stocks)
        pStock->Serialize(ar);
}

// Everything is read into local objects and moved into the document only
// when the whole file was accepted.
void CVornakDoc::Load(CArchive& ar)
{
    uint8_t abMagic[sizeof kMagic];
    size_t nMagic = ar.Read(abMagic, sizeof abMagic);
    if (nMagic == 0)
        return; // an empty file opens as an empty document
    // Anything else that is not ours is refused: saving over it would lose it.
    if (nMagic < sizeof abMagic || std::memcmp(abMagic, kMagic, sizeof kMagic) != 0)
        ThrowBadFormat(ar);
    uint16_t nFormat;
    ar >> nFormat;
    if (nFormat != kFixedPartSize)
        ThrowBadFormat(ar);
    uint32_t nFileLength;
    ar >> nFileLength; // not trusted: the records are counted instead
    std::string strTitle = ReadTextField(ar);
    std::string strProducer = ReadTextField(ar);

    uint16_t nSteps;
    ar >> nSteps;
    // The padding counts too: 3 steps still need 256 slots, while 300 steps need 300.
    RequireBytes(ar, CChartStep::kSlotSize * std::max<size_t>(nSteps, kChartSlots));
    CChart chart;
    chart.reserve(nSteps);
    for (uint16_t i = 0; i < nSteps; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->Serialize(ar);
        chart.push_back(std::move(pStep));
    }
    // The padding has to be read past, or the stock count would be taken from the middle of it.
    CChartStep filler;
    for (size_t i = nSteps; i < kChartSlots; ++i)
        filler.Serialize(ar);

    uint16_t nStocks;
    uint16_t nWidth;
    uint16_t nHeight;
    ar >> nStocks;
    if (nStocks > kMaxStocks)
        ThrowBadFormat(ar);
    ar >> nWidth >> nHeight;
    // The product is formed in 64 bits, so it cannot wrap where size_t is narrower.
    RequireBytes(ar, uint64_t{CStock::kRecordSize} * nStocks);
    CStockArray stocks;
    stocks.reserve(nStocks);
    for (uint16_t i = 0; i < nStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        pStock->Serialize(ar);
        stocks.push_back(std::move(pStock));
    }

    // The chart precedes the pool in the file, so indexes can be checked and resolved only now.
    // With 3 stocks, 0 to 2 are accepted; with none, any step makes the file invalid.
    for (auto& pStep : chart) {
        if (pStep->GetStockIndex() >= nStocks)
            ThrowBadFormat(ar);
        pStep->SetStock(stocks[pStep->GetStockIndex()].get());
    }

    // Reading and checking are finished here, so a refused file has left the members as they were.
    m_strProductionTitle = std::move(strTitle);
    m_strProducer = std::move(strProducer);
    m_nImageWidth = nWidth;
    m_nImageHeight = nHeight;
    DestroyAll(m_chart);
    DestroyAll(m_stocks);
    // The stocks keep their addresses when their array moves, so the pointers set above hold.
    m_chart = std::move(chart);
    m_stocks = std::move(stocks);
}

// ---------------------------------------------------------------- export

bool CVornakDoc::ExportStockAsCursor(const std::string& strPath, int nPos, uint16_t nVariant,
                                     EFileCause* pCause) const
{
    // A position outside the pool gives null, and the export ends with EFileCause::Other before
    // any file is written.
    const CStock* pStock = GetStock(nPos);
    if (!pStock)
        return NoStockAt(pCause);
    return pStock->WriteCursorFile(strPath, nVariant, pCause);
}

bool CVornakDoc::ExportStockAsIcon(const std::string& strPath, int nPos, uint16_t nVariant,
                                   EFileCause* pCause) const
{
    const CStock* pStock = GetStock(nPos);
    if (!pStock)
        return NoStockAt(pCause);
    return pStock->WriteIconFile(strPath, nVariant, pCause);
}
