#pragma once

// The dialogs' own strings: their ids, and the texts the dialogs put into
// the string table themselves.

namespace Str {
constexpr int EditorNotExecutable = 1910; // %1: the chosen file
constexpr int EditorFilter = 1911;
} // namespace Str

// Fills the string table with the dialogs' strings; does nothing when they
// are there already.
void RegisterDialogStrings();
