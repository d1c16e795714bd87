#pragma once

// The program's dialog templates and the ids of their controls.

#include "framework/DialogTemplate.h"

enum : int {
    IDD_ABOUTBOX = 100,
    IDD_PRODUCTION_INFO = 113,
    IDD_HOTSPOT = 114,
    IDD_CHART_EDIT = 116,
    IDD_STOCK_DELETE = 117,
    IDD_CHART_NO_PAD = 119,
    IDD_DEFAULTS = 120,
    IDD_EDITOR_SETTINGS = 126,
    IDD_PICTURE = 127,
};

enum : int {
    IDC_TITLE = 1001,
    IDC_PRODUCER = 1002,
    IDC_WAIT = 1009,
    IDC_HOTSPOT_X = 1026,
    IDC_HOTSPOT_Y = 1027,
    IDC_MOVE_X = 1029,
    IDC_MOVE_Y = 1030,
    IDC_CURSOR_APPSTUDIO = 1033,
    IDC_CURSOR_IMAGEEDIT = 1034,
    IDC_CURSOR_WORKSHOP = 1035,
    IDC_ICON_APPSTUDIO = 1037,
    IDC_ICON_ICONEDIT = 1038,
    IDC_COMMAND_LINE = 1041,
    IDC_EDIT_BY_CURSOR = 1042,
    IDC_EDIT_BY_ICON = 1043,
    IDC_BROWSE = 1044,
    // Hotspot, chart step and number pad dialogs.
    IDC_STOCK_HOTSPOT_X = 1004,
    IDC_STOCK_HOTSPOT_Y = 1005,
    IDC_SPIN_HOTSPOT_X = 1007,
    IDC_SPIN_HOTSPOT_Y = 1008,
    IDC_SPIN_WAIT = 1010,
    IDC_STEP_MOVE_X = 1011,
    IDC_STEP_MOVE_Y = 1012,
    IDC_SPIN_MOVE_X = 1013,
    IDC_SPIN_MOVE_Y = 1014,
    IDC_STOCK_NO = 1025,
    IDC_LOCK_WAIT = 1037,
    IDC_LOCK_MOVE_X = 1038,
    IDC_LOCK_MOVE_Y = 1039,
    // The answers of the stock deletion question.
    IDC_DELETE_ALL = 6,
    IDC_DELETE_UNUSED = 7,
};

// Null for a number the program has no template for.
const CDialogTemplate* FindDialogTemplate(int nId);
