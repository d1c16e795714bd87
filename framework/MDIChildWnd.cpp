/*
 * Carries a document window from creation to its deferred deletion. Create registers the frame
 * with the document and adds it to the MDI area before OnCreate makes the view; InitialUpdateFrame
 * then picks the active view, updates the views and shows the window. A close request goes through
 * the document, which may refuse it; the last frame closes the whole document, another one
 * destroys just itself. m_bDestroying marks the teardown, so that DestroyFrame does its work once.
 */
#include "framework/MDIChildWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include "framework/CreateContext.h"
#include "framework/DocumentUi.h"
#include "framework/Help.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Resources.h"
#include "framework/SplitterWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

CMDIChildWnd::CMDIChildWnd()
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    LeaveCloseKeyToFrame();
}

// Ctrl+F4 is the main frame's key for the active window: the system menu's
// own close key would make it ambiguous. The menu still names the key.
void CMDIChildWnd::LeaveCloseKeyToFrame()
{
    QMenu* pMenu = systemMenu();
    if (!pMenu)
        return;
    for (QAction* pAction : pMenu->actions()) {
        if (!pAction->shortcuts().contains(QKeySequence(QKeySequence::Close)))
            continue;
        pAction->setShortcuts({});
        pAction->setText(pAction->text() + QStringLiteral("\tCtrl+F4"));
    }
}

// Covers a window deleted without DestroyFrame. After DestroyFrame m_pDocUi is null, so the frame
// is not removed from the document twice.
CMDIChildWnd::~CMDIChildWnd()
{
    for (CView* pView : findChildren<CView*>())
        pView->DetachDocument();
    if (m_pDocUi)
        m_pDocUi->RemoveFrame(this);
}

bool CMDIChildWnd::Create(CMDIFrameWnd* pParent, int nIDResource, CCreateContext& context)
{
    m_pMDIFrame = pParent;
    m_nIDResource = nIDResource;
    m_pDocUi = context.m_pCurrentDoc;
    // The frame joins the document ahead of the checks below: after a false return it stays
    // registered until DestroyFrame or the destructor removes it.
    if (m_pDocUi)
        m_pDocUi->AddFrame(this);
    setWindowIcon(CResources::Icon(nIDResource));
    SetHelpContext(this, nIDResource);
    if (!pParent || !pParent->GetMdiArea())
        return false;
    pParent->GetMdiArea()->addSubWindow(this);
    OnUpdateFrameTitle();
    return OnCreate(context) >= 0;
}

int CMDIChildWnd::OnCreate(CCreateContext& context)
{
    return OnCreateClient(context) ? 0 : -1;
}

bool CMDIChildWnd::OnCreateClient(CCreateContext& context)
{
    if (!context.m_newView)
        return false;
    CView* pView = context.m_newView();
    if (!pView)
        return false;
    // The view has its document and its parent window before its OnCreate runs.
    pView->AttachDocument(context.m_pCurrentDoc);
    setWidget(pView);
    return pView->OnCreate();
}

CView* CMDIChildWnd::GetFirstPaneView() const
{
    if (auto* pSplitter = qobject_cast<CSplitterWnd*>(widget()))
        return qobject_cast<CView*>(pSplitter->GetPane(0, 0));
    return qobject_cast<CView*>(widget());
}

void CMDIChildWnd::InitialUpdateFrame()
{
    if (!GetActiveView())
        SetActiveView(GetFirstPaneView());
    for (CView* pView : findChildren<CView*>())
        pView->OnInitialUpdate();
    if (m_pMDIFrame)
        m_pMDIFrame->PlaceNewChild(this);
    show();
    ActivateFrame();
    if (CView* pView = GetActiveView())
        SetActiveView(pView);
}

void CMDIChildWnd::ActivateFrame()
{
    if (isMinimized())
        showNormal();
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
    raise();
}

// The window active before this one takes its place, as in every program
// of this kind.
void CMDIChildWnd::DestroyFrame()
{
    if (m_bDestroying)
        return;
    QMdiArea* pOwnArea = mdiArea();
    // Chosen before the window is hidden and removed, while the area still reports it as current.
    // Closing a window that is not current leaves pNext null and the activation alone.
    CMDIChildWnd* pNext = m_pMDIFrame && pOwnArea && pOwnArea->currentSubWindow() == this
                              ? m_pMDIFrame->MostRecentlyActive(this)
                              : nullptr;
    m_bDestroying = true;
    for (CView* pView : findChildren<CView*>())
        pView->DetachDocument();
    if (m_pDocUi)
        m_pDocUi->RemoveFrame(this);
    m_pDocUi = nullptr;
    hide();
    if (QMdiArea* pArea = mdiArea())
        pArea->removeSubWindow(this);
    if (pNext)
        m_pMDIFrame->MDIActivate(pNext);
    // Deferred because closeEvent of this same object may still be on the call stack.
    deleteLater();
    if (CWinApp* pApp = CWinApp::Get())
        pApp->RequestIdle();
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    if (m_pDocUi)
        setWindowTitle(m_pDocUi->GetTitle());
}

void CMDIChildWnd::SetClientSize(const QSize& size)
{
    ensurePolished();
    QWidget* pClient = widget();
    QSize extra = pClient ? this->size() - pClient->size() : QSize();
    // A hidden window's client may not be laid out yet, so the contents margins stand in for the
    // measured difference. With margins of 4 left, right and bottom and 24 on top, a 300x200
    // client makes a 308x228 window.
    if (!pClient || !isVisible()) {
        QMargins margins = contentsMargins();
        extra = QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    resize(size + extra);
}

void CMDIChildWnd::closeEvent(QCloseEvent* pEvent)
{
    if (m_bDestroying || !m_pDocUi) {
        QMdiSubWindow::closeEvent(pEvent);
        return;
    }
    // The event is refused first: the window goes away through DestroyFrame, not through Qt's own
    // close.
    pEvent->ignore();
    CDocumentUi* pDocUi = m_pDocUi;
    if (!pDocUi->CanCloseFrame(this))
        return;
    if (pDocUi->GetFrames().size() <= 1)
        pDocUi->OnCloseDocument(); // destroys this window too
    else
        DestroyFrame();
}
