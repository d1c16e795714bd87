#pragma once

// Drawing on one stock's pixels: the tools that draw with strokes and the
// whole-image operations. Whoever keeps the stock decides what a finished
// change becomes (the stock editor's own undo, a step of a document's
// history) through the hooks below. No Qt: the grid widget only forwards
// the user's strokes and commands here.

#include <functional>

#include "core/document/Stock.h"
#include "core/stockedit/StockInk.h"

enum class EStockTool { Pencil, Line, Rectangle, FilledRectangle, Fill, Hotspot };

class CStockDrawing {
public:
    CStockDrawing();
    virtual ~CStockDrawing();
    CStockDrawing(const CStockDrawing&) = delete;
    CStockDrawing& operator=(const CStockDrawing&) = delete;

    const CStock& GetStock() const { return m_stock; }
    EStockInk GetInk(int x, int y) const { return ::GetInk(m_stock, x, y); }
    // Whether the stock has a hotspot to show, and whether the hotspot tool may move it.
    virtual bool HasHotspot() const { return true; }
    virtual bool CanSetHotspot() const { return HasHotspot(); }
    // Whether there is a stock to draw on at all.
    virtual bool HasStock() const { return true; }

    // A stroke: press, moves, release. Line and rectangles show the shape
    // from the press to the latest point while the stroke lasts; the whole
    // stroke is one change.
    void BeginStroke(EStockTool tool, EStockInk ink, int x, int y);
    void ContinueStroke(int x, int y);
    void EndStroke();
    // Puts back what the stroke has drawn so far.
    void CancelStroke();
    bool IsStroking() const { return m_bStroking; }
    static bool IsInside(int x, int y);

    void FlipHorizontal();
    void FlipVertical();
    void RotateClockwise();
    void RotateCounterClockwise();
    void Shift(int dx, int dy);
    void InvertBlackWhite();
    void Clear();

    static bool SamePixels(const CStock& a, const CStock& b);

    // Called after every change of the stock shown (for the widgets to repaint).
    std::function<void()> m_onChanged;

protected:
    // The stock is replaced from outside (a file read, an undo); a stroke in
    // progress ends first.
    void SetStock(const CStock& stock);
    // A stroke or an operation is about to change the stock.
    virtual void OnBeginChange() {}
    // Every change the user sees, strokes in progress included.
    virtual void OnStockChanged();
    // The stroke or operation is over; bChanged: the stock differs from before.
    virtual void OnEndChange(const CStock& before, bool bChanged);

private:
    void ApplyOperation(const std::function<void(CStock&)>& operation);
    void DrawStrokeTo(int x, int y);

    CStock m_stock;
    bool m_bStroking = false;
    EStockTool m_tool = EStockTool::Pencil;
    EStockInk m_ink = EStockInk::Black;
    CStock m_strokeStart;
    int m_nStartX = 0;
    int m_nStartY = 0;
    int m_nLastX = 0;
    int m_nLastY = 0;
};
