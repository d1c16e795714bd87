#pragma once

// The editing view: the lower pane of a document window.

#include "framework/ui/View.h"

class CVornakDoc;

class CVornakView : public CView {
    Q_OBJECT
public:
    CVornakView();
    ~CVornakView() override;

    CVornakDoc* GetDocument() const;
};
