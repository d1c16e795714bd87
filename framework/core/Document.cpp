/*
 * Keeps a document's path, title and list of views, and moves its content to and from files
 * through Serialize. Opening replaces the content in place and leaves it empty when reading fails;
 * saving goes through a writer that is committed only after everything has been written. File
 * errors and lack of memory during Serialize come back as a CFileStatus. Neither opening nor
 * saving stores the path, so the caller sets it with SetPathName.
 */
#include "framework/core/Document.h"

#include <algorithm>

#include "framework/core/Archive.h"
#include "framework/core/File.h"

void CDocument::SetPathName(const std::string& strPathName)
{
    m_strPathName = strPathName;
    size_t nSlash = strPathName.find_last_of('/');
    // "/home/docs/a.txt" gives the title "a.txt"; a name without a slash is used whole.
    m_strTitle = nSlash == std::string::npos ? strPathName : strPathName.substr(nSlash + 1);
}

void CDocument::AddView(IDocumentView* pView)
{
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
}

void CDocument::RemoveView(IDocumentView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
}

void CDocument::UpdateAllViews(IDocumentView* pSender, long lHint)
{
    // A view may close itself while it updates: walk a copy.
    std::vector<IDocumentView*> views = m_views;
    // With a null sender every view is told.
    for (IDocumentView* pView : views)
        if (pView != pSender)
            pView->OnDocumentUpdate(pSender, lHint);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

CFileStatus CDocument::OnOpenDocument(const std::string& strPathName)
{
    CFile file;
    // A file that cannot be opened returns before DeleteContents, so the present content survives.
    EFileCause cause = file.Open(strPathName);
    if (cause != EFileCause::None)
        return CFileStatus::Fail(cause);
    DeleteContents();
    SetModifiedFlag(true); // until the read is complete
    try {
        CArchive ar(file);
        Serialize(ar);
    } catch (const CFileException& e) {
        // Drops what was read before the failure, so no half-read document remains.
        DeleteContents();
        return CFileStatus::Fail(e.m_cause);
    } catch (const std::bad_alloc&) {
        DeleteContents();
        return CFileStatus::Fail(EFileCause::Other);
    }
    SetModifiedFlag(false);
    return CFileStatus::Ok();
}

CFileStatus CDocument::OnSaveDocument(const std::string& strPathName)
{
    CSafeFileWriter writer;
    EFileCause cause = writer.Open(strPathName);
    if (cause != EFileCause::None)
        return CFileStatus::Fail(cause == EFileCause::Other ? EFileCause::InvalidName : cause);
    try {
        CArchive ar(writer);
        Serialize(ar);
        // Flushed inside the try block, so a failure while writing the last buffered bytes is
        // caught before Commit.
        ar.Flush();
    } catch (const CFileException& e) {
        return CFileStatus::Fail(e.m_cause);
    } catch (const std::bad_alloc&) {
        return CFileStatus::Fail(EFileCause::Other);
    }
    cause = writer.Commit();
    if (cause != EFileCause::None)
        return CFileStatus::Fail(cause);
    SetModifiedFlag(false);
    return CFileStatus::Ok();
}
