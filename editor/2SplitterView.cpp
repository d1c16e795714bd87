#include "editor/2SplitterView.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QWindow>

#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "core/formats/FileKind.h"
#include "editor/ChartNoPad.h"
#include "editor/EditorHost.h"
#include "editor/StockListBox.h"
#include "editor/VornakView.h"
#include "framework/DocumentUi.h"
#include "framework/FileMessages.h"
#include "framework/FrameworkIds.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"
#include "xcursor/XCursorFile.h"
#include "xcursor/XCursorReading.h"

namespace {

bool IsStockFileName(const QString& strPath)
{
    const EFileKind kind = FileKindFromName(strPath.toStdString());
    return kind == EFileKind::Cursor || kind == EFileKind::Icon;
}

// A picture one of Qt's image readers recognises by its content.
bool IsPictureFile(const QString& strPath)
{
    return !QImageReader::imageFormat(strPath).isEmpty();
}

// Shows a window of its own without giving it the focus. The toolkit reads
// the widget's attribute only when it makes the native window, so a window
// shown before is told through its native window as well.
void ShowWithoutActivating(QWidget& window)
{
    static const char* const s_pszNoActivation = "_q_showWithoutActivating";
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    if (QWindow* pHandle = window.windowHandle())
        pHandle->setProperty(s_pszNoActivation, true);
    window.show();
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (QWindow* pHandle = window.windowHandle())
        pHandle->setProperty(s_pszNoActivation, QVariant());
}

} // namespace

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
    setAcceptDrops(true);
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

// The chart's document and the path of a new file for it: the dialog
// proposes the title without folder and extension and asks before a file is
// replaced. Nothing when the chart is empty or the user cancels.
CVornakDoc* C2SplitterView::PromptChartExport(CFileDialogOptions options, QString& strPath)
{
    CVornakView* pView = GetVornakView();
    CVornakDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    if (!pDoc || pDoc->GetChartCount() == 0)
        return nullptr;
    options.m_strInitialPath = QFileInfo(DecodePath(pDoc->GetTitle())).completeBaseName();
    options.m_bConfirmOverwrite = true;
    return CPlatform::Get().GetSaveFileName(this, options, strPath) ? pDoc : nullptr;
}

// The file is written whole or not at all, in the chunk order every
// reader takes.
void C2SplitterView::OnExportAni()
{
    CFileDialogOptions options;
    options.m_strDefaultExt = QStringLiteral("ani");
    options.m_filters = {LoadString(Str::AniFilter)};
    QString strPath;
    CVornakDoc* pDoc = PromptChartExport(options, strPath);
    if (!pDoc)
        return;
    if (CFileStatus status = pDoc->ToAniCursor()->Write(EncodePath(strPath), kAniExportOrder);
        !status)
        ReportFileError(this, EFileOp::Write, status.m_cause, strPath);
}

void C2SplitterView::OnUpdateExportAni(CCmdUI& ui)
{
    CVornakView* pView = GetVornakView();
    CVornakDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    ui.Enable(pDoc && pDoc->GetChartCount() > 0);
}

// The pad is a window of its own: it follows this one out of sight and
// back, without taking the focus when it comes back.
void C2SplitterView::changeEvent(QEvent* pEvent)
{
    CMDIChildWnd::changeEvent(pEvent);
    if (pEvent->type() != QEvent::WindowStateChange)
        return;
    CVornakView* pView = GetVornakView();
    CChartNoPad* pPad = pView ? pView->m_pChartNoPad.data() : nullptr;
    if (!pPad)
        return;
    if (isMinimized())
        pPad->hide();
    else if (pPad->isHidden())
        ShowWithoutActivating(*pPad);
}

void C2SplitterView::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!DroppedFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void C2SplitterView::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!DroppedFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void C2SplitterView::dropEvent(QDropEvent* pEvent)
{
    const QStringList paths = DroppedFiles(pEvent->mimeData());
    if (paths.isEmpty()) {
        pEvent->ignore();
        return;
    }
    pEvent->acceptProposedAction();
    ActivateFrame();
    AddDroppedFiles(paths);
}

// Each file goes through AddStockFile by itself: the check for a full pool
// and the selection handling. The files land before the selected stock in
// the drop's order, those converted too, and it stays selected. The whole
// drop is one step of the history.
void C2SplitterView::AddDroppedFiles(const QStringList& paths)
{
    CVornakView* pView = GetVornakView();
    if (!pView)
        return;
    QStringList notTaken;
    {
        CDocEdit edit(*pView->GetDocument());
        QStringList notRead;
        std::vector<int> places;
        int nPlace = pView->InsertionPlace();
        for (const QString& strPath : paths) {
            if (IsXCursorFile(EncodePath(strPath))) {
                if (IEditorHost* pHost = IEditorHost::Get())
                    pHost->ImportXCursorFile(strPath);
                continue;
            }
            if (!IsStockFileName(strPath) && !IsPictureFile(strPath)) {
                CPlatform::Get().Beep(EBeep::Question);
                continue;
            }
            bool bRead = true;
            if (!pView->AddStockFile(strPath, &bRead))
                continue;
            if (bRead) {
                ++nPlace;
            } else {
                notRead << strPath;
                places.push_back(nPlace);
            }
        }
        notTaken = pView->OfferConversion(notRead, places);
        edit.Commit(false); // each file's own edit joined this one
    }
    ReportUnreadStockFiles(this, notTaken);
}

// The pointer format of this desktop: one image per chart step, written by
// libXcursor. The file replaces an old one only when it is whole.
void C2SplitterView::OnExportXCursor()
{
    CFileDialogOptions options;
    options.m_filters = {LoadString(Str::XCursorFilter)};
    QString strPath;
    CVornakDoc* pDoc = PromptChartExport(options, strPath);
    if (!pDoc)
        return;
    CFileStatus status = WriteXCursorFile(*pDoc, EncodePath(strPath));
    if (!status)
        ReportFileError(this, EFileOp::Write, status.m_cause, strPath);
}
