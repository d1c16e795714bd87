#pragma once

#include <optional>
#include <string>

// A path in four pieces. Both "\" and "/" separate folders. Paths are the
// file system's own bytes and are split byte by byte.
struct CPathParts {
    std::string m_strDrive; // "C:" or empty
    std::string m_strDir;   // up to and including the last separator
    std::string m_strName;  // the rest up to its last "."
    std::string m_strExt;   // from that "." on, or empty
};

// Longest pieces and whole path, in bytes. A path beyond them is refused
// rather than cut, since a cut path would name a different file.
constexpr size_t kMaxDrive = 2;
constexpr size_t kMaxDir = 255;
constexpr size_t kMaxName = 255;
constexpr size_t kMaxExt = 255;
constexpr size_t kMaxPath = 259;

// Splits strPath; nothing when a piece is longer than its limit.
std::optional<CPathParts> SplitPath(const std::string& strPath);

// Joins the pieces: ":" after a bare drive letter, a separator after a folder
// that lacks one (the folder's own kind, "/" when it has none), "." before an
// extension that lacks it. Nothing when a piece or the result is too long.
std::optional<std::string> MakePath(const std::string& strDrive, const std::string& strDir,
                                    const std::string& strName, const std::string& strExt);
std::optional<std::string> MakePath(const CPathParts& parts);
