#include "dialogs/PictureDialog.h"

#include "dialogs/DialogTemplates.h"

CPictureDialog::CPictureDialog(QWidget* pParent) : CDialog(FindDialogTemplate(IDD_PICTURE), pParent)
{
}

CPictureDialog::~CPictureDialog() = default;

// A picture that cannot be loaded leaves the grey fill, which still closes
// the dialog when pressed.
bool CPictureDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_picture.AttachPicture(1, this);
    return true;
}
