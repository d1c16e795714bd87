#pragma once

// Texts of the program are CP932 bytes in the core and QString on screen.

#include <QString>

#include <string>

QString FromCp932(const std::string& strBytes);
std::string ToCp932(const QString& str);
// Length in CP932 bytes: a double-byte character counts two.
int Cp932Length(const QString& str);

// The application's title: the caption of its message boxes.
const QString& AppTitle();
void SetAppTitle(const QString& strTitle);
