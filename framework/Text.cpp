/*
 * Converts texts between CP932 bytes and QString, and holds the application's title and its
 * interface font. UseUiFont needs an existing QApplication, because it registers a font and sets
 * it application-wide.
 */
#include "framework/Text.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
QString g_strAppTitle = QStringLiteral("Pomrelエディタ");
}

QString FromCp932(const std::string& strBytes)
{
    QStringDecoder decoder("CP932");
    // The length is passed along, so a zero byte inside the text does not cut it short.
    return decoder(QByteArrayView(strBytes.data(), static_cast<qsizetype>(strBytes.size())));
}

std::string ToCp932(const QString& str)
{
    QStringEncoder encoder("CP932");
    QByteArray bytes = encoder(str);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

int Cp932Length(const QString& str)
{
    // The text is really encoded to be measured: "Aあ" gives 1 + 2 = 3.
    return static_cast<int>(ToCp932(str).size());
}

const QString& AppTitle()
{
    return g_strAppTitle;
}

void SetAppTitle(const QString& strTitle)
{
    g_strAppTitle = strTitle;
}

// Outside any namespace, as the resource's initialiser must be.
static void LoadMarksFont()
{
    Q_INIT_RESOURCE(UiFont);
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PomrelMarks.ttf"));
}

const QStringList& UiFontFamilies()
{
    // The static's initialiser runs once, so the marks font is registered by the time a caller
    // gets the family names, and is not loaded again.
    static const QStringList s_families = [] {
        LoadMarksFont();
        return QStringList{QStringLiteral("Pomrel Marks"), QStringLiteral("IPAPGothic"),
                           QStringLiteral("IPAGothic")};
    }();
    return s_families;
}

void UseUiFont()
{
    QFont font;
    font.setFamilies(UiFontFamilies());
    font.setPointSize(10);
    QApplication::setFont(font);
}
