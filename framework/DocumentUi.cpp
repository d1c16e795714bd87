/*
 * Links a core CDocument, which keeps its title and path in encoded form, with the windows that
 * show it. Save, Save As and the question about changes all end in DoSave, which asks for a name
 * if it has none, writes through the core document and then takes over the new path. Closing by
 * command passes SaveModified first; OnCloseDocument itself asks nothing, destroys the frames and
 * has the template destroy this object. m_frames holds plain pointers, kept up to date through
 * AddFrame and RemoveFrame.
 */
#include "framework/DocumentUi.h"

#include <QFile>
#include <QFileInfo>

#include "framework/DocTemplate.h"
#include "framework/FileMessages.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/MDIChildWnd.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "framework/WinApp.h"

namespace {

QWidget* MainWindow()
{
    CWinApp* pApp = CWinApp::Get();
    return pApp ? pApp->GetMainWnd() : nullptr;
}

} // namespace

CDocumentUi::CDocumentUi(CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDocument)
    : m_docTemplate(docTemplate), m_pDocument(std::move(pDocument))
{
}

CDocumentUi::~CDocumentUi() = default;

const CCommandMap& CDocumentUi::GetCommandMap() const
{
    // Built on the first call and shared by all documents; ids not listed here are left to the
    // base class's map.
    static const auto s_map = CCommandMapOf<CDocumentUi>(&CCmdTarget::GetCommandMap())
                                  .On(Cmd::FileClose, &CDocumentUi::OnFileClose)
                                  .On(Cmd::FileSave, &CDocumentUi::OnFileSave)
                                  .On(Cmd::FileSaveAs, &CDocumentUi::OnFileSaveAs);
    return s_map;
}

QString CDocumentUi::GetTitle() const
{
    return DecodePath(m_pDocument->GetTitle());
}

void CDocumentUi::SetTitle(const QString& strTitle)
{
    m_pDocument->SetTitle(EncodePath(strTitle));
    UpdateFrameTitles();
}

QString CDocumentUi::GetPathName() const
{
    return DecodePath(m_pDocument->GetPathName());
}

void CDocumentUi::SetPathName(const QString& strPath, bool bAddToMru)
{
    m_pDocument->SetPathName(EncodePath(strPath));
    if (bAddToMru && CWinApp::Get())
        CWinApp::Get()->AddToRecentFileList(strPath);
    UpdateFrameTitles();
}

void CDocumentUi::AddFrame(CMDIChildWnd* pFrame)
{
    m_frames.push_back(pFrame);
}

void CDocumentUi::RemoveFrame(CMDIChildWnd* pFrame)
{
    std::erase(m_frames, pFrame);
}

void CDocumentUi::ActivateFrame()
{
    if (!m_frames.empty())
        m_frames.front()->ActivateFrame();
}

void CDocumentUi::UpdateFrameTitles()
{
    for (CMDIChildWnd* pFrame : m_frames)
        pFrame->OnUpdateFrameTitle();
    if (CWinApp* pApp = CWinApp::Get())
        pApp->RequestIdle();
}

bool CDocumentUi::SaveModified()
{
    if (!IsModified())
        return true;
    QString strText = LoadString(Str::AskToSave).arg(GetTitle());
    int nAnswer = CPlatform::Get().MessageBox(MainWindow(), strText, AppTitle(),
                                              EMessageIcon::Question, EMessageButtons::YesNoCancel);
    // After Yes the result is that of the save, so cancelling the file dialog or a failed write
    // also keeps the document open. Of the other answers only No lets the caller go on.
    if (nAnswer == IDYES)
        return DoFileSave();
    return nAnswer == IDNO;
}

bool CDocumentUi::DoFileSave()
{
    return DoSave(GetPathName());
}

QString CDocumentUi::ProposedFileName() const
{
    if (!GetPathName().isEmpty())
        return GetPathName();
    QString strName = GetTitle();
    QString strExt = m_docTemplate.GetDocString(CDocTemplate::filterExt);
    // A title that already contains a dot is left alone: with the extension ".txt", "Text1"
    // becomes "Text1.txt" but "notes.v2" stays as it is.
    if (!strExt.isEmpty() && !strName.contains(QLatin1Char('.')))
        strName += strExt;
    return strName;
}

bool CDocumentUi::DoSave(const QString& strPath, bool bReplace)
{
    QString strNewPath = strPath;
    if (strNewPath.isEmpty()) {
        CFileDialogOptions options;
        options.m_strTitle = LoadString(Str::SaveFileTitle);
        options.m_strInitialPath = ProposedFileName();
        // The dialog option takes the extension without its dot: ".txt" becomes "txt".
        options.m_strDefaultExt = m_docTemplate.GetDocString(CDocTemplate::filterExt).mid(1);
        options.m_filters = m_docTemplate.GetFilters();
        if (!CPlatform::Get().GetSaveFileName(MainWindow(), options, strNewPath))
            return false;
        strNewPath = QFileInfo(strNewPath).absoluteFilePath();
    }
    CFileStatus status = m_pDocument->OnSaveDocument(EncodePath(strNewPath));
    if (!status) {
        ReportFileError(MainWindow(), EFileOp::Write, status.m_cause, strNewPath);
        return false;
    }
    // The path changes only after a successful write, so a failed Save As leaves the old name in
    // force. With bReplace false the file is written as a copy and the document keeps its path and
    // title.
    if (bReplace)
        SetPathName(strNewPath);
    return true;
}

bool CDocumentUi::CanCloseFrame(CMDIChildWnd* pFrame)
{
    // True as soon as one frame other than pFrame shows the document; the question is then left to
    // the last window.
    bool bOthers = false;
    for (CMDIChildWnd* pOther : m_frames)
        bOthers = bOthers || pOther != pFrame;
    return bOthers || SaveModified();
}

void CDocumentUi::OnCloseDocument()
{
    // The list is copied and emptied first, so that a RemoveFrame call arriving while a frame is
    // destroyed cannot alter the vector being walked.
    std::vector<CMDIChildWnd*> frames = m_frames;
    m_frames.clear();
    for (CMDIChildWnd* pFrame : frames)
        pFrame->DestroyFrame();
    m_docTemplate.RemoveDocument(this); // destroys this object: nothing may follow
}

void CDocumentUi::OnFileClose()
{
    // This object is gone once OnCloseDocument returns, so no member may be touched after it.
    if (SaveModified())
        OnCloseDocument();
}

void CDocumentUi::OnFileSave()
{
    DoFileSave();
}

void CDocumentUi::OnFileSaveAs()
{
    // Without a path DoSave always opens the dialog, which proposes the current path if the
    // document has one.
    DoSave(QString());
}
