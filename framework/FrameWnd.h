#pragma once

// A top-level frame: menu bar, tool and status bars, and one QAction per
// command id. The actions' enabled and checked states come from the
// command chain's update handlers; they are refreshed before a menu shows
// and when the application goes idle.

#include <QMainWindow>

#include <map>
#include <vector>

#include "framework/FrameBase.h"

class CStatusBar;
class QMenu;

class CFrameWnd : public QMainWindow, public CFrameBase {
    Q_OBJECT
public:
    explicit CFrameWnd(QWidget* pParent = nullptr);
    ~CFrameWnd() override;

    // Menu, accelerators, icon and title of nIDResource, then OnCreate.
    // False when a resource is missing or OnCreate fails.
    bool LoadFrame(int nIDResource);
    int GetResourceID() const { return m_nIDResource; }
    QWidget* GetFrameWidget() override { return this; }

    // The one action of a command id, made on first use.
    QAction* GetCommandAction(int nID);
    QAction* FindCommandAction(int nID) const;
    // Runs a command through the chain; false when it is disabled or nobody serves it.
    bool OnCommand(int nID);
    void UpdateCommandUi();

    // The targets a command visits: active view, its document and template,
    // the active frame, this frame, the application.
    virtual std::vector<CCmdTarget*> GetCommandChain();
    // The frame whose view gets commands: this one, or the active child.
    virtual CFrameBase* GetActiveFrame() { return this; }

    // Shows the popups of menu nMenuID in the menu bar (built on first use).
    bool ShowMenu(int nMenuID);
    int GetShownMenu() const { return m_nShownMenu; }

    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    void SetStatusBar(CStatusBar* pStatusBar);
    void SetMessageText(const QString& strText);
    void AddControlBar(int nID, QWidget* pBar);
    QWidget* GetControlBar(int nID) const;

    void DragAcceptFiles(bool bAccept = true) { setAcceptDrops(bAccept); }
    // The end of the window, once: OnDestroy.
    void DestroyWindow();
    bool IsDestroyed() const { return m_bDestroyed; }

    virtual void OnUpdateFrameTitle();
    // Command states, title and menu; called when the application goes idle.
    virtual void OnIdleUpdate();

protected:
    // 0 when the window is made, -1 when it cannot be.
    virtual int OnCreate() { return 0; }
    virtual void OnDestroy() {}
    virtual void OnMenuAboutToShow(QMenu* pMenu);

    bool event(QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

    const CCommandMap& GetCommandMap() const override;

private:
    bool BuildMenus(int nMenuID);
    void LoadAccelerators(int nID);
    void OnBarCheck(int nID);
    void OnUpdateControlBarMenu(CCmdUI& ui);
    void OnHelpIndex();
    void OnHelpUsing();
    void OnHelp();
    void OnContextHelp();

    int m_nIDResource = 0;
    int m_nShownMenu = 0;
    bool m_bDestroyed = false;
    std::map<int, QAction*> m_actions;
    std::map<int, std::vector<QMenu*>> m_menus;
    std::map<int, QWidget*> m_bars;
    CStatusBar* m_pStatusBar = nullptr;
};
