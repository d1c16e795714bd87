#include "core/stockedit/StockEditModel.h"

#include "core/formats/FileKind.h"
#include "core/framework/File.h"

CStockEditModel::CStockEditModel() = default;

CStockEditModel::~CStockEditModel() = default;

CFileStatus CStockEditModel::Open(const std::string& strPath)
{
    // A missing or unreadable file is told apart from a foreign one.
    EFileKind fileKind = EFileKind::Unknown;
    CFileStatus status = ReadFileKind(strPath, fileKind);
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
    std::optional<CStockFileKind> kind = DetectStockFileKind(strPath);
    if (!kind)
        return CFileStatus::Fail(EFileCause::BadFormat);
    if (IsStroking())
        CancelStroke();
    m_saved = stock;
    m_strPath = strPath;
    m_kind = *kind;
    m_undo.clear();
    m_redo.clear();
    SetStock(stock);
    return CFileStatus::Ok();
}

CFileStatus CStockEditModel::Save()
{
    if (IsStroking())
        EndStroke();
    CFileStatus status = m_kind.m_bCursor
                             ? GetStock().WriteCursorFile(m_strPath, m_kind.m_nVariant, m_links)
                             : GetStock().WriteIconFile(m_strPath, m_kind.m_nVariant, m_links);
    if (status) {
        m_saved = GetStock();
        m_kind.m_nImageCount = 1;
    }
    return status;
}

bool CStockEditModel::IsModified() const
{
    return !SamePixels(GetStock(), m_saved);
}

void CStockEditModel::OnEndChange(const CStock& before, bool bChanged)
{
    if (!bChanged)
        return;
    m_undo.push_back(before);
    m_redo.clear();
}

void CStockEditModel::Undo()
{
    if (IsStroking())
        EndStroke();
    if (m_undo.empty())
        return;
    m_redo.push_back(GetStock());
    const CStock previous = m_undo.back();
    m_undo.pop_back();
    SetStock(previous);
}

void CStockEditModel::Redo()
{
    if (IsStroking())
        EndStroke();
    if (m_redo.empty())
        return;
    m_undo.push_back(GetStock());
    const CStock next = m_redo.back();
    m_redo.pop_back();
    SetStock(next);
}
