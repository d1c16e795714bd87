/*
 * Holds the resource tables in one CTables object, which the static setters fill and the getters
 * search by id. Setting an id again replaces what it held. Pictures and help topics can also be
 * registered as functions that run at a later look-up, so a getter may change the tables as well
 * as read them. No lock is taken, so setters and getters must not run on different threads at
 * once. The free functions at the end turn stored texts into menu, tool-tip, prompt and link text.
 */
#include "framework/Resources.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// Pictures by id, each either made at once or made when first asked for.
template <typename T> class CPictureTable {
public:
    void Set(int nID, const T& picture)
    {
        // A source left from an earlier SetSource would otherwise run at the next Find and
        // overwrite this picture.
        m_sources.erase(nID);
        m_pictures[nID] = picture;
    }
    void SetSource(int nID, std::function<T()> make)
    {
        m_pictures.erase(nID);
        m_sources[nID] = std::move(make);
    }
    // Makes the picture at its first look-up and keeps it, so later calls return the stored one.
    // Null means that the id has neither a picture nor a source.
    const T* Find(int nID)
    {
        if (auto it = m_sources.find(nID); it != m_sources.end()) {
            // The source leaves the table before it runs, so it is called once, and a look-up of
            // the same id from inside it finds nothing instead of recursing.
            std::function<T()> make = std::move(it->second);
            m_sources.erase(it);
            m_pictures[nID] = make();
        }
        auto it = m_pictures.find(nID);
        return it == m_pictures.end() ? nullptr : &it->second;
    }

private:
    std::map<int, T> m_pictures;
    std::map<int, std::function<T()>> m_sources;
};

// Each kind has its own map, so the same number can name a string, a menu and an icon without a
// clash.
struct CTables {
    std::map<int, QString> m_strings;
    std::map<int, CMenuTable> m_menus;
    std::map<int, std::vector<CAccelerator>> m_accelerators;
    CPictureTable<QImage> m_bitmaps;
    CPictureTable<QIcon> m_icons;
    CPictureTable<QCursor> m_cursors;
    std::map<int, CHelpTopic> m_helpTopics;
    std::vector<std::function<void()>> m_helpTopicSources;
    std::vector<CHelpIndexEntry> m_helpIndex;
};

CTables& Tables()
{
    // Built at the first call, so the setters also work from static initialisers in other source
    // files, whatever order those run in.
    static CTables s_tables;
    return s_tables;
}

// The pointer leads into the map itself. Adding other ids leaves it valid, and setting the same id
// again changes the object it points to.
template <typename T> const T* Find(const std::map<int, T>& map, int nID)
{
    auto it = map.find(nID);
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
    Tables().m_bitmaps.Set(nID, image);
}

void CResources::SetBitmapSource(int nID, std::function<QImage()> make)
{
    Tables().m_bitmaps.SetSource(nID, std::move(make));
}

QImage CResources::Bitmap(int nID)
{
    const QImage* pImage = Tables().m_bitmaps.Find(nID);
    return pImage ? *pImage : QImage();
}

void CResources::SetIcon(int nID, const QIcon& icon)
{
    Tables().m_icons.Set(nID, icon);
}

void CResources::SetIconSource(int nID, std::function<QIcon()> make)
{
    Tables().m_icons.SetSource(nID, std::move(make));
}

QIcon CResources::Icon(int nID)
{
    const QIcon* pIcon = Tables().m_icons.Find(nID);
    return pIcon ? *pIcon : QIcon();
}

void CResources::SetCursorSource(int nID, std::function<QCursor()> make)
{
    Tables().m_cursors.SetSource(nID, std::move(make));
}

QCursor CResources::Cursor(int nID)
{
    const QCursor* pCursor = Tables().m_cursors.Find(nID);
    return pCursor ? *pCursor : QCursor(Qt::ArrowCursor);
}

void CResources::SetHelpTopic(int nContext, CHelpTopic topic)
{
    Tables().m_helpTopics[nContext] = std::move(topic);
}

void CResources::AddHelpTopicSource(std::function<void()> fill)
{
    Tables().m_helpTopicSources.push_back(std::move(fill));
}

const CHelpTopic* CResources::HelpTopic(int nContext)
{
    CTables& tables = Tables();
    if (!tables.m_helpTopicSources.empty()) {
        // Taken out first: a source may look topics up itself.
        std::vector<std::function<void()>> sources = std::move(tables.m_helpTopicSources);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly. Sources that
        // a fill function adds land here and wait for the next look-up.
        tables.m_helpTopicSources.clear();
        for (const std::function<void()>& fill : sources)
            fill();
    }
    return Find(tables.m_helpTopics, nContext);
}

void CResources::AddHelpIndexEntry(int nContext, const QString& strTitle)
{
    std::vector<CHelpIndexEntry>& index = Tables().m_helpIndex;
    // A linear search keeps the entries in the order they were added, which a map sorted by
    // context would lose.
    auto it = std::find_if(index.begin(), index.end(), [nContext](const CHelpIndexEntry& entry) {
        return entry.m_nContext == nContext;
    });
    if (it != index.end())
        it->m_strTitle = strTitle;
    else
        index.push_back({nContext, strTitle});
}

const std::vector<CHelpIndexEntry>& CResources::HelpIndexEntries()
{
    return Tables().m_helpIndex;
}

QString MenuDisplayText(const QString& strTableText)
{
    QString strResult;
    for (qsizetype i = 0; i < strTableText.size(); ++i) {
        // "(" 0x1E letter 0x1F kana... ")" -> "(&letter)"
        if (strTableText[i] == kMnemonicStart && i + 1 < strTableText.size()) {
            // Both searches start at i + 2, so at least one character lies between the marks. If
            // the end mark or a bracket after it is missing, the start mark is copied like any
            // other character.
            qsizetype nEnd = strTableText.indexOf(kMnemonicEnd, i + 2);
            qsizetype nClose = strTableText.indexOf(QLatin1Char(')'), i + 2);
            if (nEnd > 0 && nClose > nEnd) {
                strResult += QLatin1Char('&');
                strResult += strTableText.mid(i + 1, nEnd - i - 1);
                // Stops one short because the loop's own ++i follows, and the closing bracket is
                // then copied normally. For "(", 0x1E, F, 0x1F, one kana, ")" the start mark is at
                // 1, nEnd is 3 and nClose is 5; i becomes 4, then 5, and the result is "(&F)".
                i = nClose - 1;
                continue;
            }
        }
        strResult += strTableText[i];
    }
    return strResult;
}

// The order of the steps matters: the shortcut and the mnemonic must go before the dots can be
// seen at the end. "Open(&O)...", a tab and "Ctrl+O" becomes "Open(&O)...", then "Open...", then
// "Open".
QString MenuPlainText(const QString& strTableText)
{
    QString str = MenuDisplayText(strTableText);
    qsizetype nTab = str.indexOf(QLatin1Char('\t'));
    if (nTab >= 0)
        str.truncate(nTab);
    // "(&X)" goes whole; a "&" inside a word goes alone.
    static const QRegularExpression s_mnemonic(QStringLiteral("\\(&[^)]\\)"));
    str.remove(s_mnemonic);
    // A doubled "&" stands for a real one, so it is parked as 0x01 while the single ones are
    // removed: "Cut && &Paste" gives "Cut & Paste".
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
    qsizetype nBreak = str.indexOf(QLatin1Char('\n'));
    return nBreak < 0 ? str : str.left(nBreak);
}

QString HelpTopicLink(int nContext, const QString& strText)
{
    // The text is filled in last, so a "%1" or "%2" inside it is not taken for a placeholder.
    return QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(nContext).arg(strText.toHtmlEscaped());
}
