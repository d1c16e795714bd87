// How often an editor that nobody uses wakes up: the main thread's
// voluntary context switches (each one a sleep that something ended) and
// the animation clock's ticks over ten seconds (or the seconds given), with
// no document, with a document open and its preview stopped, and, to show
// what a wake-up looks like here, with that preview playing.
//
//   pomrel-idle-bench [seconds]

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "app/MainFrame.h"
#include "app/VornakApp.h"
#include "core/document/VornakDoc.h"
#include "editor/2SplitterView.h"
#include "framework/DocumentUi.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"

namespace {

// A settling pause before each measurement: what opening a window posts
// is not idling.
constexpr int kSettleMs = 500;

void RunFor(int nMs)
{
    QEventLoop loop;
    QTimer::singleShot(nMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The main thread's voluntary context switches so far, or -1 without /proc.
long long VoluntarySwitches()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key("voluntary_ctxt_switches:");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().toLongLong();
    return -1;
}

// One measurement; the single-shot timer that ends it is one wake-up of
// its own and is taken off.
void Measure(const char* pszName, const CMainFrame& frame, int nSeconds)
{
    RunFor(kSettleMs);
    long long nTicks = 0;
    auto connection =
        QObject::connect(&frame.GetClock(), &CAniClock::Ticked, [&nTicks] { ++nTicks; });
    const long long nBefore = VoluntarySwitches();
    RunFor(nSeconds * 1000);
    const long long nWakeups = std::max(VoluntarySwitches() - nBefore - 1, 0LL);
    QObject::disconnect(connection);
    std::printf("%-32s wake-ups %6lld (%6.2f a second)  clock ticks %5lld  clock %s\n", pszName,
                nWakeups, static_cast<double>(nWakeups) / nSeconds, nTicks,
                frame.GetClock().IsActive() ? "running" : "stopped");
}

bool WriteDocument(const QString& strPath)
{
    CVornakDoc doc;
    doc.InsertStock(-1, std::make_unique<CStock>());
    for (int i = 0; i < CVornakDoc::kMaxChartSteps; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(0));
        pStep->SetWait(1);
        doc.InsertChartStep(-1, std::move(pStep));
    }
    return static_cast<bool>(doc.OnSaveDocument(EncodePath(strPath)));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    const int nSeconds = args.isEmpty() ? 10 : std::max(args[0].toInt(), 1);

    QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    CVornakApp theApp;
    theApp.SetSettingsPath(QDir(home.path()).filePath(QStringLiteral("pomrel.ini")).toStdString());
    if (!theApp.InitInstance())
        return 1;
    auto* pFrame = static_cast<CMainFrame*>(theApp.GetMainWnd());
    std::printf("the editor left alone for %d s on each line\n", nSeconds);
    Measure("no document", *pFrame, nSeconds);

    const QString strPath = QDir(home.path()).filePath(QStringLiteral("idle.vx"));
    if (!WriteDocument(strPath) || !theApp.OpenDocumentFile(strPath))
        return 1;
    Measure("a document, preview stopped", *pFrame, nSeconds);

    auto* pChild = dynamic_cast<C2SplitterView*>(pFrame->MDIGetActive());
    if (!pChild || !pChild->GetAniboxView()->SendCommand(Cmd::AniPlay))
        return 1;
    Measure("a document, preview playing", *pFrame, nSeconds);

    theApp.CloseAllDocuments();
    pFrame->close();
    theApp.ExitInstance();
    return 0;
}
