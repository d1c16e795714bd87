/*
 * Puts a picture-drawing button in the place of a control that already stands in a dialog.
 * AttachPicture finds the control by its id, copies its place, properties and text onto this
 * widget, hides it, and only then loads the picture, because the copied text is the picture's
 * name. Paint events draw the held picture, or just the background when none is loaded.
 */
#include "dialogs/ZarnMetaFileStatic.h"

#include <QPainter>

#include "dialogs/MetaFileMapping.h"

namespace {

const char* const s_pszCtrlId = "ctrlId";

QWidget* FindControl(QWidget* pDialog, int nId)
{
    const auto children = pDialog->findChildren<QWidget*>();
    for (QWidget* pChild : children) {
        // A child without the property would convert to 0 and match an id of 0, so validity is
        // tested first.
        const QVariant id = pChild->property(s_pszCtrlId);
        if (id.isValid() && id.toInt() == nId)
            return pChild;
    }
    return nullptr;
}

} // namespace

CZarnMetaFileStatic::CZarnMetaFileStatic(QWidget* pParent) : QPushButton(pParent)
{
}

bool CZarnMetaFileStatic::AttachPicture(int nId, QWidget* pDialog)
{
    if (!pDialog)
        return false;
    QWidget* pControl = FindControl(pDialog, nId);
    if (!pControl)
        return false;
    if (pControl != this)
        TakeOver(pControl);
    return m_picture.LoadFromResource(text());
}

void CZarnMetaFileStatic::TakeOver(QWidget* pControl)
{
    // Comes before the geometry and stacking calls, as both work relative to the shared parent.
    if (parentWidget() != pControl->parentWidget())
        setParent(pControl->parentWidget());
    setGeometry(pControl->geometry());
    setEnabled(pControl->isEnabled());
    setFocusPolicy(pControl->focusPolicy());
    // The id goes with the rest, so that the dialog finds this control by it.
    for (const QByteArray& name : pControl->dynamicPropertyNames())
        setProperty(name.constData(), pControl->property(name.constData()));
    // An invalid value removes the property, so a second AttachPicture with this id finds this
    // widget and skips TakeOver.
    pControl->setProperty(s_pszCtrlId, QVariant());

    if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) {
        setText(pButton->text());
        // A click does what a click on the original did, for whoever listens.
        connect(this, &QAbstractButton::clicked, pButton, &QAbstractButton::click);
    } else {
        setText(pControl->property("text").toString());
    }
    if (auto* pPush = qobject_cast<QPushButton*>(pControl)) {
        setAutoDefault(pPush->autoDefault());
        setDefault(pPush->isDefault());
    }

    stackUnder(pControl);
    setTabOrder(pControl, this);
    // Read before hide(), which takes the focus away.
    const bool bHadFocus = pControl->hasFocus();
    // isVisible() would not do here: it is false for every child while the dialog is not yet
    // shown.
    setVisible(!pControl->isHidden());
    pControl->hide();
    if (bHadFocus)
        setFocus();
}

void CZarnMetaFileStatic::DrawItem(QPainter& painter, const QRect& rcItem) const
{
    painter.save();
    painter.setClipRect(rcItem);
    painter.fillRect(rcItem, m_clrBack);
    if (m_picture.IsLoaded()) {
        if (auto mapping = FitPicture(m_picture.GetBounds(), rcItem.size())) {
            // The fit knows only the size, so the item's corner is added: an origin of (5, 0) in
            // an item at (10, 20) becomes (15, 20).
            const QPoint ptOrg = mapping->ViewportOrg() + rcItem.topLeft();
            mapping->SetViewportOrg(ptOrg.x(), ptOrg.y());
            m_picture.Play(painter, *mapping);
        }
    }
    painter.restore();
}

void CZarnMetaFileStatic::paintEvent(QPaintEvent*)
{
    // Owner-drawn: the same picture whatever the button's state.
    QPainter painter(this);
    DrawItem(painter, rect());
}
