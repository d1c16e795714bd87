// The editor's entry point.

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "app/StockEditorStart.h"
#include "app/VornakApp.h"
#include "framework/FrameWnd.h"
#include "framework/PathText.h"
#include "stockeditor/StockEditorApp.h"

namespace {

// Quits as soon as the main window has been shown and painted: the
// start-up benchmark measures up to there.
const QString kBenchStartupFlag = QStringLiteral("--bench-startup");
// Opens only the stock editor over the one file that follows.
const QString kEditStockFlag = QString::fromLatin1(kEditStockOption);

const char* const kUsage = "Usage: pomrel [FILE...]\n"
                           "Pomrel editor: makes and edits animated mouse cursors.\n"
                           "\n"
                           "A .vx file opens as a document; a .cur or .ico file opens as a new\n"
                           "document with that one stock. When the editor already runs in this\n"
                           "session, the files open there and this start ends.\n"
                           "  -e                 start without opening anything\n"
                           "  --edit-stock FILE  edit the one image of a .cur or .ico file in the\n"
                           "                     stock editor, and open no other window\n"
                           "  --help             show this text\n"
                           "  --version          show the version\n"
                           "A file whose name starts with \"-\" is given as ./NAME.\n";

// The two options every program here answers without opening a window;
// they are the whole command line or nothing.
bool AnswerInformationOption(int argc, char* argv[])
{
    if (argc != 2)
        return false;
    const QByteArray option(argv[1]);
    if (option == "--help") {
        std::fputs(kUsage, stdout);
        return true;
    }
    if (option == "--version") {
        std::printf("pomrel %s\n", POMREL_VERSION);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (AnswerInformationOption(argc, argv))
        return 0;
    // A wrong command line is told before a display is needed.
    const bool bRoundTrip = argc == 4 && std::strcmp(argv[2], kRoundTripOption) == 0;
    if (argc >= 2 && std::strcmp(argv[1], kEditStockOption) == 0 && argc != 3 && !bRoundTrip)
        return StockEditorUsage();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pomrel"));
    QApplication::setApplicationName(QStringLiteral("pomrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pomrel"));

    // From argv as the toolkit left it (without its own options): its list
    // would spoil the bytes of a file name that is not UTF-8.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << DecodePath(argv[i]);
    if (!args.isEmpty() && args.first() == kEditStockFlag)
        return RunStockEditor(args.mid(1));
    bool bBenchStartup = args.removeAll(kBenchStartupFlag) > 0;

    CVornakApp theApp;
    theApp.SetCommandLine(args.join(QLatin1Char(' ')));
    theApp.SetArguments(args);
    // The benchmark measures an editor's start even when one runs already.
    if (theApp.HandOverToRunningEditor(!bBenchStartup))
        return 0;
    if (!theApp.InitInstance())
        return 1;
    if (bBenchStartup)
        QTimer::singleShot(0, theApp.GetMainWnd(), [&theApp] { theApp.GetMainWnd()->close(); });
    return theApp.Run();
}
