#pragma once

// The right-hand list of the editing view: one item per chart step, with
// its number, the image of its stock, and the stock's number, the wait and
// the move.

#include "editor/EditListBox.h"

class CChartListBox : public CEditListBox {
    Q_OBJECT
public:
    explicit CChartListBox(CVornakView& view);
    ~CChartListBox() override;

    void MoveSelectedTo(int b) override;
    void CopySelectedTo(int b) override;
    // True when the user changed the steps.
    bool EditSelectedSteps();
    // Takes no snapshot and leaves the marks on their positions: the next
    // SyncItemCount moves them up.
    void DeleteSelectedSteps();

protected:
    int ElementCount() const override;
    bool HasContents(int nIndex) const override;
    void PaintElement(QPainter& dc, int nIndex, const QRect& rcItem, int y, int x1) override;
    void OnDoubleClick(Qt::KeyboardModifiers modifiers) override;
    int DeleteCommand() const override;
};
