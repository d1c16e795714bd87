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
    if (strName.empty() || strName.size() > 255 || strName[0] == '.' || strName[0] == '-')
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
EFileCause MakeIconsFolder(const std::string& strPath)
{
    struct stat st;
    if (::stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return EFileCause::None;
    if (::mkdir(strPath.c_str(), 0755) != 0)
        return CauseFromErrno(errno);
    return EFileCause::None;
}

EFileCause MakeFolder(const std::string& strPath)
{
    if (IsFolder(strPath))
        return EFileCause::None;
    if (::mkdir(strPath.c_str(), 0755) != 0)
        return CauseFromErrno(errno);
    return EFileCause::None;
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
EFileCause ReplaceWithLink(const std::string& strTarget, const std::string& strLink)
{
    std::string strTemp = strLink + ".pomrel-link";
    ::unlink(strTemp.c_str());
    if (::symlink(strTarget.c_str(), strTemp.c_str()) != 0)
        return CauseFromErrno(errno);
    if (::rename(strTemp.c_str(), strLink.c_str()) != 0) {
        EFileCause cause = CauseFromErrno(errno);
        ::unlink(strTemp.c_str());
        return cause;
    }
    return EFileCause::None;
}

CThemeResult Refuse(EFileCause cause, std::string strReason)
{
    CThemeResult result;
    result.m_cause = cause;
    result.m_strReason = std::move(strReason);
    return result;
}

} // namespace

const std::vector<CCursorRole>& CursorRoles()
{
    static const std::vector<CCursorRole> s_roles = {
        {"default", {"left_ptr", "arrow", "top_left_arrow"}},
        {"pointer", {"hand2", "hand1", "hand", "pointing_hand"}},
        {"text", {"xterm", "ibeam"}},
        {"wait", {"watch"}},
        {"progress", {"left_ptr_watch", "half-busy"}},
        {"help", {"question_arrow", "whats_this", "left_ptr_help"}},
        {"crosshair", {"cross", "tcross", "crosshair_reverse"}},
        {"move", {"fleur", "all-scroll"}},
        {"not-allowed", {"crossed_circle", "forbidden", "no-drop"}},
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

CThemeResult InstallCursorTheme(const CVornakDoc& doc, const std::string& strIconsFolder,
                                const std::string& strName, const std::string& strRole,
                                const CXCursorOptions& options)
{
    const CCursorRole* pRole = FindCursorRole(strRole);
    if (pRole == nullptr)
        return Refuse(EFileCause::InvalidName, "unknown role '" + strRole + "'");
    if (!IsPlainName(strName))
        return Refuse(EFileCause::InvalidName,
                      "a theme name is a plain folder name, not '" + strName + "'");
    std::string strFolder = strIconsFolder + "/" + strName;
    std::string strIndex = strFolder + "/index.theme";
    std::string strCursors = strFolder + "/cursors";
    for (const std::string* pstrFolder : {&strFolder, &strCursors})
        if (IsLink(*pstrFolder))
            return Refuse(EFileCause::AccessDenied, *pstrFolder + " is a link; not changed");
    if (Exists(strFolder) && !(IsFolder(strFolder) && IsOurTheme(strIndex)))
        return Refuse(EFileCause::AccessDenied,
                      strFolder + " exists and was not written by pomrel-tool; not changed");

    // Every file of the theme is written beside its name and renamed over
    // it: a link found there is replaced, never written through.
    std::string strReason;
    EFileCause cause = MakeIconsFolder(strIconsFolder);
    if (cause == EFileCause::None)
        cause = MakeFolder(strFolder);
    if (cause == EFileCause::None)
        cause = MakeFolder(strCursors);
    // The cursor first: a theme folder is marked as ours only once it holds
    // something worth choosing.
    if (cause == EFileCause::None) {
        CFileStatus status =
            WriteXCursorFile(doc, strCursors + "/" + pRole->m_pszName, options, ELinkRule::Replace);
        cause = status.m_cause;
        strReason = status.m_strReason;
    }
    if (cause == EFileCause::None) {
        std::string strIndexText = IndexText(strName);
        cause =
            WriteWholeFile(strIndex, strIndexText.data(), strIndexText.size(), ELinkRule::Replace);
    }
    CThemeResult result;
    result.m_strFolder = strFolder;
    if (cause == EFileCause::None)
        result.m_names.push_back(pRole->m_pszName);
    for (const char* pszAlias : pRole->m_apszAliases) {
        if (cause != EFileCause::None)
            break;
        cause = ReplaceWithLink(pRole->m_pszName, strCursors + "/" + pszAlias);
        if (cause == EFileCause::None)
            result.m_names.push_back(pszAlias);
    }
    if (cause != EFileCause::None) {
        result.m_cause = cause;
        result.m_strReason = strReason.empty() ? FileCauseText(cause) : strReason;
    }
    return result;
}
