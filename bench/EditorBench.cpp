// Every Edit command on a document of 256 stocks and 256 chart steps, each
// with the update and repaint of both lists, and a full repaint of a list
// scrolled to its end. The editor runs in-process on the offscreen
// platform; dialogs and file choosers are answered by the platform double.
// Each run is timed by hand around the command alone: the state it changed
// is put back outside the timing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

#include "FakePlatform.h"
#include "app/MainFrame.h"
#include "app/VornakApp.h"
#include "core/document/VornakDoc.h"
#include "core/editing/SelectionEdits.h"
#include "editor/2SplitterView.h"
#include "editor/ChartListBox.h"
#include "editor/ChartNoPad.h"
#include "editor/StockListBox.h"
#include "editor/VornakView.h"
#include "framework/DocumentUi.h"
#include "resources/Resource.h"

namespace {

constexpr int kFull = 256;

struct CEditor {
    QTemporaryDir m_dir;
    CFakePlatform m_platform;
    std::unique_ptr<CVornakApp> m_pApp;
    CVornakView* m_pView = nullptr;
    CVornakDoc* m_pDoc = nullptr;

    CEditor()
    {
        m_pApp = std::make_unique<CVornakApp>();
        m_pApp->SetSettingsPath(EncodePath(m_dir.filePath(QStringLiteral("bench.ini"))));
        m_pApp->InitInstance();
        CVornakDoc doc;
        for (int i = 0; i < kFull; ++i)
            doc.InsertStock(-1, std::make_unique<CStock>());
        for (int i = 0; i < kFull; ++i)
            InsertStepOfStock(doc, -1, i, {});
        const QString strPath = m_dir.filePath(QStringLiteral("full.vx"));
        if (!doc.OnSaveDocument(EncodePath(strPath)))
            qFatal("cannot write the benchmark's document");
        m_pApp->OpenDocumentFile(strPath);
        auto* pChild = dynamic_cast<C2SplitterView*>(
            static_cast<CMainFrame*>(m_pApp->GetMainWnd())->MDIGetActive());
        m_pView = pChild->GetVornakView();
        pChild->SetActiveView(m_pView);
        m_pDoc = m_pView->GetDocument();
        CStock stock;
        if (!stock.WriteCursorFile(EncodePath(m_dir.filePath(QStringLiteral("add.cur"))), 0))
            qFatal("cannot write the benchmark's cursor file");
        Flush();
    }
    ~CEditor()
    {
        m_pApp->CloseAllDocuments();
        m_pApp->GetMainWnd()->close();
        m_pApp->ExitInstance();
    }

    // The lists and the preview repaint what the update invalidated.
    static void Flush() { QCoreApplication::processEvents(); }
    void Run(int nID) { m_pApp->GetMainWnd()->OnCommand(nID); }
    // One range, as a Shift-click or Shift with the arrow keys makes it.
    void Select(CListBox& list, int nFirst, int nCount)
    {
        list.SetSel(-1, false);
        QAbstractItemModel* pModel = list.model();
        list.selectionModel()->select(
            QItemSelection(pModel->index(nFirst, 0), pModel->index(nFirst + nCount - 1, 0)),
            QItemSelectionModel::Select);
    }
    void Restore()
    {
        if (m_pDoc->CanUndo()) {
            m_pDoc->Undo();
            m_pDoc->UpdateAllViews(nullptr);
        }
        Flush();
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

// Times the command, then puts the state back with restore.
void TimeEach(benchmark::State& state, const std::function<void(CEditor&)>& prepare,
              const std::function<void(CEditor&)>& command,
              const std::function<void(CEditor&)>& restore)
{
    CEditor& editor = Editor();
    for (auto _ : state) {
        prepare(editor);
        CEditor::Flush();
        auto start = std::chrono::steady_clock::now();
        command(editor);
        CEditor::Flush();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        restore(editor);
    }
}

void Nothing(CEditor&)
{
}

void RestoreUndo(CEditor& e)
{
    e.Restore();
}

void BM_Undo(benchmark::State& state)
{
    TimeEach(
        state, [](CEditor& e) { e.m_pDoc->SaveUndo(); }, [](CEditor& e) { e.Run(Cmd::EditUndo); },
        Nothing);
}

void BM_NewStock(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            e.m_pDoc->DeleteStock(e.m_pDoc->GetStockCount() - 1); // room for one
            e.m_pDoc->UpdateAllViews(nullptr);
            e.m_pDoc->SaveUndo();
            e.Select(*e.m_pView->m_pStockList, 100, 1);
        },
        [](CEditor& e) { e.Run(Cmd::NewStock); },
        [](CEditor& e) {
            e.m_pDoc->DeleteStock(100);
            e.m_pDoc->InsertStock(-1, std::make_unique<CStock>());
            e.m_pDoc->UpdateAllViews(nullptr);
        });
}

void BM_AddStockFromFile(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            e.m_pDoc->DeleteStock(e.m_pDoc->GetStockCount() - 1);
            e.m_pDoc->UpdateAllViews(nullptr);
            e.Select(*e.m_pView->m_pStockList, 100, 1);
            e.m_platform.m_fileAnswers.push_back(e.m_dir.filePath(QStringLiteral("add.cur")));
        },
        [](CEditor& e) { e.Run(Cmd::AddStock); },
        [](CEditor& e) {
            e.m_pDoc->DeleteStock(100);
            e.m_pDoc->InsertStock(-1, std::make_unique<CStock>());
            e.m_pDoc->UpdateAllViews(nullptr);
        });
}

// Sixteen stocks in use, deleted with their steps.
void BM_DeleteStocks(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            e.Select(*e.m_pView->m_pStockList, 0, 16);
            e.m_platform.m_modalHandlers.push_back([](QDialog&) { return 6; });
        },
        [](CEditor& e) { e.Run(Cmd::DeleteStock); }, RestoreUndo);
}

void BM_EditAllHotspots(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            e.Select(*e.m_pView->m_pStockList, 0, kFull);
            e.m_platform.m_modalHandlers.push_back([](QDialog&) { return IDOK; });
        },
        [](CEditor& e) { e.Run(Cmd::EditStock); }, RestoreUndo);
}

void BM_CopyStocksToChart(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            for (int i = 0; i < 128; ++i)
                e.m_pDoc->DeleteChartStep(0);
            e.m_pDoc->UpdateAllViews(nullptr);
            e.m_pDoc->SaveUndo();
            e.Select(*e.m_pView->m_pStockList, 0, 128);
            e.Select(*e.m_pView->m_pChartList, 10, 1);
        },
        [](CEditor& e) { e.Run(Cmd::CopyStockToChart); },
        [](CEditor& e) {
            e.m_pDoc->Undo(); // back to 128 steps
            for (int i = 0; i < 128; ++i)
                InsertStepOfStock(*e.m_pDoc, -1, i, {});
            e.m_pDoc->UpdateAllViews(nullptr);
        });
}

void BM_DeleteAllChartSteps(benchmark::State& state)
{
    TimeEach(
        state, [](CEditor& e) { e.Select(*e.m_pView->m_pChartList, 0, kFull); },
        [](CEditor& e) { e.Run(Cmd::DeleteChartStep); }, RestoreUndo);
}

void BM_EditAllChartSteps(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            e.Select(*e.m_pView->m_pChartList, 0, kFull);
            e.m_platform.m_modalHandlers.push_back([](QDialog&) { return IDOK; });
        },
        [](CEditor& e) { e.Run(Cmd::EditChartStep); }, RestoreUndo);
}

void BM_ProductionInfo(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) { e.m_platform.m_modalHandlers.push_back([](QDialog&) { return IDOK; }); },
        [](CEditor& e) { e.Run(Cmd::ProductionInfo); }, RestoreUndo);
}

void BM_ExportCursor(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            e.Select(*e.m_pView->m_pStockList, 7, 1);
            e.m_platform.m_fileAnswers.push_back(e.m_dir.filePath(QStringLiteral("out.cur")));
        },
        [](CEditor& e) { e.Run(Cmd::ExportCursor); }, Nothing);
}

void BM_ExportIcon(benchmark::State& state)
{
    TimeEach(
        state,
        [](CEditor& e) {
            e.Select(*e.m_pView->m_pStockList, 7, 1);
            e.m_platform.m_fileAnswers.push_back(e.m_dir.filePath(QStringLiteral("out.ico")));
        },
        [](CEditor& e) { e.Run(Cmd::ExportIcon); }, Nothing);
}

// Opening the pad, and one step added from it.
void BM_ChartNumberPad(benchmark::State& state)
{
    TimeEach(
        state, Nothing, [](CEditor& e) { e.Run(Cmd::ChartNumberPad); },
        [](CEditor& e) {
            delete e.m_pView->m_pChartNoPad.data();
            CEditor::Flush();
        });
}

// Moving and copying by a click on a boundary, half the list at a time.
void BM_MoveHalfTheStocks(benchmark::State& state)
{
    TimeEach(
        state, [](CEditor& e) { e.Select(*e.m_pView->m_pStockList, 0, 128); },
        [](CEditor& e) { e.m_pView->m_pStockList->MoveSelectedTo(kFull); }, RestoreUndo);
}

void BM_MoveHalfTheSteps(benchmark::State& state)
{
    TimeEach(
        state, [](CEditor& e) { e.Select(*e.m_pView->m_pChartList, 0, 128); },
        [](CEditor& e) { e.m_pView->m_pChartList->MoveSelectedTo(kFull); }, RestoreUndo);
}

void BM_RepaintListAtItsEnd(benchmark::State& state)
{
    CEditor& editor = Editor();
    CListBox* pList = state.range(0) == 0 ? static_cast<CListBox*>(editor.m_pView->m_pStockList)
                                          : editor.m_pView->m_pChartList;
    pList->SetSel(-1, true);
    pList->SetTopIndex(pList->GetCount() - 1);
    CEditor::Flush();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pList->viewport()->repaint();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel(state.range(0) == 0 ? "stock list" : "chart list");
}

} // namespace

BENCHMARK(BM_Undo)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewStock)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddStockFromFile)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteStocks)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditAllHotspots)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyStocksToChart)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteAllChartSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditAllChartSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductionInfo)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportCursor)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportIcon)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartNumberPad)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveHalfTheStocks)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveHalfTheSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintListAtItsEnd)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pEditor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
