#pragma once

// What the stock and chart lists do to the document with their selection.
// Selections are ascending item positions; the lists take the undo
// snapshot, set the modified flag and update the views around these.

#include <cstdint>
#include <optional>
#include <vector>

class CVornakDoc;

using CSelection = std::vector<int>;

// Where a click between two items inserts: the boundary before item b, b
// equal to the count meaning after the last. A point is on a boundary within
// 4 rows of it; a point below the last item is on none.
struct CBoundaryHit {
    int m_nItemHeight;
    int m_nTopIndex;
    int m_nItemCount;
};
bool IsOnBoundary(int y, int nItemHeight);
std::optional<int> BoundaryAt(int y, const CBoundaryHit& list);

// The selected elements end up together, in their order, before boundary b.
void MoveStocksTo(CVornakDoc& doc, const CSelection& selection, int b);
void MoveChartStepsTo(CVornakDoc& doc, const CSelection& selection, int b);
// Copies of the selected elements stand together before boundary b, as long
// as the pool or chart has room. Returns the number of copies made.
int CopyStocksTo(CVornakDoc& doc, const CSelection& selection, int b);
int CopyChartStepsTo(CVornakDoc& doc, const CSelection& selection, int b);

// The answers of the question before stocks in use are deleted.
enum class EStockDeletion : int { Cancel = 2, All = 6, UnusedOnly = 7 };
// Deletes the selected stocks, from the last; a stock the chart uses goes
// with its steps for All and stays for UnusedOnly. Returns the number deleted.
int DeleteStocks(CVornakDoc& doc, const CSelection& selection, EStockDeletion how);
bool AnyStockInChart(const CVornakDoc& doc, const CSelection& selection);
void DeleteChartSteps(CVornakDoc& doc, const CSelection& selection);

void SetHotspots(CVornakDoc& doc, const CSelection& selection, int nX, int nY);

// Values of the chart step dialog: a locked field keeps each step's own value.
struct CStepEdit {
    int m_nWait = 1;
    int m_nMoveX = 0;
    int m_nMoveY = 0;
    bool m_bLockWait = false;
    bool m_bLockMoveX = false;
    bool m_bLockMoveY = false;
};
void EditChartSteps(CVornakDoc& doc, const CSelection& selection, const CStepEdit& edit);

// A new chart step for stock nStock with the defaults' low bytes.
struct CStepDefaults {
    int m_nWait = 1;
    int m_nMoveX = 0;
    int m_nMoveY = 0;
};
bool InsertStepOfStock(CVornakDoc& doc, int nPos, int nStock, const CStepDefaults& defaults);
