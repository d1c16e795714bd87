#pragma once

// The document window: the preview above, the editing view below.

#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/SplitterWnd.h"

class CAniboxView;
class CVornakDoc;
class CVornakView;

class C2SplitterView : public CMDIChildWnd {
    Q_OBJECT
public:
    C2SplitterView();
    ~C2SplitterView() override;

    CSplitterWnd& GetSplitter() { return m_wndSplitter; }
    CAniboxView* GetAniboxView() const;
    CVornakView* GetVornakView() const;

    static constexpr int s_nClientWidth = 320;
    static constexpr int s_nClientHeight = 400;
    static constexpr int s_nPaneIdealWidth = 256;
    static constexpr int s_nPaneIdealHeight = 128;

protected:
    int OnCreate(CCreateContext& context) override;
    bool OnCreateClient(CCreateContext& context) override;
    const CCommandMap& GetCommandMap() const override;

private:
    void OnExportAni();
    void OnUpdateExportAni(CCmdUI& ui);
    void OnExportXCursor();

    CSplitterWnd m_wndSplitter;
};
