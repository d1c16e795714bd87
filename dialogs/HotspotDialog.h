#pragma once

// The hotspot of the selected stocks, with a spin bar beside each field.

#include "dialogs/BaseDialog.h"

class CHotspotDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CHotspotDialog(int nImageSize, QWidget* pParent = nullptr);
    ~CHotspotDialog() override;

    int m_nImageSize; // the hotspot lies within 0 ... m_nImageSize - 1
    int m_nX = 0;
    int m_nY = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnVScroll(int nRequest, int nThumbPos, CScrollBar* pBar) override;

private:
    void ClampIntoImage();
};
