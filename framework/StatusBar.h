#pragma once

// A status bar of panes: a message pane that stretches (a Cmd::Separator
// slot), then indicators that show their text while their key is on
// (Caps Lock, Num Lock, Scroll Lock). The keys' state is read from the
// keyboard when the panes are made and painted, when a lock key goes down
// or up and when a window of the program gets the focus.

#include <QStatusBar>

#include <vector>

class CFrameWnd;
struct CKeyLockState;
class QKeyEvent;
class QLabel;

class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CStatusBar();
    ~CStatusBar() override;

    bool Create(CFrameWnd* pFrame, int nID);
    // One pane per id; an indicator's text is the string of its id.
    bool SetIndicators(const std::vector<int>& ids);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int GetItemID(int nIndex) const;
    QString GetPaneText(int nIndex) const;
    void SetPaneText(int nIndex, const QString& strText);
    // Shows or blanks the indicators of the lock keys.
    void SetKeyState(bool bCaps, bool bNum, bool bScroll);
    // Shows the lock keys as the keyboard has them now.
    void UpdateKeyState();

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    void SetIndicator(int nID, bool bOn);
    void OnWindowKey(const QKeyEvent& event);
    void ShowKeyState(const CKeyLockState& state);

    std::vector<int> m_ids;
    std::vector<QLabel*> m_panes;
    bool IsIndicatorPane(const QObject* pObject) const;

    // Scroll Lock by its presses, where the keyboard's light cannot be set.
    bool m_bScrollByPresses = false;
    bool m_bScrollPressed = false;
};
