/*
 * Shows one row or one column of views with draggable bars between them. CreateStatic must come
 * first: it sets the axis and fills each pane with a plain placeholder widget, which CreateView
 * later swaps for a real view tied to the context's document. Both work on one flat pane index,
 * which IndexOf derives from row and column and which the splitter's widgets and m_idealSizes
 * share.
 */
#include "framework/SplitterWnd.h"

#include <QPainter>

#include <algorithm>

#include "framework/CreateContext.h"
#include "framework/FrameBase.h"
#include "framework/View.h"

namespace {

// The bar between panes: a raised strip the pointer can take hold of.
class CSplitterBar : public QSplitterHandle {
public:
    CSplitterBar(Qt::Orientation orientation, QSplitter* pParent)
        : QSplitterHandle(orientation, pParent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter dc(this);
        QRect rc = rect();
        dc.fillRect(rc, palette().button());
        dc.setPen(palette().light().color());
        // The orientation is the splitter's axis, not the bar's: Qt::Vertical stacks the panes, so
        // the bar lies flat and its light edge is the top one.
        dc.drawLine(rc.topLeft(), orientation() == Qt::Vertical ? rc.topRight() : rc.bottomLeft());
        dc.setPen(palette().dark().color());
        dc.drawLine(orientation() == Qt::Vertical ? rc.bottomLeft() : rc.topRight(),
                    rc.bottomRight());
    }
};

constexpr int kBarWidth = 6;

} // namespace

CSplitterWnd::CSplitterWnd()
{
    setHandleWidth(kBarWidth);
}

QSplitterHandle* CSplitterWnd::createHandle()
{
    return new CSplitterBar(orientation(), this);
}

CSplitterWnd::~CSplitterWnd() = default;

bool CSplitterWnd::CreateStatic(QWidget* pParent, int nRows, int nCols, int nID)
{
    // A QSplitter has a single axis, so a grid with several rows and several columns is refused. A
    // non-zero m_nRows means the panes exist already, so a second call fails too.
    if (nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1) || m_nRows)
        return false;
    setParent(pParent);
    setOrientation(nRows > 1 ? Qt::Vertical : Qt::Horizontal);
    setChildrenCollapsible(false);
    m_nRows = nRows;
    m_nCols = nCols;
    m_nID = nID;
    setProperty("windowId", nID);
    int nPanes = nRows * nCols;
    m_idealSizes.assign(static_cast<size_t>(nPanes), 0);
    for (int i = 0; i < nPanes; ++i) {
        addWidget(new QWidget); // taken by the view made for the pane
        setStretchFactor(i, i == nPanes - 1 ? 1 : 0);
    }
    return true;
}

// One of the two coordinates is always 0, so the other is the index: (2, 0) in a 3 x 1 splitter
// and (0, 2) in a 1 x 3 one both give 2. Outside the grid, or before CreateStatic, the result is
// -1.
int CSplitterWnd::IndexOf(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols)
        return -1;
    return m_nRows > 1 ? nRow : nCol;
}

bool CSplitterWnd::CreateView(int nRow, int nCol, const std::function<CView*()>& makeView,
                              const QSize& sizeIdeal, CCreateContext* pContext)
{
    int nIndex = IndexOf(nRow, nCol);
    if (nIndex < 0 || qobject_cast<CView*>(widget(nIndex)))
        return false;
    CView* pView = makeView ? makeView() : nullptr;
    if (!pView)
        return false;
    pView->setProperty("windowId", IdFromRowCol(nRow, nCol));
    // The document is attached before OnCreate runs, so that GetDocument already works there.
    if (pContext)
        pView->AttachDocument(pContext->m_pCurrentDoc);
    // replaceWidget hands the old placeholder back without deleting it, so it is freed here.
    delete replaceWidget(nIndex, pView);
    if (pView->OnCreate() < 0) {
        delete pView;
        return false;
    }
    // QSplitter keeps the stretch factor in the widget's own size policy, so the one set on the
    // placeholder has gone with it.
    setStretchFactor(nIndex, nIndex == count() - 1 ? 1 : 0);
    m_idealSizes[static_cast<size_t>(nIndex)] =
        orientation() == Qt::Vertical ? sizeIdeal.height() : sizeIdeal.width();
    ApplyIdealSizes();
    return true;
}

void CSplitterWnd::ApplyIdealSizes()
{
    QList<int> sizes;
    for (int nSize : m_idealSizes)
        sizes.append(nSize);
    setSizes(sizes);
}

QWidget* CSplitterWnd::GetPane(int nRow, int nCol) const
{
    int nIndex = IndexOf(nRow, nCol);
    return nIndex < 0 ? nullptr : widget(nIndex);
}

int CSplitterWnd::GetViewCount() const
{
    int nViews = 0;
    for (int i = 0; i < count(); ++i)
        nViews += qobject_cast<CView*>(widget(i)) ? 1 : 0;
    return nViews;
}

void CSplitterWnd::ActivateNext(bool bPrev)
{
    std::vector<CView*> views;
    for (int i = 0; i < count(); ++i)
        if (auto* pView = qobject_cast<CView*>(widget(i)))
            views.push_back(pView);
    if (views.empty())
        return;
    CFrameBase* pFrame = views.front()->GetParentFrame();
    if (!pFrame)
        return;
    auto it = std::find(views.begin(), views.end(), pFrame->GetActiveView());
    size_t nCount = views.size();
    // If the active view is not in this splitter, the count starts from the first view.
    size_t nIndex = it == views.end() ? 0 : static_cast<size_t>(it - views.begin());
    // Adding nCount first keeps the unsigned index from dropping below zero: with 3 views, going
    // back from 0 gives (0 + 3 - 1) % 3 = 2.
    nIndex = bPrev ? (nIndex + nCount - 1) % nCount : (nIndex + 1) % nCount;
    pFrame->SetActiveView(views[nIndex]);
}
