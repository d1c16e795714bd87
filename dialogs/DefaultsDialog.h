#pragma once

// The defaults of new stocks and chart steps, the default title and
// producer, and the header variants of cursor and icon files written from
// a stock. The caller fills the members, runs the dialog and reads them
// back when it ends with IDOK.

#include <string>

#include "dialogs/BaseDialog.h"

class CDefaultsDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CDefaultsDialog(int nImageSize, QWidget* pParent = nullptr);
    ~CDefaultsDialog() override;

    int m_nImageSize;        // the hotspot lies within 0 ... m_nImageSize - 1
    int m_nCursorFormat = 0; // 0 AppStudio, 1 ImageEdit, 2 WorkShop
    int m_nIconFormat = 0;   // 0 AppStudio/WorkShop, 1 IconEdit/ImageEdit
    int m_nHotspotX = 0;
    int m_nHotspotY = 0;
    int m_nMoveX = 0;
    int m_nMoveY = 0;
    std::string m_strProducer; // CP932
    std::string m_strTitle;    // CP932
    int m_nWait = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void OnCursorFormat(int nFormat);
    void OnIconFormat(int nFormat);
};
