// The stock editor's repaint during a stroke: a pencil stroke across the
// whole grid at three zooms, each mouse move followed by the repaints it
// causes, against the 16.7 ms of one 60 Hz frame.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "stockeditor/StockEditorFrame.h"
#include "stockeditor/StockPixelGrid.h"

namespace {

std::string ScratchCursor()
{
    auto dir = std::filesystem::temp_directory_path() /
               ("pomrel-stock-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string strPath = (dir / "bench.cur").string();
    if (!CStock().WriteCursorFile(strPath, 0))
        qFatal("cannot write the benchmark's cursor file");
    return strPath;
}

void SendMouse(QWidget* pWidget, QEvent::Type type, const QPoint& pt)
{
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// One stroke of 31 moves; each move of the mouse and the repaints it causes
// (grid, previews, status), handled as the event loop handles them before
// the next move.
void BM_StrokeAcrossGrid(benchmark::State& state)
{
    static const std::string s_strPath = ScratchCursor();
    CStockEditorFrame frame;
    frame.Create();
    if (!frame.OpenFile(QString::fromStdString(s_strPath)))
        qFatal("cannot open the benchmark's cursor file");
    frame.show();
    CStockPixelGrid* pGrid = frame.GetGrid();
    pGrid->SetZoom(static_cast<int>(state.range(0)));
    QApplication::processEvents();

    int nMoves = 0;
    bool bWhite = false;
    for (auto _ : state) {
        // Alternate the ink so that every stroke really changes the pixels.
        pGrid->SetInk(0, bWhite ? EStockInk::White : EStockInk::Black);
        bWhite = !bWhite;
        SendMouse(pGrid, QEvent::MouseButtonPress, pGrid->CellRect(0, 0).center());
        QApplication::processEvents();
        for (int i = 1; i < CStock::kSide; ++i) {
            SendMouse(pGrid, QEvent::MouseMove, pGrid->CellRect(i, i).center());
            QApplication::processEvents();
            ++nMoves;
        }
        SendMouse(pGrid, QEvent::MouseButtonRelease, pGrid->CellRect(31, 31).center());
        QApplication::processEvents();
    }
    // Seconds per move and its repaint; a 60 Hz frame is 0.0167 s.
    state.counters["move_and_repaint"] = benchmark::Counter(
        static_cast<double>(nMoves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    frame.GetModel().m_onChanged = nullptr;
}
BENCHMARK(BM_StrokeAcrossGrid)->Arg(4)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
