#pragma once

#include <string>

#include "core/framework/FileError.h"
#include "core/settings/Settings.h"

// The settings file: an INI file with the section "Default" and ten keys,
// read and written through CProfileFile's rules.
namespace SettingsFile {

// Every key into settings; keys the file lacks take their defaults. The
// status tells whether the file itself could be read (a missing file is
// NotFound, with every setting at its default).
CFileStatus Read(const std::string& strPath, CSettings& settings);
// Every field into the file in one write, the rest of the file kept; a
// file that would not change is not rewritten. On failure the old file
// stays as it was.
CFileStatus Write(const std::string& strPath, const CSettings& settings);

} // namespace SettingsFile
