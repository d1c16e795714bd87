#pragma once

// Ids of the program's commands, resources, strings and help contexts.
// The framework's standard ids are in framework/ui/FrameworkIds.h.

#include "framework/FrameworkIds.h"

namespace Res {
constexpr int MainFrame = 2;     // menu, accelerators, icon, title, tool-bar bitmap
constexpr int DocTemplate = 3;   // menu, icon, template string of the document window
constexpr int EditToolBar = 102; // the editing view's tool-bar bitmap
constexpr int CopyCursor = 123;  // insertion mode: copy
constexpr int MoveCursor = 124;  // insertion mode: move
constexpr int AniBox = 105;      // the preview bar's bitmap
} // namespace Res

namespace Cmd {
constexpr int AddStock = 32771;
constexpr int CopyStockToChart = 32772;
constexpr int DeleteStock = 32773;
constexpr int DeleteChartStep = 32774;
constexpr int EditStock = 32775;
constexpr int EditChartStep = 32776;
constexpr int ProductionInfo = 32777;
constexpr int AniStop = 32779;
constexpr int AniPlay = 32780;
constexpr int AniPause = 32781;
constexpr int AniNext = 32782;
constexpr int AniPrev = 32783;
constexpr int AniWhite = 32785;
constexpr int AniGray = 32786;
constexpr int AniDarkGray = 32787;
constexpr int AniBlack = 32788;
constexpr int AniCenter = 32790;
constexpr int ExportIcon = 32791;
constexpr int ExportCursor = 32792;
constexpr int ChartNumberPad = 32794;
constexpr int OptionDefaults = 32795;
constexpr int ExportAni = 32796;
constexpr int ImportAni = 32797;
constexpr int AniChartNo = 32798;
constexpr int OptionEditor = 32799;
constexpr int NewStock = 32800;
constexpr int ExportXCursor = 32810;
} // namespace Cmd

namespace Str {
constexpr int MainFrameTitle = 2;
constexpr int DocTemplateString = 3;
constexpr int NoStockEditOnThisSystem = 130;
constexpr int StockFileNotRead = 131;  // %1: the file
constexpr int StockFilesNotRead = 132; // %1: the files, one a line
constexpr int MoreFilesNotRead = 133;  // %1: how many more
constexpr int CursorFileFilter = 134;
constexpr int IconFileFilter = 135;
constexpr int ExportCursorFilter = 136;
constexpr int ExportIconFilter = 137;
// Animated-cursor exchange and the outside stock editor.
constexpr int AniImportNoImage = 1901;
constexpr int AniImportCaption = 1902;
constexpr int AniFilter = 1903;
constexpr int SelectOneStock = 1904;
constexpr int SelectOneStockCaption = 1905;
constexpr int EditorNotSet = 1906;
constexpr int EditorNotStarted = 1907;
constexpr int EditorUnclosedQuote = 1908;
constexpr int EditedFileUnreadable = 1909;
constexpr int CursorFileKind = 1912;
constexpr int IconFileKind = 1913;
constexpr int EditorRunning = 1914;
// Imports whose timing is not whole 100 ms ticks.
constexpr int TimingRounded = 1930;
constexpr int TimingSlowed = 1931;      // %1 the time in the file, %2 in the chart (ms)
constexpr int TimingSpedUp = 1932;      // the same
constexpr int PictureFileFilter = 1933; // %1: the patterns
// The X cursor export.
constexpr int XCursorFilter = 1943;
} // namespace Str

namespace HelpCtx {
constexpr int DocumentWindow = 3;
constexpr int StockList = 101;
constexpr int ChartList = 102;
constexpr int AniScreen = 103;
} // namespace HelpCtx

// Fills the resource tables; called once at start-up.
void RegisterResources();
