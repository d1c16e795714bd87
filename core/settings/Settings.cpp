#include "core/settings/Settings.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "core/framework/Path.h"
#include "core/settings/SettingsFile.h"

namespace {

const char s_szIniExt[] = ".ini";
const char s_szFallbackName[] = "pomrel";

bool IsWritableFolder(const std::string& strDir)
{
    std::error_code ec;
    return !strDir.empty() && std::filesystem::is_directory(strDir, ec) &&
           ::access(strDir.c_str(), W_OK | X_OK) == 0;
}

// The executable's base name, found from its last piece alone, so that a
// folder too long for a settings path does not lose the name as well.
std::string ExecutableBaseName(const std::string& strExePath)
{
    const size_t nSeparator = strExePath.find_last_of("\\/");
    const std::string strFile =
        nSeparator == std::string::npos ? strExePath : strExePath.substr(nSeparator + 1);
    std::optional<CPathParts> parts = SplitPath(strFile);
    if (!parts || parts->m_strName.empty())
        return s_szFallbackName;
    return parts->m_strName;
}

} // namespace

void ExchangeSettings(CSettings& settings, bool bLoad, const std::string& strIniPath)
{
    // Failures are not the caller's concern: defaults stand in for an
    // unreadable file, and a failed write keeps the old one.
    if (bLoad) {
        static_cast<void>(SettingsFile::Read(strIniPath, settings));
        return;
    }
    // The user's folder is made when the file is first written, not when
    // it is chosen: starting the program writes nothing.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(strIniPath).parent_path(), ec);
    static_cast<void>(SettingsFile::Write(strIniPath, settings));
}

std::string SettingsPathForExecutable(const std::string& strExePath)
{
    std::optional<CPathParts> parts = SplitPath(strExePath);
    if (!parts || parts->m_strName.empty())
        return std::string();
    std::optional<std::string> strPath =
        MakePath(parts->m_strDrive, parts->m_strDir, parts->m_strName, s_szIniExt);
    return strPath.value_or(std::string());
}

std::string ChooseSettingsPath(const std::string& strExePath, const std::string& strUserConfigDir)
{
    const std::string strBeside = SettingsPathForExecutable(strExePath);
    if (!strBeside.empty()) {
        std::optional<CPathParts> parts = SplitPath(strBeside);
        if (parts && IsWritableFolder(parts->m_strDrive + parts->m_strDir))
            return strBeside;
    }
    if (strUserConfigDir.empty())
        return std::string();
    std::optional<std::string> strInConfig =
        MakePath("", strUserConfigDir, ExecutableBaseName(strExePath), s_szIniExt);
    return strInConfig.value_or(std::string());
}
