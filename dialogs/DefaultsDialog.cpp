/*
 * Shows the defaults and reads them back, with the members holding the values between exchanges.
 * DoDataExchange clamps the numbers and moves the text fields both ways, but only sets the radio
 * buttons: their choice goes into the format members at once, when a button's command reaches
 * OnCursorFormat or OnIconFormat.
 */
#include "dialogs/DefaultsDialog.h"

#include "core/framework/Numeric.h"
#include "dialogs/DialogTemplates.h"
#include "framework/DataExchange.h"

namespace {

constexpr int kMinMove = -128;
constexpr int kMaxMove = 127;
constexpr int kMinWait = 1;
constexpr int kMaxWait = 99;

// The button for a value of nFirst ... nLast, or 0 (none) for a value the
// group has no button for.
int RadioIdFor(int nFirst, int nLast, int nValue)
{
    // Needs the group's ids to be consecutive. For three buttons, value 2 gives nFirst + 2, while
    // 3 or -1 gives 0.
    return nValue >= 0 && nValue <= nLast - nFirst ? nFirst + nValue : 0;
}

} // namespace

CDefaultsDialog::CDefaultsDialog(int nImageSize, QWidget* pParent)
    : CBaseDialog(IDD_DEFAULTS, pParent), m_nImageSize(nImageSize)
{
    MapCommand(IDC_CURSOR_APPSTUDIO, [this] { OnCursorFormat(0); });
    MapCommand(IDC_CURSOR_IMAGEEDIT, [this] { OnCursorFormat(1); });
    MapCommand(IDC_CURSOR_WORKSHOP, [this] { OnCursorFormat(2); });
    MapCommand(IDC_ICON_APPSTUDIO, [this] { OnIconFormat(0); });
    MapCommand(IDC_ICON_ICONEDIT, [this] { OnIconFormat(1); });
}

CDefaultsDialog::~CDefaultsDialog() = default;

// Clamping comes before reading, so typed numbers come back as typed and
// are brought into range only when shown again.
void CDefaultsDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    // With an image size of 32, a hotspot of 40 is shown as 31.
    m_nHotspotX = Clamp(m_nHotspotX, 0, m_nImageSize - 1);
    m_nHotspotY = Clamp(m_nHotspotY, 0, m_nImageSize - 1);
    m_nMoveX = Clamp(m_nMoveX, kMinMove, kMaxMove);
    m_nMoveY = Clamp(m_nMoveY, kMinMove, kMaxMove);
    m_nWait = Clamp(m_nWait, kMinWait, kMaxWait);
    // Reading skips this block, since the command handlers have already stored the choice.
    if (!pDX->m_bSaveAndValidate) {
        CheckRadioButton(IDC_CURSOR_APPSTUDIO, IDC_CURSOR_WORKSHOP,
                         RadioIdFor(IDC_CURSOR_APPSTUDIO, IDC_CURSOR_WORKSHOP, m_nCursorFormat));
        CheckRadioButton(IDC_ICON_APPSTUDIO, IDC_ICON_ICONEDIT,
                         RadioIdFor(IDC_ICON_APPSTUDIO, IDC_ICON_ICONEDIT, m_nIconFormat));
    }
    DDX_Text(pDX, IDC_HOTSPOT_X, m_nHotspotX);
    DDX_Text(pDX, IDC_HOTSPOT_Y, m_nHotspotY);
    DDX_Text(pDX, IDC_MOVE_X, m_nMoveX);
    DDX_Text(pDX, IDC_MOVE_Y, m_nMoveY);
    DDX_Text(pDX, IDC_PRODUCER, m_strProducer);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_WAIT, m_nWait);
}

bool CDefaultsDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    LimitText(IDC_HOTSPOT_X, 2);
    LimitText(IDC_HOTSPOT_Y, 2);
    LimitText(IDC_WAIT, 2);
    // Four characters leave room for the sign of -128.
    LimitText(IDC_MOVE_X, 4);
    LimitText(IDC_MOVE_Y, 4);
    LimitText(IDC_TITLE, 31);
    LimitText(IDC_PRODUCER, 31);
    return true;
}

void CDefaultsDialog::OnCursorFormat(int nFormat)
{
    m_nCursorFormat = nFormat;
    // The format number doubles as the button's offset from the first id in the group.
    CheckRadioButton(IDC_CURSOR_APPSTUDIO, IDC_CURSOR_WORKSHOP, IDC_CURSOR_APPSTUDIO + nFormat);
}

void CDefaultsDialog::OnIconFormat(int nFormat)
{
    m_nIconFormat = nFormat;
    CheckRadioButton(IDC_ICON_APPSTUDIO, IDC_ICON_ICONEDIT, IDC_ICON_APPSTUDIO + nFormat);
}
