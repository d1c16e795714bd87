/*
 * Ties the document windows of a QMdiArea to the frame's menu, title and command states. OnCreate
 * makes the area; before that the queries give null or an empty list. Qt's activation signal leads
 * to OnChildActivated, which notes the order of use and refreshes the frame through OnIdleUpdate.
 * The window list in the menu, its commands and the Ctrl+F6 keys share one numbering, the position
 * in GetChildren, so a position holds only until a window comes or goes. Windows that report
 * IsDestroying are left out of it.
 */
#include "framework/MDIFrameWnd.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <functional>

#include "framework/DocumentUi.h"
#include "framework/FrameworkIds.h"
#include "framework/MDIChildWnd.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

CMDIFrameWnd::CMDIFrameWnd(QWidget* pParent) : CFrameWnd(pParent)
{
}

CMDIFrameWnd::~CMDIFrameWnd() = default;

const CCommandMap& CMDIFrameWnd::GetCommandMap() const
{
    // Built on the first call and then shared by all frames of this class. Ranges are given by
    // first and last id, so renumbering the Cmd ids changes which commands a range handler covers.
    static const auto s_map =
        CCommandMapOf<CMDIFrameWnd>(&CFrameWnd::GetCommandMap())
            .On(Cmd::WindowCascade, &CMDIFrameWnd::OnWindowCascade)
            .On(Cmd::WindowTile, &CMDIFrameWnd::OnWindowTile)
            .On(Cmd::WindowArrange, &CMDIFrameWnd::OnWindowArrange)
            .OnUpdateRange(Cmd::WindowArrange, Cmd::WindowTile,
                           &CMDIFrameWnd::OnUpdateWindowCommand)
            .OnRange(Cmd::WindowFirstChild, Cmd::WindowLastChild, &CMDIFrameWnd::OnWindowChild)
            .OnUpdateRange(Cmd::WindowFirstChild, Cmd::WindowLastChild,
                           &CMDIFrameWnd::OnUpdateWindowChild);
    return s_map;
}

int CMDIFrameWnd::OnCreate()
{
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_pMdiArea);
    // The signal also comes with a null window, when no document window is active any more.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::OnChildActivated);
    AddWindowKeys();
    return 0;
}

// Keys of the window itself rather than commands: they are in no menu and
// work whichever menu is shown.
void CMDIFrameWnd::AddWindowKeys()
{
    // Each action is attached to the frame with addAction, because a shortcut works only while its
    // action belongs to a widget. The frame is also the parent and so deletes it.
    const auto addKey = [this](const QKeySequence& keys, std::function<void()> handler) {
        auto* pAction = new QAction(this);
        pAction->setShortcut(keys);
        addAction(pAction);
        connect(pAction, &QAction::triggered, this, std::move(handler));
    };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { CloseActiveChild(); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_F6), [this] { ActivateNeighbour(1); });
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), [this] { ActivateNeighbour(-1); });
    addKey(QKeySequence(Qt::Key_F10), [this] { OpenMenuBar(); });
}

// As the window's close box does, with the question about unsaved changes.
void CMDIFrameWnd::CloseActiveChild()
{
    if (CMDIChildWnd* pChild = MDIGetActive())
        pChild->close();
}

// In the order of the Window menu, round from the last to the first; a
// minimised window is activated as it is.
void CMDIFrameWnd::ActivateNeighbour(int nStep)
{
    std::vector<CMDIChildWnd*> children = GetChildren();
    // With one window there is nowhere to go, and with none the remainder below would divide by
    // zero.
    if (children.size() < 2)
        return;
    const auto it = std::find(children.begin(), children.end(), MDIGetActive());
    const int nCount = static_cast<int>(children.size());
    // Without an active window the count starts at the first one, so a step of 1 goes to the
    // second.
    const int nIndex = it == children.end() ? 0 : static_cast<int>(it - children.begin());
    // Adding nCount keeps the left side of % from going negative: from index 0 of three windows, a
    // step of -1 gives (0 - 1 + 3) % 3 = 2, the last one.
    CMDIChildWnd* pNext = children[static_cast<size_t>((nIndex + nStep + nCount) % nCount)];
    MDIActivate(pNext);
    pNext->raise();
}

void CMDIFrameWnd::OpenMenuBar()
{
    const QList<QAction*> menus = menuBar()->actions();
    if (!menus.isEmpty())
        menuBar()->setActiveAction(menus.first());
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    if (!m_pMdiArea)
        return nullptr;
    // currentSubWindow keeps its answer while another program is in front, where activeSubWindow
    // would give null.
    auto* pChild = dynamic_cast<CMDIChildWnd*>(m_pMdiArea->currentSubWindow());
    return pChild && !pChild->IsDestroying() ? pChild : nullptr;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild)
{
    if (m_pMdiArea && pChild)
        m_pMdiArea->setActiveSubWindow(pChild);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildren() const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_pMdiArea)
        return children;
    // subWindowList gives creation order by default. The cast drops subwindows of other classes.
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList())
        if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pWindow); pChild && !pChild->IsDestroying())
            children.push_back(pChild);
    return children;
}

CMDIChildWnd* CMDIFrameWnd::MostRecentlyActive(const CMDIChildWnd* pExcept) const
{
    const std::vector<CMDIChildWnd*> children = GetChildren();
    // A QPointer turns null when its window is deleted, and the search in GetChildren also drops a
    // window that is still being destroyed. A window that was never activated is not in this list,
    // so null can come back although windows are open.
    for (const QPointer<CMDIChildWnd>& pChild : m_activationOrder)
        if (pChild && pChild != pExcept &&
            std::find(children.begin(), children.end(), pChild.data()) != children.end())
            return pChild;
    return nullptr;
}

void CMDIFrameWnd::PlaceNewChild(CMDIChildWnd* pChild)
{
    if (!m_pMdiArea || !pChild)
        return;
    // Before the frame is laid out the area has no size of its own yet.
    const QSize sizeArea = m_pMdiArea->viewport()->size();
    // Width and height are limited separately: an 800x600 window in a 640x700 area becomes
    // 640x600.
    if (m_pMdiArea->isVisible() && !sizeArea.isEmpty())
        pChild->resize(pChild->size().boundedTo(sizeArea));
    QPoint pt = m_ptNextChild;
    // The whole window must fit at the point: 400 wide at x = 60 needs 460, so in an area 450 wide
    // it goes to the top left. While the area is hidden, new windows go there too.
    if (!m_pMdiArea->isVisible() || !QRect(QPoint(), sizeArea).contains(QRect(pt, pChild->size())))
        pt = QPoint();
    pChild->move(pt);
    // One title bar further, so that each window's title shows.
    const int nStep = std::max(pChild->contentsMargins().top(), pChild->fontMetrics().height());
    // Counted from the place really used, so after a return to the top left the steps start again:
    // with a step of 24 the next point is (24, 24).
    m_ptNextChild = pt + QPoint(nStep, nStep);
}

void CMDIFrameWnd::OnChildActivated(QMdiSubWindow* pWindow)
{
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pWindow)) {
        // Taking the window out before putting it in front keeps one entry for each: A, B, C
        // becomes C, A, B when C is activated. Entries of deleted windows go at the same time.
        std::erase_if(m_activationOrder,
                      [pChild](const QPointer<CMDIChildWnd>& p) { return !p || p == pChild; });
        m_activationOrder.insert(m_activationOrder.begin(), pChild);
    }
    // Runs for a null window too, so that the frame's own menu comes back after the last document
    // window closes.
    OnIdleUpdate();
}

CFrameBase* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? static_cast<CFrameBase*>(pChild) : this;
}

// A maximised document window has no title bar of its own: its name
// stands in brackets, once.
void CMDIFrameWnd::OnUpdateFrameTitle()
{
    QString strTitle = LoadString(GetResourceID());
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild && pChild->GetDocumentUi()) {
        const QString strDocument = pChild->GetDocumentUi()->GetTitle();
        strTitle += pChild->isMaximized() ? QStringLiteral(" - [%1]").arg(strDocument)
                                          : QStringLiteral(" - ") + strDocument;
    }
    // This runs again and again with the same result, so the title is set only when it differs.
    if (windowTitle() != strTitle)
        setWindowTitle(strTitle);
}

void CMDIFrameWnd::OnIdleUpdate()
{
    CMDIChildWnd* pChild = MDIGetActive();
    ShowMenu(pChild ? pChild->GetMenuID() : GetResourceID());
    CFrameWnd::OnIdleUpdate();
}

void CMDIFrameWnd::OnMenuAboutToShow(QMenu* pMenu)
{
    // The list is renewed first, so that the base class gets the menu with its window items
    // already in place.
    UpdateWindowList(pMenu);
    CFrameWnd::OnMenuAboutToShow(pMenu);
}

// The Window menu lists the document windows after its own items.
void CMDIFrameWnd::UpdateWindowList(QMenu* pMenu)
{
    // The Window menu is known by holding the cascade command, not by its title; other menus are
    // left as they are.
    QAction* pCascade = FindCommandAction(Cmd::WindowCascade);
    if (!pCascade || !pMenu->actions().contains(pCascade))
        return;
    // actions() returns a list of its own, so removing items does not upset the loop. The
    // separator has no command id and is found by its property instead. removeAction only detaches
    // an action, so the numbered ones can be added again.
    for (QAction* pAction : pMenu->actions()) {
        int nID = pAction->data().toInt();
        if (pAction->property("windowList").toBool() ||
            (nID >= Cmd::WindowFirstChild && nID <= Cmd::WindowLastChild))
            pMenu->removeAction(pAction);
    }
    std::vector<CMDIChildWnd*> children = GetChildren();
    if (children.empty())
        return;
    QAction* pSeparator = pMenu->addSeparator();
    pSeparator->setProperty("windowList", true);
    // Both ends of the id range count, hence the 1. Windows beyond the range are not listed.
    int nCount = std::min<int>(static_cast<int>(children.size()),
                               Cmd::WindowLastChild - Cmd::WindowFirstChild + 1);
    for (int i = 0; i < nCount; ++i) {
        QAction* pAction = GetCommandAction(Cmd::WindowFirstChild + i);
        // The number is the access key: the second window, titled Notes, reads "&2 Notes".
        pAction->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(children[i]->windowTitle()));
        pMenu->addAction(pAction);
    }
}

void CMDIFrameWnd::OnWindowCascade()
{
    m_pMdiArea->cascadeSubWindows();
}

void CMDIFrameWnd::OnWindowTile()
{
    m_pMdiArea->tileSubWindows();
}

// Minimised windows in a row along the bottom of the area.
void CMDIFrameWnd::OnWindowArrange()
{
    int x = 0;
    int nBottom = m_pMdiArea->viewport()->height();
    for (CMDIChildWnd* pChild : GetChildren()) {
        if (!pChild->isMinimized())
            continue;
        QSize size = pChild->size();
        // Lower edges meet the bottom of the area: two windows of 160x30 in a height of 400 go to
        // (0, 370) and (160, 370).
        pChild->move(x, nBottom - size.height());
        x += size.width();
    }
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI& ui)
{
    ui.Enable(!GetChildren().empty());
}

void CMDIFrameWnd::OnWindowChild(int nID)
{
    std::vector<CMDIChildWnd*> children = GetChildren();
    // An id below the first would wrap to a huge index, so the one comparison with size() covers
    // both ends. It also covers a window closed since the menu was filled.
    size_t nIndex = static_cast<size_t>(nID - Cmd::WindowFirstChild);
    if (nIndex < children.size())
        children[nIndex]->ActivateFrame();
}

void CMDIFrameWnd::OnUpdateWindowChild(CCmdUI& ui)
{
    std::vector<CMDIChildWnd*> children = GetChildren();
    size_t nIndex = static_cast<size_t>(ui.GetID() - Cmd::WindowFirstChild);
    ui.Enable(nIndex < children.size());
    // The index is tested before children is read, so an id without a window is just unchecked.
    ui.SetCheck(nIndex < children.size() && children[nIndex] == MDIGetActive() ? 1 : 0);
}
