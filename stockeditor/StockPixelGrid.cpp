/*
 * Paints the stock as enlarged cells and turns mouse input into strokes on the model. A press
 * inside the image begins a stroke, moves and the release continue it, and the release ends it
 * unless Escape has cancelled it; m_strokeButton holds the button that owns the stroke. The mouse
 * handlers don't repaint: StockChanged must be called after the model changes, and it compares the
 * stock with m_shown to find the cells to update.
 */
#include "stockeditor/StockPixelGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

#include "core/document/PixelLook.h"

namespace {

constexpr int kSide = CStock::kSide;
// The screen behind the pixels: transparent ones show it, inverted ones its
// inverse (with the usual palette).
constexpr QRgb kScreen = 0x008080;
const QColor kGridLine(160, 160, 160);
const QColor kHotspot(255, 0, 0);
// Below this zoom grid lines would hide the picture.
constexpr int kGridLineZoom = 6;

// Rounds towards minus infinity, so that a point left of the image is in
// column -1, not 0.
int FloorDiv(int n, int d)
{
    // With d = 12, -1 and -12 both give -1, and -13 gives -2; plain division would put -1 in
    // column 0.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

} // namespace

CStockPixelGrid::CStockPixelGrid(CStockEditModel& model, QWidget* pParent)
    : QWidget(pParent), m_model(model)
{
    setObjectName(QStringLiteral("stockPixelGrid"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is down and pointerMoved would miss
    // plain hovering.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover every pixel of the area it is
    // asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

QSize CStockPixelGrid::sizeHint() const
{
    // The extra pixel closes the grid at the right and bottom: at zoom 12 the side is 32 * 12 + 1
    // = 385.
    return {kSide * m_nZoom + 1, kSide * m_nZoom + 1};
}

void CStockPixelGrid::SetZoom(int nZoom)
{
    // Clamped before the comparison, so zooming further at a limit neither resizes nor emits
    // zoomChanged.
    nZoom = std::clamp(nZoom, s_nMinZoom, s_nMaxZoom);
    if (nZoom == m_nZoom)
        return;
    m_nZoom = nZoom;
    setFixedSize(sizeHint());
    update();
    emit zoomChanged(m_nZoom);
}

void CStockPixelGrid::ZoomBy(int nSteps)
{
    SetZoom(m_nZoom + nSteps * s_nZoomStep);
}

void CStockPixelGrid::StockChanged()
{
    const CStock& stock = m_model.GetStock();
    QRect rcDirty;
    if (std::memcmp(stock.ImageBlock(), m_shown.ImageBlock(), CStock::kXorOffset) != 0) {
        rcDirty = rect(); // another palette recolours every cell
    } else {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (!(stock.GetPixel(x, y) == m_shown.GetPixel(x, y)))
                    rcDirty |= CellRect(x, y);
        // Both cells are needed: the old one to remove the marker, the new one to draw it.
        if (stock.GetHotspot() != m_shown.GetHotspot())
            rcDirty |= CellRect(stock.GetHotspotX(), stock.GetHotspotY()) |
                       CellRect(m_shown.GetHotspotX(), m_shown.GetHotspotY());
    }
    // Copied only after the comparisons, as the old picture is what they measure against.
    m_shown = stock;
    if (!rcDirty.isEmpty())
        update(rcDirty.adjusted(0, 0, 1, 1));
}

QPoint CStockPixelGrid::PixelAt(const QPoint& pt) const
{
    return {FloorDiv(pt.x(), m_nZoom), FloorDiv(pt.y(), m_nZoom)};
}

QRect CStockPixelGrid::CellRect(int x, int y) const
{
    return {x * m_nZoom, y * m_nZoom, m_nZoom, m_nZoom};
}

// As the lists draw the ink over the screen, by the stock's palette.
QColor CStockPixelGrid::InkColour(const CStock& stock, EStockInk ink)
{
    return QColor::fromRgb(0xFF000000u | DrawnColour(stock, BitsOfInk(ink), kScreen));
}

void CStockPixelGrid::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    const CStock& stock = m_model.GetStock();
    const QRect rcDirty = pEvent->rect();
    // This fill becomes the grid lines: each cell then leaves its left column and top row bare, so
    // at zoom 12 cell 0 covers pixels 1 to 11. Below the line zoom the cells cover it fully.
    painter.fillRect(rcDirty, kGridLine);
    // Only the cells the paint asks for.
    const QPoint ptFirst = PixelAt(rcDirty.topLeft());
    const QPoint ptLast = PixelAt(rcDirty.bottomRight());
    const int nGap = m_nZoom >= kGridLineZoom ? 1 : 0;
    // The limits matter at the edge: at zoom 12, pixel 384 lies in column 32, which the stock
    // doesn't have. The :: below reaches the free GetInk, which the member of that name hides.
    for (int y = std::max(ptFirst.y(), 0); y <= std::min(ptLast.y(), kSide - 1); ++y)
        for (int x = std::max(ptFirst.x(), 0); x <= std::min(ptLast.x(), kSide - 1); ++x)
            painter.fillRect(CellRect(x, y).adjusted(nGap, nGap, 0, 0),
                             InkColour(stock, ::GetInk(stock, x, y)));
    if (m_model.IsCursorFile())
        PaintHotspot(painter);
}

// A red frame inside the hotspot's cell and a dot at its centre: both stay
// visible on every ink.
void CStockPixelGrid::PaintHotspot(QPainter& painter) const
{
    const CStock& stock = m_model.GetStock();
    const QRect rcCell = CellRect(stock.GetHotspotX(), stock.GetHotspotY());
    // The sizes follow the zoom with a lower limit: at 12 the frame is 2 thick and the dot 3 wide,
    // at 4 they are 1 and 2.
    painter.setPen(QPen(kHotspot, std::max(1, m_nZoom / 6)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rcCell.adjusted(1, 1, -1, -1));
    const int nDot = std::max(2, m_nZoom / 4);
    painter.fillRect(QRect(rcCell.center() - QPoint(nDot / 2 - 1, nDot / 2 - 1), QSize(nDot, nDot)),
                     kHotspot);
}

void CStockPixelGrid::mousePressEvent(QMouseEvent* pEvent)
{
    const Qt::MouseButton button = pEvent->button();
    // A second button pressed during a stroke is ignored, so a stroke keeps the ink it began with.
    if (m_strokeButton != Qt::NoButton || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const QPoint pt = PixelAt(pEvent->position().toPoint());
    if (!CStockEditModel::IsInside(pt.x(), pt.y()))
        return;
    m_strokeButton = button;
    m_model.BeginStroke(m_tool, GetInk(button == Qt::RightButton ? 1 : 0), pt.x(), pt.y());
}

void CStockPixelGrid::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = PixelAt(pEvent->position().toPoint());
    // Listeners get (-1, -1) for any point outside, but a running stroke gets the real
    // coordinates, even negative ones.
    emit pointerMoved(CStockEditModel::IsInside(pt.x(), pt.y()) ? pt : QPoint(-1, -1));
    if (m_strokeButton != Qt::NoButton)
        m_model.ContinueStroke(pt.x(), pt.y());
}

void CStockPixelGrid::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // Also drops the release that follows Escape, since m_strokeButton is NoButton by then.
    if (pEvent->button() != m_strokeButton)
        return;
    const QPoint pt = PixelAt(pEvent->position().toPoint());
    // The release point may differ from the last move, so it joins the stroke before the stroke
    // ends.
    m_model.ContinueStroke(pt.x(), pt.y());
    m_strokeButton = Qt::NoButton;
    m_model.EndStroke();
}

void CStockPixelGrid::keyPressEvent(QKeyEvent* pEvent)
{
    // Escape takes back the stroke in progress.
    if (pEvent->key() == Qt::Key_Escape && m_strokeButton != Qt::NoButton) {
        // Cleared so that further moves with the button still held draw nothing.
        m_strokeButton = Qt::NoButton;
        m_model.CancelStroke();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

// One zoom step per notch; fine-grained wheels add up to a notch first.
void CStockPixelGrid::wheelEvent(QWheelEvent* pEvent)
{
    // Three turns of 50 make 150: one notch of 120, with 30 kept for later. Division truncates
    // towards zero, so turning back works alike.
    m_nWheelAngle += pEvent->angleDelta().y();
    const int nNotches = m_nWheelAngle / QWheelEvent::DefaultDeltasPerStep;
    m_nWheelAngle -= nNotches * QWheelEvent::DefaultDeltasPerStep;
    if (nNotches != 0)
        ZoomBy(nNotches);
    pEvent->accept();
}

void CStockPixelGrid::leaveEvent(QEvent* pEvent)
{
    emit pointerMoved(QPoint(-1, -1));
    QWidget::leaveEvent(pEvent);
}
