/*
 * Hands template and document to CDocumentUi and adds no behaviour.
 */
#include "document/VornakDocUi.h"

CVornakDocUi::CVornakDocUi(CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDocument)
    : CDocumentUi(docTemplate, std::move(pDocument))
{
}

CVornakDocUi::~CVornakDocUi() = default;
