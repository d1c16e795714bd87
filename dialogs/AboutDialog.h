#pragma once

// The program's icon, name and version. A right-button press with Ctrl and
// Shift held, on the box or on its icon, name or frame, shows the hidden
// picture.

#include "dialogs/BaseDialog.h"

class CAboutDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* pParent = nullptr);
    ~CAboutDialog() override;

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
};
