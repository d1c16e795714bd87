// Menus 2 and 3 and accelerator table 2.

#include <QKeySequence>

#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

namespace {

// "text(" 0x1E letter 0x1F kana ")" then what follows (dots, tab and shortcut).
QString M(const char* pszText, char cLetter, const char* pszKana, const char* pszAfter = "")
{
    // Every operand after the first is joined onto a QString, so the chain stays in Unicode. The
    // kana goes through fromUtf8 because it takes several bytes, while the letter must be Latin-1
    // to fit QLatin1Char. M("開く", 'O', "ﾋ", "...\tCtrl+O") gives 開く, then "(", 0x1E, O, 0x1F, ﾋ,
    // ")", then the dots, the tab and Ctrl+O.
    return QString::fromUtf8(pszText) + QLatin1Char('(') + QChar(0x1E) + QLatin1Char(cLetter) +
           QChar(0x1F) + QString::fromUtf8(pszKana) + QLatin1Char(')') +
           QString::fromUtf8(pszAfter);
}

using MenuTable::Item;
using MenuTable::Popup;
using MenuTable::Separator;

// Placeholder for the recent-file list, kept as one item under the first id of that group. The
// string table has prompts for four ids counted from FileMruFirst.
CMenuItem RecentFiles()
{
    // The child list is empty, so the entry is not a popup; the last field sets it apart from the
    // items made with Item.
    return CMenuItem{Cmd::FileMruFirst, QString::fromUtf8("最新のファイル"), {}, true};
}

// The File menu of both menu bars; with a document open it also closes and saves.
CMenuItem FileMenu(bool bDocumentOpen)
{
    // The list grows strictly from top to bottom, so the order of the insertions below is the
    // order on screen.
    std::vector<CMenuItem> items = {
        Item(Cmd::FileNew, M("新規作成", 'N', "ｼ", "\tCtrl+N")),
        Item(Cmd::FileOpen, M("開く", 'O', "ﾋ", "...\tCtrl+O")),
    };
    // These three go in before the separator that follows, which keeps them in the same group as
    // New and Open. With false the menu has 10 entries, with true 13, separators included.
    if (bDocumentOpen)
        items.insert(items.end(), {
                                      Item(Cmd::FileClose, M("閉じる", 'C', "ﾄ")),
                                      Item(Cmd::FileSave, M("上書き保存", 'S', "ｳ", "\tCtrl+S")),
                                      Item(Cmd::FileSaveAs, M("名前を付けて保存", 'A', "ﾅ", "...")),
                                  });
    // Common tail of both variants. It opens with a separator, so the group above is closed off
    // whether or not the document items were added.
    items.insert(items.end(), {
                                  Separator(),
                                  Item(Cmd::ImportAni, "ANIﾌｧｲﾙの入力(&I)..."),
                                  Item(Cmd::ExportAni, "ANIﾌｧｲﾙに出力(&E)..."),
                                  Item(Cmd::ExportXCursor, "Xｶｰｿﾙﾌｧｲﾙに出力(&U)..."),
                                  Separator(),
                                  RecentFiles(),
                                  Separator(),
                                  Item(Cmd::AppExit, M("ｱﾌﾟﾘｹｰｼｮﾝの終了", 'X', "ﾘ")),
                              });
    // The list is handed over whole and must not be used after this line.
    return Popup(M("ﾌｧｲﾙ", 'F', "ﾌ"), std::move(items));
}

// Built afresh on each call, so each bar gets its own copy; a change here shows in both.
CMenuItem ViewMenu()
{
    return Popup(M("表示", 'V', "ﾋ"), {
                                          Item(Cmd::ViewToolBar, M("ﾂｰﾙﾊﾞｰ", 'T', "ﾂ")),
                                          Item(Cmd::ViewStatusBar, M("ｽﾃｰﾀｽﾊﾞｰ", 'S', "ｽ")),
                                      });
}

// Shared by both bars like ViewMenu. The texts here use a plain & mark instead of M, as they have
// a single access letter and no kana.
CMenuItem OptionMenu()
{
    return Popup("ｵﾌﾟｼｮﾝ(&O)", {
                                   Item(Cmd::OptionDefaults, "ﾃﾞﾌｫﾙﾄ値設定(&D)..."),
                                   Item(Cmd::OptionEditor, "ｴﾃﾞｨﾀ設定(&E)..."),
                               });
}

// pszIndexAfter goes after the closing bracket of the index item: "" leaves the bare text, "\tF1"
// adds a tab and the key name. It must not be null, since "" is how a caller asks for nothing.
CMenuItem HelpMenu(const char* pszIndexAfter)
{
    return Popup(M("ﾍﾙﾌﾟ", 'H', "ﾍ"), {
                                          Item(Cmd::HelpIndex, M("索引", 'I', "ｻ", pszIndexAfter)),
                                          Item(Cmd::HelpUsing, M("ﾍﾙﾌﾟの使い方", 'U', "ﾍ")),
                                          Separator(),
                                          Item(Cmd::AppAbout, M("ﾊﾞｰｼﾞｮﾝ情報", 'A', "ﾊ", "...")),
                                      });
}

// The bar registered under Res::MainFrame: the shared menus only, with the File menu in its short
// form.
CMenuTable MainFrameMenu()
{
    return {
        FileMenu(false),
        ViewMenu(),
        OptionMenu(),
        HelpMenu(""),
    };
}

// The bar registered under Res::DocTemplate. It repeats the shared menus and puts the editing,
// animation and window menus between them. Key names in the item texts do not bind anything in
// this table; the bindings are listed in MainFrameAccelerators, so a changed shortcut has to be
// edited in both places.
CMenuTable DocumentMenu()
{
    return {
        FileMenu(true),
        Popup(M("編集", 'E', "ｴ"),
              {
                  Item(Cmd::EditUndo, M("ｱﾝﾄﾞｩ", 'U', "ｱ", "\tCtrl+Z, ALT+BS")),
                  Item(Cmd::EditRedo, M("ﾘﾄﾞｩ", 'R', "ﾘ", "\tCtrl+Y")),
                  Separator(),
                  Item(Cmd::ExportCursor, "ｶｰｿﾙﾌｧｲﾙに出力(&C)..."),
                  Item(Cmd::ExportIcon, "ｱｲｺﾝﾌｧｲﾙに出力(&I)..."),
                  Item(Cmd::NewStock, "ｽﾄｯｸ新規作成(&N)"),
                  Item(Cmd::AddStock, "ｽﾄｯｸ追加(&A)..."),
                  Item(Cmd::DeleteStock, "ｽﾄｯｸ削除(&E)\tCtrl+E"),
                  Item(Cmd::EditStock, "ｽﾄｯｸ編集(&T)..."),
                  Item(Cmd::CopyStockToChart, "ｽﾄｯｸをﾁｬｰﾄにｺﾋﾟｰ(&C)\tCtrl+C"),
                  Separator(),
                  Item(Cmd::DeleteChartStep, "ﾁｬｰﾄ削除(&D)\tCtrl+X"),
                  Item(Cmd::EditChartStep, "ﾁｬｰﾄ編集..."),
                  Item(Cmd::ChartNumberPad, "ﾁｬｰﾄ番号入力..."),
                  Separator(),
                  Item(Cmd::ProductionInfo, "制作情報(&P)..."),
              }),
        Popup("ｱﾆﾒ(&A)",
              {
                  Item(Cmd::AniStop, "S&top"),
                  Item(Cmd::AniPlay, "&Play"),
                  Item(Cmd::AniPause, "Pa&use"),
                  Item(Cmd::AniChartNo, "ChartN&o."),
                  Item(Cmd::AniNext, "&Next"),
                  Item(Cmd::AniCenter, "&Center"),
                  Item(Cmd::AniPrev, "P&rev"),
                  Separator(),
                  Item(Cmd::AniWhite, "&White"),
                  Item(Cmd::AniGray, "&Gray"),
                  Item(Cmd::AniDarkGray, "&DarkGray"),
                  Item(Cmd::AniBlack, "&Black"),
              }),
        ViewMenu(),
        Popup(M("ｳｨﾝﾄﾞｳ", 'W', "ｳ"),
              {
                  Item(Cmd::WindowCascade, M("重ねて表示", 'C', "ｶ")),
                  Item(Cmd::WindowTile, M("並べて表示", 'T', "ﾅ")),
                  Item(Cmd::WindowArrange, M("ｱｲｺﾝの整列", 'A', "ｾ")),
              }),
        OptionMenu(),
        HelpMenu("\tF1"),
    };
}

// One table serves the frame's commands and the document's, as no other accelerators are
// registered here.
std::vector<CAccelerator> MainFrameAccelerators()
{
    // An entry holds one key sequence, so a command with two shortcuts takes two entries: Ctrl+Z
    // and Alt+Backspace both send EditUndo, Ctrl+Y and Ctrl+Shift+Z both send EditRedo. That makes
    // 14 entries for 12 commands. A sequence should appear once, or the key would name two
    // commands.
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_N), Cmd::FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), Cmd::FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Cmd::FileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Cmd::EditUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), Cmd::EditUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Cmd::EditRedo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Cmd::EditRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_C), Cmd::CopyStockToChart},
        {QKeySequence(Qt::CTRL | Qt::Key_E), Cmd::DeleteStock},
        {QKeySequence(Qt::CTRL | Qt::Key_X), Cmd::DeleteChartStep},
        {QKeySequence(Qt::Key_F1), Cmd::Help},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), Cmd::ContextHelp},
        {QKeySequence(Qt::Key_F6), Cmd::NextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), Cmd::PrevPane},
    };
}

} // namespace

// RegisterResources runs this at start-up, before help is first shown, because the help topics are
// made from the menus and strings.
void RegisterMenus()
{
    CResources::SetMenu(Res::MainFrame, MainFrameMenu());
    CResources::SetMenu(Res::DocTemplate, DocumentMenu());
    CResources::SetAccelerators(Res::MainFrame, MainFrameAccelerators());
}
