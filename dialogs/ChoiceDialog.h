#pragma once

// A question answered by one of several buttons: the dialog ends with the
// id of the button pressed. Enter presses the default button; Escape and
// the close box give Cancel (2).

#include "dialogs/BaseDialog.h"

class CChoiceDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CChoiceDialog(int nTemplateId, QWidget* pParent = nullptr);
    ~CChoiceDialog() override;

protected:
    bool OnCommand(int nId) override;
};
