#pragma once

// The program's main window: tool bar, status bar, the remembered
// rectangle, the 100 ms clock of the previews, dropped documents and the
// two settings commands.

#include "framework/MDIFrameWnd.h"
#include "preview/AniClock.h"

class CStatusBar;
class CToolBar;

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    CStatusBar* GetStatusBarCtrl() const { return m_pWndStatusBar; }
    CToolBar* GetToolBar() const { return m_pWndToolBar; }
    const CAniClock& GetClock() const { return m_clock; }
    // Starts the clock afresh or stops it; nothing when it already is so.
    void RunClock(bool bRun);

    static constexpr int s_nClockInterval = 100;
    // Opens the ".vx" files and imports the X cursor files in the order
    // given; every other file beeps.
    void OnDropFiles(const QStringList& paths);

protected:
    int OnCreate() override;
    void OnDestroy() override;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    const CCommandMap& GetCommandMap() const override;

private:
    bool CreateToolBar();
    bool CreateStatusBar();
    void PlaceAtStoredRect();
    void OnOptionDefaults();
    void OnOptionEditor();

    CStatusBar* m_pWndStatusBar = nullptr;
    CToolBar* m_pWndToolBar = nullptr;
    CAniClock m_clock{std::chrono::milliseconds(s_nClockInterval)};
    // The stored frame until the window shows with its real frame.
    QRect m_rcPlacedFrame;
    QMargins m_marginsPlaced;
};

// Whether the rectangle has a pixel in common with the area.
bool RectOverlapsArea(int nLeft, int nTop, int nRight, int nBottom, const QRect& rcArea);
// A window's frame moved so that its top (the title bar) is inside the
// area, and enough of its width to take hold of it.
QRect KeepTitleBarOnScreen(const QRect& rcFrame, const QRect& rcArea);
