/*
 * Captures a document as an immutable state, rebuilds stocks and steps from it, and measures what
 * it costs in memory. Capture compares the document with the previous state run by run and reuses
 * the pointers of equal runs and of an equal chart. BytesBeyond later recognises that sharing by
 * comparing those same pointers, so the two must agree on what is shared. Image blocks are shared
 * with the live stocks as well, which works because a stock copies a shared block before writing
 * to it.
 */
#include "core/document/DocState.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>

namespace {

// What an allocation of n bytes takes from the heap: the allocator's own
// word and its rounding to 16 bytes, 32 bytes at least.
size_t HeapSize(size_t n)
{
    // Adding 23 and clearing the low four bits rounds up with the 8-byte word included: 100 gives
    // 123, then 112; 8 gives 16, which the minimum raises to 32.
    return std::max<size_t>(32, (n + 8 + 15) & ~size_t{15});
}

// An object made with std::make_shared, its counts beside it.
size_t SharedSize(size_t n)
{
    return HeapSize(n + 16);
}

size_t TextBytes(const std::string& str)
{
    // Short texts live inside the string itself.
    return str.capacity() > 15 ? HeapSize(str.capacity() + 1) : 0;
}

// Holding the block raises its use count, so the stock's next write goes to a copy and the state
// keeps the old pixels.
CStockState StateOf(const CStock& stock)
{
    return {stock.GetSharedImageBlock(), stock.GetHotspotX(), stock.GetHotspotY(), stock.GetWidth(),
            stock.GetHeight(),           stock.GetBitCount()};
}

bool IsStateOf(const CStockState& state, const CStock& stock)
{
    // Comparing addresses is enough for the pixels: the state keeps its block alive, so the
    // address cannot be reused, and a stock that changes a shared block moves to a new one.
    return state.m_pBlock->data() == stock.ImageBlock() &&
           state.m_nHotspotX == stock.GetHotspotX() && state.m_nHotspotY == stock.GetHotspotY() &&
           state.m_nWidth == stock.GetWidth() && state.m_nHeight == stock.GetHeight() &&
           state.m_nBitCount == stock.GetBitCount();
}

using CBlockSet = std::vector<const CStock::CImageBlock*>;

void SortUnique(CBlockSet& blocks)
{
    // std::less gives unrelated pointers a total order, which a plain < does not promise. Sorting
    // comes first because std::unique removes only neighbouring duplicates.
    std::sort(blocks.begin(), blocks.end(), std::less<>());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
}

// The pool position of each stock object, to find the stocks of the steps.
class CStockPositions {
public:
    explicit CStockPositions(const CVornakDoc& doc)
    {
        m_positions.reserve(static_cast<size_t>(doc.GetStockCount()));
        for (int i = 0; i < doc.GetStockCount(); ++i)
            m_positions.emplace_back(doc.GetStock(i), static_cast<uint16_t>(i));
        std::sort(m_positions.begin(), m_positions.end(), Before);
    }
    uint16_t Find(const CStock* pStock) const
    {
        // Before looks at the pointer alone, so the 0 in the key has no effect. The search stops
        // at the first entry not below pStock, which may be another stock, hence the equality
        // test.
        auto it =
            std::lower_bound(m_positions.begin(), m_positions.end(), CEntry{pStock, 0}, Before);
        return it != m_positions.end() && it->first == pStock ? it->second : CChartEntry::kNoStock;
    }

private:
    using CEntry = std::pair<const CStock*, uint16_t>;
    static bool Before(const CEntry& a, const CEntry& b)
    {
        return std::less<const CStock*>()(a.first, b.first);
    }
    std::vector<CEntry> m_positions;
};

} // namespace

// Builds the whole new state first and notes on the way whether any part differs from pBefore;
// without a pBefore everything counts as changed.
std::unique_ptr<CDocState> CDocState::Capture(const CVornakDoc& doc, const CDocState* pBefore)
{
    auto pState = std::make_unique<CDocState>();
    doc.GetProductionInfo(pState->m_strTitle, pState->m_strProducer);
    pState->m_nImageWidth = doc.GetImageWidth();
    pState->m_nImageHeight = doc.GetImageHeight();
    const int nStocks = doc.GetStockCount();
    pState->m_nStockCount = nStocks;
    // The stock count has to be among these fields: going from 17 stocks to 16 leaves run 0 equal
    // and only removes run 1, which the loop below would not notice.
    bool bChanged = !pBefore || !pBefore->SameFields(doc);

    // Rounds up so that a partly filled last run is included: 33 stocks give 48 / 16 = 3 runs, the
    // last with one stock.
    const size_t nRuns =
        (static_cast<size_t>(nStocks) + CStockRun::kLength - 1) / CStockRun::kLength;
    pState->m_runs.reserve(nRuns);
    for (size_t r = 0; r < nRuns; ++r) {
        if (pBefore && pBefore->SameRun(r, doc)) {
            pState->m_runs.push_back(pBefore->m_runs[r]);
            continue;
        }
        bChanged = true;
        auto pRun = std::make_shared<CStockRun>();
        const int nFirst = static_cast<int>(r) * CStockRun::kLength;
        pRun->m_nCount = std::min(CStockRun::kLength, nStocks - nFirst);
        for (int i = 0; i < pRun->m_nCount; ++i)
            pRun->m_stocks[static_cast<size_t>(i)] = StateOf(*doc.GetStock(nFirst + i));
        pState->m_runs.push_back(std::move(pRun));
    }

    // Steps point to stocks, but a state needs positions, since Rebuild makes new stock objects.
    // Sorting the pool once spares a scan of it for each step.
    const CStockPositions positions(doc);
    std::vector<CChartEntry> chart(static_cast<size_t>(doc.GetChartCount()));
    for (size_t i = 0; i < chart.size(); ++i) {
        const CChartStep& step = *doc.GetChartStep(static_cast<int>(i));
        chart[i] = {positions.Find(step.GetStock()), step.GetStockIndex(), step.GetWait(),
                    step.GetMoveX(), step.GetMoveY()};
    }
    // The chart is compared by value and shared as a whole, so changing one step stores a new copy
    // of all entries.
    if (pBefore && *pBefore->m_pChart == chart) {
        pState->m_pChart = pBefore->m_pChart;
    } else {
        bChanged = true;
        pState->m_pChart = std::make_shared<const std::vector<CChartEntry>>(std::move(chart));
    }
    if (!bChanged)
        return nullptr;
    return pState;
}

bool CDocState::SameFields(const CVornakDoc& doc) const
{
    std::string strTitle, strProducer;
    doc.GetProductionInfo(strTitle, strProducer);
    return strTitle == m_strTitle && strProducer == m_strProducer &&
           doc.GetImageWidth() == m_nImageWidth && doc.GetImageHeight() == m_nImageHeight &&
           doc.GetStockCount() == m_nStockCount;
}

bool CDocState::SameRun(size_t nRun, const CVornakDoc& doc) const
{
    if (nRun >= m_runs.size())
        return false;
    const CStockRun& run = *m_runs[nRun];
    const int nFirst = static_cast<int>(nRun) * CStockRun::kLength;
    // A last run that grew or shrank is not the same; checking the count first also keeps GetStock
    // below within the pool.
    if (run.m_nCount != std::min(CStockRun::kLength, doc.GetStockCount() - nFirst))
        return false;
    for (int i = 0; i < run.m_nCount; ++i)
        if (!IsStateOf(run.m_stocks[static_cast<size_t>(i)], *doc.GetStock(nFirst + i)))
            return false;
    return true;
}

// Position 37 is slot 5 of run 2. The position must be from 0 to the stock count less one; it is
// not checked here.
const CStockState& CDocState::GetStock(int nPos) const
{
    const auto nRun = static_cast<size_t>(nPos / CStockRun::kLength);
    return m_runs[nRun]->m_stocks[static_cast<size_t>(nPos % CStockRun::kLength)];
}

void CDocState::Rebuild(CVornakDoc::CStockArray& stocks, CVornakDoc::CChart& chart) const
{
    CVornakDoc::CStockArray newStocks;
    newStocks.reserve(static_cast<size_t>(m_nStockCount));
    for (int i = 0; i < m_nStockCount; ++i) {
        const CStockState& state = GetStock(i);
        // The new stock shares the state's block, so rebuilding copies no pixels; the first edit
        // of the stock does.
        auto pStock = std::make_unique<CStock>(state.m_pBlock, state.m_nWidth, state.m_nHeight,
                                               state.m_nBitCount);
        pStock->SetHotspot(state.m_nHotspotX, state.m_nHotspotY);
        newStocks.push_back(std::move(pStock));
    }
    CVornakDoc::CChart newChart;
    newChart.reserve(m_pChart->size());
    for (const CChartEntry& entry : *m_pChart) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStockIndex(entry.m_nStockIndex);
        pStep->SetWait(entry.m_nWait);
        pStep->SetMove(entry.m_nMoveX, entry.m_nMoveY);
        // kNoStock, 65535, fails this test in any pool of up to 65535 stocks, and the step then
        // keeps its null stock.
        if (entry.m_nStock < newStocks.size())
            pStep->SetStock(newStocks[entry.m_nStock].get());
        newChart.push_back(std::move(pStep));
    }
    // The caller's arrays are replaced only once everything is built, so running out of memory
    // above leaves them as they were.
    stocks = std::move(newStocks);
    chart = std::move(newChart);
}

size_t CDocState::BytesBeyond(const CDocState* pOlder) const noexcept
{
    // These parts, and the list of run pointers below, belong to each state alone and count in
    // full even when every run is shared.
    size_t nBytes = HeapSize(sizeof(CDocState)) + TextBytes(m_strTitle) + TextBytes(m_strProducer);
    if (m_runs.capacity() > 0)
        nBytes += HeapSize(m_runs.capacity() * sizeof(m_runs.front()));
    if (!pOlder || pOlder->m_pChart != m_pChart) {
        nBytes += SharedSize(sizeof(std::vector<CChartEntry>));
        if (m_pChart->capacity() > 0)
            nBytes += HeapSize(m_pChart->capacity() * sizeof(CChartEntry));
    }
    size_t nNewRuns = 0;
    for (size_t r = 0; r < m_runs.size(); ++r)
        if (!SharesRun(r, pOlder))
            ++nNewRuns;
    nBytes += nNewRuns * SharedSize(sizeof(CStockRun));
    // The blocks of a shared run are held by pOlder too, so only the new runs can bring in new
    // blocks.
    if (nNewRuns > 0)
        nBytes += NewBlocks(pOlder) * SharedSize(sizeof(CStock::CImageBlock));
    return nBytes;
}

bool CDocState::SharesRun(size_t nRun, const CDocState* pOlder) const
{
    // Only a run at the same position counts as shared. Inserting a stock at the front shifts the
    // others and makes every run new, yet NewBlocks still finds the old blocks and leaves them
    // out.
    return pOlder && nRun < pOlder->m_runs.size() && pOlder->m_runs[nRun] == m_runs[nRun];
}

// The blocks of the runs pOlder does not share, each once, without those
// that pOlder holds elsewhere (a stock moved). When memory is too short to
// sort them out, every one counts.
size_t CDocState::NewBlocks(const CDocState* pOlder) const noexcept
{
    // Counted before anything is allocated, so the handler below has an upper bound to return.
    size_t nAll = 0;
    for (size_t r = 0; r < m_runs.size(); ++r)
        if (!SharesRun(r, pOlder))
            nAll += static_cast<size_t>(m_runs[r]->m_nCount);
    try {
        CBlockSet blocks;
        blocks.reserve(nAll);
        for (size_t r = 0; r < m_runs.size(); ++r) {
            if (SharesRun(r, pOlder))
                continue;
            const CStockRun& run = *m_runs[r];
            for (int i = 0; i < run.m_nCount; ++i)
                blocks.push_back(run.m_stocks[static_cast<size_t>(i)].m_pBlock.get());
        }
        SortUnique(blocks);
        CBlockSet older;
        if (pOlder) {
            older.reserve(static_cast<size_t>(pOlder->m_nStockCount));
            for (const auto& pRun : pOlder->m_runs)
                for (int i = 0; i < pRun->m_nCount; ++i)
                    older.push_back(pRun->m_stocks[static_cast<size_t>(i)].m_pBlock.get());
            SortUnique(older);
        }
        return static_cast<size_t>(
            std::count_if(blocks.begin(), blocks.end(), [&older](const CStock::CImageBlock* p) {
                // The binary search needs the order SortUnique made, hence the same comparison.
                // Without pOlder the list is empty and every block counts.
                return !std::binary_search(older.begin(), older.end(), p, std::less<>());
            }));
    } catch (const std::bad_alloc&) {
        return nAll;
    }
}
