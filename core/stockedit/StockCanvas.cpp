/*
 * Computes pixel changes in place on a CStock, reading and writing through GetInk and SetInk.
 * Flips, turns and shifts share Remap, which asks a mapping where each destination pixel comes
 * from; lines and fills write directly. Nothing is kept between calls.
 */
#include "core/stockedit/StockCanvas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSide = CStock::kSide;

using CInkGrid = std::array<std::array<EStockInk, kSide>, kSide>; // [y][x]

CInkGrid ReadGrid(const CStock& stock)
{
    CInkGrid grid{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            grid[y][x] = GetInk(stock, x, y);
    return grid;
}

// Writes every pixel from the ink the mapping gives for it: the source
// pixel of each destination pixel.
template <typename TSource> void Remap(CStock& stock, TSource sourceOf)
{
    // The snapshot is needed because source and destination are the same stock: in a horizontal
    // flip, x = 31 reads x = 0, which has already been overwritten.
    const CInkGrid grid = ReadGrid(stock);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The mapping must return coordinates within 0 to 31, as the grid is indexed without a
            // check.
            auto [sx, sy] = sourceOf(x, y);
            SetInk(stock, x, y, grid[sy][sx]);
        }
}

int Wrap(int n)
{
    // The % operator keeps the sign of its left side, so kSide is added before the second one: -1
    // gives -1, then 31; 33 gives 1, then 33, then 1.
    return ((n % kSide) + kSide) % kSide;
}

} // namespace

namespace StockCanvas {

// Bresenham: every step moves one pixel along the longer axis.
void DrawLine(CStock& stock, int x0, int y0, int x1, int y1, EStockInk ink)
{
    const int dx = std::abs(x1 - x0);
    // Kept negative so that one error value serves both axes. From (0,0) to (3,1), dx = 3, dy = -1
    // and the error starts at 2; the pixels are (0,0), (1,0), (2,1), (3,1).
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int nError = dx + dy;
    for (;;) {
        SetInk(stock, x0, y0, ink);
        if (x0 == x1 && y0 == y1)
            return;
        // Both tests use the error from before this step; a diagonal step passes both.
        const int nTwice = 2 * nError;
        if (nTwice >= dy) {
            nError += dy;
            x0 += sx;
        }
        if (nTwice <= dx) {
            nError += dx;
            y0 += sy;
        }
    }
}

void DrawRectangle(CStock& stock, int x0, int y0, int x1, int y1, EStockInk ink)
{
    DrawLine(stock, x0, y0, x1, y0, ink);
    DrawLine(stock, x0, y1, x1, y1, ink);
    DrawLine(stock, x0, y0, x0, y1, ink);
    DrawLine(stock, x1, y0, x1, y1, ink);
}

void FillRectangle(CStock& stock, int x0, int y0, int x1, int y1, EStockInk ink)
{
    // Corners are sorted, then clipped. A rectangle wholly outside leaves an empty range, as x
    // from 40 to 50 gives left 40 and right 31, and the loops do nothing.
    const int nLeft = std::max(std::min(x0, x1), 0);
    const int nRight = std::min(std::max(x0, x1), kSide - 1);
    const int nTop = std::max(std::min(y0, y1), 0);
    const int nBottom = std::min(std::max(y0, y1), kSide - 1);
    for (int y = nTop; y <= nBottom; ++y)
        for (int x = nLeft; x <= nRight; ++x)
            SetInk(stock, x, y, ink);
}

void FloodFill(CStock& stock, int x, int y, EStockInk ink)
{
    if (x < 0 || y < 0 || x >= kSide || y >= kSide)
        return;
    const EStockInk target = GetInk(stock, x, y);
    // Without this return, painted pixels would still match the target and be queued again without
    // end.
    if (target == ink)
        return;
    std::vector<std::pair<int, int>> pending{{x, y}};
    SetInk(stock, x, y, ink);
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        const std::pair<int, int> neighbours[] = {
            {px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (auto [nx, ny] : neighbours) {
            if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide || GetInk(stock, nx, ny) != target)
                continue;
            // Painted before it is queued, so a pixel enters the list at most once.
            SetInk(stock, nx, ny, ink);
            pending.push_back({nx, ny});
        }
    }
}

void FlipHorizontal(CStock& stock)
{
    Remap(stock, [](int x, int y) { return std::pair{kSide - 1 - x, y}; });
}

void FlipVertical(CStock& stock)
{
    Remap(stock, [](int x, int y) { return std::pair{x, kSide - 1 - y}; });
}

// Turned clockwise, the left column becomes the top row.
void RotateClockwise(CStock& stock)
{
    // The mapping runs backwards, from destination to source: the top left pixel is taken from (0,
    // 31), the bottom left.
    Remap(stock, [](int x, int y) { return std::pair{y, kSide - 1 - x}; });
}

void RotateCounterClockwise(CStock& stock)
{
    Remap(stock, [](int x, int y) { return std::pair{kSide - 1 - y, x}; });
}

void Shift(CStock& stock, int dx, int dy)
{
    // Subtracted because the source is asked for: with dx = 1, column 0 takes Wrap(-1), column 31.
    Remap(stock, [dx, dy](int x, int y) { return std::pair{Wrap(x - dx), Wrap(y - dy)}; });
}

void InvertBlackWhite(CStock& stock)
{
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const EStockInk ink = GetInk(stock, x, y);
            if (ink == EStockInk::Black)
                SetInk(stock, x, y, EStockInk::White);
            else if (ink == EStockInk::White)
                SetInk(stock, x, y, EStockInk::Black);
        }
}

void Clear(CStock& stock)
{
    FillRectangle(stock, 0, 0, kSide - 1, kSide - 1, EStockInk::Transparent);
}

} // namespace StockCanvas
