/*
 * Copies single values between a dialog's controls and variables, in the direction
 * m_bSaveAndValidate gives, until the first bad input. Each DDX function goes through Control,
 * which notes the control as the one a later failure is reported on. A DDV check looks up no
 * control itself, so it must directly follow the DDX call of its field.
 */
#include "framework/DataExchange.h"

#include <QtGlobal>

#include <algorithm>

#include "core/framework/Numeric.h"
#include "framework/Dialog.h"
#include "framework/Platform.h"
#include "framework/Text.h"

namespace {

void ShowExchangeError(CDataExchange* pDX, const QString& strText)
{
    CPlatform::Get().MessageBox(pDX->m_pDlgWnd, strText, AppTitle(), EMessageIcon::Exclamation,
                                EMessageButtons::Ok);
    pDX->Fail();
}

// The control of the exchange, or null when the run has stopped or the
// template has no such control.
QWidget* Control(CDataExchange* pDX, int nId)
{
    if (pDX->Failed())
        return nullptr;
    QWidget* pCtrl = pDX->PrepareCtrl(nId);
    if (!pCtrl)
        qWarning("dialog %d: no control %d to exchange", pDX->m_pDlgWnd->TemplateId(), nId);
    return pCtrl;
}

} // namespace

CDataExchange::CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

QWidget* CDataExchange::PrepareCtrl(int nId)
{
    QWidget* pCtrl = m_pDlgWnd->GetDlgItem(nId);
    // A missing control leaves the one prepared before it as the target of the next failure.
    if (pCtrl)
        m_pLastCtrl = pCtrl;
    return pCtrl;
}

void CDataExchange::Fail()
{
    m_bFailed = true;
    if (m_pLastCtrl)
        m_pDlgWnd->GotoDlgCtrl(m_pLastCtrl);
}

void DDX_Text(CDataExchange* pDX, int nId, int16_t& nValue)
{
    // The int overload reads no more than 16 bits, so the cast back loses nothing. After a failure
    // nValue keeps its old value.
    int nWide = nValue;
    DDX_Text(pDX, nId, nWide);
    if (!pDX->Failed())
        nValue = static_cast<int16_t>(nWide);
}

void DDX_Text(CDataExchange* pDX, int nId, int& nValue)
{
    if (!Control(pDX, nId))
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemInt(nId, nValue);
        return;
    }
    int16_t nRead = 0;
    if (!ReadIntegerField(ToCp932(pDX->m_pDlgWnd->GetDlgItemText(nId)), nRead)) {
        ShowExchangeError(pDX, QStringLiteral("整数を入力してください。"));
        return;
    }
    nValue = nRead;
}

void DDX_Text(CDataExchange* pDX, int nId, std::string& strValue)
{
    if (!Control(pDX, nId))
        return;
    if (pDX->m_bSaveAndValidate)
        strValue = ToCp932(pDX->m_pDlgWnd->GetDlgItemText(nId));
    else
        pDX->m_pDlgWnd->SetDlgItemText(nId, FromCp932(strValue));
}

void DDX_Check(CDataExchange* pDX, int nId, int& nValue)
{
    if (!Control(pDX, nId))
        return;
    if (pDX->m_bSaveAndValidate)
        nValue = pDX->m_pDlgWnd->IsDlgButtonChecked(nId);
    else
        pDX->m_pDlgWnd->CheckDlgButton(nId, nValue);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& strValue, int nChars)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    // The size is in bytes, so a double-byte character counts twice: three kanji are 6 bytes and
    // fail a limit of 5. A negative limit acts as 0.
    if (strValue.size() > static_cast<size_t>(std::max(nChars, 0)))
        ShowExchangeError(pDX, QStringLiteral("%1 文字以内で入力してください。").arg(nChars));
}
