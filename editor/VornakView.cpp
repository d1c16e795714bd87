/*
 * Builds the editing view's two lists and tool bar, and turns the Edit commands into changes of
 * the document. A typical command reads the selection from a list, opens a CDocEdit, changes the
 * document and commits; the lists catch up through SyncLists when the view is updated. Files added
 * as stocks stop at kMaxStocks, and the selected stock stays selected because its index is moved
 * on by the stocks inserted before it. List indices are therefore read before the insertions and
 * corrected afterwards.
 */
#include "editor/VornakView.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLayout>
#include <QResizeEvent>

#include "core/document/DocEdit.h"
#include "core/document/VornakDoc.h"
#include "core/formats/FileKind.h"
#include "core/settings/Settings.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "dialogs/ProductionInfoDialog.h"
#include "document/VornakDocUi.h"
#include "editor/ChartListBox.h"
#include "editor/ChartNoPad.h"
#include "editor/EditorHost.h"
#include "editor/NewStock.h"
#include "editor/StockListBox.h"
#include "framework/FileMessages.h"
#include "framework/Help.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "resources/Resource.h"

namespace {

// The most names one message lists; the rest are counted.
constexpr int kMaxNamesShown = 20;

const std::vector<int>& ToolBarSlots()
{
    static const std::vector<int> s_slots = {
        Cmd::EditUndo,      Cmd::EditRedo,         Cmd::Separator, Cmd::ExportCursor,
        Cmd::ExportIcon,    Cmd::NewStock,         Cmd::AddStock,  Cmd::DeleteStock,
        Cmd::EditStock,     Cmd::CopyStockToChart, Cmd::Separator, Cmd::DeleteChartStep,
        Cmd::EditChartStep, Cmd::ChartNumberPad,   Cmd::Separator, Cmd::ProductionInfo,
    };
    return s_slots;
}

// Every picture Qt's image readers take, by the names they usually have.
QString PictureFileFilter()
{
    QStringList patterns;
    // The formats are asked for at run time, so the filter follows the image plugins Qt finds.
    // With png and jpg the joined text is "*.png *.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return LoadString(Str::PictureFileFilter).arg(patterns.join(QLatin1Char(' ')));
}

CStepDefaults StepDefaults()
{
    const CSettings& settings = CurrentSettings();
    // The values fill CStepDefaults by position: the wait, then the x and y of the move.
    // Reordering that struct's members would mix them up without an error.
    return {settings.m_nDefWait, settings.m_ptDefMove.x, settings.m_ptDefMove.y};
}

} // namespace

void ReportUnreadStockFiles(QWidget* pOwner, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QString strText;
    // A single file is named with its full path; several are named by file name alone to keep the
    // message short.
    if (paths.size() == 1) {
        strText = LoadString(Str::StockFileNotRead).arg(QDir::toNativeSeparators(paths.front()));
    } else {
        QStringList names;
        for (qsizetype i = 0; i < paths.size() && i < kMaxNamesShown; ++i)
            names << QFileInfo(paths[i]).fileName();
        // With 23 paths the loop above lists 20 names and this adds one more line that counts the
        // other 3.
        if (paths.size() > kMaxNamesShown)
            names << LoadString(Str::MoreFilesNotRead).arg(paths.size() - kMaxNamesShown);
        strText = LoadString(Str::StockFilesNotRead).arg(names.join(QLatin1Char('\n')));
    }
    CPlatform::Get().MessageBox(pOwner, strText, AppTitle(), EMessageIcon::Exclamation,
                                EMessageButtons::Ok);
}

CVornakView::CVornakView()
{
    setObjectName(QStringLiteral("vornakView"));
    SetHelpContext(this, HelpCtx::DocumentWindow);
}

// The pad goes with its view.
CVornakView::~CVornakView()
{
    // The QPointer is null if the pad has already been destroyed, and deleting null does nothing.
    delete m_pChartNoPad.data();
}

// The map is built once and shared by all views, with CView's own map as its base. NewStock,
// AddStock and ProductionInfo have no update handler here, so the first two test the stock limit
// themselves when they run.
const CCommandMap& CVornakView::GetCommandMap() const
{
    static const auto s_map =
        CCommandMapOf<CVornakView>(&CView::GetCommandMap())
            .On(Cmd::EditUndo, &CVornakView::OnEditUndo)
            .OnUpdate(Cmd::EditUndo, &CVornakView::OnUpdateEditUndo)
            .On(Cmd::EditRedo, &CVornakView::OnEditRedo)
            .OnUpdate(Cmd::EditRedo, &CVornakView::OnUpdateEditRedo)
            .On(Cmd::ExportCursor, &CVornakView::OnExportCursor)
            .OnUpdate(Cmd::ExportCursor, &CVornakView::OnUpdateOneStock)
            .On(Cmd::ExportIcon, &CVornakView::OnExportIcon)
            .OnUpdate(Cmd::ExportIcon, &CVornakView::OnUpdateOneStock)
            .On(Cmd::NewStock, &CVornakView::OnNewStock)
            .On(Cmd::AddStock, &CVornakView::OnAddStock)
            .On(Cmd::DeleteStock, &CVornakView::OnDeleteStock)
            .OnUpdate(Cmd::DeleteStock, &CVornakView::OnUpdateAnyStock)
            .On(Cmd::EditStock, &CVornakView::OnEditStock)
            .OnUpdate(Cmd::EditStock, &CVornakView::OnUpdateAnyStock)
            .On(Cmd::CopyStockToChart, &CVornakView::OnCopyStockToChart)
            .OnUpdate(Cmd::CopyStockToChart, &CVornakView::OnUpdateAnyStock)
            .On(Cmd::DeleteChartStep, &CVornakView::OnDeleteChartStep)
            .OnUpdate(Cmd::DeleteChartStep, &CVornakView::OnUpdateAnyChartStep)
            .On(Cmd::EditChartStep, &CVornakView::OnEditChartStep)
            .OnUpdate(Cmd::EditChartStep, &CVornakView::OnUpdateAnyChartStep)
            .On(Cmd::ChartNumberPad, &CVornakView::OnChartNumberPad)
            .OnUpdate(Cmd::ChartNumberPad, &CVornakView::OnUpdateChartNumberPad)
            .On(Cmd::ProductionInfo, &CVornakView::OnProductionInfo);
    return s_map;
}

CVornakDoc* CVornakView::GetDocument() const
{
    // The cast is unchecked: this view must only be attached to a CVornakDoc.
    return static_cast<CVornakDoc*>(CView::GetDocument());
}

// Null when the document's user interface is of another type; OnCreate refuses to build the view
// in that case.
CVornakDocUi* CVornakView::GetVornakDocUi() const
{
    return dynamic_cast<CVornakDocUi*>(GetDocumentUi());
}

// Returns 0 on success and -1 as soon as one part cannot be made. The members keep what was
// created up to then, so a failed view may have lists but no tool bar.
int CVornakView::OnCreate()
{
    if (!GetVornakDocUi())
        return -1;
    m_pStockList = new CStockListBox(*this);
    m_pChartList = new CChartListBox(*this);
    if (!m_pStockList->Create(this, s_nStockListId) || !m_pChartList->Create(this, s_nChartListId))
        return -1;
    m_pChartList->SyncItemCount();
    m_pStockList->SyncItemCount();
    CWinApp* pApp = CWinApp::Get();
    m_pToolBar = new CToolBar;
    if (!pApp || !m_pToolBar->Create(this, pApp->GetMainWnd(), s_nToolBarId) ||
        !m_pToolBar->LoadBitmap(Res::EditToolBar) || !m_pToolBar->SetButtons(ToolBarSlots()))
        return -1;
    // Resizes that came before all three children existed were ignored by Layout, so the current
    // size is applied here once.
    Layout(width(), height());
    return 0;
}

void CVornakView::OnInitialUpdate()
{
    SyncLists();
}

void CVornakView::OnUpdate(CView*, long)
{
    SyncLists();
}

// Both pointers are tested because they stay null until OnCreate has made the lists.
void CVornakView::SyncLists()
{
    if (m_pStockList)
        m_pStockList->SyncItemCount();
    if (m_pChartList)
        m_pChartList->SyncItemCount();
}

void CVornakView::resizeEvent(QResizeEvent* pEvent)
{
    CView::resizeEvent(pEvent);
    Layout(pEvent->size().width(), pEvent->size().height());
}

// The lists overlap the view's edges and each other by a pixel, so that
// their borders and the tool bar's share single lines.
void CVornakView::Layout(int cx, int cy)
{
    // A resize can arrive before OnCreate has finished; there is nothing to place then.
    if (!m_pToolBar || !m_pStockList || !m_pChartList)
        return;
    const int h = m_pToolBar->sizeHint().height();
    m_pToolBar->setGeometry(0, 0, cx, h);
    // The dividing line lies 24 pixels left of the centre, which makes the chart list the wider
    // one.
    const int nMiddle = cx / 2 - 24;
    // QRect takes both corners as inside the rectangle. With cx = 800 and h = 30, nMiddle is 376:
    // the stock list covers x from -1 to 375 and the chart list 375 to 800, sharing column 375,
    // and both start at y = 29, the tool bar's last row.
    m_pStockList->setGeometry(QRect(QPoint(-1, h - 1), QPoint(nMiddle - 1, cy)));
    m_pChartList->setGeometry(QRect(QPoint(nMiddle - 1, h - 1), QPoint(cx, cy)));
}

// ---------------------------------------------------------------- commands

void CVornakView::OnEditUndo()
{
    GetDocument()->Undo();
}

void CVornakView::OnUpdateEditUndo(CCmdUI& ui)
{
    ui.Enable(GetDocument()->CanUndo());
}

void CVornakView::OnEditRedo()
{
    GetDocument()->Redo();
}

void CVornakView::OnUpdateEditRedo(CCmdUI& ui)
{
    ui.Enable(GetDocument()->CanRedo());
}

void CVornakView::OnUpdateOneStock(CCmdUI& ui)
{
    ui.Enable(m_pStockList->GetSelCount() == 1);
}

void CVornakView::OnUpdateAnyStock(CCmdUI& ui)
{
    ui.Enable(m_pStockList->GetSelCount() > 0);
}

void CVornakView::OnUpdateAnyChartStep(CCmdUI& ui)
{
    ui.Enable(m_pChartList->GetSelCount() > 0);
}

void CVornakView::OnUpdateChartNumberPad(CCmdUI& ui)
{
    // A step needs a stock to show, so an empty pool disables the command, and so does a pad that
    // is already open.
    ui.Enable(GetDocument()->GetStockCount() > 0 && !m_pChartNoPad);
}

void CVornakView::OnProductionInfo()
{
    CVornakDoc& doc = *GetDocument();
    CProductionInfoDialog dialog(this);
    doc.GetProductionInfo(dialog.m_strTitle, dialog.m_strProducer);
    if (dialog.DoModal() != IDOK)
        return;
    // The edit is opened only after OK, so a cancelled dialog leaves without touching the
    // document.
    CDocEdit edit(doc);
    doc.SetProductionInfo(dialog.m_strTitle, dialog.m_strProducer);
    edit.Commit();
}

void CVornakView::OnAddStock()
{
    // Tested before the dialog opens, so that the user does not choose files for a full pool.
    // AddStockFiles tests again for each stock, since the choice may exceed the room left.
    if (GetDocument()->GetStockCount() >= CVornakDoc::kMaxStocks)
        return;
    CFileDialogOptions options;
    options.m_strDefaultExt = QStringLiteral("cur");
    options.m_filters =
        QStringList{LoadString(Str::CursorFileFilter), LoadString(Str::IconFileFilter),
                    PictureFileFilter(), LoadString(Str::AllFilesFilter)};
    options.m_bMustExist = true;
    QStringList paths;
    if (!CPlatform::Get().GetOpenFileNames(this, options, paths))
        return;
    ReportUnreadStockFiles(this, AddStockFiles(paths));
}

// Every file is read (and the others converted, after one question) before
// anything goes in, so that all of them are one step of the history.
QStringList CVornakView::AddStockFiles(const QStringList& paths)
{
    CVornakDoc& doc = *GetDocument();
    // One slot for each path, in the same order. A slot stays null until its file has been read or
    // converted, which keeps the chosen order whatever way each stock comes in.
    std::vector<std::unique_ptr<CStock>> stocks(static_cast<size_t>(paths.size()));
    QStringList refused;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // The name alone decides between the cursor and the icon reader; a picture of another kind
        // goes to the icon reader, is refused there and ends up in the conversion's question.
        const bool bCursor = FileKindFromName(paths[i].toStdString()) == EFileKind::Cursor;
        if (!ReadNewStock(paths[i], bCursor, doc.GetImageWidth(), doc.GetImageHeight(),
                          stocks[static_cast<size_t>(i)]))
            refused << paths[i];
    }
    CStockList converted;
    QStringList unconvertible;
    bool bCancelled = false;
    if (!refused.isEmpty() &&
        AskToConvertStockFiles(this, refused, converted, &unconvertible, &bCancelled)) {
        // The converted stocks come in the order of refused, without the unconvertible ones, so
        // one iterator can walk along the empty slots. For a.cur, b.png, c.txt, d.png with c.txt
        // unconvertible, the two converted stocks go to slots 1 and 3.
        auto next = converted.begin();
        for (qsizetype i = 0; i < paths.size() && next != converted.end(); ++i)
            if (!stocks[static_cast<size_t>(i)] && !unconvertible.contains(paths[i])) {
                SetDefaultHotspot(**next);
                stocks[static_cast<size_t>(i)] = std::move(*next++);
            }
    }
    // Both are read before the first insertion. With a selection they are the same index; without
    // one, nPlace is the end of the pool and nSelected is -1.
    const int nPlace = InsertionPlace();
    const int nSelected = m_pStockList->GetFirstSel();
    QStringList notTaken;
    CDocEdit edit(doc);
    int nAdded = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        std::unique_ptr<CStock>& pStock = stocks[static_cast<size_t>(i)];
        // The offset is nAdded and not i, so files that drop out leave no gap between the others.
        // A full pool does not end the loop, because each remaining path must still be put in
        // notTaken.
        if (!pStock || doc.GetStockCount() >= CVornakDoc::kMaxStocks ||
            !doc.InsertStock(nPlace + nAdded, std::move(pStock))) {
            notTaken << paths[i];
            continue;
        }
        ++nAdded;
    }
    // One commit covers all the insertions; it gets false when nothing went in.
    edit.Commit(nAdded > 0);
    // The user who cancelled the conversion needs no word about those files.
    if (bCancelled)
        for (const QString& strPath : refused)
            notTaken.removeAll(strPath);
    // With nothing added, the selection and the scroll position stay as they were.
    if (nAdded == 0)
        return notTaken;
    if (nSelected != -1) {
        // The first new stock now stands at nSelected, so it is scrolled to the top. With stock 3
        // selected and two added, the new ones are 3 and 4 and the selection moves to 5. The
        // selection is cleared first, so only that stock remains selected.
        m_pStockList->SetTopIndex(nSelected);
        m_pStockList->SetSel(-1, false);
        m_pStockList->SetSel(nSelected + nAdded);
    } else {
        m_pStockList->SetTopIndex(doc.GetStockCount() - 1);
    }
    return notTaken;
}

int CVornakView::InsertionPlace() const
{
    const int s = m_pStockList->GetFirstSel();
    return s != -1 ? s : GetDocument()->GetStockCount();
}

// Opens no CDocEdit itself. When the pool is full it returns before touching pbRead, so the caller
// must look at the return value first.
bool CVornakView::AddStockFile(const QString& strPath, bool* pbRead)
{
    CVornakDoc& doc = *GetDocument();
    if (doc.GetStockCount() >= CVornakDoc::kMaxStocks)
        return false;
    // With no selection s is -1, which makes ReadStockFile append.
    const int s = m_pStockList->GetFirstSel();
    const bool bRead = static_cast<bool>(m_pStockList->ReadStockFile(s, strPath));
    if (pbRead)
        *pbRead = bRead;
    if (!bRead)
        return true;
    if (s != -1) {
        m_pStockList->SetTopIndex(s);
        m_pStockList->SetSel(-1, false);
        // The new stock took index s and pushed the selected one to s + 1.
        m_pStockList->SetSel(s + 1);
    } else {
        m_pStockList->SetTopIndex(doc.GetStockCount() - 1);
    }
    return true;
}

QStringList CVornakView::OfferConversion(const QStringList& refused, const std::vector<int>& places)
{
    CVornakDoc& doc = *GetDocument();
    // Nothing is asked when no stock could be added anyway; the files go back to the caller as not
    // taken.
    if (refused.isEmpty() || doc.GetStockCount() >= CVornakDoc::kMaxStocks)
        return refused;
    CStockList stocks;
    QStringList notTaken;
    bool bCancelled = false;
    // A cancel gives an empty list, so the caller has nothing to report; any other refusal gives
    // back the whole list.
    if (!AskToConvertStockFiles(this, refused, stocks, &notTaken, &bCancelled))
        return bCancelled ? QStringList() : refused; // a cancel is not reported
    // Drops the files that could not be converted, so that converted[i], convertedPlaces[i] and
    // stocks[i] belong to the same file in the loop below.
    std::vector<int> convertedPlaces;
    QStringList converted;
    for (qsizetype i = 0; i < refused.size(); ++i) {
        if (notTaken.contains(refused[i]))
            continue;
        converted << refused[i];
        convertedPlaces.push_back(places[static_cast<size_t>(i)]);
    }
    int nSelected = m_pStockList->GetFirstSel();
    CDocEdit edit(doc);
    int nAdded = 0;
    for (size_t i = 0; i < stocks.size(); ++i) {
        SetDefaultHotspot(*stocks[i]);
        // Each stock added before moves the places after it.
        const int nAt = std::min(convertedPlaces[i] + nAdded, doc.GetStockCount());
        // Places 1 and 3 become 1 and 4, as the first insertion moves the second place on by one.
        // The limit on nAt keeps a place beyond the end within the pool by appending there.
        if (doc.GetStockCount() >= CVornakDoc::kMaxStocks ||
            !doc.InsertStock(nAt, std::move(stocks[i]))) {
            notTaken << converted[static_cast<qsizetype>(i)];
            continue;
        }
        ++nAdded;
        // An insertion at or before the selected stock pushes it down by one; a later one does
        // not. With stock 3 selected and insertions at 1 and 4, the index goes from 3 to 4 and
        // then to 5, since the comparison uses the index already moved.
        if (nSelected != -1 && nAt <= nSelected)
            ++nSelected;
    }
    edit.Commit(nAdded > 0);
    if (nAdded == 0)
        return notTaken;
    if (nSelected != -1) {
        m_pStockList->SetSel(-1, false);
        m_pStockList->SetSel(nSelected);
        // Scrolls up from the selected stock by the number added, to bring new ones into view.
        // Stocks added after the selection count too, so the difference can fall below zero: with
        // stock 0 selected and three added after it, -3 becomes 0.
        m_pStockList->SetTopIndex(std::max(nSelected - nAdded, 0));
    } else {
        m_pStockList->SetTopIndex(doc.GetStockCount() - 1);
    }
    return notTaken;
}

void CVornakView::OnNewStock()
{
    CVornakDoc& doc = *GetDocument();
    if (doc.GetStockCount() >= CVornakDoc::kMaxStocks)
        return;
    CDocEdit edit(doc);
    const int s = m_pStockList->GetFirstSel();
    auto pStock = std::make_unique<CStock>();
    SetDefaultHotspot(*pStock);
    // The insertion's result goes straight to Commit, so a refused insertion is committed as no
    // change.
    edit.Commit(doc.InsertStock(s, std::move(pStock)));
}

void CVornakView::OnDeleteStock()
{
    m_pStockList->DeleteSelectedStocks();
}

void CVornakView::OnEditStock()
{
    m_pStockList->EditSelectedHotspots();
}

// Each new step scrolls the chart list to its place; the list learns of the
// new steps only at the update, so a scroll to an item it does not have yet
// does nothing (always so when appending), and only the last scroll that
// lands shows: that one alone is made.
void CVornakView::OnCopyStockToChart()
{
    const CSelection stocks = m_pStockList->GetSelection();
    if (stocks.empty())
        return;
    CVornakDoc& doc = *GetDocument();
    const int p = m_pChartList->GetFirstSel();
    CDocEdit edit(doc);
    // q is where the next step goes, while p keeps the original selection for later. Without a
    // selection q stays at -1 throughout, so each step is appended.
    int q = p;
    int nAdded = 0;
    for (int s : stocks) {
        if (doc.GetChartCount() >= CVornakDoc::kMaxChartSteps)
            break;
        // A stock whose step cannot be inserted is passed over without moving q, and the remaining
        // stocks are still tried.
        if (!InsertStepOfStock(doc, q, s, StepDefaults()))
            continue;
        ++nAdded;
        if (q != -1)
            ++q;
    }
    // q - 1 is the last step inserted. With p = 2 and three steps added, q ends at 5 and the
    // target is 4, or the list's last item if it has fewer than five so far.
    if (p != -1 && nAdded > 0)
        m_pChartList->SetTopIndex(std::min(q - 1, m_pChartList->GetCount() - 1));
    edit.Commit(nAdded > 0);
    // After the update, so that an item beyond the old last one can be selected.
    if (p != -1) {
        m_pChartList->SetSel(-1, false);
        m_pChartList->SetSel(p + 1);
    }
}

void CVornakView::OnDeleteChartStep()
{
    m_pChartList->DeleteSelectedSteps();
}

void CVornakView::OnEditChartStep()
{
    m_pChartList->EditSelectedSteps();
}

void CVornakView::OnExportCursor()
{
    ExportStock(true);
}

void CVornakView::OnExportIcon()
{
    ExportStock(false);
}

// The save dialog asks before it replaces a file; a failed write is reported.
void CVornakView::ExportStock(bool bCursor)
{
    // The export commands are enabled for exactly one selected stock, so the first selected index
    // is the one meant. It is taken before the dialog opens.
    const int i = m_pStockList->GetFirstSel();
    CFileDialogOptions options;
    options.m_strDefaultExt = bCursor ? QStringLiteral("cur") : QStringLiteral("ico");
    options.m_filters =
        QStringList{LoadString(bCursor ? Str::ExportCursorFilter : Str::ExportIconFilter)};
    QString strPath;
    if (!CPlatform::Get().GetSaveFileName(this, options, strPath))
        return;
    const CSettings& settings = CurrentSettings();
    const CVornakDoc& doc = *GetDocument();
    // The document's export functions take a std::string path, hence the encoding; the QString is
    // kept for the error message.
    const std::string strFile = EncodePath(strPath);
    const CFileStatus status =
        bCursor
            ? doc.ExportStockAsCursor(strFile, i,
                                      static_cast<uint16_t>(settings.m_nCursorFileFormat))
            : doc.ExportStockAsIcon(strFile, i, static_cast<uint16_t>(settings.m_nIconFileFormat));
    if (!status)
        ReportFileError(this, EFileOp::Write, status.m_cause, strPath);
}

void CVornakView::OnChartNumberPad()
{
    // There is one pad for each view: an open one is brought to the front instead of a second
    // being made.
    if (m_pChartNoPad) {
        m_pChartNoPad->raise();
        m_pChartNoPad->activateWindow();
        return;
    }
    auto* pPad = new CChartNoPad(*this);
    if (!pPad->Create()) {
        delete pPad;
        return;
    }
    // Stored only once Create has succeeded. The QPointer goes back to null when the pad is
    // destroyed, which enables the command again.
    m_pChartNoPad = pPad;
}
