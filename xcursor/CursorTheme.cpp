#include "xcursor/CursorTheme.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "core/framework/File.h"

namespace {

// An index.theme of ours is a few lines; a larger file is none of ours.
constexpr off_t kMaxIndexSize = 64 * 1024;

bool IsPlainName(const std::string& strName)
{
    if (strName.empty() || strName.size() > 255 || strName[0] == '.' || strName[0] == '-' ||
        strName.find("..") != std::string::npos)
        return false;
    for (unsigned char c : strName)
        if (c == '/' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool IsFolder(const std::string& strPath)
{
    struct stat st;
    return ::lstat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsLink(const std::string& strPath)
{
    struct stat st;
    return ::lstat(strPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Exists(const std::string& strPath)
{
    struct stat st;
    return ::lstat(strPath.c_str(), &st) == 0;
}

// The user's icons folder may be a link of their own (to
// ~/.local/share/icons, say): it is followed. Inside a theme nothing is.
CFileStatus MakeIconsFolder(const std::string& strPath)
{
    struct stat st;
    if (::stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return CFileStatus::Ok();
    if (::mkdir(strPath.c_str(), 0755) != 0)
        return CFileStatus::Fail(CauseFromErrno(errno));
    return CFileStatus::Ok();
}

CFileStatus MakeFolder(const std::string& strPath)
{
    if (IsFolder(strPath))
        return CFileStatus::Ok();
    if (::mkdir(strPath.c_str(), 0755) != 0)
        return CFileStatus::Fail(CauseFromErrno(errno));
    return CFileStatus::Ok();
}

// Read without following a link, so that a link at index.theme cannot lend
// a folder someone else's mark.
bool IsOurTheme(const std::string& strIndexPath)
{
    int fd = ::open(strIndexPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    std::string strText;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxIndexSize) {
        strText.resize(static_cast<size_t>(st.st_size));
        ssize_t nRead = ::read(fd, strText.data(), strText.size());
        strText.resize(nRead > 0 ? static_cast<size_t>(nRead) : 0);
    }
    ::close(fd);
    std::istringstream in(strText);
    std::string strLine;
    std::string strKey = std::string(kThemeMarkKey) + "=";
    while (std::getline(in, strLine))
        if (strLine.rfind(strKey, 0) == 0)
            return true;
    return false;
}

// A folder of that name that desktops take as a theme: one with an index or
// cursors (through a link too: that is how themes are often installed).
bool IsThemeFolder(const std::string& strFolder)
{
    struct stat st;
    return ::stat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           (::stat((strFolder + "/index.theme").c_str(), &st) == 0 ||
            ::stat((strFolder + "/cursors").c_str(), &st) == 0);
}

// The first theme of the name elsewhere on the search path that is not
// ours: a theme of ours in front of it would hide its icons and cursors.
std::string OtherThemeOfName(const std::vector<std::string>& searchPath,
                             const std::string& strIconsFolder, const std::string& strName)
{
    for (const std::string& strFolder : searchPath) {
        if (strFolder == strIconsFolder)
            continue;
        std::string strTheme = strFolder + "/" + strName;
        if (IsThemeFolder(strTheme) && !IsOurTheme(strTheme + "/index.theme"))
            return strTheme;
    }
    return {};
}

std::string IndexText(const std::string& strName)
{
    std::ostringstream out;
    out << "[Icon Theme]\n"
        << "Name=" << strName << "\n"
        << "Comment=Animated cursor made with the Pomrel editor\n";
    // Cursors the theme lacks come from the system's choice; a theme named
    // default is that choice itself.
    if (strName != "default")
        out << "Inherits=default\n";
    out << kThemeMarkKey << "=1\n";
    return out.str();
}

// Replaces strLink by a link to strTarget in one step, so that a link left
// by an earlier run is replaced and nothing half-made stays.
CFileStatus ReplaceWithLink(const std::string& strTarget, const std::string& strLink)
{
    std::string strTemp = strLink + ".pomrel-link";
    ::unlink(strTemp.c_str());
    if (::symlink(strTarget.c_str(), strTemp.c_str()) != 0)
        return CFileStatus::Fail(CauseFromErrno(errno));
    if (::rename(strTemp.c_str(), strLink.c_str()) != 0) {
        EFileCause cause = CauseFromErrno(errno);
        ::unlink(strTemp.c_str());
        return CFileStatus::Fail(cause);
    }
    return CFileStatus::Ok();
}

// The folders, the cursor, the index and the aliases, in that order; the
// first failure ends it. The cursor comes before the index: a theme folder
// is marked as ours only once it holds something worth choosing. Every
// file of the theme is written beside its name and renamed over it, so a
// link found there is replaced, never written through.
CFileStatus WriteTheme(const CVornakDoc& doc, const std::string& strIconsFolder,
                       const std::string& strName, const CCursorRole& role,
                       const CXCursorOptions& options, CInstalledTheme& theme)
{
    const std::string& strFolder = theme.m_strFolder;
    const std::string strCursors = strFolder + "/cursors";
    CFileStatus status = MakeIconsFolder(strIconsFolder);
    if (status)
        status = MakeFolder(strFolder);
    if (status)
        status = MakeFolder(strCursors);
    if (status)
        status =
            WriteXCursorFile(doc, strCursors + "/" + role.m_pszName, options, ELinkRule::Replace);
    if (status) {
        std::string strIndexText = IndexText(strName);
        status = WriteWholeFile(strFolder + "/index.theme", strIndexText.data(),
                                strIndexText.size(), ELinkRule::Replace);
    }
    if (!status)
        return status;
    theme.m_names.push_back(role.m_pszName);
    for (const char* pszAlias : role.m_apszAliases) {
        if (status = ReplaceWithLink(role.m_pszName, strCursors + "/" + pszAlias); !status)
            return status;
        theme.m_names.push_back(pszAlias);
    }
    return status;
}

} // namespace

const std::vector<CCursorRole>& CursorRoles()
{
    static const std::vector<CCursorRole> s_roles = {
        {"default", {"left_ptr", "arrow", "top_left_arrow"}},
        {"pointer",
         {"hand2", "hand1", "hand", "e29285e634086352946a0e7090d73106",
          "9d800788f1b08800ae810202380a0822"}},
        {"text", {"xterm"}},
        {"wait", {"watch"}},
        {"progress",
         {"left_ptr_watch", "08e8e1c95fe2fc01f976f1e063a24ccd",
          "3ecb610c1bf2410f44200f48c40d3599"}},
        {"help",
         {"question_arrow", "left_ptr_help", "5c6cd98b3f3ebcb1f9c7f1c204630408",
          "d9ce0ab605698f320427677b458ad60b"}},
        {"crosshair", {"cross", "cross_reverse", "diamond_cross"}},
        {"move", {"4498f0e0c1937ffe01fd06f973665830", "9081237383d90e509aa00f00170e968f"}},
        {"not-allowed", {"crossed_circle", "03b6e0fcb3499374a867c041f52298f0"}},
    };
    return s_roles;
}

const CCursorRole* FindCursorRole(const std::string& strRole)
{
    for (const CCursorRole& role : CursorRoles())
        if (strRole == role.m_pszName)
            return &role;
    return nullptr;
}

std::vector<std::string> IconSearchPath(const std::string& strHome, const char* pszDataHome,
                                        const char* pszDataDirs)
{
    auto absolute = [](const std::string& str) { return !str.empty() && str[0] == '/'; };
    std::vector<std::string> path = {strHome + "/.icons"};
    std::string strDataHome = pszDataHome ? pszDataHome : "";
    path.push_back((absolute(strDataHome) ? strDataHome : strHome + "/.local/share") + "/icons");
    std::string strDataDirs =
        pszDataDirs && *pszDataDirs ? pszDataDirs : "/usr/local/share:/usr/share";
    size_t nStart = 0;
    while (nStart <= strDataDirs.size()) {
        size_t nColon = strDataDirs.find(':', nStart);
        std::string strDir = strDataDirs.substr(nStart, nColon - nStart);
        while (strDir.size() > 1 && strDir.back() == '/')
            strDir.pop_back();
        if (absolute(strDir))
            path.push_back(strDir + "/icons");
        if (nColon == std::string::npos)
            break;
        nStart = nColon + 1;
    }
    path.push_back("/usr/share/pixmaps");
    return path;
}

CFileResult<CInstalledTheme>
InstallCursorTheme(const CVornakDoc& doc, const std::string& strIconsFolder,
                   const std::vector<std::string>& searchPath, const std::string& strName,
                   const std::string& strRole, const CXCursorOptions& options)
{
    using CResult = CFileResult<CInstalledTheme>;
    const CCursorRole* pRole = FindCursorRole(strRole);
    if (pRole == nullptr)
        return CResult::Fail(EFileCause::InvalidName, "unknown role '" + strRole + "'");
    if (!IsPlainName(strName))
        return CResult::Fail(EFileCause::InvalidName,
                             "a theme name is a plain folder name, not '" + strName + "'");
    if (std::string strOther = OtherThemeOfName(searchPath, strIconsFolder, strName);
        !strOther.empty())
        return CResult::Fail(EFileCause::AccessDenied,
                             "'" + strName + "' is already a theme in " + strOther +
                                 ", which a theme of that name in " + strIconsFolder +
                                 " would hide; choose another name");
    CResult result;
    result.m_value.m_strFolder = strIconsFolder + "/" + strName;
    const std::string& strFolder = result.m_value.m_strFolder;
    for (const std::string& strTheirs : {strFolder, strFolder + "/cursors"})
        if (IsLink(strTheirs))
            return CResult::Fail(EFileCause::AccessDenied, strTheirs + " is a link; not changed");
    if (Exists(strFolder) && !(IsFolder(strFolder) && IsOurTheme(strFolder + "/index.theme")))
        return CResult::Fail(EFileCause::AccessDenied,
                             strFolder + " exists and was not written by pomrel-tool; not changed");
    result.m_status = WriteTheme(doc, strIconsFolder, strName, *pRole, options, result.m_value);
    return result;
}
