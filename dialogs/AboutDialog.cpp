#include "dialogs/AboutDialog.h"

#include <QMouseEvent>

#include "dialogs/DialogTemplates.h"
#include "dialogs/PictureDialog.h"

CAboutDialog::CAboutDialog(QWidget* pParent) : CBaseDialog(IDD_ABOUTBOX, pParent)
{
}

CAboutDialog::~CAboutDialog() = default;

// Presses on the OK button stay with the button; the other controls let
// them through to here.
void CAboutDialog::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::RightButton) {
        CBaseDialog::mousePressEvent(pEvent);
        return;
    }
    pEvent->accept();
    const Qt::KeyboardModifiers keys = pEvent->modifiers();
    if (keys.testFlag(Qt::ControlModifier) && keys.testFlag(Qt::ShiftModifier)) {
        CPictureDialog picture;
        picture.DoModal();
    }
}
