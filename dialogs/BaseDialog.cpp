#include "dialogs/BaseDialog.h"

#include "dialogs/DialogTemplates.h"
#include "framework/Platform.h"

CBaseDialog::CBaseDialog(int nTemplateId, QWidget* pParent)
    : CDialog(FindDialogTemplate(nTemplateId), pParent)
{
}

CBaseDialog::~CBaseDialog() = default;

bool CBaseDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceNearMouse();
    return true;
}

// The area's right and bottom edges bound the dialog (its width and height
// when the area starts at 0, 0). The size is the whole window's, title bar
// and borders included, so that none of it leaves the area; the place is
// the frame's top-left corner. The comparisons are signed: a dialog larger
// than the area ends up at a negative place, and nothing more is done.
void CBaseDialog::PlaceNearMouse()
{
    QPoint pt = CPlatform::Get().CursorPos();
    const QMargins margins = windowFlags().testFlag(Qt::FramelessWindowHint)
                                 ? QMargins()
                                 : CPlatform::Get().FrameMargins(this);
    const QSize size = geometry().size().grownBy(margins);
    const QRect rcArea = CPlatform::Get().FullScreenArea();
    const int nRight = rcArea.x() + rcArea.width();
    const int nBottom = rcArea.y() + rcArea.height();
    if (pt.x() + size.width() > nRight)
        pt.setX(nRight - size.width());
    if (pt.y() + size.height() > nBottom)
        pt.setY(nBottom - size.height());
    pt.setX(pt.x() & ~7);
    move(pt);
}

bool Load3dControls()
{
    return false;
}

void Unload3dControls()
{
}
