#pragma once

// The main frame of a multiple-document program: the document windows open
// in its MDI area. It shows its own menu while no document window is
// active, and the active window's menu otherwise; its title names the
// active document. The keys of such programs work in it: Ctrl+F4 closes the
// active document window, Ctrl+F6 and Ctrl+Shift+F6 go to the next and the
// previous one, F10 opens the menu bar.

#include "framework/FrameWnd.h"

#include <QPointer>

#include <vector>

class CMDIChildWnd;
class QMdiArea;
class QMdiSubWindow;

class CMDIFrameWnd : public CFrameWnd {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* pParent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The active document window, also while the program is in the background.
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* pChild);
    // In the order they were made, as the Window menu lists them.
    std::vector<CMDIChildWnd*> GetChildren() const;
    // The window that was active last, leaving pExcept out; null when none is left.
    CMDIChildWnd* MostRecentlyActive(const CMDIChildWnd* pExcept) const;
    // Places a new window one title bar down and right of the last new one,
    // inside the area: back at the top left when it would not fit, and no
    // larger than the area.
    void PlaceNewChild(CMDIChildWnd* pChild);

    CFrameBase* GetActiveFrame() override;
    void OnUpdateFrameTitle() override;
    void OnIdleUpdate() override;

protected:
    int OnCreate() override;
    void OnMenuAboutToShow(QMenu* pMenu) override;
    const CCommandMap& GetCommandMap() const override;

private:
    void AddWindowKeys();
    void CloseActiveChild();
    void ActivateNeighbour(int nStep);
    void OpenMenuBar();
    void UpdateWindowList(QMenu* pMenu);
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();
    void OnUpdateWindowCommand(CCmdUI& ui);
    void OnWindowChild(int nID);
    void OnUpdateWindowChild(CCmdUI& ui);

    void OnChildActivated(QMdiSubWindow* pWindow);

    QMdiArea* m_pMdiArea = nullptr;
    // The document windows, the one active last first.
    std::vector<QPointer<CMDIChildWnd>> m_activationOrder;
    QPoint m_ptNextChild;
};
