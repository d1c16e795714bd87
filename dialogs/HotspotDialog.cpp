#include "dialogs/HotspotDialog.h"

#include "core/framework/Numeric.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/SpinFields.h"
#include "framework/DataExchange.h"
#include "framework/ScrollBar.h"

namespace {

constexpr int kFieldBytes = 2;

} // namespace

CHotspotDialog::CHotspotDialog(int nImageSize, QWidget* pParent)
    : CBaseDialog(IDD_HOTSPOT, pParent), m_nImageSize(nImageSize)
{
}

CHotspotDialog::~CHotspotDialog() = default;

// Numbers are brought into the image both ways: a hotspot outside it is
// one no cursor file can hold.
void CHotspotDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    ClampIntoImage();
    DDX_Text(pDX, IDC_STOCK_HOTSPOT_X, m_nX);
    DDX_Text(pDX, IDC_STOCK_HOTSPOT_Y, m_nY);
    if (pDX->m_bSaveAndValidate)
        ClampIntoImage();
}

void CHotspotDialog::ClampIntoImage()
{
    m_nX = Clamp(m_nX, 0, m_nImageSize - 1);
    m_nY = Clamp(m_nY, 0, m_nImageSize - 1);
}

bool CHotspotDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    LimitText(IDC_STOCK_HOTSPOT_X, kFieldBytes);
    LimitText(IDC_STOCK_HOTSPOT_Y, kFieldBytes);
    InitSpinBar(HotspotXSpin(m_nImageSize), m_nX);
    InitSpinBar(HotspotYSpin(m_nImageSize), m_nY);
    return true;
}

// A step starts from the bar's own position; both fields are shown again
// from the members, so text typed but not yet taken at OK goes back.
void CHotspotDialog::OnVScroll(int nRequest, int nThumbPos, CScrollBar* pBar)
{
    const int nBar = pBar->property("ctrlId").toInt();
    if (nBar == IDC_SPIN_HOTSPOT_X)
        m_nX = StepSpinBar(HotspotXSpin(m_nImageSize), nRequest, nThumbPos);
    else if (nBar == IDC_SPIN_HOTSPOT_Y)
        m_nY = StepSpinBar(HotspotYSpin(m_nImageSize), nRequest, nThumbPos);
    else
        return;
    UpdateData(false);
}
