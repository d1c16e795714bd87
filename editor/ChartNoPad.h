#pragma once

// The chart number pad: a modeless dialog in which the user types the
// number of a stock and presses Enter to insert a chart step showing that
// stock at the selected place of the chart. One per editing view; it goes
// when closed or when its view goes. It takes no undo snapshot.

#include <cstdint>

#include "dialogs/BaseDialog.h"

class CVornakView;

class CChartNoPad : public CBaseDialog {
    Q_OBJECT
public:
    explicit CChartNoPad(CVornakView& view);
    ~CChartNoPad() override;

    int16_t m_nStockNo = 0;

    // How wide a title bar's text is, in the bold face title bars use.
    static int TitleWidth(const QString& strTitle);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void changeEvent(QEvent* pEvent) override;

private:
    void SelectNumber();
    // Wide enough for the whole title beside the window manager's buttons.
    void FitTitle();

    CVornakView& m_view;
};
