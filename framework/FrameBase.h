#pragma once

// What every frame shares, whatever window it is: the active view.

#include <QPointer>
#include <QWidget>

#include "framework/CmdTarget.h"

class CView;

class CFrameBase : public CCmdTarget {
public:
    CView* GetActiveView() const;
    // Makes pView the view that receives commands first, and gives it the focus.
    virtual void SetActiveView(CView* pView);
    virtual QWidget* GetFrameWidget() = 0;

private:
    QPointer<QWidget> m_pActiveView;
};
