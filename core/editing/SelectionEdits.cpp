/*
 * Turns a selection of list positions into single operations on the document. Each operation may
 * shift the elements behind it, so moves and copies run forward and correct the later positions,
 * while deletions run backward and need no correction. Both ways rely on the selection being in
 * ascending order. The boundary functions supply the insertion point from a mouse row.
 */
#include "core/editing/SelectionEdits.h"

#include <memory>

#include "core/document/VornakDoc.h"

namespace {

constexpr int kBoundaryRows = 4;

uint8_t LowByte(int nValue)
{
    return static_cast<uint8_t>(nValue & 0xFF);
}

int8_t LowSignedByte(int nValue)
{
    // Values outside a byte wrap: 200 becomes -56, and 256 becomes 0.
    return static_cast<int8_t>(LowByte(nValue));
}

// Shared by stocks and steps: move each selected element to the boundary in
// turn, counting those already placed before and after it.
template <typename TMove> void MoveSelectedTo(const CSelection& selection, int b, TMove move)
{
    // Elements from before b go to b - 1, which pushes those placed earlier, and the ones still to
    // come, one place left. With A B C D E F, selection 0 1 4 and b 3, the moves are 0 to 2, 0 to
    // 2 and 4 to 3, giving C A B E D F.
    int nBefore = 0;
    int nAfter = 0;
    for (int s : selection) {
        if (s < b)
            move(s - nBefore++, b - 1);
        else
            move(s, b + nAfter++);
    }
}

template <typename TDuplicate>
int CopySelectedTo(const CSelection& selection, int b, int nRoom, TDuplicate duplicate)
{
    int nCopies = 0;
    for (size_t i = 0; i < selection.size() && nCopies < nRoom; ++i) {
        int s = selection[i];
        int n = static_cast<int>(i);
        // Copies already made stand at b, so a source at or behind b has moved right by n. With A
        // B C D, selection 1 3 and b 2, the calls are 1 to 2 and 4 to 3, giving A B B D C D.
        if (duplicate(s < b ? s : s + n, b + n))
            ++nCopies;
    }
    return nCopies;
}

} // namespace

bool IsOnBoundary(int y, int nItemHeight)
{
    // A negative y would give a negative remainder and pass the test below.
    if (nItemHeight <= 0 || y < 0)
        return false;
    int r = y % nItemHeight;
    // For a height of 20 these are rows 0 to 3 and 16 to 19; at a height of 8 or less every row
    // counts.
    return r < kBoundaryRows || r >= nItemHeight - kBoundaryRows;
}

std::optional<int> BoundaryAt(int y, const CBoundaryHit& list)
{
    const int h = list.m_nItemHeight;
    // The row just at the end of the last item is still accepted, as it marks the boundary after
    // it.
    if (!IsOnBoundary(y, h) || (list.m_nItemCount - list.m_nTopIndex) * h < y)
        return std::nullopt;
    int r = y % h;
    // In the lower rows of an item the boundary is the one after it. With height 20 and top index
    // 2, y 57 gives 2 + 2 + 1 = 5, and y 60 gives 5 as well.
    return list.m_nTopIndex + y / h + (r >= h - kBoundaryRows ? 1 : 0);
}

void MoveStocksTo(CVornakDoc& doc, const CSelection& selection, int b)
{
    MoveSelectedTo(selection, b, [&doc](int nFrom, int nTo) { doc.MoveStock(nFrom, nTo); });
}

void MoveChartStepsTo(CVornakDoc& doc, const CSelection& selection, int b)
{
    MoveSelectedTo(selection, b, [&doc](int nFrom, int nTo) { doc.MoveChartStep(nFrom, nTo); });
}

int CopyStocksTo(CVornakDoc& doc, const CSelection& selection, int b)
{
    // With 255 stocks in the pool the room is 1, so just the first selected stock is copied; a
    // full pool gives 0 copies.
    return CopySelectedTo(selection, b, CVornakDoc::kMaxStocks - doc.GetStockCount(),
                          [&doc](int nFrom, int nTo) { return doc.DuplicateStock(nFrom, nTo); });
}

int CopyChartStepsTo(CVornakDoc& doc, const CSelection& selection, int b)
{
    return CopySelectedTo(
        selection, b, CVornakDoc::kMaxChartSteps - doc.GetChartCount(),
        [&doc](int nFrom, int nTo) { return doc.DuplicateChartStep(nFrom, nTo); });
}

bool AnyStockInChart(const CVornakDoc& doc, const CSelection& selection)
{
    for (int s : selection)
        if (doc.IsStockInChart(doc.GetStock(s)))
            return true;
    return false;
}

int DeleteStocks(CVornakDoc& doc, const CSelection& selection, EStockDeletion how)
{
    if (how == EStockDeletion::Cancel)
        return 0;
    int nDeleted = 0;
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const CStock* pStock = doc.GetStock(*it);
        if (!pStock)
            continue;
        if (doc.IsStockInChart(pStock)) {
            if (how != EStockDeletion::All)
                continue;
            // The steps must go first, as they hold the address of the stock deleted next.
            doc.RemoveChartStepsOfStock(pStock);
        }
        doc.DeleteStock(*it);
        ++nDeleted;
    }
    return nDeleted;
}

void DeleteChartSteps(CVornakDoc& doc, const CSelection& selection)
{
    for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        doc.DeleteChartStep(*it);
}

void SetHotspots(CVornakDoc& doc, const CSelection& selection, int nX, int nY)
{
    for (int s : selection)
        if (CStock* pStock = doc.GetStock(s))
            pStock->SetHotspot(static_cast<int16_t>(nX), static_cast<int16_t>(nY));
}

void EditChartSteps(CVornakDoc& doc, const CSelection& selection, const CStepEdit& edit)
{
    for (int s : selection) {
        CChartStep* pStep = doc.GetChartStep(s);
        if (!pStep)
            continue;
        if (!edit.m_bLockWait)
            pStep->SetWait(LowByte(edit.m_nWait));
        // SetMove takes both axes together, so a locked axis is given back the step's present
        // value.
        pStep->SetMove(edit.m_bLockMoveX ? pStep->GetMoveX() : LowSignedByte(edit.m_nMoveX),
                       edit.m_bLockMoveY ? pStep->GetMoveY() : LowSignedByte(edit.m_nMoveY));
    }
}

bool InsertStepOfStock(CVornakDoc& doc, int nPos, int nStock, const CStepDefaults& defaults)
{
    CStock* pStock = doc.GetStock(nStock);
    if (!pStock)
        return false;
    auto pStep = std::make_unique<CChartStep>();
    pStep->SetWait(LowByte(defaults.m_nWait));
    pStep->SetMove(LowSignedByte(defaults.m_nMoveX), LowSignedByte(defaults.m_nMoveY));
    pStep->SetStock(pStock);
    // If the insertion fails, the new step is destroyed with its owner and the chart is unchanged.
    return doc.InsertChartStep(nPos, std::move(pStep));
}
