/*
 * Builds the main window and keeps its rectangle in the application object. OnCreate makes the
 * bars and then places the window with a guessed frame; eventFilter corrects the size once the
 * real frame is known, and OnDestroy hands the last rectangle back. A clock tick goes to the
 * application, which passes it to the preview screens, and dropped files go to the application one
 * by one to be opened.
 */
#include "app/MainFrame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <algorithm>

#include "app/VornakApp.h"
#include "framework/Platform.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"
#include "resources/Resource.h"

// QRect::right() and bottom() are the last pixels inside the area, hence <= on that side and > on
// the other. With an area 1920 wide from 0, a left edge of 1919 overlaps and 1920 does not. An
// empty rectangle overlaps nothing.
bool RectOverlapsArea(int nLeft, int nTop, int nRight, int nBottom, const QRect& rcArea)
{
    // Right and bottom lie outside the rectangle.
    return nLeft < nRight && nTop < nBottom && nLeft <= rcArea.right() && nRight > rcArea.left() &&
           nTop <= rcArea.bottom() && nBottom > rcArea.top();
}

CMainFrame::CMainFrame()
{
    setObjectName(QStringLiteral("mainFrame"));
    connect(&m_clock, &CAniClock::Ticked, this, [] {
        if (CVornakApp* pApp = CVornakApp::Get())
            pApp->TickAnimationScreens();
    });
}

CMainFrame::~CMainFrame()
{
    // Done here and not left to the base class: once the base destructor runs, a virtual call no
    // longer reaches this class's OnDestroy.
    DestroyWindow();
}

const CCommandMap& CMainFrame::GetCommandMap() const
{
    static const auto s_map = CCommandMapOf<CMainFrame>(&CMDIFrameWnd::GetCommandMap())
                                  .On(Cmd::OptionDefaults, &CMainFrame::OnOptionDefaults)
                                  .On(Cmd::OptionEditor, &CMainFrame::OnOptionEditor);
    return s_map;
}

int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() < 0)
        return -1;
    if (!CreateToolBar() || !CreateStatusBar())
        return -1;
    PlaceAtStoredRect();
    return 0;
}

void CMainFrame::RunClock(bool bRun)
{
    if (bRun && !m_clock.IsActive())
        m_clock.Start();
    else if (!bRun && m_clock.IsActive())
        m_clock.Stop();
}

bool CMainFrame::CreateToolBar()
{
    static const std::vector<int> s_buttons = {
        Cmd::FileNew,   Cmd::FileOpen,  Cmd::FileSave,  Cmd::Separator,   Cmd::ImportAni,
        Cmd::ExportAni, Cmd::Separator, Cmd::HelpIndex, Cmd::ContextHelp,
    };
    m_pWndToolBar = new CToolBar;
    return m_pWndToolBar->Create(this, Wnd::ToolBar) && m_pWndToolBar->LoadBitmap(Res::MainFrame) &&
           m_pWndToolBar->SetButtons(s_buttons);
}

bool CMainFrame::CreateStatusBar()
{
    static const std::vector<int> s_indicators = {Cmd::Separator, Str::IndicatorCaps,
                                                  Str::IndicatorNum, Str::IndicatorScrl};
    m_pWndStatusBar = new CStatusBar;
    return m_pWndStatusBar->Create(this, Wnd::StatusBar) &&
           m_pWndStatusBar->SetIndicators(s_indicators);
}

QRect KeepTitleBarOnScreen(const QRect& rcFrame, const QRect& rcArea)
{
    constexpr int kKeptHigh = 32;
    constexpr int kKeptWide = 64;
    QRect rc = rcFrame;
    // In a 1920 by 1080 area from 0, 0 the top stays within 0 to 1048, and the left edge of a
    // window 800 wide within -736 to 1856. std::max is applied last, so the area's top wins if the
    // limits conflict.
    rc.moveTop(std::max(std::min(rc.top(), rcArea.bottom() + 1 - kKeptHigh), rcArea.top()));
    rc.moveLeft(std::max(std::min(rc.left(), rcArea.right() + 1 - kKeptWide),
                         rcArea.left() + kKeptWide - rc.width()));
    return rc;
}

// The stored rectangle is the whole window's, decorations included: the
// frame's corner goes there, and the inside is the rest of it.
void CMainFrame::PlaceAtStoredRect()
{
    const CRect& rc = CVornakApp::Get()->m_rcFrame;
    QRect rcArea = CPlatform::Get().FullScreenArea();
    if (RectOverlapsArea(rc.left, rc.top, rc.right, rc.bottom, rcArea)) {
        m_rcPlacedFrame =
            KeepTitleBarOnScreen(QRect(rc.left, rc.top, rc.Width(), rc.Height()), rcArea);
        m_marginsPlaced = CPlatform::Get().FrameMargins(this);
        resize(m_rcPlacedFrame.size().shrunkBy(m_marginsPlaced));
        move(m_rcPlacedFrame.topLeft());
        // The window manager's frame is known only once the window shows.
        winId();
        // The winId() call makes the native window; before it, windowHandle() can be null.
        windowHandle()->installEventFilter(this);
        return;
    }
    // The system chooses the place; the size is ours, room for a few document windows.
    resize(rcArea.size() * 3 / 4);
}

// Once shown, the frame the window manager put round the window may not be
// the one guessed: the inside takes what the stored rectangle leaves it.
bool CMainFrame::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == windowHandle() && pEvent->type() == QEvent::Expose && isVisible() &&
        !m_rcPlacedFrame.isNull()) {
        // Null margins can mean that the frame is not known yet. Unless the window already fits,
        // the stored rectangle is then kept for a later expose event.
        const QMargins margins = windowHandle()->frameMargins();
        if (!margins.isNull() || frameGeometry() == m_rcPlacedFrame) {
            if (margins != m_marginsPlaced && !isMaximized() && !isMinimized()) {
                // With a stored size of 800 by 600 and margins of 1 left, 30 top, 1 right and 1
                // bottom, the inside becomes 798 by 569.
                resize(m_rcPlacedFrame.size().shrunkBy(margins));
                move(m_rcPlacedFrame.topLeft());
            }
            // Clearing it makes the correction happen once; otherwise a later expose could undo a
            // size the user has chosen.
            m_rcPlacedFrame = QRect();
        }
    }
    return CMDIFrameWnd::eventFilter(pObject, pEvent);
}

void CMainFrame::OnDestroy()
{
    m_clock.Stop();
    CVornakApp* pApp = CVornakApp::Get();
    if (!pApp || isMinimized())
        return;
    // The whole window, title bar and borders included.
    QRect rc = frameGeometry();
    // Built from width and height because QRect::right() is the last pixel inside: left 100 and
    // width 800 give 900 here, not 899.
    pApp->m_rcFrame = CRect{rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    QStringList paths;
    // A URL that is not a local file is passed on as its text, so OnDropFiles still deals with it
    // in its turn.
    for (const QUrl& url : pEvent->mimeData()->urls())
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    pEvent->acceptProposedAction();
    activateWindow();
    OnDropFiles(paths);
}

void CMainFrame::OnDropFiles(const QStringList& paths)
{
    CVornakApp* pApp = CVornakApp::Get();
    for (const QString& strPath : paths)
        if (!pApp->OpenChosenFile(strPath))
            CPlatform::Get().Beep(EBeep::Question);
}
