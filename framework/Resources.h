#pragma once

// The program's resources by id: strings, menus, accelerators, bitmaps,
// icons and help topics. The program fills the tables at start-up; the
// framework reads them.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// One menu item. Texts are kept as the tables give them: a mnemonic may be
// written as "(", 0x1E, letter, 0x1F, katakana, ")"; a tab starts the
// shortcut text.
struct CMenuItem {
    int m_nID = 0;
    QString m_strText;
    std::vector<CMenuItem> m_items; // a popup when not empty
    bool m_bGrayed = false;

    bool IsSeparator() const { return m_nID == 0 && m_items.empty(); }
    bool IsPopup() const { return !m_items.empty(); }
};

// The popups of a menu bar, left to right.
using CMenuTable = std::vector<CMenuItem>;

// The words the program's menu tables are written in; texts in UTF-8.
namespace MenuTable {
inline CMenuItem Item(int nID, const QString& strText)
{
    return CMenuItem{nID, strText, {}, false};
}
inline CMenuItem Item(int nID, const char* pszText)
{
    return Item(nID, QString::fromUtf8(pszText));
}
inline CMenuItem Separator()
{
    return CMenuItem{};
}
inline CMenuItem Popup(const QString& strText, std::vector<CMenuItem> items)
{
    return CMenuItem{0, strText, std::move(items), false};
}
inline CMenuItem Popup(const char* pszText, std::vector<CMenuItem> items)
{
    return Popup(QString::fromUtf8(pszText), std::move(items));
}
} // namespace MenuTable

struct CAccelerator {
    QKeySequence m_keys;
    int m_nID;
};

struct CHelpTopic {
    QString m_strTitle;
    QString m_strHtml; // the body; links "topic:N" lead to other topics
};

struct CHelpIndexEntry {
    int m_nContext;
    QString m_strTitle;
};

class CResources {
public:
    static void SetString(int nID, const QString& str);
    // The empty string when there is none.
    static QString String(int nID);

    static void SetMenu(int nID, CMenuTable menu);
    static const CMenuTable* Menu(int nID);

    static void SetAccelerators(int nID, std::vector<CAccelerator> accelerators);
    static const std::vector<CAccelerator>* Accelerators(int nID);

    // Pictures that are not shown at start-up are made when first asked for.
    static void SetBitmap(int nID, const QImage& image);
    static void SetBitmapSource(int nID, std::function<QImage()> make);
    static QImage Bitmap(int nID);

    static void SetIcon(int nID, const QIcon& icon);
    static void SetIconSource(int nID, std::function<QIcon()> make);
    static QIcon Icon(int nID);

    static void SetCursorSource(int nID, std::function<QCursor()> make);
    // The arrow when there is none.
    static QCursor Cursor(int nID);

    static void SetHelpTopic(int nContext, CHelpTopic topic);
    // The topics are filled when help is first asked for, not at start-up:
    // each part of the program adds what fills its own, and the sources
    // added since the last look-up run then in the order they were added.
    static void AddHelpTopicSource(std::function<void()> fill);
    static const CHelpTopic* HelpTopic(int nContext);
    // The topics the help index names first, in the order they were added;
    // adding a context again keeps its place and takes the new title.
    static void AddHelpIndexEntry(int nContext, const QString& strTitle);
    static const std::vector<CHelpIndexEntry>& HelpIndexEntries();
};

inline QString LoadString(int nID)
{
    return CResources::String(nID);
}

// A table text as a menu shows it: each mnemonic pair becomes "(&letter)".
QString MenuDisplayText(const QString& strTableText);
// The same without the mnemonic and the shortcut text, for tool tips.
QString MenuPlainText(const QString& strTableText);
// A link to the topic of that context, for the body of another topic.
QString HelpTopicLink(int nContext, const QString& strText);
// A string resource up to its first line break: a command's status-bar prompt.
QString PromptText(int nID);
