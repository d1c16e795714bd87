#pragma once

#include <string>
#include <vector>

#include "core/framework/FileError.h"
#include "core/framework/Object.h"

class CDocument;

// What a document knows of a window that shows it.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    virtual void OnDocumentUpdate(IDocumentView* pSender, long lHint) = 0;
};

// The data half of a document: path, title, modified flag, the views to
// update, and reading and writing through Serialize. Asking the user and
// reporting failures belong to the user interface.
class CDocument : public CObject {
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and takes the file's name as the title.
    void SetPathName(const std::string& strPathName);
    void ClearPathName() { m_strPathName.clear(); }
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& strTitle) { m_strTitle = strTitle; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    void AddView(IDocumentView* pView);
    void RemoveView(IDocumentView* pView);
    const std::vector<IDocumentView*>& GetViews() const { return m_views; }
    void UpdateAllViews(IDocumentView* pSender, long lHint = 0);

    virtual bool OnNewDocument();
    // Reads the file into this document; on failure the contents are
    // undefined and the caller discards the document.
    virtual CFileStatus OnOpenDocument(const std::string& strPathName);
    // Writes the document; the file on disk changes only when all was written.
    virtual CFileStatus OnSaveDocument(const std::string& strPathName);
    virtual void DeleteContents() {}

private:
    std::string m_strPathName;
    std::string m_strTitle;
    bool m_bModified = false;
    std::vector<IDocumentView*> m_views;
};
