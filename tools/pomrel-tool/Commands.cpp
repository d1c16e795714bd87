/*
 * Carries out the tool's conversions between documents, animated cursors, X cursors, themes and
 * single stocks. They share no state: each works on a CVornakDoc of its own, loads or fills it,
 * checks it, and writes the output as its last step that can fail. Failures arrive as status
 * values and leave as CToolError, which names the file at fault where there is one. Notes on
 * rounded timing follow only after a successful save.
 */
#include "Commands.h"

#include <cstdlib>
#include <iostream>

#include "ToolError.h"
#include "convert/AniFrameConversion.h"
#include "convert/ImageConversion.h"
#include "convert/StockConversion.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"
#include "core/formats/FileKind.h"
#include "xcursor/CursorTheme.h"
#include "xcursor/XCursorFile.h"
#include "xcursor/XCursorReading.h"

namespace {

// Turns a failed status into the exception the commands report, so that what follows can rely on a
// loaded document.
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

// Tries the plain reading first and converts only when that fails with BadFormat. A file that
// already fits is therefore taken unchanged even with --convert, and a missing file is reported as
// such.
std::unique_ptr<CStock> ReadStockFile(const std::string& strPath, const CBuildOptions& options)
{
    // As the editor adds a stock: the extension ".cur" reads a cursor file,
    // anything else an icon file.
    auto pStock = std::make_unique<CStock>();
    CFileStatus status = FileKindFromName(strPath) == EFileKind::Cursor
                             ? pStock->ReadCursorFile(strPath, 32, 32)
                             : pStock->ReadIconFile(strPath, 32, 32);
    if (!status && status.m_cause == EFileCause::BadFormat && options.m_bConvert) {
        CConvertOptions convert;
        convert.m_bDither = options.m_bDither;
        CConvertResult result = ConvertStockFile(strPath, convert);
        if (!result)
            throw CToolError(strPath, "cannot be converted: " + result.m_status.Describe());
        // A return does not move a member by itself, and the stock's unique_ptr cannot be copied.
        return std::move(result.m_value);
    }
    if (!status) {
        std::string strWhy = status.Describe();
        // With BadFormat this is reached only when conversion was not asked for, as the branch
        // above returns or throws; so the hint never names an option already given.
        if (status.m_cause == EFileCause::BadFormat)
            strWhy += " (--convert converts colour images and other pictures)";
        throw CToolError(strPath, strWhy);
    }
    return pStock;
}

} // namespace

void ReportTimingRounding(const std::string& strFile, const CTimingRounding& rounding)
{
    if (rounding.IsRounded())
        std::cerr << "pomrel-tool: " << strFile << ": " << rounding.Describe() << "\n";
}

void ConvertDocumentToAni(const std::string& strIn, const std::string& strOut, bool bClassicOrder)
{
    CVornakDoc doc;
    LoadDocument(doc, strIn);
    // As in the editor, whose export is disabled then: a file without steps plays nothing.
    if (doc.GetChartCount() == 0)
        throw CToolError(strIn, "has no chart steps; an animated cursor needs at least one");
    // The order only changes where the parts stand in the file; without the classic one, the
    // shared export order is used.
    auto order = bClassicOrder ? CAniCursor::EOrder::InfoFirst : kAniExportOrder;
    if (CFileStatus status = doc.ToAniCursor()->Write(strOut, order); !status)
        throw CToolError(strOut, FileCauseText(status.m_cause));
}

void ConvertAniToDocument(const std::string& strIn, const std::string& strOut,
                          const CConvertOptions* pConvert)
{
    CAniCursor ani;
    if (CFileStatus status = ani.Read(strIn); !status)
        throw CToolError(strIn, status.Describe());
    EAniImportProblem problem = CheckAniImport(ani);
    // Only a missing image of the right kind can be mended by conversion. Any other problem passes
    // both branches and is thrown below.
    if (problem == EAniImportProblem::NoMatchingImage && pConvert) {
        if (CFileResult<int> conversion = ConvertAniFrames(ani, *pConvert); !conversion)
            throw CToolError(strIn, "cannot be converted: " + conversion.m_status.Describe());
        // The frames were converted in place, so the check is made again: the first answer no
        // longer holds, and another problem may remain.
        problem = CheckAniImport(ani);
    } else if (problem == EAniImportProblem::NoMatchingImage) {
        throw CToolError(strIn, std::string(AniImportProblemText(problem)) +
                                    " (--convert converts colour frames)");
    }
    if (problem != EAniImportProblem::None)
        throw CToolError(strIn, AniImportProblemText(problem));
    CVornakDoc doc;
    doc.FromAniCursor(ani);
    SaveDocument(doc, strOut);
    // Comes after the save, so nothing is said about timing when no document was written.
    ReportTimingRounding(strIn, AniImportTiming(ani));
}

void BuildDocument(const std::string& strOut, const std::vector<std::string>& files,
                   const CBuildOptions& options)
{
    // Checked before any file is read, and reported as a usage error because the command line
    // itself asks for too much.
    if (files.size() > static_cast<size_t>(CVornakDoc::kMaxStocks))
        throw CToolError(strOut, "a document holds at most 256 stocks", CToolError::kUsage);
    CVornakDoc doc;
    for (const std::string& strFile : files) {
        auto pStock = ReadStockFile(strFile, options);
        // Replaces the hotspot in every stock of the build; without the option each keeps the one
        // it got when it was read or converted.
        if (options.m_bHotspot)
            pStock->SetHotspot(static_cast<int16_t>(options.m_nHotspotX),
                               static_cast<int16_t>(options.m_nHotspotY));
        // Taken before the move, which leaves pStock null. The document owns the stock from then
        // on and the step only refers to it, so the stock goes in first.
        CStock* pAdded = pStock.get();
        doc.InsertStock(-1, std::move(pStock));
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(pAdded);
        // A step stores its wait in one byte, so m_nWait has to be from 0 to 255 by now.
        pStep->SetWait(static_cast<uint8_t>(options.m_nWait));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    SaveDocument(doc, strOut);
}

void ExportStock(const std::string& strIn, int nIndex, const std::string& strOut, int nVariant)
{
    CVornakDoc doc;
    LoadDocument(doc, strIn);
    // Stocks count from 0: a document with three accepts 0, 1 and 2.
    if (nIndex < 0 || nIndex >= doc.GetStockCount())
        throw CToolError(strIn, "has no stock " + std::to_string(nIndex) + " (it holds " +
                                    std::to_string(doc.GetStockCount()) + ")");
    // The output's extension alone decides between a cursor and an icon.
    bool bCursor = FileKindFromName(strOut) == EFileKind::Cursor;
    CFileStatus status =
        bCursor ? doc.ExportStockAsCursor(strOut, nIndex, static_cast<uint16_t>(nVariant))
                : doc.ExportStockAsIcon(strOut, nIndex, static_cast<uint16_t>(nVariant));
    if (!status)
        throw CToolError(strOut, FileCauseText(status.m_cause));
}

void ConvertXCursorToDocument(const std::string& strTheme, const std::string& strIn,
                              const std::string& strOut, int nSize, const CConvertOptions& convert)
{
    std::string strFile = strIn;
    // Without a theme strIn is already a path; with one it is a cursor name, and the path found
    // replaces it in the messages that follow.
    if (!strTheme.empty()) {
        CFileResult<std::string> found = FindThemeCursor(strTheme, strIn);
        if (!found)
            throw CToolError(std::string(), found.m_status.Describe());
        strFile = found.m_value;
    }
    CFileResult<std::vector<CPointerFrame>> frames = ReadXCursorFile(strFile, nSize);
    if (!frames)
        throw CToolError(strFile, frames.m_status.Describe());
    CVornakDoc doc;
    std::string strWhy;
    std::optional<CTimingRounding> rounding =
        FillFromPointerFrames(doc, frames.m_value, [&](const CArgbImage& image) {
            CConvertResult result = ConvertArgbImage(image, convert);
            strWhy = result.m_status.Describe();
            return std::move(result.m_value);
        });
    if (!rounding)
        throw CToolError(strFile, "cannot be converted: " + strWhy);
    SaveDocument(doc, strOut);
    ReportTimingRounding(strFile, *rounding);
}

void ConvertDocumentToXCursor(const std::string& strIn, const std::string& strOut,
                              const CXCursorOptions& options)
{
    CVornakDoc doc;
    LoadDocument(doc, strIn);
    CFileStatus status = WriteXCursorFile(doc, strOut, options);
    // A document without steps is the input's fault, so that file is named; other failures are put
    // down to the output.
    if (!status)
        throw CToolError(doc.GetChartCount() == 0 ? strIn : strOut, status.Describe());
}

std::string InstallTheme(const std::string& strIn, const std::string& strName,
                         const std::string& strRole, const CXCursorOptions& options)
{
    const char* pszHome = std::getenv("HOME");
    // The null test has to come first. A relative path is refused too, as the theme would then
    // land under whatever the current folder is.
    if (pszHome == nullptr || *pszHome != '/')
        throw CToolError(std::string(), "HOME is not set to a folder; the theme goes to ~/.icons");
    CVornakDoc doc;
    LoadDocument(doc, strIn);
    CFileResult<CInstalledTheme> result = InstallCursorTheme(
        doc, std::string(pszHome) + "/.icons",
        IconSearchPath(pszHome, std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS")),
        strName, strRole, options);
    // Looked at before the result is checked, because the folder also serves the error message:
    // when it is empty, the failure is put down to the input document.
    const CInstalledTheme& theme = result.m_value;
    if (!result)
        throw CToolError(theme.m_strFolder.empty() ? strIn : theme.m_strFolder,
                         result.m_status.Describe());
    std::string strNames;
    // Joins the names with commas and none in front of the first: two names a and b give "a, b".
    for (const std::string& str : theme.m_names)
        strNames += (strNames.empty() ? "" : ", ") + str;
    return "wrote the cursor theme '" + strName + "' in " + theme.m_strFolder + " (cursors/" +
           strNames +
           ");\nchoose it in the desktop's settings, or run programs with XCURSOR_THEME=" +
           strName + "\n";
}
