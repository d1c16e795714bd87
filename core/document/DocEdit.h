#pragma once

// The one way a command changes a document:
//
//     CDocEdit edit(doc);
//     ... the changes, through the document's operations ...
//     edit.Commit(bChanged);
//
// Committing a change records it in the document's history as one step,
// sets the modified flag as the history says, then updates all views of
// the document. Committing no change leaves the history, the flag and the
// views as they were, and so does a change that left the document as it
// was. A command that asks the user first opens its edit after the answer,
// so that Cancel adds nothing.
//
// An edit opened while another is open joins it: its changes reach the
// views when it commits, and the outer edit records them with its own as
// one step. An edit that ends without Commit commits no change of its own.

class CVornakDoc;

class CDocEdit {
public:
    explicit CDocEdit(CVornakDoc& doc);
    ~CDocEdit();
    CDocEdit(const CDocEdit&) = delete;
    CDocEdit& operator=(const CDocEdit&) = delete;

    // bChanged: whether this edit changed the document (the edits that
    // joined it speak for themselves). Only the first call counts.
    void Commit(bool bChanged = true);

private:
    CVornakDoc& m_doc;
    bool m_bOutermost;
    bool m_bOpen = true;
};
