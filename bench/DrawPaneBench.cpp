// The drawing pane on a document of 256 stocks and 256 chart steps: one
// mouse move of a pencil stroke at every zoom, and going to the next stock,
// each with every repaint it causes (the grid, the stock list's item, the
// chart list's item, the preview's screen). The event queue is drained
// until a whole pass over it delivers no paint and no window has an update
// pending. Run offscreen and under a
// real X server (make bench runs both).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

#include "FakePlatform.h"
#include "app/MainFrame.h"
#include "app/VornakApp.h"
#include "core/document/VornakDoc.h"
#include "core/editing/SelectionEdits.h"
#include "editor/2SplitterView.h"
#include "editor/StockDrawPane.h"
#include "editor/StockListBox.h"
#include "editor/VornakView.h"
#include "framework/DocumentUi.h"
#include "preview/AniScreenWnd.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"
#include "stockeditor/StockPixelGrid.h"

namespace {

constexpr int kFull = 256;

// Counts the paints of every widget.
class CPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
    long m_nPaints = 0;
};

CPaintCounter g_paints;

// Until a whole pass delivers no paint: one pass misses the repaints that
// the paints and updates of that pass ask for. A window's update that the
// platform holds back for its own frame pacing (a real X server's does) is
// asked for at once, so that the pass paints it rather than ending before it.
void DrainPaints()
{
    for (int nPass = 0; nPass < 1000; ++nPass) {
        const long nBefore = g_paints.m_nPaints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        for (QWidget* pWindow : QApplication::topLevelWidgets()) {
            if (!pWindow->isVisible())
                continue;
            QEvent request(QEvent::UpdateRequest);
            QApplication::sendEvent(pWindow, &request);
        }
        if (g_paints.m_nPaints == nBefore)
            return;
    }
}

// The editor with the full document, its pane shown over stock 0, which
// the first chart step shows and the stopped preview shows too.
struct CEditor {
    QTemporaryDir m_dir;
    CFakePlatform m_platform;
    std::unique_ptr<CVornakApp> m_pApp;
    C2SplitterView* m_pChild = nullptr;
    CVornakView* m_pView = nullptr;
    CStockDrawPane* m_pPane = nullptr;

    CEditor()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        m_pApp = std::make_unique<CVornakApp>();
        m_pApp->SetSettingsPath(EncodePath(m_dir.filePath(QStringLiteral("bench.ini"))));
        m_pApp->InitInstance();
        CVornakDoc doc;
        for (int i = 0; i < kFull; ++i) {
            auto pStock = std::make_unique<CStock>();
            for (int y = 0; y <= i % 32; ++y)
                pStock->SetPixel(i % 32, y, {false, false});
            doc.InsertStock(-1, std::move(pStock));
        }
        for (int i = 0; i < kFull; ++i)
            InsertStepOfStock(doc, -1, i, {});
        const QString strPath = m_dir.filePath(QStringLiteral("full.vx"));
        if (!doc.OnSaveDocument(EncodePath(strPath)))
            qFatal("cannot write the benchmark's document");
        m_pApp->OpenDocumentFile(strPath);
        auto* pFrame = static_cast<CMainFrame*>(m_pApp->GetMainWnd());
        pFrame->resize(1200, 900);
        m_pChild = dynamic_cast<C2SplitterView*>(pFrame->MDIGetActive());
        m_pView = m_pChild->GetVornakView();
        m_pChild->SetActiveView(m_pView);
        m_pView->m_pStockList->SelectOnly(0);
        m_pView->ShowDrawPane(true);
        m_pPane = m_pView->GetDrawPane();
        DrainPaints();
    }
    ~CEditor()
    {
        m_pApp->CloseAllDocuments();
        m_pApp->GetMainWnd()->close();
        m_pApp->ExitInstance();
    }
    void Run(int nID) { m_pApp->GetMainWnd()->OnCommand(nID); }
    CStockPixelGrid& Grid() const { return *m_pPane->GetGrid(); }
    void Mouse(QEvent::Type type, const QPoint& pt) const
    {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pt), Grid().mapToGlobal(QPointF(pt)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&Grid(), &event);
    }
};

// Made on first use; it must go before the application object does.
std::unique_ptr<CEditor> g_pEditor;

CEditor& Editor()
{
    if (!g_pEditor)
        g_pEditor = std::make_unique<CEditor>();
    return *g_pEditor;
}

// Each iteration one move to the next cell of a row, each row one stroke
// in the ink the row does not have, so that every move changes a pixel.
void BM_PencilMove(benchmark::State& state)
{
    CEditor& e = Editor();
    e.Grid().SetZoom(static_cast<int>(state.range(0)));
    e.Grid().SetTool(EStockTool::Pencil);
    DrainPaints();
    int nRow = 0;
    int nColumn = 0;
    long nPaints = 0;
    for (auto _ : state) {
        if (nColumn == 0) {
            const bool bBlack = GetInk(*e.m_pPane->GetDrawing().GetDocument()->GetStock(0), 1,
                                       nRow) == EStockInk::Black;
            e.Grid().SetInk(0, bBlack ? EStockInk::White : EStockInk::Black);
            e.Mouse(QEvent::MouseButtonPress, e.Grid().CellRect(0, nRow).center());
            DrainPaints();
        }
        ++nColumn;
        const long nBefore = g_paints.m_nPaints;
        const auto start = std::chrono::steady_clock::now();
        e.Mouse(QEvent::MouseMove, e.Grid().CellRect(nColumn, nRow).center());
        DrainPaints();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        nPaints += g_paints.m_nPaints - nBefore;
        if (nColumn == CStock::kSide - 1) {
            e.Mouse(QEvent::MouseButtonRelease, e.Grid().CellRect(nColumn, nRow).center());
            DrainPaints();
            nColumn = 0;
            nRow = (nRow + 1) % CStock::kSide;
        }
    }
    if (nColumn != 0) {
        e.Mouse(QEvent::MouseButtonRelease, e.Grid().CellRect(nColumn, nRow).center());
        DrainPaints();
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(nPaints), benchmark::Counter::kAvgIterations);
    state.SetLabel("zoom " + std::to_string(state.range(0)));
}

// Page Down and Page Up in turn, between stocks 100 and 101.
void BM_NextStock(benchmark::State& state)
{
    CEditor& e = Editor();
    e.m_pView->m_pStockList->SelectOnly(100);
    DrainPaints();
    bool bDown = true;
    long nPaints = 0;
    for (auto _ : state) {
        const long nBefore = g_paints.m_nPaints;
        const auto start = std::chrono::steady_clock::now();
        e.Run(bDown ? Cmd::DrawNextStock : Cmd::DrawPrevStock);
        DrainPaints();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        nPaints += g_paints.m_nPaints - nBefore;
        bDown = !bDown;
    }
    if (e.m_pPane->GetPosition() != 100 && e.m_pPane->GetPosition() != 101)
        state.SkipWithError("the pane did not go from stock to stock");
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(nPaints), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_PencilMove)
    ->DenseRange(CStockPixelGrid::s_nMinZoom, CStockPixelGrid::s_nMaxZoom,
                 CStockPixelGrid::s_nZoomStep)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextStock)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app.installEventFilter(&g_paints);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pEditor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
