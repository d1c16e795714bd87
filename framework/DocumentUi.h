#pragma once

// The user-interface half of a document: its windows, its name on the
// screen, Close, Save and Save As, the question about unsaved changes and
// the messages when a file cannot be written.

#include <QString>

#include <memory>
#include <vector>

#include "core/framework/Document.h"
#include "framework/CmdTarget.h"
#include "framework/PathText.h" // the paths of the documents: EncodePath, DecodePath

class CDocTemplate;
class CMDIChildWnd;

class CDocumentUi : public CCmdTarget {
public:
    CDocumentUi(CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDocument);
    ~CDocumentUi() override;

    CDocument* GetDocument() const { return m_pDocument.get(); }
    CDocTemplate& GetDocTemplate() const { return m_docTemplate; }

    // The name shown in window titles and questions.
    QString GetTitle() const;
    void SetTitle(const QString& strTitle);
    // Empty while the document has never been saved.
    QString GetPathName() const;
    // Takes the file's name as the title; the path joins the recent files.
    void SetPathName(const QString& strPath, bool bAddToMru = true);
    bool IsModified() const { return m_pDocument->IsModified(); }

    const std::vector<CMDIChildWnd*>& GetFrames() const { return m_frames; }
    void AddFrame(CMDIChildWnd* pFrame);
    void RemoveFrame(CMDIChildWnd* pFrame);
    // Brings the document's first window to the front.
    void ActivateFrame();
    void UpdateFrameTitles();

    // Asks whether to save a modified document. False when the user cancels
    // or the save fails: the caller then keeps the document open.
    bool SaveModified();
    bool DoFileSave();
    // Saves under strPath, or under a name the user chooses when it is empty.
    bool DoSave(const QString& strPath, bool bReplace = true);
    // Whether the window may close; asks about unsaved changes for the last one.
    bool CanCloseFrame(CMDIChildWnd* pFrame);
    // Closes every window of the document and destroys it (and this object).
    void OnCloseDocument();

protected:
    const CCommandMap& GetCommandMap() const override;

private:
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    QString ProposedFileName() const;

    CDocTemplate& m_docTemplate;
    std::unique_ptr<CDocument> m_pDocument;
    std::vector<CMDIChildWnd*> m_frames;
};
