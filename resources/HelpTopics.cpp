// The program's short help. Each command has a topic made from its menu
// text and its prompt; the windows and the help itself have their own.

#include <set>

#include "framework/MenuBuilder.h"
#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"

namespace {

// The topic literals hold UTF-8 bytes; going through fromUtf8 keeps the Japanese text whole
// whatever the system's locale.
QString U(const char* psz)
{
    return QString::fromUtf8(psz);
}

// Each topic is a title and an HTML body, stored under a context id such as the one the animation
// screen passes to SetHelpContext. The six titles are repeated in RegisterHelpIndex, so a title
// changed here has to be changed there too.
void AddWindowTopics()
{
    CResources::SetHelpTopic(
        HelpCtx::UsingHelp,
        {U("ﾍﾙﾌﾟの使い方"),
         U("<p>ﾒﾆｭｰの [ﾍﾙﾌﾟ] - [索引] で項目の一覧を表示します。下線の付いた項目をｸﾘｯｸすると、"
           "その説明に移ります。</p>"
           "<p>[F1] を押すと、ｷｰﾎﾞｰﾄﾞ ﾌｫｰｶｽのあるｳｨﾝﾄﾞｳの説明を表示します。</p>"
           "<p>[Shift]+[F1] を押すか、ﾂｰﾙﾊﾞｰの ? のﾎﾞﾀﾝを押すと、ﾏｳｽ ﾎﾟｲﾝﾀが ? の形になります。"
           "そのままﾒﾆｭｰ項目、ﾎﾞﾀﾝまたはｳｨﾝﾄﾞｳをｸﾘｯｸすると、その説明を表示します。"
           "[Esc] で取り消します。</p>")});
    CResources::SetHelpTopic(
        HelpCtx::MainFrame,
        {U("Pomrelエディタ"),
         U("<p>ｱﾆﾒｰｼｮﾝ ｶｰｿﾙを作るｴﾃﾞｨﾀです。ｶｰｿﾙの絵 (ｽﾄｯｸ) を集め、その表示順と表示時間 "
           "(ﾁｬｰﾄ) を決めて、Pomrelﾌｧｲﾙ (*.vx) に保存します。ANIﾌｧｲﾙとの変換もできます。</p>"
           "<p>[ﾌｧｲﾙ] - [新規作成] で新しいﾌｧｲﾙを、[開く] で保存したﾌｧｲﾙを開きます。"
           "ｴｸｽﾌﾟﾛｰﾗなどから *.vx ﾌｧｲﾙをこのｳｨﾝﾄﾞｳへﾄﾞﾛｯﾌﾟしても開けます。</p>"
           "<p>[ﾌｧｲﾙ] - [ANIﾌｧｲﾙの入力] で ANIﾌｧｲﾙから新しいﾌｧｲﾙを作り、[ANIﾌｧｲﾙに出力] で"
           "作業中のﾌｧｲﾙを ANIﾌｧｲﾙに書き出します。</p>")});
    CResources::SetHelpTopic(
        HelpCtx::DocumentWindow,
        {U("ﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳ"),
         U("<p>上の段はｱﾆﾒｰｼｮﾝのﾌﾟﾚﾋﾞｭｰ、下の段は編集ﾋﾞｭｰです。クリックした段にｺﾏﾝﾄﾞが届きます。"
           "開いたときはﾌﾟﾚﾋﾞｭｰが選ばれているので、[編集] ﾒﾆｭｰを使うには下の段をｸﾘｯｸしてください。"
           "[F6] で段を切り替えます。</p>")});
    // The text names limits and behaviour that live in other code, such as 256 stocks and the
    // editor opened by [Shift] and a double-click; keep it in step with them.
    CResources::SetHelpTopic(
        HelpCtx::StockList,
        {U("ｽﾄｯｸ ﾘｽﾄ"), U("<p>ｶｰｿﾙの絵 (ｽﾄｯｸ) の一覧です。最大 256 個まで持てます。"
                          "ｶｰｿﾙ/ｱｲｺﾝﾌｧｲﾙをﾄﾞﾛｯﾌﾟすると追加されます。</p>"
                          "<p>[Shift] を押しながらｽﾄｯｸをﾀﾞﾌﾞﾙｸﾘｯｸすると、[ｵﾌﾟｼｮﾝ] - "
                          "[ｴﾃﾞｨﾀ設定] のｴﾃﾞｨﾀでそのｽﾄｯｸを編集します。ｴﾃﾞｨﾀで保存して終了すると"
                          "絵が戻ります (ﾎｯﾄｽﾎﾟｯﾄは元のまま)。ｴﾃﾞｨﾀが動いている間、このｳｨﾝﾄﾞｳは"
                          "操作できません。</p>")});
    CResources::SetHelpTopic(
        HelpCtx::ChartList,
        {U("ﾁｬｰﾄ ﾘｽﾄ"), U("<p>ｱﾆﾒｰｼｮﾝで表示するｽﾄｯｸの順番です。各段はｽﾄｯｸ、表示時間 "
                          "(100ms 単位) と移動量を持ちます。最大 256 段です。</p>")});
    // Both CAniboxView and CAniScreenWnd set this context, so one topic serves the pane and the
    // screen within it. The three characters in the text are CChartNoBar::s_nBoxMaxChars, and the
    // part on the pointer describes what CAniScreenWnd::UpdatePointer does.
    CResources::SetHelpTopic(
        HelpCtx::AniScreen,
        {U("ｱﾆﾒ ｽｸﾘｰﾝ"),
         U("<p>ﾁｬｰﾄの順にｽﾄｯｸを表示して、ｱﾆﾒｰｼｮﾝを確かめます。"
           "[ｱﾆﾒ] ﾒﾆｭｰで再生、停止、ｺﾏ送りと背景色を選びます。</p>"
           "<p>ﾊﾞｰの番号欄には表示中のﾁｬｰﾄ番号が出ます。数字 (先頭に - も可、3 文字まで) を"
           "入力して [Enter] を押すとそのﾁｬｰﾄへ移ります。[↑] [↓] で前後のﾁｬｰﾄへ移ります。</p>"
           "<p><b>ﾎﾟｲﾝﾀで試す</b>: 再生中にﾏｳｽ ﾎﾟｲﾝﾀをｽｸﾘｰﾝに乗せると、ﾎﾟｲﾝﾀ自体が"
           "表示中のｽﾄｯｸの形になり、実際の大きさと速さでｱﾆﾒｰｼｮﾝを確かめられます。"
           "反転する点は、このﾃﾞｽｸﾄｯﾌﾟでは表せないため、今の背景色の上でﾌﾟﾚﾋﾞｭｰが描く色"
           "(黒か白の近い方) で表示します。ｽｸﾘｰﾝから出るか、停止または一時停止すると"
           "元のﾎﾟｲﾝﾀに戻ります。</p>")});
}

// Commands that need more than their prompt says.
void AddExchangeTopics()
{
    // Set after AddCommandTopics, which gives a menu command a topic made from its prompt; coming
    // later, this longer text is the last one set for the id.
    CResources::SetHelpTopic(
        Cmd::ImportAni,
        {U("ANIﾌｧｲﾙの入力"),
         U("<p>ANIﾌｧｲﾙ (*.ani) を読み込み、新しいｳｨﾝﾄﾞｳに開きます。ANIﾌｧｲﾙのｺﾏがｽﾄｯｸに、"
           "再生順と表示時間がﾁｬｰﾄになります。ｳｨﾝﾄﾞｳの名前はﾌｧｲﾙの名前で、最初の保存のときに"
           "保存するﾌｧｲﾙ名を尋ねます。</p>"
           "<p>32×32 の白黒の絵を持たないｺﾏがあるﾌｧｲﾙは読み込めません "
           "(\"No mutch device\")。</p>"
           "<p>ｺﾏがｶﾗｰの絵や別の大きさの絵だけを持つときは、32×32 ﾓﾉｸﾛに変換して取り込むかを"
           "尋ねます (変換した絵を見せます)。[いいえ] なら読み込みません。表示時間と再生順は"
           "そのままです。</p>")});
    CResources::SetHelpTopic(
        Cmd::ExportAni,
        {U("ANIﾌｧｲﾙに出力"),
         U("<p>作業中のﾌｧｲﾙを ANIﾌｧｲﾙ (*.ani) に書き出します。ｽﾄｯｸが1つずつｺﾏになり、"
           "ﾁｬｰﾄの順と表示時間で再生されます。ﾁｬｰﾄの移動量は ANIﾌｧｲﾙには入りません。"
           "ﾁｬｰﾄが空のときは使えません。</p>")});
}

// Cursors made by other programs, and the cursor of this desktop.
void AddRealWorldTopics()
{
    // The text describes the choice and conversion of pictures in detail (nearest to 32×32, half
    // transparency as the limit, one undo for all), so a change in the conversion needs a change
    // here.
    CResources::SetHelpTopic(
        Cmd::AddStock,
        {U("ｽﾄｯｸ追加"),
         U("<p>ｶｰｿﾙﾌｧｲﾙ (*.cur) またはｱｲｺﾝﾌｧｲﾙ (*.ico) から 32×32 の白黒の絵を読み、"
           "選んだｽﾄｯｸの前 (選んでいなければ最後) に加えます。ﾎｯﾄｽﾎﾟｯﾄは [ﾃﾞﾌｫﾙﾄ値設定] の値に"
           "なります。</p>"
           "<p>ほかのﾌﾟﾛｸﾞﾗﾑが作ったﾌｧｲﾙも読めます。いくつもの大きさや色の絵を持つﾌｧｲﾙでは、"
           "その中の 32×32 の白黒の絵を使います。色数や大きさの欄の値が違っていてもかまいません。"
           "</p>"
           "<p>32×32 の白黒の絵がないとき (ｶﾗｰの絵、PNG の絵、別の大きさ) は、32×32 ﾓﾉｸﾛに"
           "変換して取り込むかを尋ね、変換した絵を見せます。32×32 にいちばん近い絵を選び、"
           "縮小し、半分より透明な点を透明に、ほかを明るさで白か黒にします。[誤差拡散] を"
           "選ぶと中間の明るさを点の混ざり具合で表します。もとの絵のﾏｽｸ (反転の点も) は"
           "そのまま使います。変換した絵はまとめて1回の [ｱﾝﾄﾞｩ] で元に戻せます。</p>")});
    // By the rule in the text a wait of 3 gives 300 ms, while 0 counts as 1 and gives 100 ms.
    CResources::SetHelpTopic(
        Cmd::ExportXCursor,
        {U("Xｶｰｿﾙﾌｧｲﾙに出力"),
         U("<p>ﾁｬｰﾄをこのﾃﾞｽｸﾄｯﾌﾟのﾎﾟｲﾝﾀの形式 (X ｶｰｿﾙﾌｧｲﾙ) で書き出します。ﾁｬｰﾄの段ごとに"
           "1枚の 32×32 の絵になり、表示時間は段のｳｪｲﾄ×100ms (0 は 100ms) です。</p>"
           "<p>X では背景を反転できないので、反転の点は黒に白の縁取りを付けて描きます。"
           "ﾁｬｰﾄが空のときは使えません。</p>"
           "<p>ﾎﾟｲﾝﾀとして使うには、pomrel-tool install-theme でｶｰｿﾙ ﾃｰﾏ (~/.icons) を"
           "作り、ﾃﾞｽｸﾄｯﾌﾟの設定か XCURSOR_THEME で選びます。</p>")});
}

// Walks one menu table and does two jobs for its commands: a topic the first time an id is met,
// and a link in the list of its popup. done and strIndex are shared by the calls for both menus,
// so the table given first decides the titles.
void AddCommandTopics(const CMenuTable& table, std::set<int>& done, QString& strIndex)
{
    for (const CMenuItem& popup : table) {
        QString strItems;
        // The single popup is wrapped in a table of its own, so that the links gathered in
        // strItems belong to it alone.
        ForEachMenuCommand({popup}, [&](const CMenuItem& item) {
            // This id gets neither a topic nor a link.
            if (item.m_nID == Cmd::FileMruFirst)
                return;
            QString strName = MenuPlainText(item.m_strText);
            if (done.insert(item.m_nID).second)
                CResources::SetHelpTopic(
                    item.m_nID,
                    {strName,
                     QStringLiteral("<p>%1。</p>").arg(PromptText(item.m_nID).toHtmlEscaped())});
            strItems += QStringLiteral("<li>%1</li>").arg(HelpTopicLink(item.m_nID, strName));
        });
        // A popup whose title is already in the index adds no second section, and its links are
        // dropped; its commands have their topics by then. The tags are part of the search, so a
        // title contained in a longer one is not taken for it.
        if (!strIndex.contains(QStringLiteral("<b>%1</b>").arg(MenuPlainText(popup.m_strText))))
            strIndex += QStringLiteral("<p><b>%1</b></p><ul>%2</ul>")
                            .arg(MenuPlainText(popup.m_strText), strItems);
    }
}

} // namespace

// Has to run before RegisterHelpTopics, which reads these entries back to build the head of the
// index page.
void RegisterHelpIndex()
{
    CResources::AddHelpIndexEntry(HelpCtx::MainFrame, U("Pomrelエディタ"));
    CResources::AddHelpIndexEntry(HelpCtx::DocumentWindow, U("ﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳ"));
    CResources::AddHelpIndexEntry(HelpCtx::StockList, U("ｽﾄｯｸ ﾘｽﾄ"));
    CResources::AddHelpIndexEntry(HelpCtx::ChartList, U("ﾁｬｰﾄ ﾘｽﾄ"));
    CResources::AddHelpIndexEntry(HelpCtx::AniScreen, U("ｱﾆﾒ ｽｸﾘｰﾝ"));
    CResources::AddHelpIndexEntry(HelpCtx::UsingHelp, U("ﾍﾙﾌﾟの使い方"));
}

void RegisterHelpTopics()
{
    AddWindowTopics();
    QString strIndex = QStringLiteral("<ul>");
    for (const CHelpIndexEntry& entry : CResources::HelpIndexEntries())
        strIndex +=
            QStringLiteral("<li>%1</li>").arg(HelpTopicLink(entry.m_nContext, entry.m_strTitle));
    strIndex += QStringLiteral("</ul>");
    std::set<int> done;
    // The document menu comes first, so its titles win for ids that both menus hold. A menu that
    // comes back null is passed over and its commands get no topics from their prompts, so the
    // menus must be registered before this runs.
    for (int nMenu : {Res::DocTemplate, Res::MainFrame})
        if (const CMenuTable* pTable = CResources::Menu(nMenu))
            AddCommandTopics(*pTable, done, strIndex);
    AddExchangeTopics();
    AddRealWorldTopics();
    CResources::SetHelpTopic(HelpCtx::Index, {U("索引"), strIndex});
}
