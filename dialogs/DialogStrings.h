#pragma once

// The dialogs' own strings: their ids, and the texts the dialogs put into
// the string table themselves.

namespace Str {
constexpr int EditorNotExecutable = 1910; // %1: the chosen file
constexpr int EditorFilter = 1911;
// The conversion question.
constexpr int ConvertQuestion = 1940;  // %1: the names
constexpr int ConvertMoreNames = 1941; // %1: how many more
constexpr int ConvertNameSeparator = 1942;
constexpr int ConvertProgress = 1944;
constexpr int ConvertProgressCancel = 1945;
} // namespace Str

// Fills the string table with the dialogs' strings; does nothing when they
// are there already.
void RegisterDialogStrings();
