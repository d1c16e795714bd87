#pragma once

// The editor's user-interface half of a document: the framework's Close,
// Save and Save As, and the end of every editing command, which marks the
// document modified and updates all its views.

#include "framework/DocumentUi.h"

class CVornakDocUi : public CDocumentUi {
public:
    CVornakDocUi(CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDocument);
    ~CVornakDocUi() override;

    // The modified flag, then an update of every view of the document.
    void EndEditing(bool bUpdateViews = true);
};
