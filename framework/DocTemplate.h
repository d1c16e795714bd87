#pragma once

// The multiple-document template: binds a document class to its window
// frame and view, makes a new document object for every New and Open, and
// keeps the open documents.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/framework/Document.h"
#include "framework/CmdTarget.h"

class CDocumentUi;
class CMDIChildWnd;
class CView;

class CDocTemplate : public CCmdTarget {
public:
    // The fields of the template string (resource nIDResource), separated by "\n".
    enum EDocString {
        windowTitle,
        docName, // new documents are named after it with a number
        fileNewName,
        filterName, // "Name (*.ext)"
        filterExt,  // ".ext"
        regFileTypeId,
        regFileTypeName,
    };
    using CDocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using CFrameFactory = std::function<CMDIChildWnd*()>;
    using CViewFactory = std::function<CView*()>;
    // Makes the user-interface half of a document; the framework's own
    // CDocumentUi when none is set.
    using CDocumentUiFactory =
        std::function<std::unique_ptr<CDocumentUi>(CDocTemplate&, std::unique_ptr<CDocument>)>;

    CDocTemplate(int nIDResource, CDocumentFactory makeDocument, CFrameFactory makeFrame,
                 CViewFactory makeView);
    ~CDocTemplate() override;

    void SetDocumentUiFactory(CDocumentUiFactory makeDocumentUi)
    {
        m_makeDocumentUi = std::move(makeDocumentUi);
    }
    int GetResourceID() const { return m_nIDResource; }
    QString GetDocString(EDocString index) const;
    // The template's filter, then all files.
    QStringList GetFilters() const;

    // An empty path makes a new document. A path that is open already brings
    // its window forward. Failures are reported; no window opens then.
    CDocumentUi* OpenDocumentFile(const QString& strPath);
    CDocumentUi* FindOpenDocument(const QString& strPath) const;
    std::vector<CDocumentUi*> GetDocuments() const;

    // Asks about every modified document; false when the user cancels.
    bool SaveAllModified();
    void CloseAllDocuments();
    // Destroys the document; called by the document when it closes.
    void RemoveDocument(CDocumentUi* pDocUi);

private:
    CDocumentUi* AddDocument(std::unique_ptr<CDocument> pDocument);
    bool CreateFrame(CDocumentUi* pDocUi);

    int m_nIDResource;
    CDocumentFactory m_makeDocument;
    CFrameFactory m_makeFrame;
    CViewFactory m_makeView;
    CDocumentUiFactory m_makeDocumentUi;
    std::vector<std::unique_ptr<CDocumentUi>> m_documents;
    int m_nUntitledCount = 0;
};

// The absolute, clean form of a path, with links resolved where the file exists.
QString CanonicalPath(const QString& strPath);
