// The program's short help. Each command has a topic made from its menu
// text and its prompt; the windows and the help itself have their own.

#include <set>

#include "framework/MenuBuilder.h"
#include "framework/Resources.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"
#include "stockeditor/StockEditorIds.h"

namespace {

QString U(const char* psz)
{
    return QString::fromUtf8(psz);
}

QString Link(int nContext, const QString& strText)
{
    return QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(nContext).arg(strText.toHtmlEscaped());
}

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

void AddStockEditorTopic()
{
    CResources::SetHelpTopic(
        HelpCtx::StockEditor,
        {U("ｽﾄｯｸｴﾃﾞｨﾀ"),
         U("<p>ｽﾄｯｸの 32×32 ﾄﾞｯﾄを描く、内蔵のｴﾃﾞｨﾀです。ｽﾄｯｸ ﾘｽﾄで [Shift] を押しながら"
           "ｽﾄｯｸをﾀﾞﾌﾞﾙｸﾘｯｸしたとき、[ｴﾃﾞｨﾀ設定] のｺﾏﾝﾄﾞﾗｲﾝが空欄ならこのｴﾃﾞｨﾀで編集します。"
           "設定したｴﾃﾞｨﾀが起動できないときは、このｴﾃﾞｨﾀで編集するかを尋ねます。"
           "ｺﾏﾝﾄﾞﾗｲﾝから <tt>pomrel --edit-stock ﾌｧｲﾙ</tt> で、ｶｰｿﾙﾌｧｲﾙ (.cur) や"
           "ｱｲｺﾝﾌｧｲﾙ (.ico) をそのまま編集することもできます。</p>"
           "<p>ｲﾝｸは 黒、白、透明 (背景が見える)、反転 (背景の色が反転する) の 4 つです。"
           "右の見本を左ｸﾘｯｸすると左ﾎﾞﾀﾝの、右ｸﾘｯｸすると右ﾎﾞﾀﾝのｲﾝｸになります。"
           "ｸﾞﾘｯﾄﾞでは透明を青緑、反転をﾋﾟﾝｸで表示します。その下に、ﾌﾟﾚﾋﾞｭｰの 4 つの背景色に"
           "実寸で表示します。</p>"
           "<p>[ﾂｰﾙ] ﾒﾆｭｰ: ﾍﾟﾝ (P)、直線 (L)、四角形 (R)、塗りつぶし四角形 (E)、"
           "塗りつぶし (F: 同じｲﾝｸの続く範囲)、ﾎｯﾄｽﾎﾟｯﾄ (H: ｸﾘｯｸした位置。ｶｰｿﾙﾌｧｲﾙのみ)。"
           "描いている途中で [Esc] を押すと取り消します。</p>"
           "<p>[ｲﾒｰｼﾞ] ﾒﾆｭｰ: 左右反転、上下反転、90ﾟ回転、1ﾄﾞｯﾄずらす ([Ctrl]+矢印ｷｰ。"
           "はみ出したﾄﾞｯﾄは反対側へ)、白黒反転 ([Ctrl]+[I])、ｸﾘｱ ([Del])。</p>"
           "<p>ﾎｲｰﾙ、[+]、[-] で拡大・縮小します。すべての変更は [Ctrl]+[Z] で元に戻し、"
           "[Ctrl]+[Y] でやり直せます。[Ctrl]+[S] で読み込んだときと同じ形式で上書き保存します。"
           "変更したまま閉じると、保存するかを尋ねます。</p>"
           "<p>ﾄﾞｷｭﾒﾝﾄのｽﾄｯｸを編集したときは、保存した絵だけが取り込まれ、ﾎｯﾄｽﾎﾟｯﾄは"
           "元のままです。ｽﾄｯｸｴﾃﾞｨﾀで設定したﾎｯﾄｽﾎﾟｯﾄが意味を持つのは、ﾌｧｲﾙを単独で"
           "編集したときだけです。</p>")});
}

// Commands that need more than their prompt says.
void AddExchangeTopics()
{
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
    CResources::SetHelpTopic(
        Cmd::OptionEditor,
        {U("ｴﾃﾞｨﾀ設定"),
         U("<p>ｽﾄｯｸを編集する外部のｴﾃﾞｨﾀと、ｽﾄｯｸを渡すﾌｧｲﾙの種類 (ｶｰｿﾙまたはｱｲｺﾝ) を"
           "設定します。</p>"
           "<p>ｺﾏﾝﾄﾞﾗｲﾝにはﾌﾟﾛｸﾞﾗﾑと、必要なら引数を書きます。空白を含む名前は '...' か "
           "\"...\" で囲みます。ｽﾄｯｸを書いた一時ﾌｧｲﾙの名前が最後の引数として渡されます。"
           "[参照...] で選んだﾌﾟﾛｸﾞﾗﾑは、必要なら囲んで入ります。</p>") +
             U("<p>ｺﾏﾝﾄﾞﾗｲﾝが空欄のときは、内蔵の") + Link(HelpCtx::StockEditor, U("ｽﾄｯｸｴﾃﾞｨﾀ")) +
             U("で編集します。ﾌﾟﾛｸﾞﾗﾑが起動できないときは、内蔵のｽﾄｯｸｴﾃﾞｨﾀで編集するかを"
               "尋ねます。</p>")});
}

// Cursors made by other programs, and the cursor of this desktop.
void AddRealWorldTopics()
{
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

void AddCommandTopics(const CMenuTable& table, std::set<int>& done, QString& strIndex)
{
    for (const CMenuItem& popup : table) {
        QString strItems;
        ForEachMenuCommand({popup}, [&](const CMenuItem& item) {
            if (item.m_nID == Cmd::FileMruFirst)
                return;
            QString strName = MenuPlainText(item.m_strText);
            if (done.insert(item.m_nID).second)
                CResources::SetHelpTopic(
                    item.m_nID,
                    {strName,
                     QStringLiteral("<p>%1。</p>").arg(PromptText(item.m_nID).toHtmlEscaped())});
            strItems += QStringLiteral("<li>%1</li>").arg(Link(item.m_nID, strName));
        });
        if (!strIndex.contains(QStringLiteral("<b>%1</b>").arg(MenuPlainText(popup.m_strText))))
            strIndex += QStringLiteral("<p><b>%1</b></p><ul>%2</ul>")
                            .arg(MenuPlainText(popup.m_strText), strItems);
    }
}

} // namespace

void RegisterHelpTopics()
{
    AddWindowTopics();
    AddStockEditorTopic();
    QString strIndex =
        QStringLiteral("<ul><li>%1</li><li>%2</li><li>%3</li><li>%4</li>"
                       "<li>%5</li><li>%6</li><li>%7</li></ul>")
            .arg(Link(HelpCtx::MainFrame, U("Pomrelエディタ")),
                 Link(HelpCtx::DocumentWindow, U("ﾄﾞｷｭﾒﾝﾄ ｳｨﾝﾄﾞｳ")),
                 Link(HelpCtx::StockList, U("ｽﾄｯｸ ﾘｽﾄ")), Link(HelpCtx::ChartList, U("ﾁｬｰﾄ ﾘｽﾄ")),
                 Link(HelpCtx::AniScreen, U("ｱﾆﾒ ｽｸﾘｰﾝ")),
                 Link(HelpCtx::UsingHelp, U("ﾍﾙﾌﾟの使い方")),
                 Link(HelpCtx::StockEditor, U("ｽﾄｯｸｴﾃﾞｨﾀ")));
    std::set<int> done;
    for (int nMenu : {Res::DocTemplate, Res::MainFrame})
        if (const CMenuTable* pTable = CResources::Menu(nMenu))
            AddCommandTopics(*pTable, done, strIndex);
    AddExchangeTopics();
    AddRealWorldTopics();
    CResources::SetHelpTopic(HelpCtx::Index, {U("索引"), strIndex});
}
