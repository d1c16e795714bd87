/*
 * Shows one row per ink and lets a click on a row give that ink to a mouse button of the pixel
 * grid. The palette stores no choice of its own: painting asks the grid which ink each button has
 * and the model's stock for the colours, and a click writes to the grid. It asks for a repaint
 * only after its own clicks, so a change made elsewhere needs an update from outside.
 */
#include "stockeditor/StockInkPalette.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/stockedit/StockEditModel.h"
#include "framework/Resources.h"
#include "stockeditor/StockEditorIds.h"
#include "stockeditor/StockPixelGrid.h"

namespace {

// This order is only that of painting and hit testing. The row an ink stands in follows from its
// enum value, in SwatchRect.
constexpr EStockInk kInks[] = {EStockInk::Black, EStockInk::White, EStockInk::Transparent,
                               EStockInk::Inverted};
constexpr int kRowGap = 4;
constexpr int kMarkWidth = 22;
constexpr int kNameWidth = 44;

int NameOf(EStockInk ink)
{
    switch (ink) {
    case EStockInk::Black:
        return Str::StockInkBlack;
    case EStockInk::White:
        return Str::StockInkWhite;
    case EStockInk::Inverted:
        return Str::StockInkInverted;
    case EStockInk::Transparent:
        break;
    }
    return Str::StockInkTransparent;
}

} // namespace

CStockInkPalette::CStockInkPalette(const CStockEditModel& model, CStockPixelGrid& grid,
                                   QWidget* pParent)
    : QWidget(pParent), m_model(model), m_grid(grid)
{
    setObjectName(QStringLiteral("stockInkPalette"));
    // With this policy Qt delivers right clicks as ordinary mouse presses, which mousePressEvent
    // needs for the second button.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMinimumSize(sizeHint());
}

// Rows: left mark, swatch, name, right mark.
QRect CStockInkPalette::SwatchRect(EStockInk ink) const
{
    // An ink with value 2 starts at 4 + 2 * (24 + 4) = 60 pixels from the top.
    const int nRow = static_cast<int>(ink);
    return {kMarkWidth, kRowGap + nRow * (s_nSwatch + kRowGap), s_nSwatch, s_nSwatch};
}

QSize CStockInkPalette::sizeHint() const
{
    // 112 wide (22 + 24 + 44 + 22) and 116 high (4 + 4 * 28): room for enum values 0 to 3.
    return {kMarkWidth + s_nSwatch + kNameWidth + kMarkWidth, kRowGap + 4 * (s_nSwatch + kRowGap)};
}

void CStockInkPalette::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (EStockInk ink : kInks) {
        const QRect rcSwatch = SwatchRect(ink);
        painter.fillRect(rcSwatch, CStockPixelGrid::InkColour(m_model.GetStock(), ink));
        painter.setPen(Qt::black);
        // drawRect's one-pixel outline reaches a pixel past the rectangle's width and height, so
        // it is shrunk to stay on the swatch.
        painter.drawRect(rcSwatch.adjusted(0, 0, -1, -1));
        const QRect rcRow(0, rcSwatch.top(), width(), rcSwatch.height());
        painter.drawText(QRect(rcSwatch.right() + 6, rcRow.top(), kNameWidth, rcRow.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, LoadString(NameOf(ink)));
        // The two marks are tested separately, as both buttons may hold the same ink.
        if (m_grid.GetInk(0) == ink)
            painter.drawText(QRect(0, rcRow.top(), kMarkWidth - 2, rcRow.height()),
                             Qt::AlignVCenter | Qt::AlignRight, LoadString(Str::StockLeftButton));
        if (m_grid.GetInk(1) == ink)
            painter.drawText(
                QRect(width() - kMarkWidth + 2, rcRow.top(), kMarkWidth - 2, rcRow.height()),
                Qt::AlignVCenter | Qt::AlignLeft, LoadString(Str::StockRightButton));
    }
}

void CStockInkPalette::mousePressEvent(QMouseEvent* pEvent)
{
    const int nButton = pEvent->button() == Qt::RightButton ? 1 : 0;
    if (pEvent->button() != Qt::LeftButton && pEvent->button() != Qt::RightButton)
        return;
    for (EStockInk ink : kInks) {
        const QRect rcSwatch = SwatchRect(ink);
        const QRect rcRow(0, rcSwatch.top(), width(), rcSwatch.height());
        // The whole width of the row takes the click, not just the swatch; a click in the gap
        // between rows changes nothing.
        if (rcRow.contains(pEvent->position().toPoint())) {
            m_grid.SetInk(nButton, ink);
            update();
            emit inksChanged();
            return;
        }
    }
}
