#include "editor/EditListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/document/VornakDoc.h"
#include "editor/VornakView.h"
#include "framework/FrameWnd.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "resources/Resource.h"

CEditListBox::CEditListBox(CVornakView& view) : m_view(view)
{
}

CEditListBox::~CEditListBox() = default;

CVornakDoc* CEditListBox::GetDocument() const
{
    return m_view.GetDocument();
}

void CEditListBox::SyncItemCount()
{
    viewport()->update();
    const int n = GetDocument() ? ElementCount() : 0;
    const int k = GetCount();
    if (k < n)
        AddItems(n - k);
    else if (k > n)
        DeleteItems(0, k - n);
}

int CEditListBox::MeasureItem()
{
    const CVornakDoc* pDoc = GetDocument();
    return (pDoc ? pDoc->GetImageHeight() : CStock::kSide) + 2;
}

void CEditListBox::DrawItem(const CDrawItemStruct& item)
{
    QPainter& dc = *item.m_pDC;
    const QRect& rc = item.m_rcItem;
    const QColor& clrBack = item.m_bSelected ? m_clrSelectedBack : m_clrNormalBack;
    dc.fillRect(rc, clrBack);
    if (item.m_nItemID >= 0 && GetDocument() && item.m_nItemID < ElementCount() &&
        HasContents(item.m_nItemID)) {
        const QFontMetrics metrics(font());
        dc.setFont(font());
        dc.setPen(m_clrText);
        dc.setBackground(clrBack);
        dc.setBackgroundMode(Qt::OpaqueMode);
        const int y = rc.top() + (rc.height() - metrics.height()) / 2;
        TextOut(dc, rc.left() + 2, y, QString::asprintf("%3d", item.m_nItemID));
        const int x1 = rc.left() + 3 * metrics.averageCharWidth() + 2;
        PaintElement(dc, item.m_nItemID, rc, y, x1);
    }
    if (item.m_bFocus)
        DrawFocusRect(dc, rc);
}

void CEditListBox::TextOut(QPainter& dc, int x, int y, const QString& strText)
{
    dc.drawText(QPoint(x, y + dc.fontMetrics().ascent()), strText);
}

// A dotted frame drawn by inverting every other pixel.
void CEditListBox::DrawFocusRect(QPainter& dc, const QRect& rc)
{
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1);
    pen.setDashPattern({1, 1});
    pen.setCosmetic(true);
    dc.setPen(pen);
    dc.setBrush(Qt::NoBrush);
    dc.setBackgroundMode(Qt::TransparentMode);
    dc.drawRect(rc.adjusted(0, 0, -1, -1));
    dc.restore();
}

// ---------------------------------------------------------------- insertion mode

std::optional<int> CEditListBox::BoundaryUnder(const QPoint& pt) const
{
    if (GetSelCount() == 0)
        return std::nullopt;
    return BoundaryAt(pt.y(), {GetItemHeight(), GetTopIndex(), GetCount()});
}

bool CEditListBox::UpdateInsertionMode(const QPoint& pt, Qt::KeyboardModifiers modifiers)
{
    const bool bOn = BoundaryUnder(pt).has_value();
    m_nDragCursor = bOn ? ((modifiers & Qt::ShiftModifier) ? Res::CopyCursor : Res::MoveCursor) : 0;
    ShowModeCursor();
    return bOn;
}

void CEditListBox::ShowModeCursor()
{
    if (m_nDragCursor != 0)
        viewport()->setCursor(CResources::Cursor(m_nDragCursor));
    else
        viewport()->unsetCursor();
}

void CEditListBox::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_ptPointer = pEvent->position().toPoint();
    // While the pointer is over the list, Shift decides the mode wherever
    // the keyboard focus is.
    if (!m_bPointerInside)
        qApp->installEventFilter(this);
    m_bPointerInside = true;
    const bool bOn = UpdateInsertionMode(m_ptPointer, pEvent->modifiers());
    // The list never sees a part of a gesture it did not see begin.
    if (bOn || m_bSwallowGesture)
        return;
    CListBox::mouseMoveEvent(pEvent);
}

void CEditListBox::mousePressEvent(QMouseEvent* pEvent)
{
    // The first button down starts a gesture of its own: whatever the last
    // one left marked (its release may have gone to a dialog) is over.
    if (pEvent->buttons() == pEvent->button())
        m_bSwallowGesture = false;
    else if (m_bSwallowGesture)
        return;
    if (pEvent->button() != Qt::LeftButton || m_nDragCursor == 0) {
        CListBox::mousePressEvent(pEvent);
        return;
    }
    std::optional<int> b = BoundaryUnder(pEvent->position().toPoint());
    if (!b) {
        m_nDragCursor = 0;
        ShowModeCursor();
        CListBox::mousePressEvent(pEvent);
        return;
    }
    // The gesture does not reach the list (press, moves and release), so it
    // leaves the selection alone.
    m_bSwallowGesture = true;
    if (m_nDragCursor == Res::MoveCursor)
        MoveSelectedTo(*b);
    else
        CopySelectedTo(*b);
}

void CEditListBox::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const bool bSwallow = m_bSwallowGesture;
    if (pEvent->buttons() == Qt::NoButton)
        m_bSwallowGesture = false;
    if (!bSwallow)
        CListBox::mouseReleaseEvent(pEvent);
}

// The first click of a double-click has set the selection already; the
// second does not reach the list.
void CEditListBox::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        CListBox::mouseDoubleClickEvent(pEvent);
        return;
    }
    m_bSwallowGesture = true;
    OnDoubleClick(pEvent->modifiers());
}

void CEditListBox::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Delete && pEvent->modifiers() == Qt::NoModifier) {
        if (CFrameWnd* pFrame = CWinApp::Get() ? CWinApp::Get()->GetMainWnd() : nullptr)
            pFrame->OnCommand(DeleteCommand());
        return;
    }
    CListBox::keyPressEvent(pEvent);
}

// The modifiers of a Shift key event may not yet tell its own change.
bool CEditListBox::eventFilter(QObject* pObject, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && m_bPointerInside &&
        static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Shift &&
        !static_cast<QKeyEvent*>(pEvent)->isAutoRepeat()) {
        Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent*>(pEvent)->modifiers();
        if (type == QEvent::KeyPress)
            modifiers |= Qt::ShiftModifier;
        else
            modifiers &= ~Qt::ShiftModifier;
        UpdateInsertionMode(m_ptPointer, modifiers);
    }
    return CListBox::eventFilter(pObject, pEvent);
}

bool CEditListBox::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Leave && m_bPointerInside) {
        qApp->removeEventFilter(this);
        m_bPointerInside = false;
        m_nDragCursor = 0;
        ShowModeCursor();
    }
    return CListBox::viewportEvent(pEvent);
}
