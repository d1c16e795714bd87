#pragma once

class CStock;
class QPainter;

// Draws a stock with its top left corner at (x, y) and marks its hotspot in
// pure red. The AND mask goes on first, then the XOR image, each as the
// block's own bitmap with its palette, so that a pixel is palette colour 0
// or 1 where the mask is 0, and the background or its inverse where it is 1.
// The painter must draw into a raster surface (a QImage or a widget).
void DrawStock(const CStock& stock, QPainter& painter, int x, int y);
