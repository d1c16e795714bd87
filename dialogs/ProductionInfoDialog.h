#pragma once

// The production title and producer of a document, at most 31 bytes each.

#include <string>

#include "dialogs/BaseDialog.h"

class CProductionInfoDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CProductionInfoDialog(QWidget* pParent = nullptr);
    ~CProductionInfoDialog() override;

    std::string m_strProducer; // CP932
    std::string m_strTitle;    // CP932

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
};
