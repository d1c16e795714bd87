/*
 * Holds the texts of the dialogs' string ids and copies them into the string table that CResources
 * serves, so that a dialog's constructor can call RegisterDialogStrings before it loads a string.
 */
#include "dialogs/DialogStrings.h"

#include <utility>

#include "framework/Resources.h"

namespace {

const std::pair<int, const char*> kStrings[] = {
    {Str::EditorNotExecutable, "%1\nこのﾌｧｲﾙは実行できません。ﾌﾟﾛｸﾞﾗﾑを選んでください。"},
    {Str::EditorFilter, "ICO/CURｴﾃﾞｨﾀ (*)"},
    {Str::ConvertQuestion, "%1 には 32×32 ﾓﾉｸﾛの画像がありません。\n"
                           "32×32 ﾓﾉｸﾛに変換して取り込みますか？"},
    {Str::ConvertMoreNames, " ほか%1個"},
    {Str::ConvertNameSeparator, "、"},
    {Str::ConvertProgress, "ｲﾒｰｼﾞを変換しています..."},
    {Str::ConvertProgressCancel, "ｷｬﾝｾﾙ"},
};

} // namespace

void RegisterDialogStrings()
{
    // This one entry stands for the whole group: once it has a text, nothing is set again.
    if (!CResources::String(Str::EditorFilter).isEmpty())
        return;
    for (const auto& [nID, pszText] : kStrings)
        CResources::SetString(nID, QString::fromUtf8(pszText));
}
