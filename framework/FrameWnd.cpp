/*
 * Runs a frame's menus, shortcuts, control bars and command routing. Each command id has one
 * QAction in m_actions, shared by all menus and shortcuts; triggering it calls OnCommand, which
 * sends the id along the targets listed by GetCommandChain. UpdateCommandUi asks the same chain
 * for the state of every action, in idle time and before a menu opens. LoadFrame sets all this up
 * from one resource id, and closeEvent asks about unsaved documents before the main window goes.
 */
#include "framework/FrameWnd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>

#include "framework/CommandAction.h"
#include "framework/DocTemplate.h"
#include "framework/DocumentUi.h"
#include "framework/FrameworkIds.h"
#include "framework/Help.h"
#include "framework/MenuBuilder.h"
#include "framework/Resources.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "framework/View.h"
#include "framework/WinApp.h"

CFrameWnd::CFrameWnd(QWidget* pParent) : QMainWindow(pParent)
{
}

CFrameWnd::~CFrameWnd() = default;

const CCommandMap& CFrameWnd::GetCommandMap() const
{
    // An id in this range is also the key into m_bars, so a bar must be registered under the id of
    // the command that toggles it.
    static const auto s_map =
        CCommandMapOf<CFrameWnd>(&CCmdTarget::GetCommandMap())
            .OnRange(Cmd::ViewToolBar, Cmd::ViewStatusBar, &CFrameWnd::OnBarCheck)
            .OnUpdateRange(Cmd::ViewToolBar, Cmd::ViewStatusBar, &CFrameWnd::OnUpdateControlBarMenu)
            .On(Cmd::HelpIndex, &CFrameWnd::OnHelpIndex)
            .On(Cmd::DefaultHelp, &CFrameWnd::OnHelpIndex)
            .On(Cmd::HelpUsing, &CFrameWnd::OnHelpUsing)
            .On(Cmd::Help, &CFrameWnd::OnHelp)
            .On(Cmd::ContextHelp, &CFrameWnd::OnContextHelp);
    return s_map;
}

bool CFrameWnd::LoadFrame(int nIDResource)
{
    // Set first, because OnUpdateFrameTitle below reads the caption from this resource. A missing
    // menu or a negative result from OnCreate ends the loading; missing accelerators do not.
    m_nIDResource = nIDResource;
    if (!BuildMenus(nIDResource))
        return false;
    LoadAccelerators(nIDResource);
    setWindowIcon(CResources::Icon(nIDResource));
    SetHelpContext(this, nIDResource);
    if (OnCreate() < 0)
        return false;
    ShowMenu(nIDResource);
    OnUpdateFrameTitle();
    UpdateCommandUi();
    return true;
}

QAction* CFrameWnd::FindCommandAction(int nID) const
{
    auto it = m_actions.find(nID);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* CFrameWnd::GetCommandAction(int nID)
{
    if (QAction* pAction = FindCommandAction(nID))
        return pAction;
    auto* pAction = new QAction(this);
    pAction->setData(nID);
    pAction->setStatusTip(PromptText(nID));
    // Stays disabled until UpdateCommandUi has asked the command chain about it.
    pAction->setEnabled(false);
    // Menus show texts only; the images belong to the tool bar.
    pAction->setIconVisibleInMenu(false);
    // In the window, so that its shortcut works whichever menu is shown.
    addAction(pAction);
    connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
    m_actions[nID] = pAction;
    return pAction;
}

bool CFrameWnd::OnCommand(int nID)
{
    CWinApp* pApp = CWinApp::Get();
    // In help mode a chosen command is explained instead of run; choosing context help again only
    // leaves the mode. Either way the command counts as handled.
    if (pApp && pApp->IsHelpMode()) {
        pApp->ExitHelpMode();
        if (nID != Cmd::ContextHelp)
            pApp->WinHelp(nID);
        return true;
    }
    bool bRan = RouteCommand(GetCommandChain(), nID);
    // Looked up again rather than reusing pApp, since the command that just ran may have ended the
    // application.
    if (CWinApp* pAppAfter = CWinApp::Get())
        pAppAfter->RequestIdle();
    return bRan;
}

std::vector<CCmdTarget*> CFrameWnd::GetCommandChain()
{
    std::vector<CCmdTarget*> chain;
    CFrameBase* pFrame = GetActiveFrame();
    // The order is the priority: view, document, template, active frame, this window, application.
    // Without an active view the first three are left out.
    if (CView* pView = pFrame ? pFrame->GetActiveView() : nullptr) {
        chain.push_back(pView);
        if (CDocumentUi* pDocUi = pView->GetDocumentUi()) {
            chain.push_back(pDocUi);
            chain.push_back(&pDocUi->GetDocTemplate());
        }
    }
    // The active frame may be this window itself, which must not appear in the chain twice.
    if (pFrame && pFrame != this)
        chain.push_back(pFrame);
    chain.push_back(this);
    if (CWinApp* pApp = CWinApp::Get())
        chain.push_back(pApp);
    return chain;
}

void CFrameWnd::UpdateCommandUi()
{
    std::vector<CCmdTarget*> chain = GetCommandChain();
    for (auto& [nID, pAction] : m_actions) {
        CCmdUI ui(nID);
        ui.DoUpdate(chain);
        ApplyCommandState(*pAction, ui);
    }
    // Bars inside views follow the chain only while their view gets commands.
    CFrameBase* pActive = GetActiveFrame();
    CView* pActiveView = pActive ? pActive->GetActiveView() : nullptr;
    for (CToolBar* pBar : findChildren<CToolBar*>()) {
        // The bar of an inactive view gets an empty chain, so no target answers for its commands.
        // Bars without an owner view are passed over here.
        if (CView* pOwner = pBar->GetOwnerView())
            pBar->UpdateCommandUi(pOwner == pActiveView ? chain : std::vector<CCmdTarget*>{});
    }
}

bool CFrameWnd::BuildMenus(int nMenuID)
{
    // Each menu is built once and kept, which also keeps the signal connections below from being
    // made twice.
    if (m_menus.count(nMenuID))
        return true;
    const CMenuTable* pTable = CResources::Menu(nMenuID);
    if (!pTable)
        return false;
    auto actionFor = [this](int nID) { return GetCommandAction(nID); };
    std::vector<QMenu*>& popups = m_menus[nMenuID];
    for (const CMenuItem& popup : *pTable) {
        QMenu* pMenu = BuildPopup(popup, this, actionFor);
        popups.push_back(pMenu);
        connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { OnMenuAboutToShow(pMenu); });
        // A submenu sends its own aboutToShow; findChildren searches all levels, so deeper ones
        // are connected too.
        for (QMenu* pSub : pMenu->findChildren<QMenu*>())
            connect(pSub, &QMenu::aboutToShow, this, [this, pSub] { OnMenuAboutToShow(pSub); });
    }
    // Texts for actions that no shown menu has named yet (tool-bar tips).
    ForEachMenuCommand(*pTable, [&](const CMenuItem& item) {
        QAction* pAction = GetCommandAction(item.m_nID);
        // The action may be shared with another menu that has named it already; that text is kept
        // here.
        if (pAction->text().isEmpty()) {
            pAction->setText(MenuDisplayText(item.m_strText));
            pAction->setToolTip(MenuPlainText(item.m_strText));
        }
    });
    return true;
}

bool CFrameWnd::ShowMenu(int nMenuID)
{
    if (nMenuID == m_nShownMenu)
        return true;
    if (!BuildMenus(nMenuID))
        return false;
    // This only takes the menus off the bar; they live on in m_menus, ready for switching back.
    menuBar()->clear();
    for (QMenu* pMenu : m_menus[nMenuID])
        menuBar()->addMenu(pMenu);
    // Two menus may word the same command differently, and they share its action, so the texts are
    // set again from the menu now shown.
    ApplyMenuTexts(*CResources::Menu(nMenuID), [this](int nID) { return GetCommandAction(nID); });
    m_nShownMenu = nMenuID;
    if (CWinApp* pApp = CWinApp::Get())
        pApp->UpdateRecentFileMenu(this);
    return true;
}

void CFrameWnd::LoadAccelerators(int nID)
{
    const std::vector<CAccelerator>* pTable = CResources::Accelerators(nID);
    if (!pTable)
        return;
    // Keys are gathered per command first because setShortcuts replaces the whole list: with
    // Ctrl+S and F2 both on one id, setting them one at a time would leave only F2.
    std::map<int, QList<QKeySequence>> keys;
    for (const CAccelerator& accel : *pTable)
        keys[accel.m_nID].append(accel.m_keys);
    for (auto& [nCommand, list] : keys)
        GetCommandAction(nCommand)->setShortcuts(list);
}

void CFrameWnd::OnMenuAboutToShow(QMenu*)
{
    // The recent files are refreshed first, so that the update after it works on the entries about
    // to be shown.
    if (CWinApp* pApp = CWinApp::Get())
        pApp->UpdateRecentFileMenu(this);
    UpdateCommandUi();
}

void CFrameWnd::SetStatusBar(CStatusBar* pStatusBar)
{
    m_pStatusBar = pStatusBar;
    setStatusBar(pStatusBar);
    AddControlBar(Wnd::StatusBar, pStatusBar);
}

void CFrameWnd::SetMessageText(const QString& strText)
{
    // Pane 0 is the message pane; without a status bar the text is dropped.
    if (m_pStatusBar)
        m_pStatusBar->SetPaneText(0, strText);
}

void CFrameWnd::AddControlBar(int nID, QWidget* pBar)
{
    m_bars[nID] = pBar;
}

QWidget* CFrameWnd::GetControlBar(int nID) const
{
    auto it = m_bars.find(nID);
    return it == m_bars.end() ? nullptr : it->second;
}

void CFrameWnd::OnBarCheck(int nID)
{
    if (QWidget* pBar = GetControlBar(nID))
        pBar->setVisible(!pBar->isVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI& ui)
{
    QWidget* pBar = GetControlBar(ui.GetID());
    ui.Enable(pBar != nullptr);
    // isHidden rather than isVisible, which is also false for a bar whose frame is merely not on
    // the screen yet.
    ui.SetCheck(pBar && !pBar->isHidden() ? 1 : 0);
}

void CFrameWnd::OnHelpIndex()
{
    CWinApp::Get()->WinHelp(HelpCtx::Index);
}

void CFrameWnd::OnHelpUsing()
{
    CWinApp::Get()->WinHelp(HelpCtx::UsingHelp);
}

void CFrameWnd::OnHelp()
{
    QWidget* pFocus = QApplication::focusWidget();
    // The focused control decides the help topic; the frame stands in when nothing has the focus.
    CWinApp::Get()->WinHelp(HelpContextOf(pFocus ? pFocus : this));
}

void CFrameWnd::OnContextHelp()
{
    CWinApp::Get()->EnterHelpMode();
}

void CFrameWnd::DestroyWindow()
{
    if (m_bDestroyed)
        return;
    // Set before OnDestroy, so that a call coming back from there returns at once and OnDestroy
    // runs a single time.
    m_bDestroyed = true;
    OnDestroy();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    setWindowTitle(LoadString(m_nIDResource));
}

void CFrameWnd::OnIdleUpdate()
{
    OnUpdateFrameTitle();
    UpdateCommandUi();
}

bool CFrameWnd::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::StatusTip) {
        QString strTip = static_cast<QStatusTipEvent*>(pEvent)->tip();
        // Qt sends an empty tip when the pointer leaves an item, which brings back the idle
        // message. Returning true keeps QMainWindow from showing the tip itself.
        SetMessageText(strTip.isEmpty() ? LoadString(Str::IdleMessage) : strTip);
        return true;
    }
    return QMainWindow::event(pEvent);
}

void CFrameWnd::closeEvent(QCloseEvent* pEvent)
{
    // A window that takes no input is waiting for something (an outside
    // program); the window manager's close button must not end it either.
    if (!isEnabled()) {
        pEvent->ignore();
        return;
    }
    CWinApp* pApp = CWinApp::Get();
    if (pApp && pApp->GetMainWnd() == this) {
        // All questions come before anything is closed, so a cancel leaves every document and
        // window as it was. Other frames skip this block.
        if (!pApp->SaveAllModified()) {
            pEvent->ignore();
            return;
        }
        // CloseAllDocuments asks nothing more, and runs while this window still exists because it
        // destroys the documents' own frames.
        pApp->CloseAllDocuments();
        pApp->CloseHelp();
    }
    DestroyWindow();
    QMainWindow::closeEvent(pEvent);
}
