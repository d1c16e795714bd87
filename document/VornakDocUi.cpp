#include "document/VornakDocUi.h"

CVornakDocUi::CVornakDocUi(CDocTemplate& docTemplate, std::unique_ptr<CDocument> pDocument)
    : CDocumentUi(docTemplate, std::move(pDocument))
{
}

CVornakDocUi::~CVornakDocUi() = default;

void CVornakDocUi::EndEditing(bool bUpdateViews)
{
    GetDocument()->SetModifiedFlag(true);
    if (bUpdateViews)
        GetDocument()->UpdateAllViews(nullptr);
}
