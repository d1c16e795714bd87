#pragma once

// The document window: the preview above, the editing view below. Cursor
// and icon files dropped on it become stocks; the chart number pad hides
// while the window is minimised. It serves the animated-cursor export,
// whichever pane is active.

#include "framework/MDIChildWnd.h"
#include "framework/SplitterWnd.h"

class CAniboxView;
struct CFileDialogOptions;
class QString;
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

    // Adds each ".cur" or ".ico" file (any case) and each picture Qt's image
    // readers recognise as a stock in turn (those without a 32 x 32
    // monochrome image through the conversion's question); an X cursor file
    // opens as a new document; anything else beeps. Files that could not be
    // read are named at the end.
    void AddDroppedFiles(const QStringList& paths);

    static constexpr int s_nClientWidth = 320;
    static constexpr int s_nClientHeight = 400;
    static constexpr int s_nPaneIdealWidth = 256;
    static constexpr int s_nPaneIdealHeight = 128;

protected:
    int OnCreate(CCreateContext& context) override;
    bool OnCreateClient(CCreateContext& context) override;
    const CCommandMap& GetCommandMap() const override;

    void changeEvent(QEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    CVornakDoc* PromptChartExport(CFileDialogOptions options, QString& strPath);
    void OnExportAni();
    void OnUpdateExportAni(CCmdUI& ui);
    void OnExportXCursor();

    CSplitterWnd m_wndSplitter;
};
