#pragma once

// The animation preview: the upper pane of a document window.

#include "framework/ui/View.h"

class CVornakDoc;

class CAniboxView : public CView {
    Q_OBJECT
public:
    CAniboxView();
    ~CAniboxView() override;

    CVornakDoc* GetDocument() const;
};
