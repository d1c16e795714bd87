#pragma once

// Paths as the screen shows them (QString) and as the system and the core
// take them (bytes). File names on this system are bytes: a name that is
// not UTF-8 keeps its bytes both ways, each byte that is no part of UTF-8
// standing for itself as U+DC80 to U+DCFF, so that such a file can still be
// opened and saved under its own name.

#include <QString>

#include <string>

std::string EncodePath(const QString& strPath);
QString DecodePath(const std::string& strPath);

// An absolute path as given, a relative one against the current folder
// (taken by its bytes too).
QString AbsolutePath(const QString& strPath);
