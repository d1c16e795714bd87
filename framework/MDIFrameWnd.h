#pragma once

// The main frame of a multiple-document program: the document windows open
// in its MDI area. It shows its own menu while no document window is
// active, and the active window's menu otherwise; its title names the
// active document. The keys of such programs work in it: Ctrl+F4 closes the
// active document window, Ctrl+F6 and Ctrl+Shift+F6 go to the next and the
// previous one, F10 opens the menu bar.

#include "framework/FrameWnd.h"

class CMDIChildWnd;
class QMdiArea;

class CMDIFrameWnd : public CFrameWnd {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* pParent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The active document window, also while the program is in the background.
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* pChild);
    std::vector<CMDIChildWnd*> GetChildren() const;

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

    QMdiArea* m_pMdiArea = nullptr;
};
