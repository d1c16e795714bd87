#include "document/StockDraw.h"

#include <QImage>
#include <QPainter>

#include <cstring>

#include "core/document/Stock.h"

namespace {

// The block's bitmap as the header describes it: W wide, 2 H high, 1 bit per
// pixel, rows of whole 32-bit words, the bottom row first. A null image when
// the header describes another depth or more bits than the block holds.
QImage BlockBitmap(const CStock& stock, int nWidth, int nHalfHeight)
{
    if (stock.GetHeaderBitCount() != 1 || nWidth <= 0 || nHalfHeight <= 0)
        return {};
    const qint64 nStride = (qint64{nWidth} + 31) / 32 * 4;
    const int nRows = 2 * nHalfHeight;
    if (nStride * nRows > static_cast<qint64>(2 * CStock::kMaskSize))
        return {};

    QImage image(nWidth, nRows, QImage::Format_Mono);
    if (image.isNull())
        return {};
    image.setColorTable(
        {0xFF000000u | stock.GetPaletteColour(0), 0xFF000000u | stock.GetPaletteColour(1)});
    const uint8_t* pBits = stock.ImageBlock() + CStock::kXorOffset;
    for (int nRow = 0; nRow < nRows; ++nRow)
        std::memcpy(image.scanLine(nRow), pBits + (nRows - 1 - nRow) * nStride,
                    static_cast<size_t>(nStride));
    return image;
}

} // namespace

void DrawStock(const CStock& stock, QPainter& painter, int x, int y)
{
    const int nWidth = stock.GetHeaderWidth();
    const int nHalfHeight = stock.GetHeaderHeight() / 2;
    const QImage bitmap = BlockBitmap(stock, nWidth, nHalfHeight);

    painter.save();
    // On a high-density screen each stock pixel becomes a square of device
    // pixels: never smoothed, whatever the painter was set to.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!bitmap.isNull()) {
        // Shown top down, the AND rows come first, the XOR rows below them.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(QPoint(x, y), bitmap, QRect(0, 0, nWidth, nHalfHeight));
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(QPoint(x, y), bitmap, QRect(0, nHalfHeight, nWidth, nHalfHeight));
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(x + stock.GetHotspotX(), y + stock.GetHotspotY(), 1, 1),
                     QColor(255, 0, 0));
    painter.restore();
}
