#pragma once

// The preview's bar: the play buttons, the chart-number box and the four
// backgrounds. The box takes at most three characters, digits and a
// leading minus sign; Enter in it goes to the step typed, Up and Down step
// back and on as Prev and Next do.

#include <QFont>

#include "framework/ToolBar.h"

class CAniboxView;
class QLineEdit;

class CChartNoBar : public CToolBar {
    Q_OBJECT
public:
    static constexpr int s_nSlotCount = 14;
    static constexpr int s_nBoxSlot = 4;
    static constexpr int s_nBoxWidth = 48;
    static constexpr int s_nBoxMaxChars = 3;

    CChartNoBar();
    ~CChartNoBar() override;

    // Along the bottom of pView, with the window id nID: buttons from the
    // preview bitmap and the box. False when the bar or its buttons cannot
    // be made; the box is extra.
    bool Create(CAniboxView* pView, int nID);

    // Writes n into the box and selects all of it.
    void SetChartNo(int n);
    // The box as a signed decimal number; anything else reads as 0.
    int GetChartNo() const;
    void FocusChartNo();
    QLineEdit* GetChartNoBox() const { return m_pBox; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    void CreateBox();
    void NameButtons();

    CAniboxView* m_pView = nullptr;
    QLineEdit* m_pBox = nullptr;
    QFont m_font;
};
