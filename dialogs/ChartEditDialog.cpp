/*
 * Edits the move and wait of chart steps, with a spin bar and a lock box for each field. The
 * members carry the values in and out: DoDataExchange clamps them and then moves them between
 * members and controls, while OnVScroll writes a stepped value into both at once. The lock marks
 * are static, so one dialog leaves them for the next to show.
 */
#include "dialogs/ChartEditDialog.h"

#include "core/framework/Numeric.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/SpinFields.h"
#include "framework/DataExchange.h"
#include "framework/ScrollBar.h"

namespace {

constexpr int kWaitBytes = 2;
constexpr int kMoveBytes = 4;

} // namespace

int CChartEditDialog::s_bLockWait = 0;
int CChartEditDialog::s_bLockMoveX = 0;
int CChartEditDialog::s_bLockMoveY = 0;

CChartEditDialog::CChartEditDialog(QWidget* pParent) : CBaseDialog(IDD_CHART_EDIT, pParent)
{
}

CChartEditDialog::~CChartEditDialog() = default;

// Clamping comes before reading, so typed numbers come back as typed.
void CChartEditDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    m_nMoveX = Clamp(m_nMoveX, kMoveXSpin.m_nMin, kMoveXSpin.m_nMax);
    m_nMoveY = Clamp(m_nMoveY, kMoveYSpin.m_nMin, kMoveYSpin.m_nMax);
    m_nWait = Clamp(m_nWait, kWaitSpin.m_nMin, kWaitSpin.m_nMax);
    DDX_Text(pDX, IDC_STEP_MOVE_X, m_nMoveX);
    DDX_Text(pDX, IDC_STEP_MOVE_Y, m_nMoveY);
    DDX_Text(pDX, IDC_WAIT, m_nWait);
    DDX_Check(pDX, IDC_LOCK_WAIT, s_bLockWait);
    DDX_Check(pDX, IDC_LOCK_MOVE_X, s_bLockMoveX);
    DDX_Check(pDX, IDC_LOCK_MOVE_Y, s_bLockMoveY);
}

bool CChartEditDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    LimitText(IDC_WAIT, kWaitBytes);
    LimitText(IDC_STEP_MOVE_X, kMoveBytes);
    LimitText(IDC_STEP_MOVE_Y, kMoveBytes);
    InitSpinBar(kWaitSpin, m_nWait);
    InitSpinBar(kMoveXSpin, m_nMoveX);
    InitSpinBar(kMoveYSpin, m_nMoveY);
    return true;
}

// Only the stepped field is written; stepping a value unmarks its lock, so
// that the value reaches every selected step.
void CChartEditDialog::OnVScroll(int nRequest, int nThumbPos, CScrollBar* pBar)
{
    // The value is a reference, so a step written through the table lands in the dialog's own
    // member.
    struct CStepped {
        const CSpinField& m_field;
        int& m_nValue;
        int m_nLockId;
    };
    const CStepped stepped[] = {
        {kWaitSpin, m_nWait, IDC_LOCK_WAIT},
        {kMoveXSpin, m_nMoveX, IDC_LOCK_MOVE_X},
        {kMoveYSpin, m_nMoveY, IDC_LOCK_MOVE_Y},
    };
    // A bar whose id matches none of the three fields changes nothing.
    const int nBar = pBar->property("ctrlId").toInt();
    for (const CStepped& s : stepped) {
        if (s.m_field.m_nBarId != nBar)
            continue;
        s.m_nValue = StepSpinBar(s.m_field, nRequest, nThumbPos);
        SetDlgItemInt(s.m_field.m_nEditId, s.m_nValue);
        // Only the box is cleared here; the static mark follows at the next exchange that reads
        // the controls.
        CheckDlgButton(s.m_nLockId, 0);
        return;
    }
}
