#pragma once

// The kind of a file the program reads: from its name, as the editor picks
// the reader for a file it is given, or from its content, as the stock
// editor and pomrel-tool's "info" do.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/framework/FileError.h"

enum class EFileKind { Unknown, Document, Cursor, Icon, AnimatedCursor };

// The bytes at the start of a file that tell its kind.
constexpr size_t kFileKindBytes = 12;

// From the extension of the name's last part, in any case: ".vx", ".cur",
// ".ico", ".ani".
EFileKind FileKindFromName(const std::string& strPath);
// From the first bytes: the document's magic, an animated cursor's RIFF
// form, or the header of a cursor or icon file (reserved 0, type 2 or 1).
EFileKind FileKindFromContent(const uint8_t* pBytes, size_t nSize);
// The kind of the file's content; the cause when it cannot be opened or read.
CFileStatus ReadFileKind(const std::string& strPath, EFileKind& kind);
