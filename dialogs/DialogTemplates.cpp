/*
 * Describes the program's dialogs as constant data: one array of controls for each dialog, and a
 * table that ties a dialog number to its title, size, font and controls. Dialog classes pass a
 * number to FindDialogTemplate and build themselves from the template it returns. Control numbers
 * need to differ only within one dialog, and several are used again in another. The arrays stand
 * before the table because the table names them.
 */
#include "dialogs/DialogTemplates.h"

#include <array>

namespace {

using K = EDialogControl;

// The frame sets the height of the box: it starts at y 7 and is 40 high, so it ends at 47, and
// another 7 below it makes the 54 in kTemplates. Move one and the other must follow.
constexpr CDialogItem kAboutItems[] = {
    {IDC_STATIC, K::Icon, "2", 15, 17, 18, 20}, // the program's icon
    {IDC_STATIC, K::Label, "Pomrelｴﾃﾞｨﾀ Version 1.3", 44, 13, 98, 8},
    {1, K::DefPushButton, "OK", 153, 19, 32, 14},
    {IDC_STATIC, K::BlackFrame, "", 7, 7, 183, 40},
};

constexpr CDialogItem kDefaultsItems[] = {
    {IDC_STATIC, K::Label, "ﾎｯﾄｽﾎﾟｯﾄ(&H): X", 12, 19, 53, 8},
    {IDC_HOTSPOT_X, K::Edit, "", 66, 17, 20, 12},
    {IDC_HOTSPOT_Y, K::Edit, "", 97, 17, 21, 12},
    {IDC_STATIC, K::RightLabel, "ｳｪｲﾄ(&W):", 26, 35, 31, 8},
    {IDC_WAIT, K::Edit, "", 66, 33, 20, 12},
    {IDC_STATIC, K::RightLabel, "ﾑｰﾌﾞ(&M): X", 24, 51, 39, 8},
    {IDC_MOVE_X, K::Edit, "", 66, 49, 20, 12},
    {IDC_MOVE_Y, K::Edit, "", 97, 49, 21, 12},
    {IDC_STATIC, K::RightLabel, "ﾀｲﾄﾙ(&T):", 26, 67, 31, 8},
    {IDC_TITLE, K::Edit, "", 60, 65, 128, 12},
    {IDC_STATIC, K::RightLabel, "制作者(&P):", 18, 83, 38, 8},
    {IDC_PRODUCER, K::Edit, "", 60, 81, 128, 12},
    {IDC_STATIC, K::GroupBox, "ｶｰｿﾙﾌｧｲﾙﾌｫｰﾏｯﾄ(&U)", 4, 103, 188, 24},
    {IDC_CURSOR_APPSTUDIO, K::RadioButton, "AppStudio", 12, 115, 46, 10},
    {IDC_CURSOR_IMAGEEDIT, K::RadioButton, "ImageEdit", 68, 115, 43, 10},
    {IDC_CURSOR_WORKSHOP, K::RadioButton, "WorkShop", 122, 115, 45, 10},
    {IDC_STATIC, K::GroupBox, "ｱｲｺﾝﾌｧｲﾙﾌｫｰﾏｯﾄ(&I)", 4, 130, 188, 24},
    {IDC_ICON_APPSTUDIO, K::RadioButton, "AppStudio/WorkShop", 12, 141, 82, 10},
    {IDC_ICON_ICONEDIT, K::RadioButton, "IconEdit/ImageEdit", 100, 141, 72, 10},
    {1, K::DefPushButton, "OK", 198, 14, 50, 14},
    {2, K::PushButton, "ｷｬﾝｾﾙ(&C)", 198, 31, 50, 14},
    {IDC_STATIC, K::Label, "x100ms", 89, 35, 26, 8},
    {IDC_STATIC, K::Label, "Y", 91, 19, 5, 8},
    {IDC_STATIC, K::Label, "Y", 91, 51, 5, 8},
    {IDC_STATIC, K::GroupBox, "ﾃﾞﾌｫﾙﾄ", 4, 5, 189, 96},
};

// The two radio buttons need neighbouring numbers, 1042 and 1043, because CEditorSettingsDialog
// hands them to CheckRadioButton and GetCheckedRadioButton as the first and last of a range.
constexpr CDialogItem kEditorSettingsItems[] = {
    {IDC_STATIC, K::RightLabel, "ｺﾏﾝﾄﾞﾗｲﾝ(&O):", 7, 11, 48, 8},
    {IDC_COMMAND_LINE, K::Edit, "", 58, 9, 124, 12},
    {IDC_BROWSE, K::PushButton, "参照...", 186, 8, 32, 14},
    {IDC_STATIC, K::RightLabel, "ﾌｧｲﾙﾀｲﾌﾟ(&F):", 9, 28, 46, 8},
    {IDC_EDIT_BY_CURSOR, K::RadioButton, "ｶｰｿﾙ(&U)", 60, 27, 41, 10},
    {IDC_EDIT_BY_ICON, K::RadioButton, "ｱｲｺﾝ(&I)", 104, 27, 38, 10},
    {1, K::DefPushButton, "OK", 224, 6, 50, 14},
    {2, K::PushButton, "ｷｬﾝｾﾙ(&C)", 224, 23, 50, 14},
};

// The 31 in the note at the top repeats kMaxTextBytes of CProductionInfoDialog, so a change of
// that limit has to be made here too.
constexpr CDialogItem kProductionInfoItems[] = {
    {IDC_STATIC, K::RightLabel, "ﾀｲﾄﾙ(&T):", 10, 25, 31, 8},
    {IDC_TITLE, K::Edit, "", 44, 23, 120, 12},
    {IDC_STATIC, K::RightLabel, "制作者(&P):", 3, 42, 38, 8},
    {IDC_PRODUCER, K::Edit, "", 44, 39, 120, 12},
    {1, K::DefPushButton, "OK", 172, 6, 50, 14},
    {2, K::PushButton, "ｷｬﾝｾﾙ(&C)", 172, 23, 50, 14},
    {IDC_STATIC, K::Label, "３１文字まで入力できます", 44, 7, 107, 8},
};

// Each spin bar touches the right edge of its field: the field starts at x 15 and is 20 wide, so
// the bar starts at 35, with the same y and height.
constexpr CDialogItem kHotspotItems[] = {
    {IDC_STATIC, K::RightLabel, "&X", 8, 12, 5, 8},
    {IDC_STOCK_HOTSPOT_X, K::Edit, "", 15, 9, 20, 12},
    {IDC_STATIC, K::RightLabel, "&Y", 8, 26, 5, 8},
    {IDC_STOCK_HOTSPOT_Y, K::Edit, "", 15, 25, 20, 12},
    {1, K::DefPushButton, "OK", 56, 8, 50, 14},
    {2, K::PushButton, "ｷｬﾝｾﾙ(&C)", 56, 25, 50, 14},
    {IDC_SPIN_HOTSPOT_X, K::SpinBar, "", 35, 9, 10, 12},
    {IDC_SPIN_HOTSPOT_Y, K::SpinBar, "", 35, 25, 10, 12},
};

// The three lock boxes have the numbers 1037 to 1039, and the first two of these are also the icon
// format buttons of the defaults dialog. That works only while the two sets stay in different
// templates. The spin bars again start where their fields end: 37 + 24 = 61 and 85 + 24 = 109.
constexpr CDialogItem kChartEditItems[] = {
    {IDC_STATIC, K::RightLabel, "ｳｪｲﾄ(&W):", 3, 10, 33, 8},
    {IDC_WAIT, K::Edit, "", 37, 8, 24, 12},
    {IDC_LOCK_WAIT, K::CheckBox, "ﾛｯｸ", 36, 20, 35, 10},
    {IDC_SPIN_WAIT, K::SpinBar, "", 61, 8, 10, 12},
    {IDC_STATIC, K::RightLabel, "&X", 29, 38, 5, 8},
    {IDC_STEP_MOVE_X, K::Edit, "", 37, 36, 24, 12},
    {IDC_LOCK_MOVE_X, K::CheckBox, "ﾛｯｸ", 36, 49, 25, 10},
    {IDC_STATIC, K::Label, "&Y", 77, 38, 5, 8},
    {IDC_STEP_MOVE_Y, K::Edit, "", 85, 36, 24, 12},
    {IDC_LOCK_MOVE_Y, K::CheckBox, "ﾛｯｸ", 84, 49, 25, 10},
    {1, K::DefPushButton, "OK", 126, 6, 50, 14},
    {2, K::PushButton, "ｷｬﾝｾﾙ(&C)", 126, 23, 50, 14},
    {IDC_STATIC, K::Label, "x100ms", 73, 12, 26, 8},
    {IDC_STATIC, K::RightLabel, "ﾑｰﾌﾞ:", 7, 38, 20, 8},
    {IDC_SPIN_MOVE_X, K::SpinBar, "", 61, 36, 10, 12},
    {IDC_SPIN_MOVE_Y, K::SpinBar, "", 109, 36, 10, 12},
};

// The default button is number 2, the one for calling the deletion off, so neither of the deleting
// answers is the preselected one.
constexpr CDialogItem kStockDeleteItems[] = {
    {IDC_STATIC, K::Label, "使用中のｽﾄｯｸがあります｡どうしますか？", 8, 8, 92, 16},
    {2, K::DefPushButton, "取りやめ(&C)", 8, 28, 86, 14},
    {IDC_DELETE_UNUSED, K::PushButton, "未使用だけ削除(&D)", 8, 46, 86, 14},
    {IDC_DELETE_ALL, K::PushButton, "全部削除(&A)", 8, 64, 86, 14},
};

constexpr CDialogItem kChartNoPadItems[] = {
    {1, K::DefPushButton, "追加(&A)", 33, 4, 48, 14},
    {2, K::PushButton, "閉じる(&C)", 33, 21, 48, 14},
    {IDC_STOCK_NO, K::Edit, "", 4, 12, 24, 12},
};

// The button covers the whole dialog, so its 180 by 88 must stay equal to the size in kTemplates.
// CPictureDialog attaches its picture to control 1, which is this button.
constexpr CDialogItem kPictureItems[] = {
    {1, K::OwnerDrawButton, "MF_4PEOPLE", 0, 0, 180, 88},
};

// The About box is as high as its frame with the frame's margin below it.
constexpr std::array kTemplates{
    CDialogTemplate{IDD_ABOUTBOX, "Pomrelエディタついて", 196, 54, "System", 11,
                    EDialogStyle::Caption, kAboutItems},
    CDialogTemplate{IDD_PRODUCTION_INFO, "制作情報", 228, 57, "System", 11, EDialogStyle::Caption,
                    kProductionInfoItems},
    CDialogTemplate{IDD_HOTSPOT, "ホットスポット編集", 116, 44, "System", 11, EDialogStyle::Caption,
                    kHotspotItems},
    CDialogTemplate{IDD_CHART_EDIT, "チャート編集", 182, 68, "System", 11, EDialogStyle::Caption,
                    kChartEditItems},
    CDialogTemplate{IDD_STOCK_DELETE, "ストック削除", 104, 84, "System", 11, EDialogStyle::Caption,
                    kStockDeleteItems},
    CDialogTemplate{IDD_CHART_NO_PAD, "ﾁｬｰﾄ番号入力ﾊﾟｯﾄﾞ", 84, 40, "System", 11,
                    EDialogStyle::Caption, kChartNoPadItems},
    CDialogTemplate{IDD_DEFAULTS, "デフォルト設定", 255, 159, "System", 11, EDialogStyle::Caption,
                    kDefaultsItems},
    CDialogTemplate{IDD_EDITOR_SETTINGS, "エディタ設定", 282, 48, "System", 11,
                    EDialogStyle::Caption, kEditorSettingsItems},
    CDialogTemplate{IDD_PICTURE, "", 180, 88, "System", 11, EDialogStyle::NoCaption, kPictureItems},
};

} // namespace

// Searches the table from the front, so 117 is found at the fifth entry and 115 ends in null. The
// result points into constant data that lasts as long as the program; the caller must not delete
// it.
const CDialogTemplate* FindDialogTemplate(int nId)
{
    // The loop variable has to be a reference: its address is returned, and a copy would be gone
    // by then.
    for (const CDialogTemplate& dialogTemplate : kTemplates) {
        if (dialogTemplate.m_nId == nId)
            return &dialogTemplate;
    }
    return nullptr;
}
