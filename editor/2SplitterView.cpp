#include "editor/2SplitterView.h"

#include <QFileInfo>

#include "document/VornakDoc.h"
#include "editor/VornakView.h"
#include "framework/ui/DocumentUi.h"
#include "framework/ui/FileMessages.h"
#include "framework/ui/FrameworkIds.h"
#include "framework/ui/Platform.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"
#include "xcursor/XCursorFile.h"

C2SplitterView::C2SplitterView()
{
    setObjectName(QStringLiteral("2SplitterView"));
}

C2SplitterView::~C2SplitterView()
{
    // The splitter is a member: take it out of the window before Qt deletes children.
    setWidget(nullptr);
}

const CCommandMap& C2SplitterView::GetCommandMap() const
{
    static const auto s_map = CCommandMapOf<C2SplitterView>(&CMDIChildWnd::GetCommandMap())
                                  .On(Cmd::ExportAni, &C2SplitterView::OnExportAni)
                                  .OnUpdate(Cmd::ExportAni, &C2SplitterView::OnUpdateExportAni)
                                  .On(Cmd::ExportXCursor, &C2SplitterView::OnExportXCursor)
                                  .OnUpdate(Cmd::ExportXCursor, &C2SplitterView::OnUpdateExportAni);
    return s_map;
}

int C2SplitterView::OnCreate(CCreateContext& context)
{
    if (CMDIChildWnd::OnCreate(context) < 0)
        return -1;
    SetClientSize(QSize(s_nClientWidth, s_nClientHeight));
    return 0;
}

bool C2SplitterView::OnCreateClient(CCreateContext& context)
{
    QSize sizeIdeal(s_nPaneIdealWidth, s_nPaneIdealHeight);
    if (!m_wndSplitter.CreateStatic(this, 2, 1, Wnd::PaneFirst) ||
        !m_wndSplitter.CreateView<CVornakView>(1, 0, sizeIdeal, &context) ||
        !m_wndSplitter.CreateView<CAniboxView>(0, 0, sizeIdeal, &context))
        return false;
    setWidget(&m_wndSplitter);
    return true;
}

CAniboxView* C2SplitterView::GetAniboxView() const
{
    return qobject_cast<CAniboxView*>(m_wndSplitter.GetPane(0, 0));
}

CVornakView* C2SplitterView::GetVornakView() const
{
    return qobject_cast<CVornakView*>(m_wndSplitter.GetPane(1, 0));
}

// The export to an animated cursor file is not here yet: the command is
// served (so that its state follows the chart) but does nothing.
void C2SplitterView::OnExportAni()
{
}

void C2SplitterView::OnUpdateExportAni(CCmdUI& ui)
{
    CVornakView* pView = GetVornakView();
    CVornakDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    ui.Enable(pDoc && pDoc->GetChartCount() > 0);
}

// The pointer format of this desktop: one image per chart step, written by
// libXcursor. The file replaces an old one only when it is whole.
void C2SplitterView::OnExportXCursor()
{
    CVornakView* pView = GetVornakView();
    CVornakDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    if (!pDoc || pDoc->GetChartCount() == 0)
        return;
    CFileDialogOptions options;
    options.m_strInitialPath = QFileInfo(GetDocumentUi()->GetTitle()).completeBaseName();
    options.m_filters = {QString::fromUtf8("Xｶｰｿﾙﾌｧｲﾙ (*)")};
    QString strPath;
    if (!CPlatform::Get().GetSaveFileName(this, options, strPath))
        return;
    EFileCause cause = WriteXCursorFile(*pDoc, EncodePath(strPath));
    if (cause != EFileCause::None)
        ReportFileError(this, EFileOp::Write, cause, strPath);
}
