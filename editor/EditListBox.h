#pragma once

// What the stock list and the chart list share: one item per element of the
// document, drawn from the document at every paint; the two background
// colours; and the insertion mode, in which a click on the boundary between
// two items moves (or, with Shift, copies) the selected elements there.

#include <QColor>

#include "core/editing/SelectionEdits.h"
#include "framework/ListBox.h"

class CVornakDoc;
class CVornakView;

class CEditListBox : public CListBox {
    Q_OBJECT
public:
    explicit CEditListBox(CVornakView& view);
    ~CEditListBox() override;

    CVornakDoc* GetDocument() const;
    // As many items as the document has elements: missing ones are added at
    // the end, extra ones deleted from the front.
    void SyncItemCount();

    // 0 none, Res::MoveCursor or Res::CopyCursor.
    int GetDragCursor() const { return m_nDragCursor; }

    virtual void MoveSelectedTo(int b) = 0;
    virtual void CopySelectedTo(int b) = 0;

    CSelection GetSelection() const { return GetSelItems(256); }

    QColor m_clrSelectedBack{0, 128, 128};
    QColor m_clrNormalBack{192, 192, 192};
    QColor m_clrText{0, 0, 0};

protected:
    virtual int ElementCount() const = 0;
    // False for an element that is drawn as an empty item.
    virtual bool HasContents(int) const { return true; }
    // The texts and image of item nIndex, over its background; the text line
    // is y, x1 where the image goes.
    virtual void PaintElement(QPainter& dc, int nIndex, const QRect& rcItem, int y, int x1) = 0;
    virtual void OnDoubleClick(Qt::KeyboardModifiers modifiers) = 0;
    // The command the Delete key gives.
    virtual int DeleteCommand() const = 0;

    void DrawItem(const CDrawItemStruct& item) override;
    int MeasureItem() override;

    CVornakView& GetView() const { return m_view; }
    // Writes text with the item's background behind it.
    static void TextOut(QPainter& dc, int x, int y, const QString& strText);

    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;

private:
    // Decides the mode for a pointer at pt; true when it is on.
    bool UpdateInsertionMode(const QPoint& pt, Qt::KeyboardModifiers modifiers);
    std::optional<int> BoundaryUnder(const QPoint& pt) const;
    void ShowModeCursor();
    static void DrawFocusRect(QPainter& dc, const QRect& rc);

    CVornakView& m_view;
    int m_nDragCursor = 0;
    QPoint m_ptPointer;
    bool m_bPointerInside = false;
    // Set by a boundary click or a double-click: the rest of that gesture,
    // up to the release of the last button, does not reach the list.
    bool m_bSwallowGesture = false;
};
