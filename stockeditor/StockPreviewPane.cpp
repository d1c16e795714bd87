/*
 * Draws the model's stock unscaled on four background tiles, two by two. TileRect alone fixes the
 * layout: sizeHint takes the widget's size from the last tile, and paintEvent places each picture
 * by it. The stock is fetched anew at each paint, but nothing here asks for a repaint when it
 * changes.
 */
#include "stockeditor/StockPreviewPane.h"

#include <QPainter>

#include <algorithm>

#include "core/stockedit/StockEditModel.h"
#include "document/StockDraw.h"

namespace {

// The preview's background table: white, gray, dark gray, black.
const QColor kBackgrounds[] = {{255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {0, 0, 0}};
constexpr int kBackgroundCount = 4;

} // namespace

CStockPreviewPane::CStockPreviewPane(const CStockEditModel& model, QWidget* pParent)
    : QWidget(pParent), m_model(model)
{
    setObjectName(QStringLiteral("stockPreviewPane"));
    setFixedSize(sizeHint());
}

QRect CStockPreviewPane::TileRect(int nBackground)
{
    // Tile 3 is row 1, column 1, so it starts at 4 + 52 = 56 both ways.
    const int nRow = nBackground / 2;
    const int nColumn = nBackground % 2;
    return {s_nGap + nColumn * (s_nTile + s_nGap), s_nGap + nRow * (s_nTile + s_nGap), s_nTile,
            s_nTile};
}

QColor CStockPreviewPane::BackgroundColour(int nBackground)
{
    return kBackgrounds[std::clamp(nBackground, 0, kBackgroundCount - 1)];
}

QSize CStockPreviewPane::sizeHint() const
{
    const QRect rcLast = TileRect(kBackgroundCount - 1);
    // QRect's right() is the last pixel inside, hence the + 1: 103 + 1 + 4 = 108.
    return {rcLast.right() + 1 + s_nGap, rcLast.bottom() + 1 + s_nGap};
}

void CStockPreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int nInset = (s_nTile - CStock::kSide) / 2;
    for (int i = 0; i < kBackgroundCount; ++i) {
        const QRect rcTile = TileRect(i);
        painter.fillRect(rcTile, kBackgrounds[i]);
        painter.setClipRect(rcTile);
        DrawStock(m_model.GetStock(), painter, rcTile.left() + nInset, rcTile.top() + nInset);
        // Left on, the clip would swallow the next tile's background fill.
        painter.setClipping(false);
    }
}
