/*
 * Gives a window its link to a document, its place in a frame and its part in command routing.
 * AttachDocument enters the view in the document's list; updates then arrive at OnDocumentUpdate,
 * which hands them to OnUpdate, and by default that repaints through OnDraw. The frame and
 * splitter are looked up from the parent widgets at each call, so they follow when the view is
 * moved.
 */
#include "framework/View.h"

#include <QPainter>

#include "framework/DocTemplate.h"
#include "framework/DocumentUi.h"
#include "framework/FrameBase.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/SplitterWnd.h"
#include "framework/WinApp.h"

CView::CView(QWidget* pParent) : QWidget(pParent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CView::~CView()
{
    // Leaves the document's list, which would otherwise keep a pointer to a destroyed view.
    DetachDocument();
}

const CCommandMap& CView::GetCommandMap() const
{
    static const auto s_map =
        CCommandMapOf<CView>(&CCmdTarget::GetCommandMap())
            .OnRange(Cmd::NextPane, Cmd::PrevPane, &CView::OnNextPane)
            .OnUpdateRange(Cmd::NextPane, Cmd::PrevPane, &CView::OnUpdateNextPane);
    return s_map;
}

CDocument* CView::GetDocument() const
{
    return m_pDocUi ? m_pDocUi->GetDocument() : nullptr;
}

void CView::AttachDocument(CDocumentUi* pDocUi)
{
    // Leaving the old document first keeps the view in one list at a time. A null pDocUi therefore
    // simply detaches.
    DetachDocument();
    m_pDocUi = pDocUi;
    if (m_pDocUi)
        m_pDocUi->GetDocument()->AddView(this);
}

void CView::DetachDocument()
{
    if (m_pDocUi)
        m_pDocUi->GetDocument()->RemoveView(this);
    m_pDocUi = nullptr;
}

CFrameBase* CView::GetParentFrame() const
{
    // The nearest frame wins; a view not yet placed inside one gets null.
    for (QWidget* pParent = parentWidget(); pParent; pParent = pParent->parentWidget())
        if (auto* pFrame = dynamic_cast<CFrameBase*>(pParent))
            return pFrame;
    return nullptr;
}

CSplitterWnd* CView::GetParentSplitter() const
{
    // Only the direct parent counts, so a view nested deeper inside a pane has no splitter.
    return qobject_cast<CSplitterWnd*>(parentWidget());
}

bool CView::IsActiveView() const
{
    CFrameBase* pFrame = GetParentFrame();
    return pFrame && pFrame->GetActiveView() == this;
}

std::vector<CCmdTarget*> CView::GetCommandChain()
{
    // The order runs from the nearest target to the most general: view, document, template, frame,
    // main window, application.
    std::vector<CCmdTarget*> chain = {this};
    if (m_pDocUi) {
        chain.push_back(m_pDocUi);
        chain.push_back(&m_pDocUi->GetDocTemplate());
    }
    CWinApp* pApp = CWinApp::Get();
    CFrameWnd* pMain = pApp ? pApp->GetMainWnd() : nullptr;
    CFrameBase* pFrame = GetParentFrame();
    // In a view directly inside the main window both are the same object, which must not enter the
    // chain twice.
    if (pFrame && pFrame != static_cast<CFrameBase*>(pMain))
        chain.push_back(pFrame);
    if (pMain)
        chain.push_back(pMain);
    if (pApp)
        chain.push_back(pApp);
    return chain;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, long)
{
    update();
}

void CView::OnActivateView(bool, CView*, CView*)
{
}

void CView::OnDocumentUpdate(IDocumentView* pSender, long lHint)
{
    // A sender that is not a CView, or none at all, reaches OnUpdate as null.
    OnUpdate(dynamic_cast<CView*>(pSender), lHint);
}

void CView::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    OnDraw(dc);
}

void CView::OnDraw(QPainter&)
{
}

void CView::OnNextPane(int nID)
{
    if (CSplitterWnd* pSplitter = GetParentSplitter())
        pSplitter->ActivateNext(nID == Cmd::PrevPane);
}

void CView::OnUpdateNextPane(CCmdUI& ui)
{
    CSplitterWnd* pSplitter = GetParentSplitter();
    // With a single view there is nowhere to go, so the pane commands are disabled.
    ui.Enable(pSplitter && pSplitter->GetViewCount() > 1);
}
