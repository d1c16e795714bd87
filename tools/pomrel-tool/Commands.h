#pragma once

#include <string>
#include <vector>

// The conversions of the tool; each throws CToolError and leaves no output
// file made or changed when it fails.
void ConvertDocumentToAni(const std::string& strIn, const std::string& strOut);
void ConvertAniToDocument(const std::string& strIn, const std::string& strOut);

struct CBuildOptions {
    int m_nWait = 1;
    bool m_bHotspot = false;
    int m_nHotspotX = 0;
    int m_nHotspotY = 0;
};
void BuildDocument(const std::string& strOut, const std::vector<std::string>& files,
                   const CBuildOptions& options);

void ExportStock(const std::string& strIn, int nIndex, const std::string& strOut, int nVariant);

// Whether the name ends in the extension, without regard to case.
bool HasExtension(const std::string& strPath, const char* pszExt);
