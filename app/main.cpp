// The editor's entry point.

#include <QApplication>
#include <QTimer>

#include "app/VornakApp.h"
#include "framework/ui/FrameWnd.h"

namespace {

// Quits as soon as the main window has been shown and painted: the
// start-up benchmark measures up to there.
const QString kBenchStartupFlag = QStringLiteral("--bench-startup");

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pomrel"));
    QApplication::setApplicationName(QStringLiteral("pomrel"));

    QStringList args = QApplication::arguments().mid(1);
    bool bBenchStartup = args.removeAll(kBenchStartupFlag) > 0;

    CVornakApp theApp;
    theApp.SetCommandLine(args.join(QLatin1Char(' ')));
    if (!theApp.InitInstance())
        return 1;
    if (bBenchStartup)
        QTimer::singleShot(0, theApp.GetMainWnd(), [&theApp] { theApp.GetMainWnd()->close(); });
    return theApp.Run();
}
