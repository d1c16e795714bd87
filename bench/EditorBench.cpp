// Every Edit command on a document of 256 stocks and 256 chart steps, the
// undo and the redo of each, the moves by a boundary click, and a full
// repaint of a list scrolled to its end; then the heap that 1,000 hotspot
// changes through the hotspot dialog add beyond the document.
//
// The editor runs in-process, on the offscreen platform unless
// QT_QPA_PLATFORM names another (xcb under Xvfb). Dialogs and file
// choosers are answered by the platform double. Each run is timed by hand
// around the command and every repaint it causes: the event queue is
// drained until a pass over it delivers no paint. What the command changed
// is put back outside the timing.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "FakePlatform.h"
#include "app/MainFrame.h"
#include "app/VornakApp.h"
#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "core/editing/SelectionEdits.h"
#include "dialogs/DialogTemplates.h"
#include "editor/2SplitterView.h"
#include "editor/ChartListBox.h"
#include "editor/ChartNoPad.h"
#include "editor/StockListBox.h"
#include "editor/VornakView.h"
#include "framework/Dialog.h"
#include "framework/DocumentUi.h"
#include "framework/Edit.h"
#include "resources/Resource.h"

namespace {

constexpr int kFull = 256;

// Counts the paints and the requests for them, in every window.
class CPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if (type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::UpdateLater)
            ++m_nPaints;
        return false;
    }
    long m_nPaints = 0;
};

CPaintCounter g_paints;

// Until a whole pass over the queue delivers no paint: one pass misses the
// repaints that the paints and updates of that pass ask for.
void DrainPaints()
{
    for (int nPass = 0; nPass < 1000; ++nPass) {
        const long nBefore = g_paints.m_nPaints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (g_paints.m_nPaints == nBefore)
            return;
    }
}

// Types the fields of a dialog and presses OK.
std::function<int(QDialog&)> TypeAndOk(std::vector<std::pair<int, QString>> fields)
{
    return [fields](QDialog& dialog) {
        auto& dlg = static_cast<CDialog&>(dialog);
        for (const auto& [nId, strText] : fields)
            dlg.GetEdit(nId)->setText(strText);
        dlg.GetButton(IDOK)->click();
        return dialog.result();
    };
}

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
        for (int i = 0; i < kFull; ++i) {
            auto pStock = std::make_unique<CStock>();
            pStock->SetPixel(i % 32, i / 32, {false, false});
            doc.InsertStock(-1, std::move(pStock));
        }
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
        DrainPaints();
    }
    ~CEditor()
    {
        m_pApp->CloseAllDocuments();
        m_pApp->GetMainWnd()->close();
        m_pApp->ExitInstance();
    }

    void Run(int nID) { m_pApp->GetMainWnd()->OnCommand(nID); }
    // One range, as a Shift-click or Shift with the arrow keys makes it.
    static void Select(CListBox& list, int nFirst, int nCount)
    {
        list.SetSel(-1, false);
        QAbstractItemModel* pModel = list.model();
        list.selectionModel()->select(
            QItemSelection(pModel->index(nFirst, 0), pModel->index(nFirst + nCount - 1, 0)),
            QItemSelectionModel::Select);
    }
    CStockListBox& Stocks() const { return *m_pView->m_pStockList; }
    CChartListBox& Chart() const { return *m_pView->m_pChartList; }
    // A change made ready for a command, as a step of its own.
    template <typename TChange> void Change(TChange change)
    {
        CDocEdit edit(*m_pDoc);
        change(*m_pDoc);
        edit.Commit();
    }
    void Answer(std::function<int(QDialog&)> handler)
    {
        m_platform.m_modalHandlers.push_back(std::move(handler));
    }
    // Back to the document as it was opened.
    void UndoAll()
    {
        while (m_pDoc->Undo()) {
        }
        Stocks().SetSel(-1, false);
        Chart().SetSel(-1, false);
        m_platform.m_modalHandlers.clear();
        m_platform.m_fileAnswers.clear();
        DrainPaints();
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

using CStep = std::function<void(CEditor&)>;

// What a command needs ready, and the command as the user gives it.
struct CCommand {
    const char* m_pszName;
    CStep m_prepare;
    CStep m_run;
    bool m_bChanges = true; // a step to undo and redo
};

void OpenPadWithNumber(CEditor& e)
{
    e.Run(Cmd::ChartNumberPad);
    e.m_pView->m_pChartNoPad->GetEdit(IDC_STOCK_NO)->setText(QStringLiteral("5"));
}

const std::vector<CCommand>& Commands()
{
    static const std::vector<CCommand> s_commands = {
        {"new stock",
         [](CEditor& e) {
             e.Change([](CVornakDoc& doc) { doc.DeleteStock(doc.GetStockCount() - 1); });
             CEditor::Select(e.Stocks(), 100, 1);
         },
         [](CEditor& e) { e.Run(Cmd::NewStock); }},
        {"add stock",
         [](CEditor& e) {
             e.Change([](CVornakDoc& doc) { doc.DeleteStock(doc.GetStockCount() - 1); });
             CEditor::Select(e.Stocks(), 100, 1);
             e.m_platform.m_fileAnswers.push_back(e.m_dir.filePath(QStringLiteral("add.cur")));
         },
         [](CEditor& e) { e.Run(Cmd::AddStock); }},
        {"delete 16 stocks in use",
         [](CEditor& e) {
             CEditor::Select(e.Stocks(), 0, 16);
             e.Answer([](QDialog&) { return 6; });
         },
         [](CEditor& e) { e.Run(Cmd::DeleteStock); }},
        {"edit all hotspots",
         [](CEditor& e) {
             CEditor::Select(e.Stocks(), 0, kFull);
             e.Answer(TypeAndOk({{IDC_STOCK_HOTSPOT_X, QStringLiteral("7")},
                                 {IDC_STOCK_HOTSPOT_Y, QStringLiteral("8")}}));
         },
         [](CEditor& e) { e.Run(Cmd::EditStock); }},
        {"copy 128 stocks to the chart",
         [](CEditor& e) {
             e.Change([](CVornakDoc& doc) {
                 for (int i = 0; i < 128; ++i)
                     doc.DeleteChartStep(0);
             });
             CEditor::Select(e.Stocks(), 0, 128);
             CEditor::Select(e.Chart(), 10, 1);
         },
         [](CEditor& e) { e.Run(Cmd::CopyStockToChart); }},
        {"delete all chart steps", [](CEditor& e) { CEditor::Select(e.Chart(), 0, kFull); },
         [](CEditor& e) { e.Run(Cmd::DeleteChartStep); }},
        {"edit all chart steps",
         [](CEditor& e) {
             CEditor::Select(e.Chart(), 0, kFull);
             e.Answer(TypeAndOk({{IDC_WAIT, QStringLiteral("9")}}));
         },
         [](CEditor& e) { e.Run(Cmd::EditChartStep); }},
        {"chart number pad step",
         [](CEditor& e) {
             e.Change([](CVornakDoc& doc) { doc.DeleteChartStep(doc.GetChartCount() - 1); });
             CEditor::Select(e.Chart(), 10, 1);
             OpenPadWithNumber(e);
         },
         [](CEditor& e) { e.m_pView->m_pChartNoPad->GetButton(IDOK)->click(); }},
        {"production information",
         [](CEditor& e) {
             e.Answer(TypeAndOk(
                 {{IDC_TITLE, QStringLiteral("bench")}, {IDC_PRODUCER, QStringLiteral("pomrel")}}));
         },
         [](CEditor& e) { e.Run(Cmd::ProductionInfo); }},
        {"export as cursor file",
         [](CEditor& e) {
             CEditor::Select(e.Stocks(), 7, 1);
             e.m_platform.m_fileAnswers.push_back(e.m_dir.filePath(QStringLiteral("out.cur")));
         },
         [](CEditor& e) { e.Run(Cmd::ExportCursor); }, false},
        {"export as icon file",
         [](CEditor& e) {
             CEditor::Select(e.Stocks(), 7, 1);
             e.m_platform.m_fileAnswers.push_back(e.m_dir.filePath(QStringLiteral("out.ico")));
         },
         [](CEditor& e) { e.Run(Cmd::ExportIcon); }, false},
        {"open the chart number pad", [](CEditor&) {},
         [](CEditor& e) { e.Run(Cmd::ChartNumberPad); }, false},
        {"move half the stocks", [](CEditor& e) { CEditor::Select(e.Stocks(), 0, 128); },
         [](CEditor& e) { e.Stocks().MoveSelectedTo(kFull); }},
        {"move half the steps", [](CEditor& e) { CEditor::Select(e.Chart(), 0, 128); },
         [](CEditor& e) { e.Chart().MoveSelectedTo(kFull); }},
    };
    return s_commands;
}

void ClosePad(CEditor& e)
{
    delete e.m_pView->m_pChartNoPad.data();
    DrainPaints();
}

template <typename TTimed> void TimeOne(benchmark::State& state, TTimed timed, long& nPaints)
{
    const long nPaintsBefore = g_paints.m_nPaints;
    auto start = std::chrono::steady_clock::now();
    timed();
    DrainPaints();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    nPaints += g_paints.m_nPaints - nPaintsBefore;
}

void ReportPaints(benchmark::State& state, long nPaints)
{
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(nPaints), benchmark::Counter::kAvgIterations);
}

// The command itself, from the state prepared to its last repaint.
void BM_Command(benchmark::State& state, const CCommand& command)
{
    CEditor& e = Editor();
    long nPaints = 0;
    for (auto _ : state) {
        command.m_prepare(e);
        DrainPaints();
        TimeOne(
            state, [&] { command.m_run(e); }, nPaints);
        ClosePad(e);
        e.UndoAll();
    }
    ReportPaints(state, nPaints);
}

// Undo (or redo) of the command's step through the Edit menu's command.
void BM_UndoRedo(benchmark::State& state, const CCommand& command, bool bRedo)
{
    CEditor& e = Editor();
    command.m_prepare(e);
    DrainPaints();
    const CDocState* pBefore = e.m_pDoc->GetHistory().GetCurrent();
    command.m_run(e);
    ClosePad(e);
    if (e.m_pDoc->GetHistory().GetCurrent() == pBefore) {
        state.SkipWithError("the command made no step");
        e.UndoAll();
        return;
    }
    long nPaints = 0;
    for (auto _ : state) {
        if (bRedo) {
            e.Run(Cmd::EditUndo);
            DrainPaints();
        }
        TimeOne(
            state, [&] { e.Run(bRedo ? Cmd::EditRedo : Cmd::EditUndo); }, nPaints);
        if (!bRedo) {
            e.Run(Cmd::EditRedo);
            DrainPaints();
        }
    }
    ReportPaints(state, nPaints);
    e.UndoAll();
}

void BM_RepaintListAtItsEnd(benchmark::State& state)
{
    CEditor& editor = Editor();
    CListBox* pList = state.range(0) == 0 ? static_cast<CListBox*>(&editor.Stocks())
                                          : static_cast<CListBox*>(&editor.Chart());
    pList->SetSel(-1, true);
    pList->SetTopIndex(pList->GetCount() - 1);
    DrainPaints();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pList->viewport()->repaint();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel(state.range(0) == 0 ? "stock list" : "chart list");
    pList->SetSel(-1, false);
    DrainPaints();
}

void RegisterBenchmarks()
{
    for (const CCommand& command : Commands()) {
        const std::string strName = command.m_pszName;
        benchmark::RegisterBenchmark(("Command/" + strName).c_str(), BM_Command, command)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        if (!command.m_bChanges)
            continue;
        benchmark::RegisterBenchmark(("Undo/" + strName).c_str(), BM_UndoRedo, command, false)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Redo/" + strName).c_str(), BM_UndoRedo, command, true)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("RepaintListAtItsEnd", BM_RepaintListAtItsEnd)
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

// 1,000 hotspot changes through the hotspot dialog, one stock each: the heap
// they add beyond the document (bound: 2 MiB), as the allocator counts it.
void PrintHistoryMemory()
{
    CEditor& e = Editor();
    auto hotspot = [&e](int i) {
        CEditor::Select(e.Stocks(), (i * 37) % kFull, 1);
        e.Answer(TypeAndOk({{IDC_STOCK_HOTSPOT_X, QString::number(i % 32)},
                            {IDC_STOCK_HOTSPOT_Y, QString::number(1 + i / 32)}}));
        e.Run(Cmd::EditStock);
        DrainPaints();
    };
    hotspot(1000); // the history's first state belongs to the document
    malloc_trim(0);
    const size_t nBefore = mallinfo2().uordblks;
    const int nStepsBefore = e.m_pDoc->GetHistory().GetStepCount();
    for (int i = 0; i < 1000; ++i)
        hotspot(i);
    const size_t nAfter = mallinfo2().uordblks;
    std::printf("\n1000 hotspot changes through the dialog on 256 stocks and 256 steps "
                "(%s): %d steps, heap %.3f MiB beyond the document (bound 2 MiB)\n",
                qPrintable(QGuiApplication::platformName()),
                e.m_pDoc->GetHistory().GetStepCount() - nStepsBefore,
                (static_cast<double>(nAfter) - static_cast<double>(nBefore)) / (1024.0 * 1024.0));
    e.UndoAll();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app.installEventFilter(&g_paints);
    benchmark::Initialize(&argc, argv);
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    PrintHistoryMemory();
    benchmark::Shutdown();
    g_pEditor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
