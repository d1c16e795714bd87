#pragma once

// The stock editor's window: the pixel grid, the inks, the actual-size
// previews, a tool bar and menus over one stock file. Closing with changes
// asks whether to save them.

#include <QString>

#include <string>

#include "core/framework/FileError.h"
#include "core/stockedit/StockEditModel.h"
#include "framework/FrameWnd.h"

class CStockInkPalette;
class CStockPixelGrid;
class CStockPreviewPane;
class CToolBar;
class QLabel;

class CStockEditorFrame : public CFrameWnd {
    Q_OBJECT
public:
    CStockEditorFrame();
    ~CStockEditorFrame() override;

    // Makes the window (menus, bars, panes); false when a resource is missing.
    bool Create();
    // Reads the file into the editor; when it cannot be read, the status
    // tells why (and which field was refused) and the editor keeps what it had.
    CFileStatus OpenFile(const QString& strPath);
    // Saves, telling the user when it fails; true when the file holds the stock.
    bool SaveFile();

    CStockEditModel& GetModel() { return m_model; }
    CStockPixelGrid* GetGrid() const { return m_pGrid; }
    CStockPreviewPane* GetPreview() const { return m_pPreview; }
    CStockInkPalette* GetInkPalette() const { return m_pInkPalette; }
    CToolBar* GetToolBar() const { return m_pToolBar; }

    void OnUpdateFrameTitle() override;

protected:
    int OnCreate() override;
    void closeEvent(QCloseEvent* pEvent) override;
    const CCommandMap& GetCommandMap() const override;

private:
    QWidget* CreatePanes();
    bool CreateBars();
    // Asks about unsaved changes; false when the user cancels.
    bool SaveModified();
    void OnModelChanged();
    void UpdateStatus();
    void SetPointerText(const QPoint& ptPixel);

    void OnSave();
    void OnClose();
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI& ui);
    void OnUpdateRedo(CCmdUI& ui);
    void OnTool(int nID);
    void OnUpdateTool(CCmdUI& ui);
    void OnFlipHorizontal();
    void OnFlipVertical();
    void OnRotateClockwise();
    void OnRotateCounterClockwise();
    void OnShift(int nID);
    void OnInvert();
    void OnClear();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateZoomIn(CCmdUI& ui);
    void OnUpdateZoomOut(CCmdUI& ui);

    CStockEditModel m_model;
    QString m_strPath;
    CStockPixelGrid* m_pGrid = nullptr;
    CStockPreviewPane* m_pPreview = nullptr;
    CStockInkPalette* m_pInkPalette = nullptr;
    CToolBar* m_pToolBar = nullptr;
    QLabel* m_pPointerLabel = nullptr;
    QLabel* m_pHotspotLabel = nullptr;
};
