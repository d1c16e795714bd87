#pragma once

#include <vector>

#include "framework/FrameworkIds.h"

// Ids of the stock editor's window, commands and strings. They lie apart
// from the document window's ids so that both tables can grow.

namespace Res {
// Menu, accelerators, title, tool-bar bitmap and help context of the window.
constexpr int StockEditor = 33000;
} // namespace Res

namespace Cmd {
constexpr int StockSave = 33001;
constexpr int StockClose = 33002;
constexpr int StockUndo = 33003;
constexpr int StockRedo = 33004;

constexpr int ToolPencil = 33010;
constexpr int ToolLine = 33011;
constexpr int ToolRectangle = 33012;
constexpr int ToolFilledRectangle = 33013;
constexpr int ToolFill = 33014;
constexpr int ToolHotspot = 33015;

constexpr int ImageFlipHorizontal = 33020;
constexpr int ImageFlipVertical = 33021;
constexpr int ImageRotateClockwise = 33022;
constexpr int ImageRotateCounterClockwise = 33023;
constexpr int ImageShiftUp = 33024;
constexpr int ImageShiftDown = 33025;
constexpr int ImageShiftLeft = 33026;
constexpr int ImageShiftRight = 33027;
constexpr int ImageInvert = 33028;
constexpr int ImageClear = 33029;

constexpr int ZoomIn = 33040;
constexpr int ZoomOut = 33041;
} // namespace Cmd

namespace Str {
constexpr int StockEditorTitle = Res::StockEditor;
constexpr int StockCannotOpen = 33100;
constexpr int StockEditorUsage = 33101;
constexpr int StockOtherImagesDropped = 33102;
constexpr int StockAskToSave = 33103;
constexpr int StockEditInstead = 33104;
constexpr int StockInkBlack = 33110;
constexpr int StockInkWhite = 33111;
constexpr int StockInkTransparent = 33112;
constexpr int StockInkInverted = 33113;
constexpr int StockLeftButton = 33114;
constexpr int StockRightButton = 33115;
constexpr int StockPointerAt = 33116;
constexpr int StockHotspotAt = 33117;
constexpr int StockIconFile = 33118;
} // namespace Str

namespace HelpCtx {
constexpr int StockEditor = Res::StockEditor;
} // namespace HelpCtx

// The tool bar's buttons, in the order of its images; Cmd::Separator for a gap.
const std::vector<int>& StockEditorToolBarButtons();

// Fills the tables with the window's menu, accelerators, strings, tool bar
// and help topic, and names the topic in the help index; does nothing when
// they are there already.
void RegisterStockEditorResources();
