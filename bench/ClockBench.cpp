// The animation clock under load: several document windows, each playing a
// chart of 256 steps that all move and repaint, for ten seconds (or the
// seconds given). Prints the ticks counted against the ticks due and how
// late the ticks came; then holds the event loop up once for 350 ms and
// shows that the count catches up.
//
//   pomrel-clock-bench [seconds] [windows]
//   pomrel-clock-bench --write-document FILE.vx   (the document it plays)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "app/MainFrame.h"
#include "app/VornakApp.h"
#include "core/document/VornakDoc.h"
#include "editor/2SplitterView.h"
#include "framework/DocumentUi.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"

namespace {

// The pairs match the AND and XOR mask bits of a monochrome Windows cursor: the first bit keeps
// the screen, the second turns black to white, and both together invert what lies beneath.
constexpr CPixelBits kClear{true, false};
constexpr CPixelBits kBlack{false, false};
constexpr CPixelBits kWhite{false, true};
constexpr CPixelBits kInvert{true, true};

// An arrow pointer with a dot that turns round it, one sixteenth a stock.
std::unique_ptr<CStock> MakeStock(int nTurn)
{
    auto pStock = std::make_unique<CStock>();
    // Every pixel is set first, because the two shapes below touch only part of the image.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pStock->SetPixel(x, y, kClear);
    // Row y runs from column 0 to y / 2 + 1 with black ends and white between: row 4 has black at
    // 0 and 3, white at 1 and 2. Row 17 closes the arrow in black.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x <= y / 2 + 1 && x < 12; ++x)
            pStock->SetPixel(x, y, x == 0 || x == y / 2 + 1 || y == 17 ? kBlack : kWhite);
    // One turn is 22.5 degrees, so 16 stocks close the circle. Turn 4 puts the dot's centre at
    // (20, 27).
    const double dAngle = nTurn * 3.14159265358979 / 8;
    const int cx = 20 + static_cast<int>(std::lround(7 * std::cos(dAngle)));
    const int cy = 20 + static_cast<int>(std::lround(7 * std::sin(dAngle)));
    // Of the 5 by 5 square only offsets within radius 2 are inverted: (1, 1) gives 2 and is in,
    // (2, 1) gives 5 and is out. The centre stays between 13 and 27, so the square keeps inside
    // the image and clear of the arrow, which ends at column 9.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            pStock->SetPixel(cx + dx, cy + dy, dx * dx + dy * dy <= 4 ? kInvert : kClear);
    pStock->SetHotspot(0, 0);
    return pStock;
}

bool WriteDocument(const QString& strPath)
{
    CVornakDoc doc;
    constexpr int kStocks = 16;
    // The stocks go in before the steps, since each step takes a pointer to a stock the document
    // already holds.
    for (int i = 0; i < kStocks; ++i)
        doc.InsertStock(-1, MakeStock(i));
    for (int i = 0; i < CVornakDoc::kMaxChartSteps; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(i % kStocks));
        // Mostly a step on every tick, so that every tick repaints.
        pStep->SetWait(static_cast<uint8_t>(i % 8 == 7 ? 2 : 0));
        // The first value is never 0, so no step stands still; the second cycles through -1, 0 and
        // 1 and cancels out every three steps.
        pStep->SetMove(3, static_cast<int8_t>(i % 3 - 1));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    return static_cast<bool>(doc.OnSaveDocument(EncodePath(strPath)));
}

double Ms(std::chrono::nanoseconds d)
{
    return static_cast<double>(d.count()) / 1e6;
}

// Takes the values by copy, because it sorts them and the caller's list must keep its order.
double Percentile(std::vector<double> values, double dFraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank: four values at 0.5 give 1.5 + 0.5 = 2, the third smallest.
    size_t n = static_cast<size_t>(dFraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(n, values.size() - 1)];
}

void RunFor(int nMs)
{
    // A nested event loop lets the windows tick and paint during the wait, which a sleep would
    // stop. The precise timer avoids the tolerance of about 5% that Qt allows a coarse one.
    QEventLoop loop;
    QTimer::singleShot(nMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct CRun {
    int64_t m_nCounted = 0;
    int64_t m_nDue = 0;
    std::vector<double> m_lateness;
};

// Counts the ticks that reach the screens over nMs, with fnDuring run once in the middle.
CRun Measure(const CMainFrame& frame, int nMs, const std::function<void()>& fnDuring = {})
{
    CRun run;
    const CTickSchedule& schedule = frame.GetClock().GetSchedule();
    // The lambda writes to the local run and has no context object to end it, so the connection
    // must be cut before this function returns.
    auto connection = QObject::connect(&frame.GetClock(), &CAniClock::Ticked, [&run](auto late) {
        ++run.m_nCounted;
        run.m_lateness.push_back(Ms(late));
    });
    // Ticks due are counted from the schedule's start, so the difference gives those of this
    // measurement alone. They follow the time even while the event loop is blocked, which makes
    // missed ticks show.
    const int64_t nDueBefore = schedule.TicksDueBy(CTickSchedule::CClock::now());
    if (fnDuring)
        QTimer::singleShot(nMs / 2, fnDuring);
    RunFor(nMs);
    run.m_nDue = schedule.TicksDueBy(CTickSchedule::CClock::now()) - nDueBefore;
    QObject::disconnect(connection);
    return run;
}

void Report(const char* pszName, const CRun& run)
{
    // The maximum needs its own test for an empty run: max_element would return the end, which
    // must not be read. Percentile handles that case itself.
    std::printf("%-22s ticks counted %6lld  due %6lld  lateness p50 %6.2f ms  p99 %6.2f ms  "
                "max %7.2f ms\n",
                pszName, static_cast<long long>(run.m_nCounted), static_cast<long long>(run.m_nDue),
                Percentile(run.m_lateness, 0.5), Percentile(run.m_lateness, 0.99),
                run.m_lateness.empty()
                    ? 0.0
                    : *std::max_element(run.m_lateness.begin(), run.m_lateness.end()));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QStringLiteral("--write-document"))
        return WriteDocument(args[1]) ? 0 : 1;
    // Text that is no number converts to 0 and is raised to 1.
    const int nSeconds = args.size() > 0 ? std::max(args[0].toInt(), 1) : 10;
    const int nWindows = args.size() > 1 ? std::max(args[1].toInt(), 1) : 4;

    // Settings go to a temporary folder, so a run neither reads nor changes the user's own. The
    // folder is declared before the application and therefore outlives it; the path has to be set
    // before InitInstance chooses one.
    QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    CVornakApp theApp;
    theApp.SetSettingsPath(QDir(home.path()).filePath(QStringLiteral("pomrel.ini")).toStdString());
    if (!theApp.InitInstance())
        return 1;
    auto* pFrame = static_cast<CMainFrame*>(theApp.GetMainWnd());
    pFrame->resize(1200, 900);
    for (int i = 0; i < nWindows; ++i) {
        QString strPath = QDir(home.path()).filePath(QStringLiteral("play%1.vx").arg(i));
        if (!WriteDocument(strPath) || !theApp.OpenDocumentFile(strPath))
            return 1;
    }
    pFrame->OnCommand(Cmd::WindowTile);
    // Lets the opening, tiling and first painting finish before anything is measured.
    RunFor(300);
    int nPlaying = 0;
    for (CMDIChildWnd* pChild : pFrame->GetChildren())
        if (auto* pDocWnd = dynamic_cast<C2SplitterView*>(pChild))
            nPlaying += pDocWnd->GetAniboxView()->SendCommand(Cmd::AniPlay) ? 1 : 0;
    std::printf("%d windows playing a chart of %d steps; clock period %d ms; %d s\n", nPlaying,
                CVornakDoc::kMaxChartSteps, pFrame->GetClock().GetInterval(), nSeconds);

    Report("steady", Measure(*pFrame, nSeconds * 1000));
    // The sleep runs inside the event loop, one second into the two, and leaves about 650 ms for
    // the count to catch up.
    Report("held up 350 ms once", Measure(*pFrame, 2000, [] {
               std::this_thread::sleep_for(std::chrono::milliseconds(350));
           }));

    // Run is never called here, so the shutdown is done by hand: documents first, then the frame,
    // then the application.
    theApp.CloseAllDocuments();
    pFrame->close();
    theApp.ExitInstance();
    return 0;
}
