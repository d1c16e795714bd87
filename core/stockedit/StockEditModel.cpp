/*
 * Edits the image of one cursor or icon file, with an undo history of its own. Open reads the file
 * into m_stock and m_saved, strokes and operations change m_stock, and Commit puts the stock from
 * before on m_undo. Save writes m_stock back to the same path in the kind and variant found by
 * Open. Whether the image is modified is worked out by comparing m_stock with m_saved, so undoing
 * back to the saved image makes it unmodified again.
 */
#include "core/stockedit/StockEditModel.h"

#include <algorithm>
#include <cstring>

#include "core/formats/FileKind.h"
#include "core/framework/File.h"
#include "core/stockedit/StockCanvas.h"

CStockEditModel::CStockEditModel() = default;

CFileStatus CStockEditModel::Open(const std::string& strPath)
{
    // A missing or unreadable file is told apart from a foreign one.
    EFileKind fileKind = EFileKind::Unknown;
    CFileStatus status = ReadFileKind(strPath, fileKind);
    // Read into a local, so that a failed open leaves the current image, path and history as they
    // were.
    CStock stock;
    if (status && fileKind != EFileKind::Cursor && fileKind != EFileKind::Icon) {
        status = CFileStatus::Fail(EFileCause::BadFormat, "neither a cursor nor an icon file");
    } else if (status) {
        status = fileKind == EFileKind::Cursor
                     ? stock.ReadCursorFile(strPath, CStock::kSide, CStock::kSide)
                     : stock.ReadIconFile(strPath, CStock::kSide, CStock::kSide);
    }
    if (!status)
        return status;
    // Asked for in addition to the file kind above, because Save needs the variant to write the
    // same format again.
    std::optional<CStockFileKind> kind = DetectStockFileKind(strPath);
    if (!kind)
        return CFileStatus::Fail(EFileCause::BadFormat);
    m_stock = stock;
    m_saved = stock;
    m_strPath = strPath;
    m_kind = *kind;
    m_undo.clear();
    m_redo.clear();
    // A stroke in progress is dropped without a commit: its start belongs to the previous file,
    // whose history has just been cleared.
    m_bStroking = false;
    NotifyChanged();
    return CFileStatus::Ok();
}

CFileStatus CStockEditModel::Save()
{
    // Finishes the stroke first, so what is written also has its step in the history.
    if (m_bStroking)
        EndStroke();
    CFileStatus status = m_kind.m_bCursor
                             ? m_stock.WriteCursorFile(m_strPath, m_kind.m_nVariant, m_links)
                             : m_stock.WriteIconFile(m_strPath, m_kind.m_nVariant, m_links);
    // After a failed write m_saved keeps the earlier image, so IsModified still compares with the
    // last good state.
    if (status) {
        m_saved = m_stock;
        m_kind.m_nImageCount = 1;
    }
    return status;
}

bool CStockEditModel::SamePixels(const CStock& a, const CStock& b)
{
    return a.GetHotspot() == b.GetHotspot() &&
           std::memcmp(a.ImageBlock(), b.ImageBlock(), CStock::kImageBlockSize) == 0;
}

bool CStockEditModel::IsModified() const
{
    return !SamePixels(m_stock, m_saved);
}

bool CStockEditModel::IsInside(int x, int y)
{
    return x >= 0 && y >= 0 && x < CStock::kSide && y < CStock::kSide;
}

void CStockEditModel::BeginStroke(EStockTool tool, EStockInk ink, int x, int y)
{
    if (m_bStroking)
        EndStroke();
    // The hotspot tool works on cursor files only. This test follows EndStroke, so even a refused
    // press finishes the stroke before it.
    if (!IsInside(x, y) || (tool == EStockTool::Hotspot && !m_kind.m_bCursor))
        return;
    m_bStroking = true;
    m_tool = tool;
    m_ink = ink;
    m_strokeStart = m_stock;
    m_nStartX = m_nLastX = x;
    m_nStartY = m_nLastY = y;
    DrawStrokeTo(x, y);
}

void CStockEditModel::ContinueStroke(int x, int y)
{
    if (!m_bStroking || (x == m_nLastX && y == m_nLastY))
        return;
    DrawStrokeTo(x, y);
}

void CStockEditModel::DrawStrokeTo(int x, int y)
{
    const CStock before = m_stock;
    switch (m_tool) {
    case EStockTool::Pencil:
        // From the last point, so that a quick move leaves no gaps.
        StockCanvas::DrawLine(m_stock, m_nLastX, m_nLastY, x, y, m_ink);
        break;
    case EStockTool::Line:
        // Starting from the image at the press leaves one shape: a line dragged from (0,0) by way
        // of (5,0) to (0,5) shows only the last of the two.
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
        if (x == m_nStartX && y == m_nStartY)
            StockCanvas::FloodFill(m_stock, x, y, m_ink);
        break;
    case EStockTool::Hotspot:
        // Only the press is checked with IsInside, so a later point such as (-3, 40) is brought to
        // (0, 31).
        m_stock.SetHotspot(static_cast<int16_t>(std::clamp(x, 0, CStock::kSide - 1)),
                           static_cast<int16_t>(std::clamp(y, 0, CStock::kSide - 1)));
        break;
    }
    m_nLastX = x;
    m_nLastY = y;
    if (!SamePixels(before, m_stock))
        NotifyChanged();
}

void CStockEditModel::EndStroke()
{
    if (!m_bStroking)
        return;
    m_bStroking = false;
    // The image from the press is handed over, which makes the whole stroke a single undo step
    // however many points it had.
    Commit(m_strokeStart);
}

void CStockEditModel::CancelStroke()
{
    if (!m_bStroking)
        return;
    m_bStroking = false;
    const bool bChanged = !SamePixels(m_stock, m_strokeStart);
    // Commit is not called, so both histories stay as they were before the press and a pending
    // redo survives.
    m_stock = m_strokeStart;
    if (bChanged)
        NotifyChanged();
}

void CStockEditModel::Commit(const CStock& before)
{
    // A stroke or operation without effect adds no step and keeps the redo list.
    if (SamePixels(before, m_stock))
        return;
    m_undo.push_back(before);
    // The undone images followed from a state that has now been changed, so they can no longer be
    // redone.
    m_redo.clear();
}

void CStockEditModel::ApplyOperation(const std::function<void(CStock&)>& operation)
{
    if (m_bStroking)
        EndStroke();
    const CStock before = m_stock;
    operation(m_stock);
    if (SamePixels(before, m_stock))
        return;
    // Committed before the notification, so a listener already finds the new step in the history.
    Commit(before);
    NotifyChanged();
}

void CStockEditModel::FlipHorizontal()
{
    ApplyOperation(StockCanvas::FlipHorizontal);
}

void CStockEditModel::FlipVertical()
{
    ApplyOperation(StockCanvas::FlipVertical);
}

void CStockEditModel::RotateClockwise()
{
    ApplyOperation(StockCanvas::RotateClockwise);
}

void CStockEditModel::RotateCounterClockwise()
{
    ApplyOperation(StockCanvas::RotateCounterClockwise);
}

void CStockEditModel::Shift(int dx, int dy)
{
    // A shift by a multiple of 32 gives the same image again and therefore no undo step.
    ApplyOperation([dx, dy](CStock& stock) { StockCanvas::Shift(stock, dx, dy); });
}

void CStockEditModel::InvertBlackWhite()
{
    ApplyOperation(StockCanvas::InvertBlackWhite);
}

void CStockEditModel::Clear()
{
    ApplyOperation(StockCanvas::Clear);
}

void CStockEditModel::Undo()
{
    // An open stroke is committed first, so if it changed anything, that stroke is what gets
    // undone.
    if (m_bStroking)
        EndStroke();
    if (m_undo.empty())
        return;
    // With A changed into B, m_undo holds A: undoing moves B to m_redo and shows A, and Redo does
    // the reverse.
    m_redo.push_back(m_stock);
    m_stock = m_undo.back();
    m_undo.pop_back();
    NotifyChanged();
}

void CStockEditModel::Redo()
{
    // If the open stroke changed something, its commit empties m_redo and there is nothing left to
    // redo.
    if (m_bStroking)
        EndStroke();
    if (m_redo.empty())
        return;
    // Pushed directly and not through Commit, which would clear the remaining redo steps.
    m_undo.push_back(m_stock);
    m_stock = m_redo.back();
    m_redo.pop_back();
    NotifyChanged();
}

void CStockEditModel::NotifyChanged()
{
    // Calling an empty std::function throws, so a model without a listener is tested for here.
    if (m_onChanged)
        m_onChanged();
}
