/*
 * Lays out the animation screen above its bar and turns commands into calls on the screen. The Up
 * and Down keys of the number box come in through SendCommand and the command map, while Enter
 * goes straight to OnChartNoEnter. The handlers use m_pScreen without a test, so OnCreate must
 * have made it before a command is routed. The update handlers read the state back from the
 * screen, so the view holds no play state of its own.
 */
#include "preview/AniboxView.h"

#include <QResizeEvent>

#include "core/document/VornakDoc.h"
#include "framework/Help.h"
#include "framework/WinApp.h"
#include "preview/AniScreenWnd.h"
#include "resources/Resource.h"

CAniboxView::CAniboxView()
{
    setObjectName(QStringLiteral("aniboxView"));
    SetHelpContext(this, HelpCtx::AniScreen);
}

CAniboxView::~CAniboxView()
{
    // Deleted here, before the bar member and the QWidget base go; a deleted child leaves its
    // parent's list, so Qt does not delete it again.
    delete m_pScreen;
}

CVornakDoc* CAniboxView::GetDocument() const
{
    return static_cast<CVornakDoc*>(CView::GetDocument());
}

const CCommandMap& CAniboxView::GetCommandMap() const
{
    // Built once and shared by all views. The range handlers subtract the first id of their range,
    // so the ids within a range must be consecutive.
    static const auto s_map =
        CCommandMapOf<CAniboxView>(&CView::GetCommandMap())
            .On(Cmd::AniStop, &CAniboxView::OnAniStop)
            .On(Cmd::AniPlay, &CAniboxView::OnAniPlay)
            .On(Cmd::AniPause, &CAniboxView::OnAniPause)
            .On(Cmd::AniChartNo, &CAniboxView::OnAniChartNo)
            .On(Cmd::AniNext, &CAniboxView::OnAniNext)
            .On(Cmd::AniPrev, &CAniboxView::OnAniPrev)
            .On(Cmd::AniCenter, &CAniboxView::OnAniCenter)
            .OnRange(Cmd::AniWhite, Cmd::AniBlack, &CAniboxView::OnAniBackground)
            .OnUpdateRange(Cmd::AniStop, Cmd::AniPause, &CAniboxView::OnUpdatePlayState)
            .OnUpdate(Cmd::AniNext, &CAniboxView::OnUpdateStep)
            .OnUpdate(Cmd::AniPrev, &CAniboxView::OnUpdateStep)
            .OnUpdateRange(Cmd::AniWhite, Cmd::AniBlack, &CAniboxView::OnUpdateBackground);
    return s_map;
}

int CAniboxView::OnCreate()
{
    if (CView::OnCreate() < 0)
        return -1;
    m_pScreen = new CAniScreenWnd(GetDocument());
    m_pScreen->Create(this, s_nScreenID);
    // Once the view has its size: stopped at step 0, centred in the screen's final size.
    QMetaObject::invokeMethod(
        this, [this] { SendCommand(Cmd::AniStop); }, Qt::QueuedConnection);
    if (!m_wndChartNoBar.Create(this, s_nBarID))
        return -1;
    LayOut();
    return 0;
}

// Only the screen shows the document: the bar, which would look the same,
// is left alone, so that an undo does not repaint the whole pane.
void CAniboxView::OnUpdate(CView*, long)
{
    if (m_pScreen)
        m_pScreen->update();
}

void CAniboxView::resizeEvent(QResizeEvent* pEvent)
{
    CView::resizeEvent(pEvent);
    LayOut();
}

void CAniboxView::LayOut()
{
    // In a pane 300 high with a bar of 30, the bar starts at y 270 and the screen gets the 270
    // above it. A pane lower than the bar leaves the screen a height of 0, not a negative one.
    const int nBarHeight = m_wndChartNoBar.sizeHint().height();
    m_wndChartNoBar.setGeometry(0, height() - nBarHeight, width(), nBarHeight);
    if (m_pScreen) {
        // The screen wraps its position into the new size as it is resized.
        m_pScreen->setGeometry(0, 0, width(), std::max(height() - nBarHeight, 0));
        m_pScreen->update();
    }
}

bool CAniboxView::SendCommand(int nID)
{
    bool bRan = RouteCommand(GetCommandChain(), nID);
    if (CWinApp* pApp = CWinApp::Get())
        pApp->RequestIdle();
    return bRan;
}

void CAniboxView::OnChartNoEnter()
{
    m_pScreen->GoToStep(m_wndChartNoBar.GetChartNo());
    // Read back from the screen, so the box shows the step in force and not the text typed.
    m_wndChartNoBar.SetChartNo(m_pScreen->GetStep());
}

void CAniboxView::OnAniStop()
{
    m_pScreen->SetPlayState(0);
    m_pScreen->GoToStep(0);
    m_pScreen->StepBy(0);
    // Comes last, so that it overrides any move made by the step calls.
    m_pScreen->CenterPosition();
}

void CAniboxView::OnAniPlay()
{
    m_pScreen->SetPlayState(1);
}

void CAniboxView::OnAniPause()
{
    m_pScreen->SetPlayState(2);
}

void CAniboxView::OnAniChartNo()
{
    m_wndChartNoBar.FocusChartNo();
}

void CAniboxView::OnAniNext()
{
    m_pScreen->StepBy(+1);
}

void CAniboxView::OnAniPrev()
{
    m_pScreen->StepBy(-1);
}

void CAniboxView::OnAniCenter()
{
    m_pScreen->CenterPosition();
}

void CAniboxView::OnAniBackground(int nID)
{
    m_pScreen->SetBackground(nID - Cmd::AniWhite);
}

void CAniboxView::OnUpdatePlayState(CCmdUI& ui)
{
    ui.Enable();
    // The play-state values must follow the order of the ids: value 1 marks the id AniStop + 1.
    ui.SetRadio(static_cast<int>(m_pScreen->GetPlayState()) == ui.GetID() - Cmd::AniStop);
}

void CAniboxView::OnUpdateStep(CCmdUI& ui)
{
    // SendCommand does not run disabled commands, so this also stops the box's Up and Down keys
    // during play.
    ui.Enable(m_pScreen->GetPlayState() != EPlayState::Playing);
}

void CAniboxView::OnUpdateBackground(CCmdUI& ui)
{
    ui.Enable();
    ui.SetRadio(m_pScreen->GetBackground() == ui.GetID() - Cmd::AniWhite);
}
