#pragma once

// Ids of the framework's standard commands, windows and strings. The
// program's own ids run from 32771 upward (resources/Resource.h).

namespace Cmd {
constexpr int Separator = 0; // a separator slot in a tool bar's button list

constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FileMruFirst = 57616; // the recent files: first ...
constexpr int FileMruLast = 57619;  // ... and last of four
constexpr int EditUndo = 57643;
constexpr int EditRedo = 57644;
constexpr int WindowArrange = 57649;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
constexpr int HelpIndex = 57666;
constexpr int HelpUsing = 57667;
constexpr int ContextHelp = 57668;
constexpr int Help = 57669;
constexpr int DefaultHelp = 57670;
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;
constexpr int ViewToolBar = 59392;
constexpr int ViewStatusBar = 59393;
constexpr int WindowFirstChild = 65280; // the document windows listed in the Window menu
constexpr int WindowLastChild = 65288;
} // namespace Cmd

namespace Wnd {
constexpr int ToolBar = 59392;
constexpr int StatusBar = 59393;
constexpr int PaneFirst = 59648; // the client of a frame; splitter panes follow it
} // namespace Wnd

namespace Str {
constexpr int AppTitle = 57344;
constexpr int IdleMessage = 57345;
constexpr int IndicatorCaps = 59137;
constexpr int IndicatorNum = 59138;
constexpr int IndicatorScrl = 59139;
constexpr int OpenFileTitle = 61440;
constexpr int SaveFileTitle = 61441;
constexpr int AllFilesFilter = 61442;
constexpr int UntitledName = 61443;
constexpr int RecentFileEmpty = 61444;
constexpr int HelpWindowTitle = 61445;
constexpr int HelpNoTopic = 61446;
// Messages of the document machinery.
constexpr int InvalidFileName = 61696;
constexpr int FailedToOpenDoc = 61697;
constexpr int FailedToSaveDoc = 61698;
constexpr int AskToSave = 61699;
constexpr int FileNotFound = 61700;
constexpr int BadFileFormat = 61701;
constexpr int ReadAccessDenied = 61702;
constexpr int WriteAccessDenied = 61703;
constexpr int DiskFull = 61704;
constexpr int ReadGeneric = 61705;
constexpr int WriteGeneric = 61706;
constexpr int FailedToCreateWindow = 61707;
constexpr int FilesNotOpened = 61708;     // %1: the files, one a line
constexpr int MoreFilesNotOpened = 61709; // %1: how many more
} // namespace Str

// Help contexts of the framework's own topics; commands use their ids as contexts.
namespace HelpCtx {
constexpr int Index = 0;
constexpr int UsingHelp = 1;
constexpr int MainFrame = 2;
} // namespace HelpCtx
