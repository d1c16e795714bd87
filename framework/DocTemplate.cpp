/*
 * Opens, finds and destroys the documents of one template. OpenDocumentFile reuses a document
 * already open under the same canonical path; otherwise it makes a core document, loads or
 * initialises it, lets AddDocument wrap it in a CDocumentUi owned by m_documents, and has
 * CreateFrame give it a window. Closing runs the other way: CDocumentUi::OnCloseDocument destroys
 * the windows and calls back RemoveDocument, which drops the owning pointer. The plain pointers
 * handed out here are therefore good only until their document closes.
 */
#include "framework/DocTemplate.h"

#include <QFileInfo>

#include <algorithm>

#include "framework/CreateContext.h"
#include "framework/DocumentUi.h"
#include "framework/FileMessages.h"
#include "framework/FrameworkIds.h"
#include "framework/MDIChildWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "framework/WinApp.h"

QString CanonicalPath(const QString& strPath)
{
    // Qt gives an empty canonical path for a file that does not exist, so such a path falls back
    // to its absolute form with links left unresolved.
    QFileInfo info(strPath);
    QString strCanonical = info.canonicalFilePath();
    return strCanonical.isEmpty() ? info.absoluteFilePath() : strCanonical;
}

CDocTemplate::CDocTemplate(int nIDResource, CDocumentFactory makeDocument, CFrameFactory makeFrame,
                           CViewFactory makeView)
    : m_nIDResource(nIDResource), m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)), m_makeView(std::move(makeView))
{
}

CDocTemplate::~CDocTemplate()
{
    // Closing calls back into RemoveDocument, so it has to happen here, while m_documents and the
    // factories still exist.
    CloseAllDocuments();
}

QString CDocTemplate::GetDocString(EDocString index) const
{
    QStringList fields = LoadString(m_nIDResource).split(QLatin1Char('\n'));
    // A template string with too few fields is allowed: with "A\nB", index 2 (fileNewName) gives
    // an empty string.
    return index < fields.size() ? fields[index] : QString();
}

QStringList CDocTemplate::GetFilters() const
{
    QStringList filters;
    if (!GetDocString(filterName).isEmpty())
        filters << GetDocString(filterName);
    filters << LoadString(Str::AllFilesFilter);
    return filters;
}

CDocumentUi* CDocTemplate::FindOpenDocument(const QString& strPath) const
{
    QString strWanted = CanonicalPath(strPath);
    for (const auto& pDocUi : m_documents)
        if (!pDocUi->GetPathName().isEmpty() && CanonicalPath(pDocUi->GetPathName()) == strWanted)
            return pDocUi.get();
    return nullptr;
}

std::vector<CDocumentUi*> CDocTemplate::GetDocuments() const
{
    std::vector<CDocumentUi*> documents;
    for (const auto& pDocUi : m_documents)
        documents.push_back(pDocUi.get());
    return documents;
}

CDocumentUi* CDocTemplate::OpenDocumentFile(const QString& strPath)
{
    if (!strPath.isEmpty()) {
        if (CDocumentUi* pOpen = FindOpenDocument(strPath)) {
            pOpen->ActivateFrame();
            return pOpen;
        }
    }
    std::unique_ptr<CDocument> pDocument = m_makeDocument();
    QWidget* pOwner = CWinApp::Get() ? CWinApp::Get()->GetMainWnd() : nullptr;
    QString strFullPath;
    if (strPath.isEmpty()) {
        if (!pDocument->OnNewDocument())
            return nullptr;
        // The count goes up only once OnNewDocument has succeeded, so a refused document uses no
        // number: a docName of "Text" gives "Text1", then "Text2".
        pDocument->SetTitle(
            EncodePath(GetDocString(docName) + QString::number(++m_nUntitledCount)));
    } else {
        strFullPath = CanonicalPath(strPath);
        CFileStatus status = pDocument->OnOpenDocument(EncodePath(strFullPath));
        if (!status) {
            ReportFileError(pOwner, EFileOp::Read, status.m_cause, strFullPath);
            return nullptr;
        }
        // A document just read counts as unmodified, whatever OnOpenDocument did to the flag.
        pDocument->SetModifiedFlag(false);
    }
    CDocumentUi* pDocUi = AddDocument(std::move(pDocument));
    // SetPathName also adds to the recent files, so it waits until the read has succeeded.
    if (!strFullPath.isEmpty())
        pDocUi->SetPathName(strFullPath);
    if (!CreateFrame(pDocUi)) {
        CPlatform::Get().MessageBox(pOwner, LoadString(Str::FailedToCreateWindow), AppTitle(),
                                    EMessageIcon::Exclamation, EMessageButtons::Ok);
        // The document is already in m_documents and would stay there without a window; pDocUi is
        // invalid after this call.
        RemoveDocument(pDocUi);
        return nullptr;
    }
    return pDocUi;
}

CDocumentUi* CDocTemplate::AddDocument(std::unique_ptr<CDocument> pDocument)
{
    if (m_makeDocumentUi)
        m_documents.push_back(m_makeDocumentUi(*this, std::move(pDocument)));
    else
        m_documents.push_back(std::make_unique<CDocumentUi>(*this, std::move(pDocument)));
    return m_documents.back().get();
}

bool CDocTemplate::CreateFrame(CDocumentUi* pDocUi)
{
    CMDIFrameWnd* pMainFrame =
        CWinApp::Get() ? dynamic_cast<CMDIFrameWnd*>(CWinApp::Get()->GetMainWnd()) : nullptr;
    if (!pMainFrame)
        return false;
    CMDIChildWnd* pFrame = m_makeFrame();
    CCreateContext context{pDocUi, this, m_makeView};
    if (!pFrame->Create(pMainFrame, m_nIDResource, context)) {
        pFrame->DestroyFrame();
        return false;
    }
    pFrame->InitialUpdateFrame();
    return true;
}

bool CDocTemplate::SaveAllModified()
{
    // GetDocuments returns a copy, so the loop does not depend on m_documents staying unchanged
    // while a question is on the screen. The first refusal ends it; documents saved before that
    // stay saved.
    for (CDocumentUi* pDocUi : GetDocuments())
        if (!pDocUi->SaveModified())
            return false;
    return true;
}

void CDocTemplate::CloseAllDocuments()
{
    // The loop ends only because each OnCloseDocument takes its own entry out through
    // RemoveDocument. Nothing is asked here and unsaved changes are lost, so callers run
    // SaveAllModified first.
    while (!m_documents.empty())
        m_documents.back()->OnCloseDocument();
}

void CDocTemplate::RemoveDocument(CDocumentUi* pDocUi)
{
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [pDocUi](const auto& p) { return p.get() == pDocUi; });
    if (it == m_documents.end())
        return;
    // Out of the list first: the document's destruction must not find itself in it.
    std::unique_ptr<CDocumentUi> pDoomed = std::move(*it);
    // The move left a null pointer in this slot, so erasing it destroys nothing; the document dies
    // at the reset below.
    m_documents.erase(it);
    pDoomed.reset();
    if (CWinApp::Get())
        CWinApp::Get()->RequestIdle();
}
