#pragma once

// The drawing pane of a document window: the stock selected first in the
// stock list, drawn large on the stock editor's grid with its tools, inks,
// operations and zoom. Every stroke and operation changes the document's
// stock at once and is one edit of the document; the lists and the preview
// show it while the user draws. Page Up and Page Down (and two buttons) go
// to the previous or next stock of the pool, or along the chart. An onion
// skin shows the stocks of the chart steps around the one drawn, under it.
// The pane belongs to the editing view, which serves its commands.

#include <QWidget>

#include "core/stockedit/DocStockDrawing.h"
#include "framework/CmdTarget.h"

class CStockInkPalette;
class CStockPixelGrid;
class CToolBar;
class CVornakView;
class QCheckBox;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

class CStockDrawPane : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int s_nToolBarId = 4;

    explicit CStockDrawPane(CVornakView& view);
    ~CStockDrawPane() override;

    // Makes the bar and the controls; false when a resource is missing.
    bool Create();

    // Shows the stock selected first in the stock list, or says that none is.
    void FollowSelection();
    // The document changed; lHint as the views get it.
    void OnDocumentUpdate(long lHint);

    CDocStockDrawing& GetDrawing() { return m_drawing; }
    CStockPixelGrid* GetGrid() const { return m_pGrid; }
    CStockInkPalette* GetInkPalette() const { return m_pInks; }
    CToolBar* GetToolBar() const { return m_pToolBar; }
    QCheckBox* GetAlongChartBox() const { return m_pAlongChart; }
    QCheckBox* GetOnionBox(int nWhich) const { return m_apOnion[nWhich ? 1 : 0]; }
    QToolButton* GetStepButton(int nDirection) const;
    QLabel* GetNoStockLabel() const { return m_pNoStock; }
    QLabel* GetStatusLabel() const { return m_pStatus; }

    // The stock shown, or -1.
    int GetPosition() const { return m_drawing.GetPosition(); }
    // The chart step the stock is drawn for: the selected step that shows it,
    // else the first that does; -1 when no step shows it.
    int GetChartStep() const;
    // The previous (-1) or next (+1) stock of the pool, or of the chart's
    // steps when the pane goes along the chart; the stock list's selection
    // moves with it. Nothing at either end.
    void GoToStock(int nDirection);
    // The stock the onion skin shows before (0) or after (1) the one drawn:
    // the stock of the chart step before or after (round the chart's end),
    // or for a stock no step shows, of the pool's neighbour. Null for none.
    const CStock* OnionStock(int nWhich) const;

    // What the pane's size should be, to show the grid whole at its zoom.
    QSize sizeHint() const override;

protected:
    const CCommandMap& GetCommandMap() const override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    QWidget* CreateSide();
    bool CreateToolBar();
    void CreateKeys();
    void RunCommand(int nID);
    void OnDrawingChanged();
    void UpdateOnionSkin();
    void UpdateStatus();
    void SaveZoom() const;
    bool CanGo(int nDirection) const;
    void UpdateStepButtons();

    void OnTool(int nID);
    void OnUpdateTool(CCmdUI& ui);
    void OnImage(int nID);
    void OnUpdateImage(CCmdUI& ui);
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateZoomIn(CCmdUI& ui);
    void OnUpdateZoomOut(CCmdUI& ui);
    void OnPrevStock();
    void OnNextStock();
    void OnUpdateStep(CCmdUI& ui);

    CVornakView& m_view;
    CDocStockDrawing m_drawing;
    CToolBar* m_pToolBar = nullptr;
    QStackedWidget* m_pPages = nullptr;
    QScrollArea* m_pScroll = nullptr;
    CStockPixelGrid* m_pGrid = nullptr;
    QLabel* m_pNoStock = nullptr;
    CStockInkPalette* m_pInks = nullptr;
    QToolButton* m_pPrev = nullptr;
    QToolButton* m_pNext = nullptr;
    QCheckBox* m_pAlongChart = nullptr;
    QCheckBox* m_apOnion[2] = {nullptr, nullptr};
    QLabel* m_pStatus = nullptr;
    // The step the user went to along the chart, while it shows the stock.
    int m_nChartStep = -1;
};
