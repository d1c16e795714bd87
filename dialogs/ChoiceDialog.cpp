/*
 * Closes the dialog on any command, with that command's id as result.
 */
#include "dialogs/ChoiceDialog.h"

CChoiceDialog::CChoiceDialog(int nTemplateId, QWidget* pParent) : CBaseDialog(nTemplateId, pParent)
{
}

CChoiceDialog::~CChoiceDialog() = default;

bool CChoiceDialog::OnCommand(int nId)
{
    EndDialog(nId);
    return true;
}
