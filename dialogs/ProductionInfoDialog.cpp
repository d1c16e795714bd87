/*
 * Lets the user edit a title and a producer, copying both between the members and their fields and
 * limiting what can be typed.
 */
#include "dialogs/ProductionInfoDialog.h"

#include "dialogs/DialogTemplates.h"
#include "framework/DataExchange.h"

namespace {

// Counts CP932 bytes: 15 double-byte characters take 30, and a sixteenth does not fit.
constexpr int kMaxTextBytes = 31;

} // namespace

CProductionInfoDialog::CProductionInfoDialog(QWidget* pParent)
    : CBaseDialog(IDD_PRODUCTION_INFO, pParent)
{
}

CProductionInfoDialog::~CProductionInfoDialog() = default;

void CProductionInfoDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRODUCER, m_strProducer);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
}

bool CProductionInfoDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    LimitText(IDC_TITLE, kMaxTextBytes);
    LimitText(IDC_PRODUCER, kMaxTextBytes);
    return true;
}
