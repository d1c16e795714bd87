/*
 * Keeps a document's path, title and modified flag, tells its views of changes, and loads and
 * saves it by running Serialize over an archive. The views are plain pointers the document does
 * not own, so a view must be removed before it is destroyed. Opening and saving leave the path
 * alone; setting it is up to the caller.
 */
#include "core/framework/Document.h"

#include <algorithm>

#include "core/framework/Archive.h"

void CDocument::SetPathName(const std::string& strPathName)
{
    m_strPathName = strPathName;
    size_t nSlash = strPathName.find_last_of('/');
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
    // Stays false when the file could not be opened, and then the present contents are left
    // untouched.
    bool bStarted = false;
    CFileStatus status = LoadFileWith(strPathName, [&](CArchive& ar) {
        bStarted = true;
        DeleteContents();
        SetModifiedFlag(true); // until the read is complete
        Serialize(ar);
    });
    if (!status) {
        if (bStarted)
            DeleteContents();
        return status;
    }
    SetModifiedFlag(false);
    return status;
}

CFileStatus CDocument::OnSaveDocument(const std::string& strPathName)
{
    CFileStatus status = StoreFileWith(strPathName, [&](CArchive& ar) { Serialize(ar); });
    // After a failed save the flag keeps its value, so unsaved changes still count as unsaved.
    if (status)
        SetModifiedFlag(false);
    return status;
}
