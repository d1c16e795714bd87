#include "document/VornakDocUi.h"

#include "core/document/VornakDoc.h"

CVornakDocUi::CVornakDocUi(CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDocument)
    : CDocumentUi(docTemplate, std::move(pDocument))
{
}

CVornakDocUi::~CVornakDocUi() = default;

CVornakDoc& CVornakDocUi::GetVornakDoc() const
{
    return static_cast<CVornakDoc&>(*GetDocument());
}
