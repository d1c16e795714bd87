#pragma once

// Reading X cursor files, the pointers of this desktop's themes (and what
// the editor itself writes), through libXcursor. The files are outside
// input: the bounds below are checked on the bytes before libXcursor
// decodes anything.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/document/PointerFrames.h"
#include "core/framework/FileError.h"

inline constexpr size_t kMaxXCursorFileSize = size_t{64} << 20;
inline constexpr int kMaxXCursorSide = 1024;
inline constexpr size_t kMaxXCursorImages = 256;

// Whether the bytes begin as an X cursor file does ("Xcur").
bool IsXCursorContent(const uint8_t* pBytes, size_t nSize);
bool IsXCursorFile(const std::string& strPath);

// The images of one nominal size, in the file's order: the size nearest
// nSize (the larger of two as near). Refused: a file over 64 MiB, an image
// of that size larger than 1024 x 1024 or running past the file, more than
// 256 images of that size, and whatever libXcursor refuses.
CFileResult<std::vector<CPointerFrame>> ReadXCursorBytes(const uint8_t* pBytes, size_t nSize,
                                                         int nNominalSize = 32);
CFileResult<std::vector<CPointerFrame>> ReadXCursorFile(const std::string& strPath,
                                                        int nNominalSize = 32);

// The file of the cursor strName in the theme strTheme, found where
// libXcursor looks: the theme's cursors/ folder in every folder of
// libXcursor's library path, then the same for the theme it inherits.
CFileResult<std::string> FindThemeCursor(const std::string& strTheme, const std::string& strName);
