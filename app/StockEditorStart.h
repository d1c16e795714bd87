#pragma once

// The stock editor started as a program of its own, `pomrel --edit-stock
// [--round-trip] FILE`: it shows the program's messages, icon and help
// with its own.

#include <QStringList>

// The arguments after the option: [--round-trip] FILE. Returns the exit status.
int RunStockEditor(const QStringList& args);
