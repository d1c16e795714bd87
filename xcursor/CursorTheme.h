#pragma once

// A cursor theme in the user's ~/.icons: index.theme and cursors/ with the
// X cursor file under a role's name and the usual aliases of that role as
// links to it.

#include <string>
#include <vector>

#include "xcursor/XCursorFile.h"

// The roles a theme can hold, each with its aliases.
struct CCursorRole {
    const char* m_pszName;
    std::vector<const char*> m_apszAliases;
};
const std::vector<CCursorRole>& CursorRoles();
const CCursorRole* FindCursorRole(const std::string& strRole);

// What an install wrote; after a failure, as far as it came.
struct CInstalledTheme {
    std::string m_strFolder;          // where the theme is
    std::vector<std::string> m_names; // the files written in cursors/
};

// The key that marks a theme as one written here; a folder without it is
// never written into.
inline constexpr const char* kThemeMarkKey = "X-Pomrel-Theme";

// Where desktops look for icon and cursor themes, in order: ~/.icons,
// $XDG_DATA_HOME/icons, the icons folder of each of $XDG_DATA_DIRS, and
// /usr/share/pixmaps; unset or relative variables take their usual
// defaults (~/.local/share; /usr/local/share and /usr/share).
std::vector<std::string> IconSearchPath(const std::string& strHome, const char* pszDataHome,
                                        const char* pszDataDirs);

// Writes the document as the cursor of a role in the theme strName under
// strIconsFolder (the user's ~/.icons). The name must be a plain folder
// name (no "/", "..", control characters or leading point). A name that is
// already a theme anywhere else on searchPath is refused unless that theme
// is ours, so that the new one never hides another's icons or cursors.
CFileResult<CInstalledTheme>
InstallCursorTheme(const CVornakDoc& doc, const std::string& strIconsFolder,
                   const std::vector<std::string>& searchPath, const std::string& strName,
                   const std::string& strRole, const CXCursorOptions& options = {});
