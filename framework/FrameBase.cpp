/*
 * Remembers a frame's active view, tells the old and the new view of a change, and moves the focus
 * along.
 */
#include "framework/FrameBase.h"

#include <QApplication>

#include "framework/View.h"
#include "framework/WinApp.h"

CView* CFrameBase::GetActiveView() const
{
    return qobject_cast<CView*>(m_pActiveView.data());
}

void CFrameBase::SetActiveView(CView* pView)
{
    CView* pOld = GetActiveView();
    if (pOld != pView) {
        // Stored before the two notices, so a handler that asks GetActiveView already gets the new
        // view.
        m_pActiveView = pView;
        if (pOld)
            pOld->OnActivateView(false, pView, pOld);
        if (pView)
            pView->OnActivateView(true, pView, pOld);
    }
    // Focus already inside the view, on one of its child controls, is left where it is.
    if (pView && !pView->isAncestorOf(QApplication::focusWidget()) &&
        QApplication::focusWidget() != pView)
        pView->setFocus(Qt::OtherFocusReason);
    if (CWinApp* pApp = CWinApp::Get())
        pApp->RequestIdle();
}
