#include "editor/VornakView.h"

#include "document/VornakDoc.h"
#include "framework/ui/Help.h"
#include "resources/Resource.h"

CVornakView::CVornakView()
{
    setObjectName(QStringLiteral("vornakView"));
    SetHelpContext(this, HelpCtx::DocumentWindow);
}

CVornakView::~CVornakView() = default;

CVornakDoc* CVornakView::GetDocument() const
{
    return static_cast<CVornakDoc*>(CView::GetDocument());
}
