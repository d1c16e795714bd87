#pragma once

#include <string>

enum class EFileKind { Unknown, Document, Cursor, Icon, AnimatedCursor };

// The kind of a file, from its first bytes.
EFileKind DetectFileKind(const std::string& strPath);

// One JSON object describing the file; throws CToolError.
std::string DescribeFile(const std::string& strPath);
