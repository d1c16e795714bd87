#include "preview/AniboxView.h"

#include "document/VornakDoc.h"
#include "framework/ui/Help.h"
#include "resources/Resource.h"

CAniboxView::CAniboxView()
{
    setObjectName(QStringLiteral("aniboxView"));
    SetHelpContext(this, HelpCtx::AniScreen);
}

CAniboxView::~CAniboxView() = default;

CVornakDoc* CAniboxView::GetDocument() const
{
    return static_cast<CVornakDoc*>(CView::GetDocument());
}
