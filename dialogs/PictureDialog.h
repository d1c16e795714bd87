#pragma once

// A captionless dialog that is nothing but the program's picture. The
// picture is button 1, so a click on it, Enter or Escape closes it.

#include "dialogs/ZarnMetaFileStatic.h"
#include "framework/Dialog.h"

class CPictureDialog : public CDialog {
    Q_OBJECT
public:
    explicit CPictureDialog(QWidget* pParent = nullptr);
    ~CPictureDialog() override;

    const CZarnMetaFileStatic& Picture() const { return m_picture; }

protected:
    bool OnInitDialog() override;

private:
    CZarnMetaFileStatic m_picture;
};
