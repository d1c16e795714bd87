#pragma once

// Drawing and whole-image operations on a stock's pixels. Points outside
// the 32 x 32 image are clipped; the hotspot, the header and the palette
// are never touched.

#include "core/stockedit/StockInk.h"

namespace StockCanvas {

void DrawLine(CStock& stock, int x0, int y0, int x1, int y1, EStockInk ink);
// The rectangle spanned by two corners given in any order, both included.
void DrawRectangle(CStock& stock, int x0, int y0, int x1, int y1, EStockInk ink);
void FillRectangle(CStock& stock, int x0, int y0, int x1, int y1, EStockInk ink);
// Repaints the 4-connected area of the seed's ink: it stops where another
// ink begins.
void FloodFill(CStock& stock, int x, int y, EStockInk ink);

void FlipHorizontal(CStock& stock);
void FlipVertical(CStock& stock);
void RotateClockwise(CStock& stock);
void RotateCounterClockwise(CStock& stock);
// Moves every pixel by (dx, dy); what leaves one edge comes in at the other.
void Shift(CStock& stock, int dx, int dy);
// Black becomes white and white black; transparent and inverted stay.
void InvertBlackWhite(CStock& stock);
// Every pixel transparent, as a new stock is.
void Clear(CStock& stock);

} // namespace StockCanvas
