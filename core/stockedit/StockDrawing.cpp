/*
 * Turns strokes and whole-image commands into changes of one working CStock and reports them
 * through virtual hooks. A change calls OnBeginChange, then OnStockChanged when pixels or hotspot
 * differ, then OnEndChange with the stock from before. A stroke spreads this over BeginStroke,
 * ContinueStroke and EndStroke or CancelStroke, while ApplyOperation does it in one call. The
 * pixel work itself is left to StockCanvas.
 */
#include "core/stockedit/StockDrawing.h"

#include <algorithm>
#include <cstring>

#include "core/stockedit/StockCanvas.h"

CStockDrawing::CStockDrawing() = default;

CStockDrawing::~CStockDrawing() = default;

bool CStockDrawing::SamePixels(const CStock& a, const CStock& b)
{
    // The hotspot counts as well, so that moving it alone is seen as a change.
    return a.GetHotspot() == b.GetHotspot() &&
           std::memcmp(a.ImageBlock(), b.ImageBlock(), CStock::kImageBlockSize) == 0;
}

bool CStockDrawing::IsInside(int x, int y)
{
    return x >= 0 && y >= 0 && x < CStock::kSide && y < CStock::kSide;
}

void CStockDrawing::SetStock(const CStock& stock)
{
    // Must come before the assignment, or the stroke's start would be compared with the new stock.
    if (m_bStroking)
        EndStroke();
    m_stock = stock;
    // Calls m_onChanged directly and not the OnStockChanged hook, so a derived class does not
    // write back what it has just loaded.
    if (m_onChanged)
        m_onChanged();
}

void CStockDrawing::OnStockChanged()
{
    if (m_onChanged)
        m_onChanged();
}

void CStockDrawing::OnEndChange(const CStock&, bool)
{
}

void CStockDrawing::BeginStroke(EStockTool tool, EStockInk ink, int x, int y)
{
    if (m_bStroking)
        EndStroke();
    if (!HasStock() || !IsInside(x, y) || (tool == EStockTool::Hotspot && !CanSetHotspot()))
        return;
    // Called only after every refusal above, so a refused press opens no change.
    OnBeginChange();
    m_bStroking = true;
    m_tool = tool;
    m_ink = ink;
    m_strokeStart = m_stock;
    m_nStartX = m_nLastX = x;
    m_nStartY = m_nLastY = y;
    // Start and last point are equal here, so a press without a move already draws one pixel.
    DrawStrokeTo(x, y);
}

void CStockDrawing::ContinueStroke(int x, int y)
{
    if (!m_bStroking || (x == m_nLastX && y == m_nLastY))
        return;
    DrawStrokeTo(x, y);
}

void CStockDrawing::DrawStrokeTo(int x, int y)
{
    const CStock before = m_stock;
    switch (m_tool) {
    case EStockTool::Pencil:
        // From the last point, so that a quick move leaves no gaps.
        StockCanvas::DrawLine(m_stock, m_nLastX, m_nLastY, x, y, m_ink);
        break;
    case EStockTool::Line:
        // Drawn afresh from the stock at the press, so the shape shown for the previous point
        // disappears.
        m_stock = m_strokeStart;
        StockCanvas::DrawLine(m_stock, m_nStartX, m_nStartY, x, y, m_ink);
        break;
    case EStockTool::Rectangle:
        m_stock = m_strokeStart;
        StockCanvas::DrawRectangle(m_stock, m_nStartX, m_nStartY, x, y, m_ink);
        break;
    case EStockTool::FilledRectangle:
        m_stock = m_strokeStart;
        StockCanvas::FillRectangle(m_stock, m_nStartX, m_nStartY, x, y, m_ink);
        break;
    case EStockTool::Fill:
        // Only the press fills; dragging on to other points pours nothing more.
        if (x == m_nStartX && y == m_nStartY)
            StockCanvas::FloodFill(m_stock, x, y, m_ink);
        break;
    case EStockTool::Hotspot:
        // Moves, unlike the press, may lie outside the image: x = 40 puts the hotspot at 31.
        m_stock.SetHotspot(static_cast<int16_t>(std::clamp(x, 0, CStock::kSide - 1)),
                           static_cast<int16_t>(std::clamp(y, 0, CStock::kSide - 1)));
        break;
    }
    m_nLastX = x;
    m_nLastY = y;
    if (!SamePixels(before, m_stock))
        OnStockChanged();
}

void CStockDrawing::EndStroke()
{
    if (!m_bStroking)
        return;
    m_bStroking = false;
    // Copied because the hook may start another stroke, which would overwrite m_strokeStart while
    // the hook still refers to it.
    const CStock start = m_strokeStart;
    OnEndChange(start, !SamePixels(start, m_stock));
}

void CStockDrawing::CancelStroke()
{
    if (!m_bStroking)
        return;
    m_bStroking = false;
    const bool bChanged = !SamePixels(m_stock, m_strokeStart);
    m_stock = m_strokeStart;
    // The hook also runs for the restored stock, so that a derived class which copied the stroke
    // elsewhere gets the old pixels back before the change is closed as unchanged.
    if (bChanged)
        OnStockChanged();
    OnEndChange(m_strokeStart, false);
}

void CStockDrawing::ApplyOperation(const std::function<void(CStock&)>& operation)
{
    if (m_bStroking)
        EndStroke();
    if (!HasStock())
        return;
    OnBeginChange();
    const CStock before = m_stock;
    operation(m_stock);
    const bool bChanged = !SamePixels(before, m_stock);
    if (bChanged)
        OnStockChanged();
    // Reached even when nothing changed, since OnBeginChange has already been called and its
    // counterpart must follow.
    OnEndChange(before, bChanged);
}

void CStockDrawing::FlipHorizontal()
{
    ApplyOperation(StockCanvas::FlipHorizontal);
}

void CStockDrawing::FlipVertical()
{
    ApplyOperation(StockCanvas::FlipVertical);
}

void CStockDrawing::RotateClockwise()
{
    ApplyOperation(StockCanvas::RotateClockwise);
}

void CStockDrawing::RotateCounterClockwise()
{
    ApplyOperation(StockCanvas::RotateCounterClockwise);
}

void CStockDrawing::Shift(int dx, int dy)
{
    ApplyOperation([dx, dy](CStock& stock) { StockCanvas::Shift(stock, dx, dy); });
}

void CStockDrawing::InvertBlackWhite()
{
    ApplyOperation(StockCanvas::InvertBlackWhite);
}

void CStockDrawing::Clear()
{
    ApplyOperation(StockCanvas::Clear);
}
