#pragma once

// The editor's user-interface half of a document: the framework's Close,
// Save and Save As.

#include "framework/DocumentUi.h"

class CVornakDocUi : public CDocumentUi {
public:
    CVornakDocUi(CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDocument);
    ~CVornakDocUi() override;
};
