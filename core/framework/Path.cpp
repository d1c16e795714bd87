/*
 * Splits and joins paths purely as strings, without asking the file system. Both directions check
 * the pieces against the same limits, but only MakePath checks the whole length. Pieces from
 * SplitPath join back into the same path if it fits kMaxPath.
 */
#include "core/framework/Path.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool FitsLimits(const CPathParts& parts)
{
    return parts.m_strDrive.size() <= kMaxDrive && parts.m_strDir.size() <= kMaxDir &&
           parts.m_strName.size() <= kMaxName && parts.m_strExt.size() <= kMaxExt;
}

// The separator a folder already uses, so that a joined path stays in one style.
char SeparatorFor(const std::string& strDir)
{
    size_t nLast = strDir.find_last_of("\\/");
    return nLast == std::string::npos ? '/' : strDir[nLast];
}

} // namespace

std::optional<CPathParts> SplitPath(const std::string& strPath)
{
    CPathParts parts;
    size_t nStart = 0;
    // Any byte before the colon counts as a drive, not just a letter.
    if (strPath.size() >= 2 && strPath[1] == ':') {
        parts.m_strDrive = strPath.substr(0, 2);
        nStart = 2;
    }
    size_t nFileStart = nStart;
    size_t nLastSeparator = strPath.find_last_of("\\/");
    // In "/:x" the only separator lies inside the drive piece. Without the second test the
    // folder's length would wrap below zero.
    if (nLastSeparator != std::string::npos && nLastSeparator >= nStart)
        nFileStart = nLastSeparator + 1;
    parts.m_strDir = strPath.substr(nStart, nFileStart - nStart);

    std::string strFile = strPath.substr(nFileStart);
    // Searching only the file part keeps a dot in a folder name from starting an extension.
    // "a.tar.gz" gives "a.tar" and ".gz", while ".profile" gives an empty name and the extension
    // ".profile".
    size_t nDot = strFile.find_last_of('.');
    if (nDot == std::string::npos) {
        parts.m_strName = strFile;
    } else {
        parts.m_strName = strFile.substr(0, nDot);
        parts.m_strExt = strFile.substr(nDot);
    }
    if (!FitsLimits(parts))
        return std::nullopt;
    return parts;
}

std::optional<std::string> MakePath(const std::string& strDrive, const std::string& strDir,
                                    const std::string& strName, const std::string& strExt)
{
    if (!FitsLimits({strDrive, strDir, strName, strExt}))
        return std::nullopt;
    std::string strPath = strDrive;
    if (strDrive.size() == 1)
        strPath += ':';
    strPath += strDir;
    // An empty folder gets no separator, since one would turn a relative name into a path from the
    // root.
    if (!strDir.empty() && !IsSeparator(strDir.back()))
        strPath += SeparatorFor(strDir);
    strPath += strName;
    if (!strExt.empty() && strExt.front() != '.')
        strPath += '.';
    strPath += strExt;
    // Pieces within their own limits can still be too long together: a folder of 255 bytes and a
    // name of 10 make 265.
    if (strPath.size() > kMaxPath)
        return std::nullopt;
    return strPath;
}

std::optional<std::string> MakePath(const CPathParts& parts)
{
    return MakePath(parts.m_strDrive, parts.m_strDir, parts.m_strName, parts.m_strExt);
}
