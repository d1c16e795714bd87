/*
 * Keeps the program's strings, menus, accelerators, images, cursors and help topics in memory, in
 * one map for each kind, keyed by number. The setters fill the maps, and setting a number again
 * replaces its entry. Lookups of an unknown number give nullptr or an empty value, except for
 * cursors, which fall back to the arrow. The functions at the end turn raw table text into menu
 * labels, plain names and status-bar prompts.
 */
#include "framework/ui/Resources.h"

#include <QRegularExpression>

#include <map>

namespace {

struct CTables {
    std::map<int, QString> m_strings;
    std::map<int, CMenuTable> m_menus;
    std::map<int, std::vector<CAccelerator>> m_accelerators;
    std::map<int, QImage> m_bitmaps;
    std::map<int, QIcon> m_icons;
    std::map<int, QCursor> m_cursors;
    std::map<int, CHelpTopic> m_helpTopics;
};

CTables& Tables()
{
    // Made on first use, so the tables can be filled even during static initialization in other
    // files.
    static CTables s_tables;
    return s_tables;
}

template <typename T> const T* Find(const std::map<int, T>& map, int nID)
{
    auto it = map.find(nID);
    // The pointer leads into the map. It stays valid when other entries are added, but setting the
    // same number again changes what it points to.
    return it == map.end() ? nullptr : &it->second;
}

constexpr QChar kMnemonicStart(0x1E);
constexpr QChar kMnemonicEnd(0x1F);

} // namespace

void CResources::SetString(int nID, const QString& str)
{
    Tables().m_strings[nID] = str;
}

QString CResources::String(int nID)
{
    const QString* pStr = Find(Tables().m_strings, nID);
    return pStr ? *pStr : QString();
}

void CResources::SetMenu(int nID, CMenuTable menu)
{
    Tables().m_menus[nID] = std::move(menu);
}

const CMenuTable* CResources::Menu(int nID)
{
    return Find(Tables().m_menus, nID);
}

void CResources::SetAccelerators(int nID, std::vector<CAccelerator> accelerators)
{
    Tables().m_accelerators[nID] = std::move(accelerators);
}

const std::vector<CAccelerator>* CResources::Accelerators(int nID)
{
    return Find(Tables().m_accelerators, nID);
}

void CResources::SetBitmap(int nID, const QImage& image)
{
    Tables().m_bitmaps[nID] = image;
}

QImage CResources::Bitmap(int nID)
{
    const QImage* pImage = Find(Tables().m_bitmaps, nID);
    return pImage ? *pImage : QImage();
}

void CResources::SetIcon(int nID, const QIcon& icon)
{
    Tables().m_icons[nID] = icon;
}

QIcon CResources::Icon(int nID)
{
    const QIcon* pIcon = Find(Tables().m_icons, nID);
    return pIcon ? *pIcon : QIcon();
}

void CResources::SetCursor(int nID, const QCursor& cursor)
{
    Tables().m_cursors[nID] = cursor;
}

QCursor CResources::Cursor(int nID)
{
    const QCursor* pCursor = Find(Tables().m_cursors, nID);
    return pCursor ? *pCursor : QCursor(Qt::ArrowCursor);
}

void CResources::SetHelpTopic(int nContext, CHelpTopic topic)
{
    Tables().m_helpTopics[nContext] = std::move(topic);
}

const CHelpTopic* CResources::HelpTopic(int nContext)
{
    return Find(Tables().m_helpTopics, nContext);
}

QString MenuDisplayText(const QString& strTableText)
{
    QString strResult;
    for (qsizetype i = 0; i < strTableText.size(); ++i) {
        // "(" 0x1E letter 0x1F kana... ")" -> "(&letter)"
        if (strTableText[i] == kMnemonicStart && i + 1 < strTableText.size()) {
            // Searching from i + 2 demands at least one character between the marks. If the end
            // mark or a closing bracket after it is not found, the start mark is copied like any
            // other character.
            qsizetype nEnd = strTableText.indexOf(kMnemonicEnd, i + 2);
            qsizetype nClose = strTableText.indexOf(QLatin1Char(')'), i + 2);
            if (nEnd > 0 && nClose > nEnd) {
                strResult += QLatin1Char('&');
                strResult += strTableText.mid(i + 1, nEnd - i - 1);
                // For "(", 0x1E, "F", 0x1F, one kana and ")", i is 1, nEnd 3 and nClose 5. "&F" is
                // added, i becomes 4, and the loop's step lands on ")", which is copied as usual:
                // "(&F)".
                i = nClose - 1;
                continue;
            }
        }
        strResult += strTableText[i];
    }
    return strResult;
}

QString MenuPlainText(const QString& strTableText)
{
    QString str = MenuDisplayText(strTableText);
    // What follows the tab is the shortcut text. "Open(&O)...", tab, "Ctrl+O" is cut to
    // "Open(&O)...", and the steps below leave "Open".
    qsizetype nTab = str.indexOf(QLatin1Char('\t'));
    if (nTab >= 0)
        str.truncate(nTab);
    // "(&X)" goes whole; a "&" inside a word goes alone.
    static const QRegularExpression s_mnemonic(QStringLiteral("\\(&[^)]\\)"));
    str.remove(s_mnemonic);
    // A doubled "&" stands for a real one, so it is parked as 0x01 while the single ones are
    // removed: "Save && E&xit" becomes "Save & Exit".
    str.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    str.remove(QLatin1Char('&'));
    str.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (str.endsWith(QStringLiteral("...")))
        str.chop(3);
    return str;
}

QString PromptText(int nID)
{
    QString str = CResources::String(nID);
    // The prompt is the part before the first line break; a string without one is returned whole.
    qsizetype nBreak = str.indexOf(QLatin1Char('\n'));
    return nBreak < 0 ? str : str.left(nBreak);
}
