#include "editor/VornakView.h"

#include <algorithm>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLayout>
#include <QResizeEvent>
#include <QSettings>

#include "core/document/DocEdit.h"
#include "core/document/UpdateHint.h"
#include "core/document/VornakDoc.h"
#include "core/formats/FileKind.h"
#include "core/settings/Settings.h"
#include "core/stockedit/StockDrawing.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "dialogs/ProductionInfoDialog.h"
#include "document/VornakDocUi.h"
#include "editor/ChartListBox.h"
#include "editor/ChartNoPad.h"
#include "editor/EditorHost.h"
#include "editor/NewStock.h"
#include "editor/PaneSizer.h"
#include "editor/StockClipboard.h"
#include "editor/StockDrawPane.h"
#include "editor/StockListBox.h"
#include "framework/FileMessages.h"
#include "framework/FrameBase.h"
#include "framework/Help.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "resources/Resource.h"
#include "stockeditor/StockPixelGrid.h"

namespace {

// The most names one message lists; the rest are counted.
constexpr int kMaxNamesShown = 20;

// The drawing pane's place in the user's settings.
const QString kDrawPaneShownKey = QStringLiteral("DrawPane/Shown");
const QString kDrawPaneWidthKey = QStringLiteral("DrawPane/Width");
// The least room the lists and the pane keep when the bar between them moves.
constexpr int kMinListsWidth = 120;
constexpr int kMinDrawPaneWidth = 160;

const std::vector<int>& ToolBarSlots()
{
    static const std::vector<int> s_slots = {
        Cmd::EditUndo,      Cmd::EditRedo,         Cmd::Separator, Cmd::ExportCursor,
        Cmd::ExportIcon,    Cmd::NewStock,         Cmd::AddStock,  Cmd::DeleteStock,
        Cmd::EditStock,     Cmd::CopyStockToChart, Cmd::Separator, Cmd::DeleteChartStep,
        Cmd::EditChartStep, Cmd::ChartNumberPad,   Cmd::Separator, Cmd::ProductionInfo,
        Cmd::Separator,     Cmd::DrawStockImage,
    };
    return s_slots;
}

// Every picture Qt's image readers take, by the names they usually have.
QString PictureFileFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return LoadString(Str::PictureFileFilter).arg(patterns.join(QLatin1Char(' ')));
}

CStepDefaults StepDefaults()
{
    const CSettings& settings = CurrentSettings();
    return {settings.m_nDefWait, settings.m_ptDefMove.x, settings.m_ptDefMove.y};
}

} // namespace

void ReportUnreadStockFiles(QWidget* pOwner, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QString strText;
    if (paths.size() == 1) {
        strText = LoadString(Str::StockFileNotRead).arg(QDir::toNativeSeparators(paths.front()));
    } else {
        QStringList names;
        for (qsizetype i = 0; i < paths.size() && i < kMaxNamesShown; ++i)
            names << QFileInfo(paths[i]).fileName();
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
    delete m_pChartNoPad.data();
}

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
            .On(Cmd::ProductionInfo, &CVornakView::OnProductionInfo)
            .On(Cmd::DrawStockImage, &CVornakView::OnDrawStockImage)
            .OnUpdate(Cmd::DrawStockImage, &CVornakView::OnUpdateDrawStockImage)
            .On(Cmd::CopyStockImage, &CVornakView::OnCopyStockImage)
            .OnUpdate(Cmd::CopyStockImage, &CVornakView::OnUpdateAnyStock)
            .On(Cmd::PasteStockImage, &CVornakView::OnPasteStockImage);
    return s_map;
}

bool CVornakView::OnCmdMsg(int nID, CCmdUI* pUpdate)
{
    if (m_pDrawPane && m_pDrawPane->OnCmdMsg(nID, pUpdate))
        return true;
    return CView::OnCmdMsg(nID, pUpdate);
}

CVornakDoc* CVornakView::GetDocument() const
{
    return static_cast<CVornakDoc*>(CView::GetDocument());
}

CVornakDocUi* CVornakView::GetVornakDocUi() const
{
    return dynamic_cast<CVornakDocUi*>(GetDocumentUi());
}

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
    if (!CreateDrawPane())
        return -1;
    Layout(width(), height());
    return 0;
}

// Hidden unless the user had it shown; it follows the lists' selections.
bool CVornakView::CreateDrawPane()
{
    m_pDrawPane = new CStockDrawPane(*this);
    m_pDrawPane->hide();
    if (!m_pDrawPane->Create())
        return false;
    m_pDrawPaneSizer = new CPaneSizer(this);
    m_pDrawPaneSizer->hide();
    auto pnAtPress = std::make_shared<int>(0);
    m_pDrawPaneSizer->m_onPress = [this, pnAtPress] { *pnAtPress = m_pDrawPane->width(); };
    m_pDrawPaneSizer->m_onDrag = [this, pnAtPress](int nDelta, bool bDone) {
        SetDrawPaneWidth(*pnAtPress - nDelta, bDone);
    };
    for (CListBox* pList :
         {static_cast<CListBox*>(m_pStockList), static_cast<CListBox*>(m_pChartList)})
        connect(pList->selectionModel(), &QItemSelectionModel::selectionChanged, m_pDrawPane,
                [this] { m_pDrawPane->FollowSelection(); });
    const QSettings settings;
    m_nDrawPaneWidth = settings.value(kDrawPaneWidthKey, m_pDrawPane->sizeHint().width()).toInt();
    m_nDrawPaneWidth = std::max(m_nDrawPaneWidth, kMinDrawPaneWidth);
    const bool bShown = settings.value(kDrawPaneShownKey, false).toBool();
    m_pDrawPane->setVisible(bShown);
    m_pDrawPaneSizer->setVisible(bShown);
    return true;
}

void CVornakView::OnInitialUpdate()
{
    SyncLists();
}

// While the user draws, the lists repaint only what shows the stock drawn.
void CVornakView::OnUpdate(CView*, long lHint)
{
    if (const int nStock = UpdateHint::StockOf(lHint); nStock >= 0)
        RedrawStock(nStock);
    else
        SyncLists();
    if (m_pDrawPane)
        m_pDrawPane->OnDocumentUpdate(lHint);
}

void CVornakView::RedrawStock(int nPos)
{
    const CVornakDoc& doc = *GetDocument();
    const CStock* pStock = doc.GetStock(nPos);
    if (!pStock || !m_pStockList || !m_pChartList)
        return;
    m_pStockList->RedrawItem(nPos);
    for (int nStep = 0; nStep < doc.GetChartCount(); ++nStep)
        if (doc.GetChartStep(nStep)->GetStock() == pStock)
            m_pChartList->RedrawItem(nStep);
}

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
// their borders and the tool bar's share single lines. The drawing pane,
// when shown, stands at the right; the lists share what is left.
void CVornakView::Layout(int cx, int cy)
{
    if (!m_pToolBar || !m_pStockList || !m_pChartList)
        return;
    FitToolBar(cx);
    const int h = m_pToolBar->sizeHint().height();
    m_pToolBar->setGeometry(0, 0, cx, h);
    if (IsDrawPaneShown()) {
        const int nRoom = std::max(kMinDrawPaneWidth, cx - kMinListsWidth - CPaneSizer::s_nWidth);
        const int nPane = std::clamp(m_nDrawPaneWidth, kMinDrawPaneWidth, nRoom);
        cx = std::max(0, cx - nPane - CPaneSizer::s_nWidth);
        m_pDrawPaneSizer->setGeometry(cx, h, CPaneSizer::s_nWidth, cy - h);
        m_pDrawPane->setGeometry(cx + CPaneSizer::s_nWidth, h, nPane, cy - h);
    }
    const int nMiddle = cx / 2 - 24;
    m_pStockList->setGeometry(QRect(QPoint(-1, h - 1), QPoint(nMiddle - 1, cy)));
    m_pChartList->setGeometry(QRect(QPoint(nMiddle - 1, h - 1), QPoint(cx, cy)));
}

// The drawing pane's button, last, shows only where the bar has room for it
// beside all the others: in a new window's pane they fill the bar.
void CVornakView::FitToolBar(int cx)
{
    const int nLast = m_pToolBar->GetCount() - 1;
    QAction* pGap = m_pToolBar->GetItemAction(nLast - 1);
    QAction* pButton = m_pToolBar->GetItemAction(nLast);
    if (!pGap || !pButton || m_pToolBar->GetItemID(nLast) != Cmd::DrawStockImage)
        return;
    pGap->setVisible(true);
    pButton->setVisible(true);
    const bool bRoom = m_pToolBar->sizeHint().width() <= cx;
    pGap->setVisible(bRoom);
    pButton->setVisible(bRoom);
}

// ---------------------------------------------------------------- the drawing pane

bool CVornakView::IsDrawPaneShown() const
{
    return m_pDrawPane && !m_pDrawPane->isHidden();
}

QSize CVornakView::DrawPaneRoom(int nViewHeight) const
{
    if (!m_pDrawPane)
        return {};
    const int nBar = m_pToolBar ? m_pToolBar->sizeHint().height() : 0;
    return {m_nDrawPaneWidth + CPaneSizer::s_nWidth,
            std::max(0, nBar + m_pDrawPane->sizeHint().height() - nViewHeight)};
}

void CVornakView::SetDrawPaneWidth(int nWidth, bool bSave)
{
    m_nDrawPaneWidth =
        std::clamp(nWidth, kMinDrawPaneWidth,
                   std::max(kMinDrawPaneWidth, width() - kMinListsWidth - CPaneSizer::s_nWidth));
    Layout(width(), height());
    if (bSave)
        QSettings().setValue(kDrawPaneWidthKey, m_nDrawPaneWidth);
}

void CVornakView::ShowDrawPane(bool bShow)
{
    if (!m_pDrawPane || IsDrawPaneShown() == bShow)
        return;
    CFrameBase* pFrameBase = GetParentFrame();
    QWidget* pFrame = pFrameBase ? pFrameBase->GetFrameWidget() : nullptr;
    const bool bResize = pFrame && pFrame->isVisible() &&
                         !(pFrame->windowState() &
                           (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const QSize sizeRoom = DrawPaneRoom(height());
    m_pDrawPane->setVisible(bShow);
    m_pDrawPaneSizer->setVisible(bShow);
    QSettings().setValue(kDrawPaneShownKey, bShow);
    if (bResize && bShow) {
        const QSize sizeBefore = pFrame->size();
        QSize size = sizeBefore + sizeRoom;
        // Within the workspace, moved back towards its top left when it would not fit.
        if (QWidget* pArea = pFrame->parentWidget()) {
            size = size.boundedTo(pArea->size()).expandedTo(sizeBefore);
            QPoint pt = pFrame->pos();
            pt.setX(std::max(0, std::min(pt.x(), pArea->width() - size.width())));
            pt.setY(std::max(0, std::min(pt.y(), pArea->height() - size.height())));
            pFrame->move(pt);
        }
        pFrame->resize(size);
        m_sizeGrownForPane = size - sizeBefore;
    } else if (bResize) {
        pFrame->resize(pFrame->size() - QSize(m_sizeGrownForPane.width(), 0));
    }
    if (!bShow)
        m_sizeGrownForPane = QSize();
    Layout(width(), height());
    if (bShow) {
        m_pDrawPane->FollowSelection();
        m_pDrawPane->GetGrid()->setFocus(Qt::OtherFocusReason);
    }
}

void CVornakView::EditInDrawPane()
{
    ShowDrawPane(true);
    if (!m_pDrawPane)
        return;
    m_pDrawPane->FollowSelection();
    m_pDrawPane->GetGrid()->setFocus(Qt::OtherFocusReason);
}

void CVornakView::OnDrawStockImage()
{
    ShowDrawPane(!IsDrawPaneShown());
}

void CVornakView::OnUpdateDrawStockImage(CCmdUI& ui)
{
    ui.Enable();
    ui.SetCheck(IsDrawPaneShown() ? 1 : 0);
}

// ---------------------------------------------------------------- the clipboard

void CVornakView::OnCopyStockImage()
{
    if (const CStock* pStock = GetDocument()->GetStock(m_pStockList->GetFirstSel()))
        CopyStockToClipboard(*pStock);
}

void CVornakView::OnPasteStockImage()
{
    const CPastedStock pasted = TakeStockFromClipboard(this);
    if (pasted.m_pStock)
        PlaceStock(*pasted.m_pStock, pasted.m_bExact);
}

void CVornakView::PlaceStock(const CStock& stock, bool bHotspot)
{
    CVornakDoc& doc = *GetDocument();
    if (CStock* pTarget = doc.GetStock(m_pStockList->GetFirstSel())) {
        const CStock before = *pTarget;
        CDocEdit edit(doc);
        pTarget->SetImageBlock(stock.ImageBlock());
        if (bHotspot)
            pTarget->SetHotspot(stock.GetHotspotX(), stock.GetHotspotY());
        edit.Commit(!CStockDrawing::SamePixels(before, *pTarget));
        return;
    }
    if (doc.GetStockCount() >= CVornakDoc::kMaxStocks) {
        CPlatform::Get().Beep(EBeep::Default);
        return;
    }
    auto pStock = std::make_unique<CStock>(stock);
    if (!bHotspot)
        SetDefaultHotspot(*pStock);
    CDocEdit edit(doc);
    const bool bAdded = doc.InsertStock(-1, std::move(pStock));
    edit.Commit(bAdded);
    if (bAdded)
        m_pStockList->SelectOnly(doc.GetStockCount() - 1);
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
    ui.Enable(GetDocument()->GetStockCount() > 0 && !m_pChartNoPad);
}

void CVornakView::OnProductionInfo()
{
    CVornakDoc& doc = *GetDocument();
    CProductionInfoDialog dialog(this);
    doc.GetProductionInfo(dialog.m_strTitle, dialog.m_strProducer);
    if (dialog.DoModal() != IDOK)
        return;
    CDocEdit edit(doc);
    doc.SetProductionInfo(dialog.m_strTitle, dialog.m_strProducer);
    edit.Commit();
}

void CVornakView::OnAddStock()
{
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
    std::vector<std::unique_ptr<CStock>> stocks(static_cast<size_t>(paths.size()));
    QStringList refused;
    for (qsizetype i = 0; i < paths.size(); ++i) {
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
        auto next = converted.begin();
        for (qsizetype i = 0; i < paths.size() && next != converted.end(); ++i)
            if (!stocks[static_cast<size_t>(i)] && !unconvertible.contains(paths[i])) {
                SetDefaultHotspot(**next);
                stocks[static_cast<size_t>(i)] = std::move(*next++);
            }
    }
    const int nPlace = InsertionPlace();
    const int nSelected = m_pStockList->GetFirstSel();
    QStringList notTaken;
    CDocEdit edit(doc);
    int nAdded = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        std::unique_ptr<CStock>& pStock = stocks[static_cast<size_t>(i)];
        if (!pStock || doc.GetStockCount() >= CVornakDoc::kMaxStocks ||
            !doc.InsertStock(nPlace + nAdded, std::move(pStock))) {
            notTaken << paths[i];
            continue;
        }
        ++nAdded;
    }
    edit.Commit(nAdded > 0);
    // The user who cancelled the conversion needs no word about those files.
    if (bCancelled)
        for (const QString& strPath : refused)
            notTaken.removeAll(strPath);
    if (nAdded == 0)
        return notTaken;
    if (nSelected != -1) {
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

bool CVornakView::AddStockFile(const QString& strPath, bool* pbRead)
{
    CVornakDoc& doc = *GetDocument();
    if (doc.GetStockCount() >= CVornakDoc::kMaxStocks)
        return false;
    const int s = m_pStockList->GetFirstSel();
    const bool bRead = static_cast<bool>(m_pStockList->ReadStockFile(s, strPath));
    if (pbRead)
        *pbRead = bRead;
    if (!bRead)
        return true;
    if (s != -1) {
        m_pStockList->SetTopIndex(s);
        m_pStockList->SetSel(-1, false);
        m_pStockList->SetSel(s + 1);
    } else {
        m_pStockList->SetTopIndex(doc.GetStockCount() - 1);
    }
    return true;
}

QStringList CVornakView::OfferConversion(const QStringList& refused, const std::vector<int>& places)
{
    CVornakDoc& doc = *GetDocument();
    if (refused.isEmpty() || doc.GetStockCount() >= CVornakDoc::kMaxStocks)
        return refused;
    CStockList stocks;
    QStringList notTaken;
    bool bCancelled = false;
    if (!AskToConvertStockFiles(this, refused, stocks, &notTaken, &bCancelled))
        return bCancelled ? QStringList() : refused; // a cancel is not reported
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
        if (doc.GetStockCount() >= CVornakDoc::kMaxStocks ||
            !doc.InsertStock(nAt, std::move(stocks[i]))) {
            notTaken << converted[static_cast<qsizetype>(i)];
            continue;
        }
        ++nAdded;
        if (nSelected != -1 && nAt <= nSelected)
            ++nSelected;
    }
    edit.Commit(nAdded > 0);
    if (nAdded == 0)
        return notTaken;
    if (nSelected != -1) {
        m_pStockList->SetSel(-1, false);
        m_pStockList->SetSel(nSelected);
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
    int q = p;
    int nAdded = 0;
    for (int s : stocks) {
        if (doc.GetChartCount() >= CVornakDoc::kMaxChartSteps)
            break;
        if (!InsertStepOfStock(doc, q, s, StepDefaults()))
            continue;
        ++nAdded;
        if (q != -1)
            ++q;
    }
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
    m_pChartNoPad = pPad;
}
