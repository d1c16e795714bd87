#include "Commands.h"

#include <strings.h>

#include "ToolError.h"
#include "ani/AniCursor.h"
#include "ani/DocAniConversion.h"
#include "document/VornakDoc.h"

namespace {

void LoadDocument(CVornakDoc& doc, const std::string& strPath)
{
    CFileStatus status = doc.OnOpenDocument(strPath);
    if (!status)
        throw CToolError(strPath, status.Describe());
}

void SaveDocument(CVornakDoc& doc, const std::string& strPath)
{
    CFileStatus status = doc.OnSaveDocument(strPath);
    if (!status)
        throw CToolError(strPath, status.Describe());
}

std::unique_ptr<CStock> ReadStockFile(const std::string& strPath)
{
    // As the editor adds a stock: the extension ".cur" reads a cursor file,
    // anything else an icon file.
    auto pStock = std::make_unique<CStock>();
    CFileStatus status = HasExtension(strPath, ".cur") ? pStock->LoadCursorFile(strPath, 32, 32)
                                                       : pStock->LoadIconFile(strPath, 32, 32);
    if (!status)
        throw CToolError(strPath, status.Describe());
    return pStock;
}

} // namespace

bool HasExtension(const std::string& strPath, const char* pszExt)
{
    size_t nSlash = strPath.find_last_of('/');
    size_t nDot = strPath.find_last_of('.');
    if (nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash))
        return false;
    return ::strcasecmp(strPath.c_str() + nDot, pszExt) == 0;
}

void ConvertDocumentToAni(const std::string& strIn, const std::string& strOut)
{
    CVornakDoc doc;
    LoadDocument(doc, strIn);
    // As in the editor, whose export is disabled then: a file without steps plays nothing.
    if (doc.GetChartCount() == 0)
        throw CToolError(strIn, "has no chart steps; an animated cursor needs at least one");
    EFileCause cause = EFileCause::None;
    if (!doc.ToAniCursor()->Write(strOut, &cause))
        throw CToolError(strOut, FileCauseText(cause));
}

void ConvertAniToDocument(const std::string& strIn, const std::string& strOut)
{
    CAniCursor ani;
    EFileCause cause = EFileCause::None;
    std::string strReason;
    if (!ani.Read(strIn, &cause, &strReason))
        throw CToolError(strIn, strReason.empty() ? FileCauseText(cause) : strReason);
    EAniImportProblem problem = CheckAniImport(ani);
    if (problem != EAniImportProblem::None)
        throw CToolError(strIn, AniImportProblemText(problem));
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    SaveDocument(doc, strOut);
}

void BuildDocument(const std::string& strOut, const std::vector<std::string>& files,
                   const CBuildOptions& options)
{
    if (files.size() > static_cast<size_t>(CVornakDoc::kMaxStocks))
        throw CToolError(strOut, "a document holds at most 256 stocks", CToolError::kUsage);
    CVornakDoc doc;
    for (const std::string& strFile : files) {
        auto pStock = ReadStockFile(strFile);
        if (options.m_bHotspot)
            pStock->SetHotspot(static_cast<int16_t>(options.m_nHotspotX),
                               static_cast<int16_t>(options.m_nHotspotY));
        CStock* pAdded = pStock.get();
        doc.InsertStock(-1, std::move(pStock));
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(pAdded);
        pStep->SetWait(static_cast<uint8_t>(options.m_nWait));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    SaveDocument(doc, strOut);
}

void ExportStock(const std::string& strIn, int nIndex, const std::string& strOut, int nVariant)
{
    CVornakDoc doc;
    LoadDocument(doc, strIn);
    if (nIndex < 0 || nIndex >= doc.GetStockCount())
        throw CToolError(strIn, "has no stock " + std::to_string(nIndex) + " (it holds " +
                                    std::to_string(doc.GetStockCount()) + ")");
    EFileCause cause = EFileCause::None;
    bool bCursor = HasExtension(strOut, ".cur");
    bool bWritten =
        bCursor ? doc.ExportStockAsCursor(strOut, nIndex, static_cast<uint16_t>(nVariant), &cause)
                : doc.ExportStockAsIcon(strOut, nIndex, static_cast<uint16_t>(nVariant), &cause);
    if (!bWritten)
        throw CToolError(strOut, FileCauseText(cause));
}
