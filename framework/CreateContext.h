#pragma once

#include <functional>

class CDocTemplate;
class CDocumentUi;
class CView;

// What a new frame needs to make its views.
struct CCreateContext {
    CDocumentUi* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<CView*()> m_newView; // the template's view, for a frame with one view
};
