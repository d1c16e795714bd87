#pragma once

// Texts of the program are CP932 bytes in the core and QString on screen.

#include <QString>
#include <QStringList>

#include <string>

QString FromCp932(const std::string& strBytes);
std::string ToCp932(const QString& str);
// Length in CP932 bytes: a double-byte character counts two.
int Cp932Length(const QString& str);

// The application's title: the caption of its message boxes.
const QString& AppTitle();
void SetAppTitle(const QString& strTitle);

// The families of the user-interface font: IPA P Gothic, after a font of
// the program's own that holds only the half-width voiced marks. IPA draws
// each mark in the middle of a cell of its own, a gap away from its kana
// ("ﾍﾙﾌ ﾟ"); ours draws it against the kana, so that "ﾍﾙﾌﾟ" reads as one
// word. Its line height is IPA's, so the dialogs keep their base units.
const QStringList& UiFontFamilies();
// The application's font: menus, bars, labels outside dialogs, help.
void UseUiFont();
