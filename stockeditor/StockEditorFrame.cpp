/*
 * Ties the editing model to the panes that show it. Commands arrive through the command map and
 * mostly end in a call on m_model; the model reports a change through m_onChanged, and
 * OnModelChanged then redraws the grid and preview and refreshes the title, status bar and command
 * states. Tool and zoom belong to the grid, not the model, so they refresh the command states by
 * their own route. Create has to succeed before OpenFile, which uses the panes unguarded, and
 * closing passes through closeEvent, where unsaved changes are settled.
 */
#include "stockeditor/StockEditorFrame.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "framework/DocumentUi.h"
#include "framework/FileMessages.h"
#include "framework/Help.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/StatusBar.h"
#include "framework/Text.h"
#include "framework/ToolBar.h"
#include "stockeditor/StockEditorIds.h"
#include "stockeditor/StockInkPalette.h"
#include "stockeditor/StockPixelGrid.h"
#include "stockeditor/StockPreviewPane.h"

namespace {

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
    default:
        return EStockTool::Pencil;
    }
}

} // namespace

CStockEditorFrame::CStockEditorFrame()
{
    setObjectName(QStringLiteral("stockEditorFrame"));
    m_model.m_onChanged = [this] { OnModelChanged(); };
}

CStockEditorFrame::~CStockEditorFrame()
{
    // Cleared first so that nothing done while the window goes down can call OnModelChanged on
    // panes that are going away. DestroyWindow runs here, while m_model, which the panes were
    // built on, still exists.
    m_model.m_onChanged = nullptr;
    DestroyWindow();
}

const CCommandMap& CStockEditorFrame::GetCommandMap() const
{
    using C = CStockEditorFrame;
    // Built once, shared by all frames of this class and chained to the map of CFrameWnd. The
    // ranges rely on consecutive ids: 33010 to 33015 reach OnTool and 33024 to 33027 reach
    // OnShift, so a new id inside them would go there too.
    static const auto s_map =
        CCommandMapOf<C>(&CFrameWnd::GetCommandMap())
            .On(Cmd::StockSave, &C::OnSave)
            .On(Cmd::StockClose, &C::OnClose)
            .On(Cmd::StockUndo, &C::OnUndo)
            .OnUpdate(Cmd::StockUndo, &C::OnUpdateUndo)
            .On(Cmd::StockRedo, &C::OnRedo)
            .OnUpdate(Cmd::StockRedo, &C::OnUpdateRedo)
            .OnRange(Cmd::ToolPencil, Cmd::ToolHotspot, &C::OnTool)
            .OnUpdateRange(Cmd::ToolPencil, Cmd::ToolHotspot, &C::OnUpdateTool)
            .On(Cmd::ImageFlipHorizontal, &C::OnFlipHorizontal)
            .On(Cmd::ImageFlipVertical, &C::OnFlipVertical)
            .On(Cmd::ImageRotateClockwise, &C::OnRotateClockwise)
            .On(Cmd::ImageRotateCounterClockwise, &C::OnRotateCounterClockwise)
            .OnRange(Cmd::ImageShiftUp, Cmd::ImageShiftRight, &C::OnShift)
            .On(Cmd::ImageInvert, &C::OnInvert)
            .On(Cmd::ImageClear, &C::OnClear)
            .On(Cmd::ZoomIn, &C::OnZoomIn)
            .OnUpdate(Cmd::ZoomIn, &C::OnUpdateZoomIn)
            .On(Cmd::ZoomOut, &C::OnZoomOut)
            .OnUpdate(Cmd::ZoomOut, &C::OnUpdateZoomOut);
    return s_map;
}

bool CStockEditorFrame::Create()
{
    RegisterStockEditorResources();
    return LoadFrame(Res::StockEditor);
}

int CStockEditorFrame::OnCreate()
{
    // Bars come first: the grid's pointerMoved signal, connected in CreatePanes, writes to a label
    // made in CreateBars.
    if (!CreateBars())
        return -1;
    setCentralWidget(CreatePanes());
    SetHelpContext(this, HelpCtx::StockEditor);
    return 0;
}

bool CStockEditorFrame::CreateBars()
{
    m_pToolBar = new CToolBar;
    if (!m_pToolBar->Create(this, Wnd::ToolBar) || !m_pToolBar->LoadBitmap(Res::StockEditor) ||
        !m_pToolBar->SetButtons(StockEditorToolBarButtons()))
        return false;
    auto* pStatusBar = new CStatusBar;
    if (!pStatusBar->Create(this, Wnd::StatusBar) || !pStatusBar->SetIndicators({Cmd::Separator}))
        return false;
    m_pHotspotLabel = new QLabel(pStatusBar);
    m_pPointerLabel = new QLabel(pStatusBar);
    // Room for two two-digit coordinates plus 10 pixels, so the label keeps its width as the
    // pointer moves over the 32 x 32 grid.
    m_pPointerLabel->setMinimumWidth(m_pPointerLabel->fontMetrics().horizontalAdvance(
                                         LoadString(Str::StockPointerAt).arg(88).arg(88)) +
                                     10);
    pStatusBar->addPermanentWidget(m_pHotspotLabel);
    pStatusBar->addPermanentWidget(m_pPointerLabel);
    return true;
}

QWidget* CStockEditorFrame::CreatePanes()
{
    auto* pClient = new QWidget;
    auto* pScroll = new QScrollArea;
    pScroll->setObjectName(QStringLiteral("stockGridScroll"));
    pScroll->setAlignment(Qt::AlignCenter);
    pScroll->setBackgroundRole(QPalette::Dark);
    m_pGrid = new CStockPixelGrid(m_model);
    pScroll->setWidget(m_pGrid);
    pScroll->setMinimumSize(m_pGrid->sizeHint() + QSize(8, 8));

    m_pInkPalette = new CStockInkPalette(m_model, *m_pGrid);
    m_pPreview = new CStockPreviewPane(m_model);
    auto* pSide = new QVBoxLayout;
    pSide->addWidget(m_pInkPalette);
    pSide->addSpacing(8);
    pSide->addWidget(m_pPreview);
    pSide->addStretch(1);

    auto* pLayout = new QHBoxLayout(pClient);
    pLayout->addWidget(pScroll, 1);
    pLayout->addLayout(pSide);

    connect(m_pGrid, &CStockPixelGrid::zoomChanged, this, [this] { UpdateCommandUi(); });
    connect(m_pGrid, &CStockPixelGrid::pointerMoved, this,
            [this](const QPoint& pt) { SetPointerText(pt); });
    m_pGrid->setFocus();
    return pClient;
}

CFileStatus CStockEditorFrame::OpenFile(const QString& strPath)
{
    if (CFileStatus status = m_model.Open(EncodePath(strPath)); !status)
        return status;
    // Changed only after the read succeeded, so a refused file leaves the path and title as they
    // were.
    m_strPath = strPath;
    m_pInkPalette->update(); // the file's palette colours the swatches
    // An icon has no hotspot to set, so that tool cannot stay selected.
    if (!m_model.IsCursorFile() && m_pGrid->GetTool() == EStockTool::Hotspot)
        m_pGrid->SetTool(EStockTool::Pencil);
    // Runs after m_strPath is set, so the title shows the new name.
    OnModelChanged();
    return CFileStatus::Ok();
}

bool CStockEditorFrame::SaveFile()
{
    const int nImages = m_model.GetFileKind().m_nImageCount;
    // A file with 3 images would keep one, so the user has to agree first; declining returns
    // false, which also stops a close that led here.
    if (nImages > 1 && CPlatform::Get().MessageBox(
                           this, LoadString(Str::StockOtherImagesDropped).arg(nImages), AppTitle(),
                           EMessageIcon::Exclamation, EMessageButtons::OkCancel) != IDOK)
        return false;
    if (CFileStatus status = m_model.Save(); !status) {
        ReportFileError(this, EFileOp::Write, status.m_cause, m_strPath);
        return false;
    }
    OnModelChanged();
    return true;
}

bool CStockEditorFrame::SaveModified()
{
    if (!m_model.IsModified())
        return true;
    const QString strText = LoadString(Str::StockAskToSave).arg(QFileInfo(m_strPath).fileName());
    // Save comes back as IDYES and Discard as IDNO. True means the window may close, so a failed
    // or declined save keeps it open.
    switch (CPlatform::Get().MessageBox(this, strText, AppTitle(), EMessageIcon::Exclamation,
                                        EMessageButtons::SaveDiscardCancel)) {
    case IDYES:
        return SaveFile();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CStockEditorFrame::closeEvent(QCloseEvent* pEvent)
{
    // An unfinished stroke is ended first so that SaveModified judges the picture with it
    // included.
    if (m_model.IsStroking())
        m_model.EndStroke();
    if (!SaveModified()) {
        pEvent->ignore();
        return;
    }
    CFrameWnd::closeEvent(pEvent);
}

void CStockEditorFrame::OnUpdateFrameTitle()
{
    QString strTitle = LoadString(Str::StockEditorTitle);
    // Qt shows [*] as an asterisk while the window is modified and as nothing otherwise;
    // setWindowModified depends on it being in the title.
    if (!m_strPath.isEmpty())
        strTitle += QStringLiteral(" - ") + QFileInfo(m_strPath).fileName() + QStringLiteral("[*]");
    setWindowTitle(strTitle);
    setWindowModified(m_model.IsModified());
}

void CStockEditorFrame::OnModelChanged()
{
    // The callback is set in the constructor, but the grid exists only after CreatePanes. The
    // labels are made before it and the preview in the same function, so this one test covers
    // them.
    if (!m_pGrid)
        return;
    m_pGrid->StockChanged();
    m_pPreview->update();
    OnUpdateFrameTitle();
    UpdateStatus();
    // This window may not be the application's main one, which the idle
    // refresh serves: the states are brought up to date here.
    UpdateCommandUi();
}

void CStockEditorFrame::UpdateStatus()
{
    const CStock& stock = m_model.GetStock();
    m_pHotspotLabel->setText(
        m_model.IsCursorFile()
            ? LoadString(Str::StockHotspotAt).arg(stock.GetHotspotX()).arg(stock.GetHotspotY())
            : LoadString(Str::StockIconFile));
}

void CStockEditorFrame::SetPointerText(const QPoint& ptPixel)
{
    // A negative x means that the pointer is off the grid and blanks the text.
    m_pPointerLabel->setText(
        ptPixel.x() < 0 ? QString()
                        : LoadString(Str::StockPointerAt).arg(ptPixel.x()).arg(ptPixel.y()));
}

void CStockEditorFrame::OnSave()
{
    SaveFile();
}

void CStockEditorFrame::OnClose()
{
    // Goes through closeEvent, so the command asks about changes like the window's own close
    // button.
    close();
}

void CStockEditorFrame::OnUndo()
{
    m_model.Undo();
}

void CStockEditorFrame::OnRedo()
{
    m_model.Redo();
}

void CStockEditorFrame::OnUpdateUndo(CCmdUI& ui)
{
    ui.Enable(m_model.CanUndo());
}

void CStockEditorFrame::OnUpdateRedo(CCmdUI& ui)
{
    ui.Enable(m_model.CanRedo());
}

void CStockEditorFrame::OnTool(int nID)
{
    m_pGrid->SetTool(ToolOfCommand(nID));
    // Choosing a tool does not touch the model, so OnModelChanged is not triggered and the radio
    // mark is refreshed here.
    UpdateCommandUi();
}

void CStockEditorFrame::OnUpdateTool(CCmdUI& ui)
{
    const EStockTool tool = ToolOfCommand(ui.GetID());
    ui.Enable(tool != EStockTool::Hotspot || m_model.IsCursorFile());
    ui.SetRadio(m_pGrid && m_pGrid->GetTool() == tool);
}

void CStockEditorFrame::OnFlipHorizontal()
{
    m_model.FlipHorizontal();
}

void CStockEditorFrame::OnFlipVertical()
{
    m_model.FlipVertical();
}

void CStockEditorFrame::OnRotateClockwise()
{
    m_model.RotateClockwise();
}

void CStockEditorFrame::OnRotateCounterClockwise()
{
    m_model.RotateCounterClockwise();
}

void CStockEditorFrame::OnShift(int nID)
{
    // The arguments are columns, then rows, with y growing downwards: up is 0, -1. The default is
    // ImageShiftRight, the one id left in the range.
    switch (nID) {
    case Cmd::ImageShiftUp:
        m_model.Shift(0, -1);
        break;
    case Cmd::ImageShiftDown:
        m_model.Shift(0, 1);
        break;
    case Cmd::ImageShiftLeft:
        m_model.Shift(-1, 0);
        break;
    default:
        m_model.Shift(1, 0);
        break;
    }
}

void CStockEditorFrame::OnInvert()
{
    m_model.InvertBlackWhite();
}

void CStockEditorFrame::OnClear()
{
    m_model.Clear();
}

void CStockEditorFrame::OnZoomIn()
{
    // No refresh here: the grid's zoomChanged signal leads to UpdateCommandUi.
    m_pGrid->ZoomBy(1);
}

void CStockEditorFrame::OnZoomOut()
{
    m_pGrid->ZoomBy(-1);
}

void CStockEditorFrame::OnUpdateZoomIn(CCmdUI& ui)
{
    ui.Enable(m_pGrid && m_pGrid->GetZoom() < CStockPixelGrid::s_nMaxZoom);
}

void CStockEditorFrame::OnUpdateZoomOut(CCmdUI& ui)
{
    ui.Enable(m_pGrid && m_pGrid->GetZoom() > CStockPixelGrid::s_nMinZoom);
}
