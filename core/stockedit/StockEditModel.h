#pragma once

// The stock editor's model: one stock read from a cursor or icon file, the
// tools that draw on it with strokes, the whole-image operations, and the
// undo and redo of every change. No Qt: the window only forwards the
// user's strokes and commands here.

#include <functional>
#include <string>
#include <vector>

#include "core/document/Stock.h"
#include "core/formats/StockFileKind.h"
#include "core/framework/FileError.h"
#include "core/stockedit/StockInk.h"

enum class EStockTool { Pencil, Line, Rectangle, FilledRectangle, Fill, Hotspot };

class CStockEditModel {
public:
    CStockEditModel();

    // Reads a cursor or an icon file, as its content says. On failure the
    // model keeps what it held; the status's reason says which field was
    // refused.
    CFileStatus Open(const std::string& strPath);
    // Writes the stock back to its file in the kind and variant it was read
    // in; the old file is replaced only by a complete new one.
    CFileStatus Save();
    // Whether a save through a link writes the file it names (the user's
    // own link, the default) or replaces the link with the file.
    void SetLinkRule(ELinkRule links) { m_links = links; }

    const std::string& GetPath() const { return m_strPath; }
    const CStockFileKind& GetFileKind() const { return m_kind; }
    bool IsCursorFile() const { return m_kind.m_bCursor; }
    // True while the stock differs from what the file holds.
    bool IsModified() const;

    const CStock& GetStock() const { return m_stock; }
    EStockInk GetInk(int x, int y) const { return ::GetInk(m_stock, x, y); }

    // A stroke: press, moves, release. Line and rectangles show the shape
    // from the press to the latest point while the stroke lasts; the whole
    // stroke is one change. The hotspot tool only works on cursor files.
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

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void Undo();
    void Redo();

    // Called after every change of the stock (for the window to repaint).
    std::function<void()> m_onChanged;

private:
    void ApplyOperation(const std::function<void(CStock&)>& operation);
    // Records the state before a change, when there was one.
    void Commit(const CStock& before);
    void DrawStrokeTo(int x, int y);
    void NotifyChanged();
    static bool SamePixels(const CStock& a, const CStock& b);

    CStock m_stock;
    CStock m_saved;
    std::string m_strPath;
    ELinkRule m_links = ELinkRule::Follow;
    CStockFileKind m_kind;
    std::vector<CStock> m_undo;
    std::vector<CStock> m_redo;

    bool m_bStroking = false;
    EStockTool m_tool = EStockTool::Pencil;
    EStockInk m_ink = EStockInk::Black;
    CStock m_strokeStart;
    int m_nStartX = 0;
    int m_nStartY = 0;
    int m_nLastX = 0;
    int m_nLastY = 0;
};
