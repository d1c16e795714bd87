// The editor's entry point.

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

void UseJapaneseFont()
{
    const QStringList families = QFontDatabase::families();
    for (const char* pszFamily : {"IPAPGothic", "IPAGothic"}) {
        QString strFamily = QString::fromLatin1(pszFamily);
        if (families.contains(strFamily)) {
            QFont font(strFamily);
            font.setPointSize(10);
            QApplication::setFont(font);
            return;
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // A wrong command line is told before a display is needed.
    if (argc >= 2 && std::strcmp(argv[1], kEditStockOption) == 0 && argc != 3)
        return StockEditorUsage();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pomrel"));
    QApplication::setApplicationName(QStringLiteral("pomrel"));
    UseJapaneseFont();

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
