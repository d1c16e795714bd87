// The editor's entry point.

#include <QApplication>
#include <QTimer>

#include <cstring>

#include "app/VornakApp.h"
#include "framework/ui/FrameWnd.h"
#include "stockeditor/StockEditorApp.h"

namespace {

// Quits as soon as the main window has been shown and painted: the
// start-up benchmark measures up to there.
const QString kBenchStartupFlag = QStringLiteral("--bench-startup");
// Opens only the stock editor over the one file that follows.
const QString kEditStockFlag = QString::fromLatin1(kEditStockOption);

} // namespace

int main(int argc, char* argv[])
{
    // A wrong command line is told before a display is needed.
    if (argc >= 2 && std::strcmp(argv[1], kEditStockOption) == 0 && argc != 3)
        return StockEditorUsage();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pomrel"));
    QApplication::setApplicationName(QStringLiteral("pomrel"));

    QStringList args = QApplication::arguments().mid(1);
    if (!args.isEmpty() && args.first() == kEditStockFlag)
        return RunStockEditor(args.mid(1));
    bool bBenchStartup = args.removeAll(kBenchStartupFlag) > 0;

    CVornakApp theApp;
    theApp.SetCommandLine(args.join(QLatin1Char(' ')));
    if (!theApp.InitInstance())
        return 1;
    if (bBenchStartup)
        QTimer::singleShot(0, theApp.GetMainWnd(), [&theApp] { theApp.GetMainWnd()->close(); });
    return theApp.Run();
}
