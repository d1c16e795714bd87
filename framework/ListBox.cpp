#include "framework/ListBox.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// Rows that hold nothing.
class CListBox::CModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : m_nRows;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void Append(int nCount)
    {
        if (nCount <= 0)
            return;
        beginInsertRows({}, m_nRows, m_nRows + nCount - 1);
        m_nRows += nCount;
        endInsertRows();
    }
    void Remove(int nFirst, int nCount)
    {
        nFirst = std::max(nFirst, 0);
        nCount = std::min(nCount, m_nRows - nFirst);
        if (nCount <= 0)
            return;
        beginRemoveRows({}, nFirst, nFirst + nCount - 1);
        m_nRows -= nCount;
        endRemoveRows();
    }

private:
    int m_nRows = 0;
};

// Hands painting and measuring to the list's owner-draw functions.
class CListBox::CDelegate : public QAbstractItemDelegate {
public:
    explicit CDelegate(CListBox& list) : QAbstractItemDelegate(&list), m_list(list) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        CDrawItemStruct item{index.row(), (option.state & QStyle::State_Selected) != 0,
                             (option.state & QStyle::State_HasFocus) != 0, pPainter, option.rect};
        pPainter->save();
        m_list.DrawItem(item);
        pPainter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(1, m_list.m_nItemHeight);
    }

private:
    CListBox& m_list;
};

CListBox::CListBox(QWidget* pParent) : QListView(pParent), m_pModel(new CModel(this))
{
    setModel(m_pModel);
    setItemDelegate(new CDelegate(*this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // Opaque, so that its frame and scroll bar repaint without the windows under it.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // The items paint every pixel of their rows: only what lies below the
    // last one needs the background (paintEvent), not the whole list first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll bar paints all of itself too: a new range repaints it alone.
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
}

CListBox::~CListBox() = default;

bool CListBox::Create(QWidget* pParent, int nID)
{
    if (!pParent)
        return false;
    setParent(pParent);
    setProperty("windowId", nID);
    m_nItemHeight = std::max(1, MeasureItem());
    show();
    return true;
}

int CListBox::GetCount() const
{
    return m_pModel->rowCount({});
}

void CListBox::paintEvent(QPaintEvent* pEvent)
{
    QWidget* pViewport = viewport();
    const int nBottom = std::max(0, GetCount() - GetTopIndex()) * m_nItemHeight;
    const QRect rcBelow =
        QRect(0, nBottom, pViewport->width(), std::max(0, pViewport->height() - nBottom)) &
        pEvent->rect();
    if (!rcBelow.isEmpty()) {
        QPainter dc(pViewport);
        dc.fillRect(rcBelow, pViewport->palette().brush(pViewport->backgroundRole()));
    }
    QListView::paintEvent(pEvent);
}

// The scroll range follows at once, so that the list repaints once with the
// new range, not once before and once after its delayed layout.
void CListBox::AddItems(int nCount)
{
    m_pModel->Append(nCount);
    executeDelayedItemsLayout();
}

void CListBox::DeleteItems(int nFirst, int nCount)
{
    m_pModel->Remove(nFirst, nCount);
    executeDelayedItemsLayout();
}

int CListBox::GetTopIndex() const
{
    return verticalScrollBar()->value();
}

void CListBox::SetTopIndex(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // The scroll range follows the items lazily: lay them out first when the
    // range is short of where the items would let the list scroll.
    const int nPerPage = std::max(1, viewport()->height() / m_nItemHeight);
    const int nReach = std::min(nIndex, std::max(0, GetCount() - nPerPage));
    if (verticalScrollBar()->maximum() < nReach)
        doItemsLayout();
    verticalScrollBar()->setValue(nIndex);
}

// Read from the selection's ranges: asking row by row costs a walk of
// every range for each row.
std::vector<int> CListBox::SelectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int nRow = range.top(); nRow <= range.bottom(); ++nRow)
            rows.push_back(nRow);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CListBox::GetSelCount() const
{
    return static_cast<int>(SelectedRows().size());
}

std::vector<int> CListBox::GetSelItems(int nMax) const
{
    std::vector<int> items = SelectedRows();
    if (nMax >= 0 && static_cast<int>(items.size()) > nMax)
        items.resize(static_cast<size_t>(nMax));
    return items;
}

int CListBox::GetFirstSel() const
{
    std::vector<int> items = GetSelItems(1);
    return items.empty() ? -1 : items.front();
}

void CListBox::SetSel(int nIndex, bool bSelect)
{
    QItemSelectionModel::SelectionFlags flags =
        bSelect ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    if (nIndex == -1) {
        if (!bSelect) {
            selectionModel()->clearSelection();
        } else if (GetCount() > 0) {
            QItemSelection all(m_pModel->index(0), m_pModel->index(GetCount() - 1));
            selectionModel()->select(all, flags);
        }
        return;
    }
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    selectionModel()->select(m_pModel->index(nIndex), flags);
}
