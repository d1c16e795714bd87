#pragma once

// A dialog built from a template table. Dialog units become pixels by the
// base units of the dialog's font: x * baseX / 4 and y * baseY / 8, where
// baseX is the average width of the Latin letters and baseY the font's
// height. The template font "System" is the program's user-interface font,
// IPA P Gothic with the program's own voiced marks, at the template's point
// size taken at 96 dots per inch (11 points: 15 pixels, base units 9 x 16).
//
// Every control carries its id in the dynamic property "ctrlId". Button 1 is
// OK and 2 is Cancel; Enter presses the default button (or sends OK when
// there is none), Escape and the close box send Cancel. The tab order and
// the stacking are the template's order, the first control on top. A frame
// with a caption has its system menu and a close box and no other button,
// and no dialog can be resized.

#include <QDialog>

#include <functional>
#include <map>
#include <vector>

#include "framework/DialogTemplate.h"
#include "framework/SpinField.h"

class CDataExchange;
class CEdit;
class CScrollBar;
class QAbstractButton;

class CDialog : public QDialog {
    Q_OBJECT
public:
    // A null template makes a dialog that cannot open: DoModal returns -1.
    explicit CDialog(const CDialogTemplate* pTemplate, QWidget* pParent = nullptr);
    ~CDialog() override;

    // Builds the controls, runs OnInitDialog and runs the dialog modally
    // through the platform; returns the id the dialog ended with.
    int DoModal();
    // Builds the controls (once) and runs OnInitDialog; false without a
    // template. For dialogs shown without a modal run.
    bool Create();
    void EndDialog(int nResult);

    // From the controls into the members (true) or back; false when a
    // control could not be read.
    bool UpdateData(bool bSaveAndValidate = true);

    int TemplateId() const;
    QWidget* GetDlgItem(int nId) const;
    CEdit* GetEdit(int nId) const;
    QAbstractButton* GetButton(int nId) const;
    CScrollBar* GetScrollBar(int nId) const;

    QString GetDlgItemText(int nId) const;
    // Edits show the text whole, past their limit if need be.
    void SetDlgItemText(int nId, const QString& strText);
    void SetDlgItemInt(int nId, int nValue);
    // The edit's length limit in CP932 bytes; 0 lifts it.
    void LimitText(int nId, int nBytes);

    // Marks nCheck alone among nFirst ... nLast; an id outside marks none.
    void CheckRadioButton(int nFirst, int nLast, int nCheck);
    // The first marked button of nFirst ... nLast, or 0.
    int GetCheckedRadioButton(int nFirst, int nLast) const;
    void CheckDlgButton(int nId, int nCheck);
    int IsDlgButtonChecked(int nId) const;

    // The focus to a control; an edit gets its whole text selected.
    void GotoDlgCtrl(QWidget* pCtrl);

    // Gives the field's bar its range and the position for nValue.
    void InitSpinBar(const CSpinField& field, int nValue);
    // Moves the field's bar as the request asks and returns the value
    // the new position stands for.
    int StepSpinBar(const CSpinField& field, int nRequest, int nThumbPos);

    // Dialog units to pixels.
    QRect MapDialogRect(const QRect& rcUnits) const;
    QSize BaseUnits() const { return m_sizeBase; }

    void accept() override;
    void reject() override;

protected:
    // The framework's opening: the members into the controls. Returning
    // true gives the focus to the first tab stop.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // A click on a button of the dialog (and OK or Cancel from the keys);
    // true when handled. Runs the handler mapped to the id, then OK and
    // Cancel.
    virtual bool OnCommand(int nId);
    virtual void OnVScroll(int nRequest, int nThumbPos, CScrollBar* pBar);
    // The widget for a template item; override to put in a control of one's
    // own.
    virtual QWidget* CreateControl(const CDialogItem& item);

    // Binds a click handler to a control id.
    void MapCommand(int nId, std::function<void()> handler);

    void keyPressEvent(QKeyEvent* pEvent) override;
    // A dialog keeps its template's size: a maximised or full-screen state
    // that a window manager sets anyway is undone.
    void changeEvent(QEvent* pEvent) override;

private:
    void ApplyTemplateFrame();
    void BuildControls();
    void ConnectControl(QWidget* pCtrl, int nId);
    void SetMnemonicTargets();
    void FocusFirstTabStop();
    bool HasDefaultButton() const;

    const CDialogTemplate* m_pTemplate;
    QSize m_sizeBase;
    bool m_bBuilt = false;
    std::vector<QWidget*> m_controls; // in template order, null for unknown kinds
    std::map<int, std::function<void()>> m_commandMap;
};
