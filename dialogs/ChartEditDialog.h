#pragma once

// The wait and move of the selected chart steps. A marked lock box keeps
// each step's own value of its field; the marks stay for the program's run.

#include "dialogs/BaseDialog.h"

class CChartEditDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CChartEditDialog(QWidget* pParent = nullptr);
    ~CChartEditDialog() override;

    int m_nMoveX = 0;
    int m_nMoveY = 0;
    int m_nWait = 0;

    static int s_bLockWait;
    static int s_bLockMoveX;
    static int s_bLockMoveY;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnVScroll(int nRequest, int nThumbPos, CScrollBar* pBar) override;
};
