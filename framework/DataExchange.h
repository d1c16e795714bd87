#pragma once

// Moves values between a dialog's members and its controls. Into the
// controls the values are shown; from them they are read and checked, and
// the first control that cannot be read stops the exchange: it gets the
// focus with its whole text selected, and every later exchange call of the
// same run does nothing. Members read before it keep their new values.

#include <cstdint>
#include <string>

class CDialog;
class QWidget;

class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate);

    // The control the next failure is reported on.
    QWidget* PrepareCtrl(int nId);
    // Gives the last prepared control the focus and its text selected;
    // the exchange stops.
    void Fail();
    bool Failed() const { return m_bFailed; }

    const bool m_bSaveAndValidate; // true: from the controls into the members
    CDialog* const m_pDlgWnd;

private:
    QWidget* m_pLastCtrl = nullptr;
    bool m_bFailed = false;
};

// Integer fields: shown as signed decimals; read as one signed decimal
// within -32768 ... 32767, else "整数を入力してください。".
void DDX_Text(CDataExchange* pDX, int nId, int16_t& nValue);
void DDX_Text(CDataExchange* pDX, int nId, int& nValue);
// Text fields: CP932 bytes in the member, unchanged.
void DDX_Text(CDataExchange* pDX, int nId, std::string& strValue);
// Check boxes: 0 unmarked, 1 marked.
void DDX_Check(CDataExchange* pDX, int nId, int& nValue);
// On reading, a text longer than nChars bytes fails with
// "<nChars> 文字以内で入力してください。".
void DDV_MaxChars(CDataExchange* pDX, const std::string& strValue, int nChars);
