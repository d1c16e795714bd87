#pragma once

// The four inks as swatches. A left click chooses the left button's ink,
// a right click the right button's; each chosen swatch is marked.

#include <QWidget>

#include "core/stockedit/StockInk.h"

class CStockPixelGrid;
class CStockDrawing;

class CStockInkPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr int s_nSwatch = 24;

    CStockInkPalette(const CStockDrawing& drawing, CStockPixelGrid& grid,
                     QWidget* pParent = nullptr);

    QRect SwatchRect(EStockInk ink) const;
    QSize sizeHint() const override;

signals:
    void inksChanged();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    const CStockDrawing& m_drawing;
    CStockPixelGrid& m_grid;
};
