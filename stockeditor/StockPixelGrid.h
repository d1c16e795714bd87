#pragma once

// The stock's 32 x 32 pixels drawn large on a grid. The left and right
// mouse buttons draw with the current tool in their two inks; the wheel
// zooms. The widget keeps no pixels of its own: it paints the drawing, and
// under it, where the stock is transparent, the stocks of an onion skin.

#include <QWidget>

#include <optional>

#include "core/stockedit/StockDrawing.h"

class CStockPixelGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int s_nMinZoom = 4;
    static constexpr int s_nMaxZoom = 16;
    static constexpr int s_nZoomStep = 2;

    explicit CStockPixelGrid(CStockDrawing& drawing, QWidget* pParent = nullptr);

    int GetZoom() const { return m_nZoom; }
    void SetZoom(int nZoom);
    void ZoomBy(int nSteps);

    EStockTool GetTool() const { return m_tool; }
    void SetTool(EStockTool tool) { m_tool = tool; }
    // The inks of the left (0) and right (1) button.
    EStockInk GetInk(int nButton) const { return m_inks[nButton ? 1 : 0]; }
    void SetInk(int nButton, EStockInk ink) { m_inks[nButton ? 1 : 0] = ink; }

    // The pixel under a point of the widget; outside the image too.
    QPoint PixelAt(const QPoint& pt) const;
    // The widget's rectangle of a pixel.
    QRect CellRect(int x, int y) const;

    // How each ink shows on the grid: the palette's colours for black and
    // white, a screen colour for transparent and its inverse for inverted.
    static QColor InkColour(const CStock& stock, EStockInk ink);

    // Onion skin: the stock before (0) and after (1) the one drawn, shown
    // faintly where the drawn stock is transparent; none for nullptr. The
    // grid keeps its own copies.
    void SetOnionSkin(int nWhich, const CStock* pStock);
    bool HasOnionSkin(int nWhich) const { return m_onion[nWhich ? 1 : 0].has_value(); }
    // The colour an onion-skin pixel shows in; no ink shows in either.
    static QColor OnionColour(int nWhich);

    QSize sizeHint() const override;

    // After a change of the model: repaints the cells that differ from what
    // was shown, so that a stroke repaints a few cells and not the grid.
    void StockChanged();

signals:
    void zoomChanged(int nZoom);
    // The pixel under the mouse, or (-1, -1) when it has left the image.
    void pointerMoved(const QPoint& ptPixel);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    void PaintHotspot(QPainter& painter) const;
    void PaintOnionSkin(QPainter& painter, int x, int y, const QRect& rcCell) const;

    CStockDrawing& m_drawing;
    std::optional<CStock> m_onion[2];
    CStock m_shown; // what the grid shows, to find the cells a change touched
    int m_nZoom = 12;
    EStockTool m_tool = EStockTool::Pencil;
    EStockInk m_inks[2] = {EStockInk::Black, EStockInk::Transparent};
    Qt::MouseButton m_strokeButton = Qt::NoButton;
    int m_nWheelAngle = 0;
};
