// Menus 2 and 3 and accelerator table 2.

#include <QKeySequence>

#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

namespace {

// "text(" 0x1E letter 0x1F kana ")" then what follows (dots, tab and shortcut).
QString M(const char* pszText, char cLetter, const char* pszKana, const char* pszAfter = "")
{
    return QString::fromUtf8(pszText) + QLatin1Char('(') + QChar(0x1E) + QLatin1Char(cLetter) +
           QChar(0x1F) + QString::fromUtf8(pszKana) + QLatin1Char(')') +
           QString::fromUtf8(pszAfter);
}

QString T(const char* pszText)
{
    return QString::fromUtf8(pszText);
}

CMenuItem Item(int nID, const QString& strText)
{
    return CMenuItem{nID, strText, {}, false};
}

CMenuItem Separator()
{
    return CMenuItem{};
}

CMenuItem Popup(const QString& strText, std::vector<CMenuItem> items)
{
    return CMenuItem{0, strText, std::move(items), false};
}

CMenuItem RecentFiles()
{
    return CMenuItem{Cmd::FileMruFirst, T("最新のファイル"), {}, true};
}

CMenuItem ViewMenu()
{
    return Popup(M("表示", 'V', "ﾋ"), {
                                          Item(Cmd::ViewToolBar, M("ﾂｰﾙﾊﾞｰ", 'T', "ﾂ")),
                                          Item(Cmd::ViewStatusBar, M("ｽﾃｰﾀｽﾊﾞｰ", 'S', "ｽ")),
                                      });
}

CMenuItem OptionMenu()
{
    return Popup(T("ｵﾌﾟｼｮﾝ(&O)"), {
                                      Item(Cmd::OptionDefaults, T("ﾃﾞﾌｫﾙﾄ値設定(&D)...")),
                                      Item(Cmd::OptionEditor, T("ｴﾃﾞｨﾀ設定(&E)...")),
                                  });
}

CMenuItem HelpMenu(const char* pszIndexAfter)
{
    return Popup(M("ﾍﾙﾌﾟ", 'H', "ﾍ"), {
                                          Item(Cmd::HelpIndex, M("索引", 'I', "ｻ", pszIndexAfter)),
                                          Item(Cmd::HelpUsing, M("ﾍﾙﾌﾟの使い方", 'U', "ﾍ")),
                                          Separator(),
                                          Item(Cmd::AppAbout, M("ﾊﾞｰｼﾞｮﾝ情報", 'A', "ﾊ", "...")),
                                      });
}

CMenuTable MainFrameMenu()
{
    return {
        Popup(M("ﾌｧｲﾙ", 'F', "ﾌ"),
              {
                  Item(Cmd::FileNew, M("新規作成", 'N', "ｼ", "\tCtrl+N")),
                  Item(Cmd::FileOpen, M("開く", 'O', "ﾋ", "...\tCtrl+O")),
                  Separator(),
                  Item(Cmd::ImportAni, T("ANIﾌｧｲﾙの入力(&I)...")),
                  Item(Cmd::ExportAni, T("ANIﾌｧｲﾙに出力(&E)...")),
                  Item(Cmd::ExportXCursor, T("Xｶｰｿﾙﾌｧｲﾙに出力(&U)...")),
                  Separator(),
                  RecentFiles(),
                  Separator(),
                  Item(Cmd::AppExit, M("ｱﾌﾟﾘｹｰｼｮﾝの終了", 'X', "ﾘ")),
              }),
        ViewMenu(),
        OptionMenu(),
        HelpMenu(""),
    };
}

CMenuTable DocumentMenu()
{
    return {
        Popup(M("ﾌｧｲﾙ", 'F', "ﾌ"),
              {
                  Item(Cmd::FileNew, M("新規作成", 'N', "ｼ", "\tCtrl+N")),
                  Item(Cmd::FileOpen, M("開く", 'O', "ﾋ", "...\tCtrl+O")),
                  Item(Cmd::FileClose, M("閉じる", 'C', "ﾄ")),
                  Item(Cmd::FileSave, M("上書き保存", 'S', "ｳ", "\tCtrl+S")),
                  Item(Cmd::FileSaveAs, M("名前を付けて保存", 'A', "ﾅ", "...")),
                  Separator(),
                  Item(Cmd::ImportAni, T("ANIﾌｧｲﾙの入力(&I)...")),
                  Item(Cmd::ExportAni, T("ANIﾌｧｲﾙに出力(&E)...")),
                  Item(Cmd::ExportXCursor, T("Xｶｰｿﾙﾌｧｲﾙに出力(&U)...")),
                  Separator(),
                  RecentFiles(),
                  Separator(),
                  Item(Cmd::AppExit, M("ｱﾌﾟﾘｹｰｼｮﾝの終了", 'X', "ﾘ")),
              }),
        Popup(M("編集", 'E', "ｴ"),
              {
                  Item(Cmd::EditUndo, M("ｱﾝﾄﾞｩ", 'U', "ｱ", "\tCtrl+Z, ALT+BS")),
                  Item(Cmd::EditRedo, M("ﾘﾄﾞｩ", 'R', "ﾘ", "\tCtrl+Y")),
                  Separator(),
                  Item(Cmd::ExportCursor, T("ｶｰｿﾙﾌｧｲﾙに出力(&C)...")),
                  Item(Cmd::ExportIcon, T("ｱｲｺﾝﾌｧｲﾙに出力(&I)...")),
                  Item(Cmd::NewStock, T("ｽﾄｯｸ新規作成(&N)")),
                  Item(Cmd::AddStock, T("ｽﾄｯｸ追加(&A)...")),
                  Item(Cmd::DeleteStock, T("ｽﾄｯｸ削除(&E)\tCtrl+E")),
                  Item(Cmd::EditStock, T("ｽﾄｯｸ編集(&T)...")),
                  Item(Cmd::CopyStockToChart, T("ｽﾄｯｸをﾁｬｰﾄにｺﾋﾟｰ(&C)\tCtrl+C")),
                  Separator(),
                  Item(Cmd::DeleteChartStep, T("ﾁｬｰﾄ削除(&D)\tCtrl+X")),
                  Item(Cmd::EditChartStep, T("ﾁｬｰﾄ編集...")),
                  Item(Cmd::ChartNumberPad, T("ﾁｬｰﾄ番号入力...")),
                  Separator(),
                  Item(Cmd::ProductionInfo, T("制作情報(&P)...")),
              }),
        Popup(T("ｱﾆﾒ(&A)"),
              {
                  Item(Cmd::AniStop, T("S&top")),
                  Item(Cmd::AniPlay, T("&Play")),
                  Item(Cmd::AniPause, T("Pa&use")),
                  Item(Cmd::AniChartNo, T("ChartN&o.")),
                  Item(Cmd::AniNext, T("&Next")),
                  Item(Cmd::AniCenter, T("&Center")),
                  Item(Cmd::AniPrev, T("P&rev")),
                  Separator(),
                  Item(Cmd::AniWhite, T("&White")),
                  Item(Cmd::AniGray, T("&Gray")),
                  Item(Cmd::AniDarkGray, T("&DarkGray")),
                  Item(Cmd::AniBlack, T("&Black")),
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

std::vector<CAccelerator> MainFrameAccelerators()
{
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

void RegisterMenus()
{
    CResources::SetMenu(Res::MainFrame, MainFrameMenu());
    CResources::SetMenu(Res::DocTemplate, DocumentMenu());
    CResources::SetAccelerators(Res::MainFrame, MainFrameAccelerators());
}
