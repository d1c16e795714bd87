#pragma once

// A window that shows a document. A click into it (or into any of its
// children) makes it the active view of its frame, the first to get commands.

#include <QWidget>

#include <vector>

#include "core/framework/Document.h"
#include "framework/CmdTarget.h"

class CDocumentUi;
class CFrameBase;
class CSplitterWnd;
class QPainter;

class CView : public QWidget, public CCmdTarget, public IDocumentView {
    Q_OBJECT
public:
    explicit CView(QWidget* pParent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const;
    CDocumentUi* GetDocumentUi() const { return m_pDocUi; }
    // Called when the frame is made; the view joins the document's views.
    void AttachDocument(CDocumentUi* pDocUi);
    // Leaves the document; called before a document goes away.
    void DetachDocument();

    CFrameBase* GetParentFrame() const;
    CSplitterWnd* GetParentSplitter() const;
    bool IsActiveView() const;
    // The targets a command sent to this view visits: the view, its document
    // and template, its frame, the main frame, the application.
    std::vector<CCmdTarget*> GetCommandChain();

    // When the view is put in its place with its document: 0, or -1 when
    // it cannot be made (the frame is not made then).
    virtual int OnCreate() { return 0; }
    // Once, when the frame has all its views.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints.
    virtual void OnUpdate(CView* pSender, long lHint);
    virtual void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView);

    void OnDocumentUpdate(IDocumentView* pSender, long lHint) final;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    virtual void OnDraw(QPainter& dc);

    const CCommandMap& GetCommandMap() const override;

private:
    void OnNextPane(int nID);
    void OnUpdateNextPane(CCmdUI& ui);

    CDocumentUi* m_pDocUi = nullptr;
};
