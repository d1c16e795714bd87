/*
 * Makes the widget for one template item and adjusts it so that the dialog, not the toolkit,
 * decides what a click or a mnemonic does. CreateDialogControl picks the widget by kind, tags it
 * with its id and lets mouse presses pass through the static kinds. SetMnemonicTarget is a later
 * step, since the target must exist by then; it stores the widget that a label or group box
 * focuses when its shortcut fires. The widgets are children of pDialog, which deletes them.
 */
#include "framework/DialogControls.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "framework/DialogTemplate.h"
#include "framework/Edit.h"
#include "framework/Resources.h"
#include "framework/ScrollBar.h"

namespace {

constexpr int kIconSize = 32;

// Only the left button works a button; other presses stop at the control
// as they do on every control with a window of its own.
template <typename TButton> class CDialogButton : public TButton {
public:
    using TButton::TButton;

protected:
    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton) {
            // QAbstractButton would ignore such a press, and an ignored press goes on to the
            // parent, here the dialog. Accepting it ends it at the button.
            pEvent->accept();
            return;
        }
        TButton::mousePressEvent(pEvent);
    }
};

// A plain radio button: a click reports itself and leaves the mark to the
// dialog, which may also leave a whole group unmarked.
class CPlainRadioButton : public CDialogButton<QRadioButton> {
public:
    CPlainRadioButton(const QString& strText, QWidget* pParent)
        : CDialogButton<QRadioButton>(strText, pParent)
    {
        // Qt refuses to uncheck the marked button of an auto-exclusive group, so with that setting
        // CheckRadioButton could not clear a group.
        setAutoExclusive(false);
    }

protected:
    // Qt calls this on a click to change the mark. With an empty body clicked is still emitted,
    // but the mark moves only through setChecked, so a click without a handler in the dialog
    // changes nothing.
    void nextCheckState() override {}
};

class COwnerDrawButton : public CDialogButton<QPushButton> {
public:
    using CDialogButton<QPushButton>::CDialogButton;

protected:
    // Nothing is drawn for the button here, not even its text, yet it still takes clicks and the
    // focus.
    void paintEvent(QPaintEvent*) override {}
};

// Its mnemonic goes to the control after it, not to a child.
class CGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // Not owned, and not reset when the target is deleted, so the target must live as long as the
    // box can receive its shortcut.
    QWidget* m_pTarget = nullptr;

protected:
    bool event(QEvent* pEvent) override
    {
        // The controls inside the frame are children of the dialog and not of the box, so
        // QGroupBox's own handling would find no child to focus. The shortcut counts as handled
        // even without a target.
        if (pEvent->type() == QEvent::Shortcut) {
            if (m_pTarget)
                m_pTarget->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QGroupBox::event(pEvent);
    }
};

// Its mnemonic only moves the focus, also when the next control is a
// button (a plain QLabel would click it).
class CLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Shortcut) {
            if (buddy())
                buddy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QLabel::event(pEvent);
    }
};

QWidget* MakeLabel(const QString& strText, Qt::Alignment alignment, QWidget* pDialog)
{
    auto* pLabel = new CLabel(strText, pDialog);
    // Plain text keeps a "<" in the template from being read as markup, and QLabel takes a
    // mnemonic for its buddy only from plain text.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(alignment | Qt::AlignTop);
    pLabel->setWordWrap(true);
    return pLabel;
}

// The item's text names the icon resource, as in "2".
QWidget* MakeIcon(const QString& strResource, QWidget* pDialog)
{
    auto* pIcon = new QLabel(pDialog);
    // Text that is not a number gives resource 0. When no icon comes back, the label stays empty
    // but keeps its place and id.
    const QIcon icon = CResources::Icon(strResource.toInt());
    if (!icon.isNull())
        pIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    pIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return pIcon;
}

QWidget* MakeBlackFrame(QWidget* pDialog)
{
    auto* pFrame = new QFrame(pDialog);
    pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    pFrame->setLineWidth(1);
    QPalette palette = pFrame->palette();
    // A plain box frame is drawn in the WindowText colour, so this entry makes the line black
    // whatever text colour the desktop's palette has.
    palette.setColor(QPalette::WindowText, Qt::black);
    pFrame->setPalette(palette);
    return pFrame;
}

QWidget* MakePushButton(const QString& strText, bool bDefault, QWidget* pDialog)
{
    auto* pButton = new CDialogButton<QPushButton>(strText, pDialog);
    pButton->setDefault(bDefault);
    return pButton;
}

QWidget* MakeWidget(const CDialogItem& item, const QString& strText, QWidget* pDialog)
{
    switch (item.m_eKind) {
    case EDialogControl::Label:
        return MakeLabel(strText, Qt::AlignLeft, pDialog);
    case EDialogControl::RightLabel:
        return MakeLabel(strText, Qt::AlignRight, pDialog);
    case EDialogControl::Edit:
        return new CEdit(pDialog);
    case EDialogControl::PushButton:
        return MakePushButton(strText, false, pDialog);
    case EDialogControl::DefPushButton:
        return MakePushButton(strText, true, pDialog);
    case EDialogControl::RadioButton:
        return new CPlainRadioButton(strText, pDialog);
    case EDialogControl::CheckBox:
        return new CDialogButton<QCheckBox>(strText, pDialog);
    case EDialogControl::GroupBox:
        return new CGroupBox(strText, pDialog);
    case EDialogControl::Icon:
        return MakeIcon(strText, pDialog);
    case EDialogControl::BlackFrame:
        return MakeBlackFrame(pDialog);
    case EDialogControl::OwnerDrawButton:
        return new COwnerDrawButton(strText, pDialog);
    case EDialogControl::SpinBar:
        return new CScrollBar(pDialog);
    }
    // A kind without a case gives null. CreateDialogControl passes it on, and the dialog keeps it
    // as an empty place in its list.
    return nullptr;
}

bool LetsPressesThrough(EDialogControl eKind)
{
    switch (eKind) {
    case EDialogControl::Label:
    case EDialogControl::RightLabel:
    case EDialogControl::GroupBox:
    case EDialogControl::Icon:
    case EDialogControl::BlackFrame:
        return true;
    default:
        return false;
    }
}

} // namespace

QWidget* CreateDialogControl(const CDialogItem& item, QWidget* pDialog)
{
    const QString strText = QString::fromUtf8(item.m_pszText ? item.m_pszText : "");
    QWidget* pWidget = MakeWidget(item, strText, pDialog);
    if (!pWidget)
        return nullptr;
    // CDialog::GetDlgItem searches by this property name, so the two must agree. A widget that a
    // CreateControl override makes by itself needs the property too, or it cannot be found by id.
    pWidget->setProperty("ctrlId", item.m_nId);
    // The dialog stacks the first template item highest, so a group box listed before its radio
    // buttons lies on top of them. Without this attribute it would take the clicks meant for them.
    if (LetsPressesThrough(item.m_eKind))
        pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return pWidget;
}

void SetMnemonicTarget(QWidget* pStatic, QWidget* pTarget)
{
    // CGroupBox has no Q_OBJECT macro, so qobject_cast cannot single it out and dynamic_cast is
    // used for it. A widget of any other type is left as it is.
    if (auto* pLabel = qobject_cast<QLabel*>(pStatic))
        pLabel->setBuddy(pTarget);
    else if (auto* pGroup = dynamic_cast<CGroupBox*>(pStatic))
        pGroup->m_pTarget = pTarget;
}
