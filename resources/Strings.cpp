// The string table: titles, status-bar prompts and messages.

#include <iterator>
#include <utility>

#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

namespace {

// Message ids from Str and command ids from Cmd share this one number space, so a new constant in
// either group must not take a value already used in the other. Texts stay plain UTF-8 literals,
// which lets the table be checked at compile time; they become QString only in RegisterStrings.
// Adjacent literals join with nothing between them, so a line break needs its own \n. In
// DocTemplateString the newlines separate seven fields by position, the first one empty, and
// adding or dropping one shifts the fields after it. Keep %1 and %2 when rewording, as they mark
// where values go.
constexpr std::pair<int, const char*> kStrings[] = {
    {Str::MainFrameTitle, "Pomrelエディタ"},
    {Str::DocTemplateString, "\nVXfile\nVXfile\nPomrelﾌｧｲﾙ (*.vx)\n.vx\nVXFile\nPomrelﾌｧｲﾙ"},
    {Str::NoStockEditOnThisSystem,
     "このWindowsではｽﾄｯｸ編集を行う事ができません.\nWindows3.1またはWindowsNTでご利用ください."},
    {Str::AniImportNoImage, "No mutch device"},
    {Str::AniImportCaption, "Inport ERROE"},
    {Str::AniFilter, "ANI Files (*.ani)"},
    {Str::SelectOneStock, "編集するときは１つだけ選んでください。"},
    {Str::SelectOneStockCaption, "Select error"},
    // %1 is the command line, %2 why it could not start.
    {Str::EditorNotSet, "ｽﾄｯｸを編集するｴﾃﾞｨﾀが設定されていません。\n"
                        "[ｵﾌﾟｼｮﾝ] - [ｴﾃﾞｨﾀ設定] でｺﾏﾝﾄﾞﾗｲﾝを設定してください。"},
    {Str::EditorNotStarted, "ｴﾃﾞｨﾀを起動できません。\nｺﾏﾝﾄﾞﾗｲﾝ: %1\n%2\n"
                            "[ｵﾌﾟｼｮﾝ] - [ｴﾃﾞｨﾀ設定] でｺﾏﾝﾄﾞﾗｲﾝを確かめてください。"},
    {Str::EditorUnclosedQuote, "引用符が閉じていません。"},
    // %1 is the kind of file, "ｶｰｿﾙ" or "ｱｲｺﾝ".
    {Str::EditedFileUnreadable, "ｴﾃﾞｨﾀが保存したﾌｧｲﾙを読み込めません。\n"
                                "32×32 の白黒の絵を1つ持つ%1ﾌｧｲﾙとして保存してください。\n"
                                "ｽﾄｯｸは変更していません。"},
    {Str::CursorFileKind, "ｶｰｿﾙ"},
    {Str::IconFileKind, "ｱｲｺﾝ"},
    {Str::EditorRunning, "ｽﾄｯｸをｴﾃﾞｨﾀで編集中です。ｴﾃﾞｨﾀを終了すると戻ります。"},
    {Str::TimingRounded, "ﾀｲﾐﾝｸﾞを 100ms 単位に丸めました"},
    {Str::TimingSlowed, "最も遅くなったｽﾃｯﾌﾟ: %1ms → %2ms"},
    {Str::TimingSpedUp, "最も速くなったｽﾃｯﾌﾟ: %1ms → %2ms"},
    {Str::PictureFileFilter, "画像ﾌｧｲﾙ (%1)"},
    {Str::StockFileNotRead,
     "%1\nこのﾌｧｲﾙは 32×32 ﾓﾉｸﾛのｶｰｿﾙﾌｧｲﾙまたはｱｲｺﾝﾌｧｲﾙではないため、追加できません。"},
    {Str::StockFilesNotRead, "次のﾌｧｲﾙは 32×32 ﾓﾉｸﾛのｶｰｿﾙﾌｧｲﾙまたはｱｲｺﾝﾌｧｲﾙではないため、"
                             "追加できませんでした。\n\n%1"},
    {Str::MoreFilesNotRead, "ほか %1 個のﾌｧｲﾙ"},
    {Str::XCursorFilter, "Xｶｰｿﾙﾌｧｲﾙ (*)"},
    {Str::CursorFileFilter, "Cursor Files (*.cur)"},
    {Str::IconFileFilter, "Icon Files (*.ico)"},
    {Str::ExportCursorFilter, "ｶｰｿﾙﾌｧｲﾙ (*.cur)"},
    {Str::ExportIconFilter, "ｱｲｺﾝﾌｧｲﾙ (*.ico)"},
    {Str::AppTitle, "Pomrelエディタ"},
    {Str::IdleMessage, "ﾍﾙﾌﾟを表示するには [F1] を押してください"},
    {Str::IndicatorCaps, "CAP"},
    {Str::IndicatorNum, "NUM"},
    {Str::IndicatorScrl, "SCRL"},
    {Str::OpenFileTitle, "開く"},
    {Str::SaveFileTitle, "名前を付けて保存"},
    {Str::AllFilesFilter, "すべてのﾌｧｲﾙ (*.*)"},
    {Str::UntitledName, "無題"},
    {Str::RecentFileEmpty, "最新のファイル"},
    {Str::HelpWindowTitle, "Pomrelエディタ ﾍﾙﾌﾟ"},
    {Str::HelpNoTopic, "<p>この項目のﾍﾙﾌﾟはありません。</p>"},

    // The document machinery's messages; %1 is the file's path or the document's name.
    {Str::InvalidFileName, "無効なﾌｧｲﾙ名です。"},
    {Str::FailedToOpenDoc, "ﾄﾞｷｭﾒﾝﾄのｵｰﾌﾟﾝに失敗しました。"},
    {Str::FailedToSaveDoc, "ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。"},
    {Str::AskToSave, "%1 への変更を保存しますか？"},
    {Str::FileNotFound,
     "%1\nこのﾌｧｲﾙが見つかりません。\n正しいﾃﾞｨﾚｸﾄﾘとﾌｧｲﾙ名を確認して入力してください。"},
    {Str::BadFileFormat, "予期しないﾌｧｲﾙ形式です。"},
    {Str::ReadAccessDenied, "%1 から読み込めません。他のｱﾌﾟﾘｹｰｼｮﾝによって開かれています。"},
    {Str::WriteAccessDenied, "%1 に書き込めません。他のｱﾌﾟﾘｹｰｼｮﾝによって開かれています。"},
    {Str::DiskFull, "出力先のﾃﾞｨｽｸ ﾄﾞﾗｲﾌﾞがいっぱいです。"},
    {Str::ReadGeneric, "%1 から読み込み中に予期しないエラーが発生しました。"},
    {Str::WriteGeneric, "%1 へ書き込み中に予期しないエラーが発生しました。"},
    {Str::FailedToCreateWindow, "ﾄﾞｷｭﾒﾝﾄのｳｨﾝﾄﾞｳを作成できません。"},
    {Str::FilesNotOpened, "次のﾌｧｲﾙを開けませんでした。\n\n%1"},
    {Str::MoreFilesNotOpened, "ほか %1 個のﾌｧｲﾙ"},

    // Status-bar prompts, under the command's id.
    {Cmd::FileNew, "新規にPomrelﾌｧｲﾙを作成"},
    {Cmd::FileOpen, "既存のﾌｧｲﾙを開く"},
    {Cmd::FileClose, "作業中のﾌｧｲﾙを閉じる"},
    {Cmd::FileSave, "作業中のﾌｧｲﾙを保存"},
    {Cmd::FileSaveAs, "作業中のﾌｧｲﾙに名前をつけて保存"},
    {Cmd::FileMruFirst, "このﾌｧｲﾙを開く"},
    {Cmd::FileMruFirst + 1, "このﾌｧｲﾙを開く"},
    {Cmd::FileMruFirst + 2, "このﾌｧｲﾙを開く"},
    {Cmd::FileMruFirst + 3, "このﾌｧｲﾙを開く"},
    {Cmd::AppExit, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示"},
    {Cmd::ViewToolBar, "ﾂｰﾙﾊﾞｰの表示/非表示"},
    {Cmd::ViewStatusBar, "ｽﾃｰﾀｽﾊﾞｰの表示/非表示"},
    {Cmd::WindowArrange, "ｳｨﾝﾄﾞｳの下部にｱｲｺﾝを整列"},
    {Cmd::WindowCascade, "ｳｨﾝﾄﾞｳを重ねて表示"},
    {Cmd::WindowTile, "ｳｨﾝﾄﾞｳを横に並べて表示"},
    {Cmd::HelpIndex, "ﾍﾙﾌﾟ ﾄﾋﾟｯｸの一覧"},
    {Cmd::HelpUsing, "ﾍﾙﾌﾟの使い方を表示"},
    {Cmd::ContextHelp, "ｸﾘｯｸされたﾎﾞﾀﾝ、ﾒﾆｭｰまたはｳｨﾝﾄﾞｳのﾍﾙﾌﾟを表示"},
    {Cmd::Help, "ｸﾘｯｸされたﾎﾞﾀﾝ、ﾒﾆｭｰまたはｳｨﾝﾄﾞｳのﾍﾙﾌﾟを表示"},
    {Cmd::NextPane, "次のｳｨﾝﾄﾞｳに切り替える"},
    {Cmd::PrevPane, "前のｳｨﾝﾄﾞｳに切り替える"},
    {Cmd::AppAbout, "ﾊﾞｰｼﾞｮﾝ情報を表示"},
    {Cmd::OptionDefaults, "ﾃﾞﾌｫﾙﾄ値を設定"},
    {Cmd::OptionEditor, "ｽﾄｯｸを編集するｴﾃﾞｨﾀを設定"},
    {Cmd::ImportAni, "ANIﾌｧｲﾙをPomrelﾌｧｲﾙに変換して入力"},
    {Cmd::ExportAni, "ANIﾌｧｲﾙに変換して保管"},
    {Cmd::ExportXCursor, "ﾁｬｰﾄをXｶｰｿﾙﾌｧｲﾙに変換して保管 (このﾃﾞｽｸﾄｯﾌﾟのﾎﾟｲﾝﾀ)"},
    {Cmd::EditUndo, "直前の変更を元に戻す"},
    {Cmd::EditRedo, "元に戻した変更をやり直す"},
    {Cmd::ExportCursor, "ｽﾄｯｸをｶｰｿﾙﾌｧｲﾙに出力"},
    {Cmd::ExportIcon, "ｽﾄｯｸをｱｲｺﾝﾌｧｲﾙに出力"},
    {Cmd::NewStock, "空ｽﾄｯｸを選択位置の上に作成"},
    {Cmd::AddStock, "ｶｰｿﾙ/ｱｲｺﾝﾌｧｲﾙをｽﾄｯｸﾘｽﾄに追加"},
    {Cmd::DeleteStock, "ｽﾄｯｸを削除"},
    {Cmd::EditStock, "ｽﾄｯｸを編集"},
    {Cmd::CopyStockToChart, "選択ｽﾄｯｸをﾁｬｰﾄﾘｽﾄの選択位置に追加"},
    {Cmd::DeleteChartStep, "ﾁｬｰﾄを削除"},
    {Cmd::EditChartStep, "ﾁｬｰﾄを編集"},
    {Cmd::ChartNumberPad, "ﾁｬｰﾄ番号を直接入力指定"},
    {Cmd::ProductionInfo, "制作情報を編集"},
    {Cmd::AniStop, "ｱﾆﾒを停止"},
    {Cmd::AniPlay, "ｱﾆﾒを再生"},
    {Cmd::AniPause, "ｱﾆﾒを一時停止"},
    {Cmd::AniChartNo, "ﾁｬｰﾄ番号を直接入力"},
    {Cmd::AniNext, "次のｽﾄｯｸへ"},
    {Cmd::AniCenter, "ｱﾆﾒｽｸﾘｰﾝの先頭にｶｰｿﾙを移動"},
    {Cmd::AniPrev, "前のｽﾄｯｸへ"},
    {Cmd::AniWhite, "ｱﾆﾒｽｸﾘｰﾝの背景を白に"},
    {Cmd::AniGray, "ｱﾆﾒｽｸﾘｰﾝの背景を灰色に"},
    {Cmd::AniDarkGray, "ｱﾆﾒｽｸﾘｰﾝの背景を暗い灰色に"},
    {Cmd::AniBlack, "ｱﾆﾒｽｸﾘｰﾝの背景を黒に"},
};

// Two texts under one id would leave one of them never shown.
constexpr bool EveryIdOnce()
{
    // Compares each pair once. Starting j at i + 1 keeps an entry from matching itself and skips
    // pairs already seen, so three entries take three comparisons: 0-1, 0-2 and 1-2. The work
    // grows with the square of the table's size, but it is done by the compiler in the
    // static_assert and costs nothing at start-up.
    for (size_t i = 0; i < std::size(kStrings); ++i)
        for (size_t j = i + 1; j < std::size(kStrings); ++j)
            if (kStrings[i].first == kStrings[j].first)
                return false;
    // Reached only when no pair matched; the first shared id already ends the search with false.
    return true;
}
// Stops the build on a clash. Ids are compared by value, not by name, so sums such as
// Cmd::FileMruFirst + 1 are covered too: an entry whose constant was given 1903 would collide with
// Str::AniFilter even though the names differ. The check sees only ids listed in kStrings.
static_assert(EveryIdOnce(), "two strings of the table share an id");

} // namespace

// Fills the string table in two passes, first the listed texts, then one shared prompt for a whole
// range of window commands. RegisterResources calls it first, and the help topics later draw on
// what it stored, so texts added after start-up should not be expected from here.
void RegisterStrings()
{
    // The binding is by reference, so no pair is copied. The order of the entries in the table has
    // no effect on the result, because EveryIdOnce guarantees that none of them sets an id a
    // second time.
    for (const auto& [nID, pszText] : kStrings)
        CResources::SetString(nID, QString::fromUtf8(pszText));
    // Each id in this range gets the same prompt, so it is looped over instead of being listed.
    // Both ends are included: a range from n to n + 2 sets three ids. These ids are outside the
    // compile-time check, so none of them should also be given a line in kStrings, or it would be
    // set twice, the second time here. The loop follows the two constants, and widening the range
    // needs no change to the table.
    for (int nID = Cmd::WindowFirstChild; nID <= Cmd::WindowLastChild; ++nID)
        CResources::SetString(nID, QString::fromUtf8("このｳｨﾝﾄﾞｳをｱｸﾃｨﾌﾞにする"));
}
