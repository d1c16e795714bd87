#pragma once

// The animation preview: the upper pane of a document window. Its screen
// plays the chart; its bar and the Anime menu drive the screen while this
// is the active pane.

#include "framework/View.h"
#include "preview/ChartNoBar.h"

class CAniScreenWnd;
class CVornakDoc;

class CAniboxView : public CView {
    Q_OBJECT
public:
    static constexpr int s_nBarID = 1;
    static constexpr int s_nScreenID = 2;

    CAniboxView();
    ~CAniboxView() override;

    CVornakDoc* GetDocument() const;
    CAniScreenWnd* GetScreen() const { return m_pScreen; }
    CChartNoBar& GetChartNoBar() { return m_wndChartNoBar; }

    // Enter in the chart-number box: to the step typed, which the box then shows.
    void OnChartNoEnter();
    // Runs a command of this view as its bar's buttons do, unless it is disabled.
    bool SendCommand(int nID);

protected:
    int OnCreate() override;
    void OnUpdate(CView* pSender, long lHint) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    const CCommandMap& GetCommandMap() const override;

private:
    void OnAniStop();
    void OnAniPlay();
    void OnAniPause();
    void OnAniChartNo();
    void OnAniNext();
    void OnAniPrev();
    void OnAniCenter();
    void OnAniBackground(int nID);
    void OnUpdatePlayState(CCmdUI& ui);
    void OnUpdateStep(CCmdUI& ui);
    void OnUpdateBackground(CCmdUI& ui);
    void LayOut();

    CAniScreenWnd* m_pScreen = nullptr;
    CChartNoBar m_wndChartNoBar;
};
