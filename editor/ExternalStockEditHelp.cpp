/*
 * Registers the built-in stock editor's resources together with a Japanese help topic for the
 * editor settings command, whose text links to the stock editor's topic.
 */
#include "editor/ExternalStockEditHelp.h"

#include "framework/Resources.h"
#include "resources/Resource.h"
#include "stockeditor/StockEditorIds.h"

namespace {

// Decodes as UTF-8, which the Japanese literals below need to come out right.
QString U(const char* psz)
{
    return QString::fromUtf8(psz);
}

// Taken in place of the command's topic made from its prompt.
void AddEditorSettingsTopic()
{
    CResources::SetHelpTopic(
        Cmd::OptionEditor,
        {U("ｴﾃﾞｨﾀ設定"),
         U("<p>ｽﾄｯｸを編集する外部のｴﾃﾞｨﾀと、ｽﾄｯｸを渡すﾌｧｲﾙの種類 (ｶｰｿﾙまたはｱｲｺﾝ) を"
           "設定します。</p>"
           "<p>ｺﾏﾝﾄﾞﾗｲﾝにはﾌﾟﾛｸﾞﾗﾑと、必要なら引数を書きます。空白を含む名前は '...' か "
           "\"...\" で囲みます。ｽﾄｯｸを書いた一時ﾌｧｲﾙの名前が最後の引数として渡されます。"
           "[参照...] で選んだﾌﾟﾛｸﾞﾗﾑは、必要なら囲んで入ります。</p>") +
             U("<p>ｺﾏﾝﾄﾞﾗｲﾝが空欄のときは、内蔵の") +
             HelpTopicLink(HelpCtx::StockEditor, U("ｽﾄｯｸｴﾃﾞｨﾀ")) +
             U("で編集します。ﾌﾟﾛｸﾞﾗﾑが起動できないときは、内蔵のｽﾄｯｸｴﾃﾞｨﾀで編集するかを"
               "尋ねます。</p>")});
}

} // namespace

void RegisterExternalStockEditResources()
{
    RegisterStockEditorResources();
    // Hands over the function itself; the topic is not built at this point.
    CResources::AddHelpTopicSource(AddEditorSettingsTopic);
}
