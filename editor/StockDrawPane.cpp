/*
 * Shows one stock of the document on a pixel grid and edits it in place. m_drawing holds the
 * document and position shown; FollowSelection sets them from the stock list, and OnDocumentUpdate
 * decides how much to refresh after a change. Keys and step buttons send commands through
 * RunCommand along the view's chain, and the command map leads them to the handlers here. Changes
 * to the drawing come back through OnDrawingChanged to the grid and the status line. Create has to
 * succeed before the tool, zoom and step handlers run, while the refreshing methods check for
 * controls not yet made.
 */
#include "editor/StockDrawPane.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "core/document/UpdateHint.h"
#include "core/document/VornakDoc.h"
#include "editor/ChartListBox.h"
#include "editor/StockListBox.h"
#include "editor/VornakView.h"
#include "framework/FrameWnd.h"
#include "framework/Help.h"
#include "framework/Resources.h"
#include "framework/ToolBar.h"
#include "framework/WinApp.h"
#include "resources/Resource.h"
#include "stockeditor/StockEditorIds.h"
#include "stockeditor/StockInkPalette.h"
#include "stockeditor/StockPixelGrid.h"

namespace {

constexpr int kDefaultZoom = 8;
const QString kZoomKey = QStringLiteral("DrawPane/Zoom");

// The stock editor's drawing commands, in the order of the pane's bar.
const std::vector<int>& ToolBarButtons()
{
    // The separators have no image, so a command's place in this list is not its place in the
    // image strip.
    static const std::vector<int> s_buttons = {
        Cmd::ToolPencil,
        Cmd::ToolLine,
        Cmd::ToolRectangle,
        Cmd::ToolFilledRectangle,
        Cmd::ToolFill,
        Cmd::ToolHotspot,
        Cmd::Separator,
        Cmd::ImageFlipHorizontal,
        Cmd::ImageFlipVertical,
        Cmd::ImageRotateClockwise,
        Cmd::ImageRotateCounterClockwise,
        Cmd::ImageShiftUp,
        Cmd::ImageShiftDown,
        Cmd::ImageShiftLeft,
        Cmd::ImageShiftRight,
        Cmd::ImageInvert,
        Cmd::ImageClear,
        Cmd::Separator,
        Cmd::ZoomIn,
        Cmd::ZoomOut,
    };
    return s_buttons;
}

bool IsPaneKeyCommand(int nID)
{
    // The ranges need the tool ids and the image ids to be consecutive, as do the range entries of
    // the command map. Other accelerators of the stock editor get no shortcut in the pane.
    return (nID >= Cmd::ToolPencil && nID <= Cmd::ToolHotspot) ||
           (nID >= Cmd::ImageFlipHorizontal && nID <= Cmd::ImageClear) || nID == Cmd::ZoomIn ||
           nID == Cmd::ZoomOut;
}

EStockTool ToolOfCommand(int nID)
{
    switch (nID) {
    case Cmd::ToolLine:
        return EStockTool::Line;
    case Cmd::ToolRectangle:
        return EStockTool::Rectangle;
    case Cmd::ToolFilledRectangle:
        return EStockTool::FilledRectangle;
    case Cmd::ToolFill:
        return EStockTool::Fill;
    case Cmd::ToolHotspot:
        return EStockTool::Hotspot;
    // ToolPencil itself ends here too.
    default:
        return EStockTool::Pencil;
    }
}

// The label that stands where the grid would when no stock is selected.
QLabel* MakeNoStockLabel()
{
    auto* pLabel = new QLabel(LoadString(Str::DrawPaneNoStock));
    pLabel->setObjectName(QStringLiteral("drawPaneNoStock"));
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setWordWrap(true);
    pLabel->setMargin(8);
    return pLabel;
}

} // namespace

CStockDrawPane::CStockDrawPane(CVornakView& view) : QWidget(&view), m_view(view)
{
    setObjectName(QStringLiteral("stockDrawPane"));
    SetHelpContext(this, HelpCtx::DrawPane);
    // The drawing may call this before Create has made the grid; OnDrawingChanged checks for that.
    m_drawing.m_onChanged = [this] { OnDrawingChanged(); };
}

CStockDrawPane::~CStockDrawPane()
{
    // m_drawing is destroyed after this body, when the pane is already being taken apart, so a
    // late call must not reach it.
    m_drawing.m_onChanged = nullptr;
}

const CCommandMap& CStockDrawPane::GetCommandMap() const
{
    using C = CStockDrawPane;
    // Static, so it is built at the first call and shared by all panes. The range handlers are
    // given the id, which lets OnTool and OnImage each serve a whole run of commands.
    static const auto s_map =
        CCommandMapOf<C>(&CCmdTarget::GetCommandMap())
            .OnRange(Cmd::ToolPencil, Cmd::ToolHotspot, &C::OnTool)
            .OnUpdateRange(Cmd::ToolPencil, Cmd::ToolHotspot, &C::OnUpdateTool)
            .OnRange(Cmd::ImageFlipHorizontal, Cmd::ImageClear, &C::OnImage)
            .OnUpdateRange(Cmd::ImageFlipHorizontal, Cmd::ImageClear, &C::OnUpdateImage)
            .On(Cmd::ZoomIn, &C::OnZoomIn)
            .OnUpdate(Cmd::ZoomIn, &C::OnUpdateZoomIn)
            .On(Cmd::ZoomOut, &C::OnZoomOut)
            .OnUpdate(Cmd::ZoomOut, &C::OnUpdateZoomOut)
            .On(Cmd::DrawPrevStock, &C::OnPrevStock)
            .OnUpdate(Cmd::DrawPrevStock, &C::OnUpdateStep)
            .On(Cmd::DrawNextStock, &C::OnNextStock)
            .OnUpdate(Cmd::DrawNextStock, &C::OnUpdateStep);
    return s_map;
}

bool CStockDrawPane::Create()
{
    // Comes first, so that a failure leaves m_pGrid null and sizeHint and the refreshing methods
    // still take their early way out.
    if (!CreateToolBar())
        return false;
    m_pGrid = new CStockPixelGrid(m_drawing);
    // The zoom is restored before zoomChanged is connected, so this does not write it back to the
    // settings.
    m_pGrid->SetZoom(QSettings().value(kZoomKey, kDefaultZoom).toInt());
    m_pScroll = new QScrollArea;
    m_pScroll->setObjectName(QStringLiteral("drawPaneScroll"));
    m_pScroll->setAlignment(Qt::AlignCenter);
    m_pScroll->setBackgroundRole(QPalette::Dark);
    m_pScroll->setWidget(m_pGrid);
    m_pNoStock = MakeNoStockLabel();
    m_pPages = new QStackedWidget;
    // The order matters: FollowSelection picks page 0 for the grid and page 1 for the label.
    m_pPages->addWidget(m_pScroll);
    m_pPages->addWidget(m_pNoStock);

    m_pStatus = new QLabel;
    m_pStatus->setObjectName(QStringLiteral("drawPaneStatus"));
    auto* pMiddle = new QHBoxLayout;
    pMiddle->setContentsMargins(0, 0, 0, 0);
    pMiddle->addWidget(m_pPages, 1);
    // CreateSide hands *m_pGrid to the ink palette, so the grid must exist by now.
    pMiddle->addWidget(CreateSide());
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(2, 0, 2, 2);
    pLayout->setSpacing(2);
    pLayout->addWidget(m_pToolBar);
    pLayout->addLayout(pMiddle, 1);
    pLayout->addWidget(m_pStatus);

    connect(m_pGrid, &CStockPixelGrid::zoomChanged, this, [this] {
        SaveZoom();
        // Whether the zoom commands are enabled depends on the zoom, so an idle pass is asked for
        // at each change.
        if (CWinApp* pApp = CWinApp::Get())
            pApp->RequestIdle();
    });
    connect(m_pGrid, &CStockPixelGrid::pointerMoved, this, [this] { UpdateStatus(); });
    CreateKeys();
    // Last, because it fills in the pages, the onion boxes, the status line and the step buttons,
    // which must all exist.
    FollowSelection();
    return true;
}

// The stock editor's images for its commands, with its texts as tips.
bool CStockDrawPane::CreateToolBar()
{
    CWinApp* pApp = CWinApp::Get();
    CFrameWnd* pMainWnd = pApp ? pApp->GetMainWnd() : nullptr;
    m_pToolBar = new CToolBar;
    if (!pMainWnd || !m_pToolBar->Create(&m_view, pMainWnd, s_nToolBarId))
        return false;
    const QSize sizeButton(16, 15);
    std::vector<QImage> images;
    for (int nID : ToolBarButtons())
        if (nID != Cmd::Separator)
            images.push_back(StockEditorButtonImage(nID));
    // One row of images, without gaps for separators. ImageFlipHorizontal is entry 7 of the button
    // list but image 6 here, and so is drawn at x = 6 * 16 = 96.
    QImage strip(sizeButton.width() * static_cast<int>(images.size()), sizeButton.height(),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and RGB32 has no alpha: transparent parts of the images
    // show this gray.
    strip.fill(QColor(192, 192, 192));
    QPainter painter(&strip);
    for (size_t i = 0; i < images.size(); ++i) {
        // One missing image fails the whole bar, as leaving it out would shift the later images
        // onto the wrong buttons.
        if (images[i].isNull())
            return false;
        painter.drawImage(static_cast<int>(i) * sizeButton.width(), 0, images[i]);
    }
    // The painter must let go of the strip before the strip is handed on.
    painter.end();
    if (!m_pToolBar->SetBitmap(strip, sizeButton) || !m_pToolBar->SetButtons(ToolBarButtons()))
        return false;
    for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
        QAction* pAction = m_pToolBar->GetItemAction(i);
        const QString strTip = StockEditorCommandTip(m_pToolBar->GetItemID(i));
        if (pAction && !strTip.isEmpty()) {
            pAction->setText(strTip);
            pAction->setToolTip(strTip);
        }
    }
    return true;
}

// The inks, the way from stock to stock and the onion skin.
QWidget* CStockDrawPane::CreateSide()
{
    auto* pSide = new QWidget;
    auto* pLayout = new QVBoxLayout(pSide);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pInks = new CStockInkPalette(m_drawing, *m_pGrid);
    pLayout->addWidget(m_pInks);

    auto* pSteps = new QHBoxLayout;
    // The references let the loop assign the members themselves; a plain list would hold copies of
    // the null pointers and leave both members unset.
    for (QToolButton*& pButton : {std::ref(m_pPrev), std::ref(m_pNext)}) {
        pButton = new QToolButton;
        pSteps->addWidget(pButton);
    }
    m_pPrev->setArrowType(Qt::LeftArrow);
    m_pPrev->setObjectName(QStringLiteral("drawPanePrev"));
    m_pPrev->setToolTip(LoadString(Str::DrawPanePrevTip));
    m_pNext->setArrowType(Qt::RightArrow);
    m_pNext->setObjectName(QStringLiteral("drawPaneNext"));
    m_pNext->setToolTip(LoadString(Str::DrawPaneNextTip));
    connect(m_pPrev, &QToolButton::clicked, this, [this] { RunCommand(Cmd::DrawPrevStock); });
    connect(m_pNext, &QToolButton::clicked, this, [this] { RunCommand(Cmd::DrawNextStock); });
    m_pAlongChart = new QCheckBox(LoadString(Str::DrawPaneAlongChart));
    m_pAlongChart->setObjectName(QStringLiteral("drawPaneAlongChart"));
    // The box changes where the step buttons lead and whether the status names a chart step. The
    // onion skin is left alone, since OnionStock goes by the chart step whether the box is checked
    // or not.
    connect(m_pAlongChart, &QCheckBox::toggled, this, [this] {
        UpdateStepButtons();
        UpdateStatus();
    });
    pSteps->addWidget(m_pAlongChart);
    pSteps->addStretch(1);
    pLayout->addLayout(pSteps);

    pLayout->addWidget(new QLabel(LoadString(Str::DrawPaneOnion)));
    const int anText[2] = {Str::DrawPaneOnionPrev, Str::DrawPaneOnionNext};
    for (int nWhich = 0; nWhich < 2; ++nWhich) {
        m_apOnion[nWhich] = new QCheckBox(LoadString(anText[nWhich]));
        m_apOnion[nWhich]->setObjectName(nWhich ? QStringLiteral("drawPaneOnionNext")
                                                : QStringLiteral("drawPaneOnionPrev"));
        connect(m_apOnion[nWhich], &QCheckBox::toggled, this, [this] { UpdateOnionSkin(); });
        pLayout->addWidget(m_apOnion[nWhich]);
    }
    pLayout->addStretch(1);
    // The controls leave the keys to the grid.
    for (QWidget* pControl : std::initializer_list<QWidget*>{m_pPrev, m_pNext, m_pAlongChart,
                                                             m_apOnion[0], m_apOnion[1]})
        pControl->setFocusPolicy(Qt::NoFocus);
    return pSide;
}

// The stock editor's keys for drawing, and Page Up and Page Down, while the
// focus is in the pane: elsewhere in the window the keys keep their use.
void CStockDrawPane::CreateKeys()
{
    std::vector<std::pair<QKeySequence, int>> keys = {
        {QKeySequence(Qt::Key_PageUp), Cmd::DrawPrevStock},
        {QKeySequence(Qt::Key_PageDown), Cmd::DrawNextStock},
    };
    // Without the accelerator table Page Up and Page Down still work.
    if (const std::vector<CAccelerator>* pTable = CResources::Accelerators(Res::StockEditor))
        for (const CAccelerator& accel : *pTable)
            if (IsPaneKeyCommand(accel.m_nID))
                keys.emplace_back(accel.m_keys, accel.m_nID);
    for (const auto& [keySequence, nID] : keys) {
        auto* pShortcut = new QShortcut(keySequence, this);
        pShortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The id is captured by value, since the list is gone by the time a key is pressed, and by
        // a new name, as C++17 does not let a lambda capture a structured binding directly.
        connect(pShortcut, &QShortcut::activated, this, [this, nID = nID] { RunCommand(nID); });
    }
}

// Along the editing view's chain, as the menus and the bar send commands.
void CStockDrawPane::RunCommand(int nID)
{
    RouteCommand(m_view.GetCommandChain(), nID);
    if (CWinApp* pApp = CWinApp::Get())
        pApp->RequestIdle();
}

QToolButton* CStockDrawPane::GetStepButton(int nDirection) const
{
    // Zero counts as next.
    return nDirection < 0 ? m_pPrev : m_pNext;
}

QSize CStockDrawPane::sizeHint() const
{
    if (!m_pGrid)
        return QWidget::sizeHint();
    const QSize sizeGrid = m_pGrid->sizeHint() + QSize(8, 8);
    const QSize sizeSide = m_pInks->sizeHint();
    // The wider of the two rows decides. With a tool bar of 300, a grid of 272 with its added 8,
    // and a side of 80, the lower row needs 272 + 80 + 6 = 358, so the width is 362.
    const int nWidth =
        std::max(m_pToolBar->sizeHint().width(), sizeGrid.width() + sizeSide.width() + 6) + 4;
    const int nHeight =
        m_pToolBar->sizeHint().height() + sizeGrid.height() + m_pStatus->sizeHint().height() + 8;
    return {nWidth, nHeight};
}

// ---------------------------------------------------------------- the stock

void CStockDrawPane::FollowSelection()
{
    CVornakDoc* pDoc = m_view.GetDocument();
    const int nPos = m_view.m_pStockList ? m_view.m_pStockList->GetFirstSel() : -1;
    // Position -1 stands for no list or no selection. Show has to run before the refreshes below,
    // since they read the stock and its position from m_drawing.
    m_drawing.Show(pDoc, nPos);
    if (m_pPages)
        m_pPages->setCurrentIndex(m_drawing.HasStock() ? 0 : 1);
    UpdateOnionSkin();
    UpdateStatus();
    // The buttons are missing until Create has run, and UpdateStepButtons does not check for them.
    if (m_pPrev)
        UpdateStepButtons();
}

void CStockDrawPane::OnDocumentUpdate(long lHint)
{
    // A hint that names no single stock may mean that positions have changed, so the selection is
    // read anew. A change to the stock shown needs a reload of the drawing; a change to another
    // one concerns the pane only as a possible onion skin.
    if (UpdateHint::StockOf(lHint) < 0) {
        FollowSelection();
        return;
    }
    if (UpdateHint::StockOf(lHint) == GetPosition())
        m_drawing.Reload();
    else
        UpdateOnionSkin();
}

void CStockDrawPane::OnDrawingChanged()
{
    if (!m_pGrid)
        return;
    m_pGrid->StockChanged();
    UpdateStatus();
}

int CStockDrawPane::GetChartStep() const
{
    const CVornakDoc* pDoc = m_drawing.GetDocument();
    const CStock* pStock = pDoc ? pDoc->GetStock(GetPosition()) : nullptr;
    if (!pStock)
        return -1;
    // Steps are matched by the stock's address, not by its pixels, so two stocks that look alike
    // stay apart. The null check also covers m_nChartStep when it is -1 or lies past the end of a
    // chart that has become shorter.
    auto shows = [pDoc, pStock](int nStep) {
        const CChartStep* pStep = pDoc->GetChartStep(nStep);
        return pStep && pStep->GetStock() == pStock;
    };
    // The step last gone to comes first while it still shows this stock. If steps 2 and 5 share a
    // stock and the user went to 5, a search from the start would find 2, and the next move would
    // lead to 3 instead of 6.
    if (shows(m_nChartStep))
        return m_nChartStep;
    if (m_view.m_pChartList)
        for (int nStep : m_view.m_pChartList->GetSelection())
            if (shows(nStep))
                return nStep;
    for (int nStep = 0; nStep < pDoc->GetChartCount(); ++nStep)
        if (shows(nStep))
            return nStep;
    return -1;
}

const CStock* CStockDrawPane::OnionStock(int nWhich) const
{
    const CVornakDoc* pDoc = m_drawing.GetDocument();
    if (!pDoc || !m_drawing.HasStock())
        return nullptr;
    const int nDirection = nWhich ? 1 : -1;
    const int nStep = GetChartStep();
    // A stock that no step shows has its neighbours in the pool. There is no wrapping here: past
    // either end the position is one GetStock has no stock for.
    if (nStep < 0)
        return pDoc->GetStock(GetPosition() + nDirection);
    const int nSteps = pDoc->GetChartCount();
    // In a chart of one step the neighbour would be the drawn stock itself.
    if (nSteps < 2)
        return nullptr;
    // Adding nSteps keeps the remainder from going negative. In a chart of 5, the step before 0 is
    // (0 - 1 + 5) % 5 = 4, and the step after 4 is (4 + 1 + 5) % 5 = 0. With two steps both skins
    // show the same one.
    return pDoc->GetChartStep((nStep + nDirection + nSteps) % nSteps)->GetStock();
}

void CStockDrawPane::UpdateOnionSkin()
{
    if (!m_pGrid)
        return;
    // An unchecked box passes null, so that a skin set earlier is taken away.
    for (int nWhich = 0; nWhich < 2; ++nWhich)
        m_pGrid->SetOnionSkin(nWhich,
                              m_apOnion[nWhich]->isChecked() ? OnionStock(nWhich) : nullptr);
}

void CStockDrawPane::UpdateStatus()
{
    if (!m_pStatus)
        return;
    if (!m_drawing.HasStock()) {
        m_pStatus->clear();
        return;
    }
    const CStock& stock = m_drawing.GetStock();
    // The step is named only while the pane goes along the chart, though it may be known otherwise
    // too.
    const int nStep = m_pAlongChart->isChecked() ? GetChartStep() : -1;
    // Each arg call fills the lowest-numbered marker still open, so the calls must keep the order
    // of the text: position, hotspot x, hotspot y and, in the step text alone, the step.
    QString strText = LoadString(nStep >= 0 ? Str::DrawPaneStepStatus : Str::DrawPaneStatus)
                          .arg(GetPosition())
                          .arg(stock.GetHotspotX())
                          .arg(stock.GetHotspotY());
    if (nStep >= 0)
        strText = strText.arg(nStep);
    // The pointer is asked for its place instead of taking it from the signal, so the line is also
    // right when a document change brings it here without any mouse movement.
    const QPoint ptPointer = m_pGrid->mapFromGlobal(QCursor::pos());
    const QPoint ptPixel = m_pGrid->PixelAt(ptPointer);
    // The coordinates alone are not enough: a pointer beside the scroll area can still map to a
    // pixel of a grid that is partly scrolled out of sight.
    if (m_pGrid->underMouse() && CStockDrawing::IsInside(ptPixel.x(), ptPixel.y()))
        strText += QStringLiteral("  ") +
                   LoadString(Str::StockPointerAt).arg(ptPixel.x()).arg(ptPixel.y());
    m_pStatus->setText(strText);
}

void CStockDrawPane::SaveZoom() const
{
    QSettings().setValue(kZoomKey, m_pGrid->GetZoom());
}

// A stroke does not outlast the pane: it ends while the document is still there.
void CStockDrawPane::hideEvent(QHideEvent* pEvent)
{
    if (m_drawing.IsStroking())
        m_drawing.EndStroke();
    QWidget::hideEvent(pEvent);
}

// ---------------------------------------------------------------- going from stock to stock

void CStockDrawPane::GoToStock(int nDirection)
{
    CVornakDoc* pDoc = m_view.GetDocument();
    if (!pDoc)
        return;
    if (m_pAlongChart->isChecked()) {
        const int nSteps = pDoc->GetChartCount();
        const int nStep = GetChartStep();
        // With no current step, going forward starts at the first and going back at the last: in a
        // chart of 5, back leads to 4. Unlike the onion skin, the walk does not wrap; a step
        // outside the chart gives a null pTo and nothing moves.
        const int nTo = nStep < 0 ? (nDirection > 0 ? 0 : nSteps - 1) : nStep + nDirection;
        const CChartStep* pTo = pDoc->GetChartStep(nTo);
        if (!pTo)
            return;
        // Must be set before FollowSelection, which asks GetChartStep. If steps 3 and 4 show the
        // same stock, a remembered 3 would still match, and going forward would never get past 4.
        m_nChartStep = nTo;
        m_view.m_pChartList->SelectOnly(nTo);
        m_view.m_pStockList->SelectOnly(pDoc->FindStock(pTo->GetStock()));
    } else {
        const int nStocks = pDoc->GetStockCount();
        const int nPos = GetPosition();
        // The same rule for the pool. An empty pool gives 0 or -1, and the range check turns both
        // away.
        const int nTo = nPos < 0 ? (nDirection > 0 ? 0 : nStocks - 1) : nPos + nDirection;
        if (nTo < 0 || nTo >= nStocks)
            return;
        m_view.m_pStockList->SelectOnly(nTo);
    }
    // Called outright, so that the pane is right even if a selection set by code is not reported
    // back to it.
    FollowSelection();
}

void CStockDrawPane::OnPrevStock()
{
    GoToStock(-1);
}

void CStockDrawPane::OnNextStock()
{
    GoToStock(1);
}

// Whether GoToStock has somewhere to go.
bool CStockDrawPane::CanGo(int nDirection) const
{
    const CVornakDoc* pDoc = m_view.GetDocument();
    if (!pDoc)
        return false;
    if (m_pAlongChart->isChecked()) {
        const int nStep = GetChartStep();
        // With nothing current, both directions have a target as soon as there is one element, so
        // 0 stands in for the last one as well. The result then depends only on whether the chart
        // is empty, and likewise for the pool below.
        const int nTo = nStep < 0 ? 0 : nStep + nDirection;
        return nTo >= 0 && nTo < pDoc->GetChartCount();
    }
    const int nTo = GetPosition() < 0 ? 0 : GetPosition() + nDirection;
    return nTo >= 0 && nTo < pDoc->GetStockCount();
}

void CStockDrawPane::UpdateStepButtons()
{
    m_pPrev->setEnabled(CanGo(-1));
    m_pNext->setEnabled(CanGo(1));
}

void CStockDrawPane::OnUpdateStep(CCmdUI& ui)
{
    // One handler for both commands; the id tells the direction. A hidden pane keeps them
    // disabled.
    ui.Enable(isVisible() && CanGo(ui.GetID() == Cmd::DrawNextStock ? 1 : -1));
}

// ---------------------------------------------------------------- tools and operations

void CStockDrawPane::OnTool(int nID)
{
    // The tool is the grid's state and not the document's, so this makes no edit. OnUpdateTool
    // reads it back for the radio mark.
    m_pGrid->SetTool(ToolOfCommand(nID));
}

void CStockDrawPane::OnUpdateTool(CCmdUI& ui)
{
    ui.Enable(isVisible() && m_drawing.HasStock());
    ui.SetRadio(m_pGrid && m_pGrid->GetTool() == ToolOfCommand(ui.GetID()));
}

void CStockDrawPane::OnImage(int nID)
{
    // y grows downwards in the shifts, so up is -1 and down is 1. Ids of the range without a case
    // do nothing.
    switch (nID) {
    case Cmd::ImageFlipHorizontal:
        m_drawing.FlipHorizontal();
        break;
    case Cmd::ImageFlipVertical:
        m_drawing.FlipVertical();
        break;
    case Cmd::ImageRotateClockwise:
        m_drawing.RotateClockwise();
        break;
    case Cmd::ImageRotateCounterClockwise:
        m_drawing.RotateCounterClockwise();
        break;
    case Cmd::ImageShiftUp:
        m_drawing.Shift(0, -1);
        break;
    case Cmd::ImageShiftDown:
        m_drawing.Shift(0, 1);
        break;
    case Cmd::ImageShiftLeft:
        m_drawing.Shift(-1, 0);
        break;
    case Cmd::ImageShiftRight:
        m_drawing.Shift(1, 0);
        break;
    case Cmd::ImageInvert:
        m_drawing.InvertBlackWhite();
        break;
    case Cmd::ImageClear:
        m_drawing.Clear();
        break;
    default:
        break;
    }
}

void CStockDrawPane::OnUpdateImage(CCmdUI& ui)
{
    ui.Enable(isVisible() && m_drawing.HasStock());
}

void CStockDrawPane::OnZoomIn()
{
    // Saving the zoom is left to the zoomChanged connection made in Create.
    m_pGrid->ZoomBy(1);
}

void CStockDrawPane::OnZoomOut()
{
    m_pGrid->ZoomBy(-1);
}

void CStockDrawPane::OnUpdateZoomIn(CCmdUI& ui)
{
    // Disabled at the limit itself, where a further step would have no effect.
    ui.Enable(isVisible() && m_pGrid && m_pGrid->GetZoom() < CStockPixelGrid::s_nMaxZoom);
}

void CStockDrawPane::OnUpdateZoomOut(CCmdUI& ui)
{
    ui.Enable(isVisible() && m_pGrid && m_pGrid->GetZoom() > CStockPixelGrid::s_nMinZoom);
}
