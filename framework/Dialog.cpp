/*
 * Builds a dialog's window and controls from a template, moves text, check marks and bar positions
 * in and out of them, and turns clicks and keys into command ids. The constructor sets the frame
 * and the base units that MapDialogRect needs; Create makes the controls once but runs
 * OnInitDialog on every call, and DoModal adds the modal run. Clicks, Enter, Escape and the close
 * box meet in OnCommand. Its standard OK path reads the controls through UpdateData and reaches
 * EndDialog only if that succeeds.
 */
#include "framework/Dialog.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "core/framework/Numeric.h"
#include "framework/DataExchange.h"
#include "framework/DialogControls.h"
#include "framework/Edit.h"
#include "framework/Platform.h"
#include "framework/ScrollBar.h"
#include "framework/Text.h"

namespace {

// nValue * nMultiplier / nDivisor, rounded half away from zero.
int MulDiv(int nValue, int nMultiplier, int nDivisor)
{
    // Going through double keeps the product from overflowing int. With a base width of 9, 7 units
    // give 7 * 9 / 4 = 15.75, so 16 pixels.
    return qRound(static_cast<double>(nValue) * nMultiplier / nDivisor);
}

QFont TemplateFont(const CDialogTemplate& dialogTemplate)
{
    const QString strName = QString::fromUtf8(dialogTemplate.m_pszFont);
    QFont font;
    if (strName.isEmpty() || strName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        font.setFamilies(UiFontFamilies());
    else
        font.setFamily(strName);
    // Points at 96 dots per inch, so that the layout does not follow the
    // screen's reported resolution.
    font.setPixelSize(std::max(1, qRound(dialogTemplate.m_nPointSize * 96.0 / 72.0)));
    return font;
}

// The average width of the 52 letters, rounded, and the height.
QSize BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int nLetters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds the average in whole numbers: a total of 450 pixels gives 450 / 26 = 17, then (17 +
    // 1) / 2 = 9, where the exact average is 8.65.
    return QSize((nLetters / 26 + 1) / 2, metrics.height());
}

// Customised, so that the toolkit adds no minimise or maximise button of
// its own; the fixed size keeps window managers from offering a resize.
Qt::WindowFlags WindowFlagsOf(EDialogStyle eStyle)
{
    if (eStyle == EDialogStyle::NoCaption)
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

constexpr Qt::WindowStates kSizingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool IsStatic(EDialogControl eKind)
{
    return eKind == EDialogControl::Label || eKind == EDialogControl::RightLabel ||
           eKind == EDialogControl::GroupBox;
}

bool IsTabStop(const QWidget* pCtrl)
{
    // isHidden is used because a child of a dialog that is not up yet counts as not hidden, while
    // isVisible would be false for it and no control would qualify during Create.
    return pCtrl && (pCtrl->focusPolicy() & Qt::TabFocus) && pCtrl->isEnabled() &&
           !pCtrl->isHidden();
}

} // namespace

// Only the pointer is kept and it is read again in Create and TemplateId, so the template must
// outlive the dialog.
CDialog::CDialog(const CDialogTemplate* pTemplate, QWidget* pParent)
    : QDialog(pParent), m_pTemplate(pTemplate)
{
    if (m_pTemplate)
        ApplyTemplateFrame();
}

CDialog::~CDialog() = default;

void CDialog::ApplyTemplateFrame()
{
    setWindowFlags(WindowFlagsOf(m_pTemplate->m_eStyle));
    setWindowTitle(QString::fromUtf8(m_pTemplate->m_pszCaption));
    const QFont font = TemplateFont(*m_pTemplate);
    setFont(font);
    // Must come before setFixedSize, because MapDialogRect scales by m_sizeBase. The controls
    // inherit the same font from the dialog, so their text fits the units.
    m_sizeBase = BaseUnitsOf(font);
    setFixedSize(MapDialogRect(QRect(0, 0, m_pTemplate->m_nWidth, m_pTemplate->m_nHeight)).size());
}

int CDialog::DoModal()
{
    if (!Create())
        return -1;
    return CPlatform::Get().RunModal(*this);
}

bool CDialog::Create()
{
    if (!m_pTemplate)
        return false;
    // A second Create reuses the controls, so whatever OnInitDialog does not set again keeps its
    // state from the run before.
    if (!m_bBuilt) {
        BuildControls();
        m_bBuilt = true;
    }
    // Clears the result of an earlier run. It stands before OnInitDialog so that a result set
    // there through EndDialog is kept.
    setResult(0);
    if (OnInitDialog())
        FocusFirstTabStop();
    return true;
}

// Runs from Create and not from the constructor, because a virtual call during construction would
// not reach a derived class's CreateControl.
void CDialog::BuildControls()
{
    for (const CDialogItem& item : m_pTemplate->m_items) {
        QWidget* pCtrl = CreateControl(item);
        // A null is stored too: SetMnemonicTargets uses one index for both m_controls and the
        // template's items, and a skipped entry would shift them against each other.
        m_controls.push_back(pCtrl);
        if (!pCtrl)
            continue;
        pCtrl->setGeometry(
            MapDialogRect(QRect(item.m_nX, item.m_nY, item.m_nWidth, item.m_nHeight)));
        ConnectControl(pCtrl, item.m_nId);
    }
    // Lowering each in turn leaves the first control on top.
    for (QWidget* pCtrl : m_controls) {
        if (pCtrl)
            pCtrl->lower();
    }
    SetMnemonicTargets();
}

QWidget* CDialog::CreateControl(const CDialogItem& item)
{
    return CreateDialogControl(item, this);
}

void CDialog::ConnectControl(QWidget* pCtrl, int nId)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(pCtrl)) {
        // clicked is emitted for the user's clicks but not for setChecked, so CheckDlgButton and
        // CheckRadioButton can set marks without sending commands.
        connect(pButton, &QAbstractButton::clicked, this, [this, nId] { OnCommand(nId); });
    } else if (auto* pBar = qobject_cast<CScrollBar*>(pCtrl)) {
        connect(pBar, &CScrollBar::Scrolled, this, [this, pBar](int nRequest, int nThumbPos) {
            OnVScroll(nRequest, nThumbPos, pBar);
        });
    }
}

// A label's mnemonic goes to the next tab stop after it.
void CDialog::SetMnemonicTargets()
{
    const auto& items = m_pTemplate->m_items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!m_controls[i] || !IsStatic(items[i].m_eKind))
            continue;
        for (size_t j = i + 1; j < items.size(); ++j) {
            // Unlike IsTabStop this ignores whether the control is enabled or shown, since that
            // can change after the build. For a label, an icon and an edit in this order, the
            // label's target is the edit.
            if (m_controls[j] && (m_controls[j]->focusPolicy() & Qt::TabFocus)) {
                SetMnemonicTarget(m_controls[i], m_controls[j]);
                break;
            }
        }
    }
}

void CDialog::FocusFirstTabStop()
{
    for (QWidget* pCtrl : m_controls) {
        if (IsTabStop(pCtrl)) {
            GotoDlgCtrl(pCtrl);
            return;
        }
    }
}

void CDialog::EndDialog(int nResult)
{
    // done closes the dialog without going through accept or reject. Those only send commands
    // here, so calling them from OnOK or OnCancel would lead back to the same handler without end.
    QDialog::done(nResult);
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    // Each run gets a fresh exchange object, so a failure of an earlier run does not block this
    // one.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.Failed();
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    // After a failed read the dialog stays open, and the exchange has already put the focus on the
    // control at fault.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(int nId)
{
    // Mapped handlers come first, so one mapped to IDOK or IDCANCEL replaces OnOK or OnCancel, and
    // the dialog then closes only if that handler ends it.
    auto it = m_commandMap.find(nId);
    if (it != m_commandMap.end()) {
        it->second();
        return true;
    }
    if (nId == IDOK) {
        OnOK();
        return true;
    }
    if (nId == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::OnVScroll(int, int, CScrollBar*)
{
}

void CDialog::MapCommand(int nId, std::function<void()> handler)
{
    // A second binding for the same id replaces the first.
    m_commandMap[nId] = std::move(handler);
}

void CDialog::accept()
{
    OnCommand(IDOK);
}

void CDialog::reject()
{
    // QDialog calls reject for Escape and for the close box, so both act like a click on Cancel.
    // If the handler does not end the dialog, it stays open.
    OnCommand(IDCANCEL);
}

bool CDialog::HasDefaultButton() const
{
    const auto buttons = findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* pButton) {
        return pButton->isDefault() && !pButton->isHidden();
    });
}

void CDialog::keyPressEvent(QKeyEvent* pEvent)
{
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    // QDialog does nothing on Enter when it finds no default button, so OK is sent from here.
    // Other keys, and Enter with a default button, are left to QDialog.
    if (bEnter && !HasDefaultButton()) {
        OnCommand(IDOK);
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CDialog::changeEvent(QEvent* pEvent)
{
    QDialog::changeEvent(pEvent);
    // Clearing the bits can raise another state change, but the new state no longer matches the
    // mask, so it ends there. Other bits, such as minimised, are kept.
    if (pEvent->type() == QEvent::WindowStateChange && (windowState() & kSizingStates))
        setWindowState(windowState() & ~kSizingStates);
}

int CDialog::TemplateId() const
{
    return m_pTemplate ? m_pTemplate->m_nId : 0;
}

// Template controls are searched in template order, then controls put in
// later. One that was hidden because another took its place is found only
// when no shown one carries the id.
QWidget* CDialog::GetDlgItem(int nId) const
{
    // The order of findChildren cannot be used for the template controls: it follows the stacking,
    // which BuildControls has turned round by lowering each control. m_controls still has the
    // template order.
    std::vector<QWidget*> candidates;
    for (QWidget* pCtrl : m_controls) {
        if (pCtrl)
            candidates.push_back(pCtrl);
    }
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(m_controls.begin(), m_controls.end(), pChild) == m_controls.end())
            candidates.push_back(pChild);
    }
    QWidget* pHidden = nullptr;
    for (QWidget* pCtrl : candidates) {
        const QVariant id = pCtrl->property("ctrlId");
        // Without the validity test, a child that has no ctrlId would read as 0 and match a search
        // for id 0.
        if (!id.isValid() || id.toInt() != nId)
            continue;
        if (!pCtrl->isHidden())
            return pCtrl;
        if (!pHidden)
            pHidden = pCtrl;
    }
    return pHidden;
}

CEdit* CDialog::GetEdit(int nId) const
{
    return qobject_cast<CEdit*>(GetDlgItem(nId));
}

QAbstractButton* CDialog::GetButton(int nId) const
{
    return qobject_cast<QAbstractButton*>(GetDlgItem(nId));
}

CScrollBar* CDialog::GetScrollBar(int nId) const
{
    return qobject_cast<CScrollBar*>(GetDlgItem(nId));
}

QString CDialog::GetDlgItemText(int nId) const
{
    QWidget* pCtrl = GetDlgItem(nId);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pCtrl))
        return pEdit->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pCtrl))
        return pButton->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pCtrl))
        return pLabel->text();
    if (auto* pGroup = qobject_cast<QGroupBox*>(pCtrl))
        return pGroup->title();
    return QString();
}

void CDialog::SetDlgItemText(int nId, const QString& strText)
{
    QWidget* pCtrl = GetDlgItem(nId);
    // CEdit is tested before QLineEdit so that its text goes in through SetWindowText and not
    // setText. An id without a control, or with one of another kind, changes nothing.
    if (auto* pEdit = qobject_cast<CEdit*>(pCtrl))
        pEdit->SetWindowText(strText);
    else if (auto* pLineEdit = qobject_cast<QLineEdit*>(pCtrl))
        pLineEdit->setText(strText);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pCtrl))
        pButton->setText(strText);
    else if (auto* pLabel = qobject_cast<QLabel*>(pCtrl))
        pLabel->setText(strText);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pCtrl))
        pGroup->setTitle(strText);
}

void CDialog::SetDlgItemInt(int nId, int nValue)
{
    SetDlgItemText(nId, QString::number(nValue));
}

void CDialog::LimitText(int nId, int nBytes)
{
    if (CEdit* pEdit = GetEdit(nId))
        pEdit->SetLimitText(nBytes);
}

void CDialog::CheckRadioButton(int nFirst, int nLast, int nCheck)
{
    // Each button of the range is written, the unmarked ones too, because the dialog's plain radio
    // buttons are not auto-exclusive and do not clear one another. Ids without a button are
    // skipped.
    for (int nId = nFirst; nId <= nLast; ++nId) {
        if (QAbstractButton* pButton = GetButton(nId))
            pButton->setChecked(nId == nCheck);
    }
}

int CDialog::GetCheckedRadioButton(int nFirst, int nLast) const
{
    for (int nId = nFirst; nId <= nLast; ++nId) {
        const QAbstractButton* pButton = GetButton(nId);
        if (pButton && pButton->isChecked())
            return nId;
    }
    return 0;
}

void CDialog::CheckDlgButton(int nId, int nCheck)
{
    if (QAbstractButton* pButton = GetButton(nId))
        pButton->setChecked(nCheck != 0);
}

int CDialog::IsDlgButtonChecked(int nId) const
{
    const QAbstractButton* pButton = GetButton(nId);
    return pButton && pButton->isChecked() ? 1 : 0;
}

void CDialog::GotoDlgCtrl(QWidget* pCtrl)
{
    if (!pCtrl)
        return;
    pCtrl->setFocus(Qt::OtherFocusReason);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pCtrl))
        pEdit->selectAll();
}

void CDialog::InitSpinBar(const CSpinField& field, int nValue)
{
    CScrollBar* pBar = GetScrollBar(field.m_nBarId);
    if (!pBar)
        return;
    // The range goes first, so that the position is set against the field's own limits and not
    // those the bar had before.
    pBar->SetScrollRange(field.BarMin(), field.BarMax());
    pBar->SetScrollPos(field.PositionOf(nValue));
}

// nRequest and nThumbPos are the values OnVScroll receives, and nRequest must be one of the
// ESpinRequest values. The new position is worked out from the bar's present state, so each call
// moves on from the last one. Without a bar the field's minimum is returned.
int CDialog::StepSpinBar(const CSpinField& field, int nRequest, int nThumbPos)
{
    CScrollBar* pBar = GetScrollBar(field.m_nBarId);
    if (!pBar)
        return field.m_nMin;
    const int nPos = SpinPosition(static_cast<ESpinRequest>(nRequest), nThumbPos, field.m_nLineStep,
                                  field.m_nPageStep, pBar->State());
    pBar->SetScrollPos(nPos);
    return field.ValueOf(nPos);
}

QRect CDialog::MapDialogRect(const QRect& rcUnits) const
{
    // Position and size are rounded separately, so controls that touch in units can lie a pixel
    // apart. With a base width of 9, x 1 and width 1 both become 2 and the control ends at 4,
    // while a neighbour at x 2 starts at 5 (4.5 rounded).
    return QRect(MulDiv(rcUnits.x(), m_sizeBase.width(), 4),
                 MulDiv(rcUnits.y(), m_sizeBase.height(), 8),
                 MulDiv(rcUnits.width(), m_sizeBase.width(), 4),
                 MulDiv(rcUnits.height(), m_sizeBase.height(), 8));
}
