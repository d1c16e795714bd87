#pragma once

// A document window inside the main frame's MDI area. Its views are made
// by OnCreateClient; closing its document's last window asks about unsaved
// changes first.

#include <QMdiSubWindow>

#include "framework/FrameBase.h"

struct CCreateContext;
class CDocumentUi;
class CMDIFrameWnd;

class CMDIChildWnd : public QMdiSubWindow, public CFrameBase {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Makes the window in pParent's area for context's document, with the
    // menu and icon of nIDResource. False when the window or its views
    // cannot be made.
    bool Create(CMDIFrameWnd* pParent, int nIDResource, CCreateContext& context);
    // Picks the first pane's view as the active one, updates the views, shows.
    void InitialUpdateFrame();
    void ActivateFrame();
    // Takes the window away at once and deletes it later; its views leave
    // the document now.
    void DestroyFrame();
    bool IsDestroying() const { return m_bDestroying; }

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    CDocumentUi* GetDocumentUi() const { return m_pDocUi; }
    int GetMenuID() const { return m_nIDResource; }
    QWidget* GetFrameWidget() override { return this; }

    virtual void OnUpdateFrameTitle();
    // Sizes the window so that its client area gets the size given.
    void SetClientSize(const QSize& size);

protected:
    // 0 when the window is made, -1 when it cannot be.
    virtual int OnCreate(CCreateContext& context);
    // The default makes one view of the template's view class.
    virtual bool OnCreateClient(CCreateContext& context);
    // The view that is active when the window opens.
    virtual CView* GetFirstPaneView() const;

    void closeEvent(QCloseEvent* pEvent) override;

private:
    void LeaveCloseKeyToFrame();

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    CDocumentUi* m_pDocUi = nullptr;
    int m_nIDResource = 0;
    bool m_bDestroying = false;
};
