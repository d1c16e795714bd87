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

// Writes the document as the cursor of a role in the theme strName under
// strIconsFolder (the user's ~/.icons). The name must be a plain folder
// name.
CFileResult<CInstalledTheme> InstallCursorTheme(const CVornakDoc& doc,
                                                const std::string& strIconsFolder,
                                                const std::string& strName,
                                                const std::string& strRole,
                                                const CXCursorOptions& options = {});
