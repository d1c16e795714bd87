#pragma once

#include <string>
#include <vector>

// The conversions of the tool; each throws CToolError and leaves no output
// file made or changed when it fails.
struct CConvertOptions;
struct CXCursorOptions;
class CTimingRounding;

// Says on standard error what an import changes in a file's timing; says
// nothing when the file's times are taken exactly.
void ReportTimingRounding(const std::string& strFile, const CTimingRounding& rounding);

// bClassicOrder writes the INFO list, with the creator item, before "anih".
void ConvertDocumentToAni(const std::string& strIn, const std::string& strOut,
                          bool bClassicOrder = false);
// pConvert, when given, converts frames without a 32 x 32 monochrome image.
void ConvertAniToDocument(const std::string& strIn, const std::string& strOut,
                          const CConvertOptions* pConvert = nullptr);
// The images of the nominal size nearest nSize, converted; strIn is a file,
// or with strTheme the name of a cursor in that theme.
void ConvertXCursorToDocument(const std::string& strTheme, const std::string& strIn,
                              const std::string& strOut, int nSize, const CConvertOptions& convert);
void ConvertDocumentToXCursor(const std::string& strIn, const std::string& strOut,
                              const CXCursorOptions& options);
// Returns what to tell the user: where the theme is and how to choose it.
std::string InstallTheme(const std::string& strIn, const std::string& strName,
                         const std::string& strRole, const CXCursorOptions& options);

struct CBuildOptions {
    int m_nWait = 1;
    bool m_bHotspot = false;
    int m_nHotspotX = 0;
    int m_nHotspotY = 0;
    bool m_bConvert = false; // convert files without a 32 x 32 monochrome image
    bool m_bDither = false;
};
void BuildDocument(const std::string& strOut, const std::vector<std::string>& files,
                   const CBuildOptions& options);

void ExportStock(const std::string& strIn, int nIndex, const std::string& strOut, int nVariant);
