/*
 * Builds tool bars in three settings: along a frame, inside a view, or inside another window. One
 * of the Create functions comes first, then the bitmap, then SetButtons, which consumes the images
 * and asks ActionFor for each button's action. Which of m_pFrame, m_pOwnerView and m_chain are set
 * decides whether that action is the frame's or the bar's own, and which way SendCommand sends a
 * click. States come back through UpdateCommandUi, given a chain of command targets.
 */
#include "framework/ToolBar.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QPixmap>

#include "framework/CmdTarget.h"
#include "framework/CommandAction.h"
#include "framework/FrameBase.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/PixelArtIcon.h"
#include "framework/Resources.h"
#include "framework/View.h"
#include "framework/WinApp.h"

namespace {

QImage WithTransparentBackground(const QImage& image, QRgb background)
{
    // The strip may come in a format without alpha, so it is converted before pixels are cleared.
    // Each pixel that equals the background exactly turns transparent, also inside a picture.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if (result.pixel(x, y) == background)
                result.setPixel(x, y, qRgba(0, 0, 0, 0));
    return result;
}

} // namespace

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

bool CToolBar::Create(CFrameWnd* pFrame, int nID)
{
    if (!pFrame)
        return false;
    m_pFrame = pFrame;
    InitBar(pFrame, nID);
    pFrame->addToolBar(Qt::TopToolBarArea, this);
    pFrame->AddControlBar(nID, this);
    return true;
}

bool CToolBar::Create(CView* pView, CFrameWnd* pCommandFrame, int nID)
{
    if (!pView || !pCommandFrame)
        return false;
    // Having both an owner view and a frame is what marks a view's bar: ActionFor then makes
    // separate actions that copy the frame's texts, and SendCommand activates the view first.
    m_pOwnerView = pView;
    m_pFrame = pCommandFrame;
    InitBar(pView, nID);
    MakeCompact();
    // The buttons start at the pane's edge and neighbours share a border
    // column, as on the platform's bars, so that a view's bar fits its pane.
    if (QLayout* pLayout = layout()) {
        const QMargins margins = pLayout->contentsMargins();
        pLayout->setContentsMargins(0, margins.top(), 0, margins.bottom());
    }
    // SetButtons reads this while it makes the buttons, so it has to be set before then.
    m_bSharedBorders = true;
    return true;
}

bool CToolBar::CreateInWindow(QWidget* pParent, int nID, CCommandChainFn chain)
{
    if (!pParent || !chain)
        return false;
    // m_pFrame stays null for this kind of bar, so ActionFor and SendCommand take the way along
    // the chain.
    m_chain = std::move(chain);
    InitBar(pParent, nID);
    MakeCompact();
    if (CWinApp* pApp = CWinApp::Get())
        connect(pApp, &CWinApp::IdleUpdate, this, &CToolBar::UpdateButtons);
    // setParent in InitBar leaves the bar hidden, and a parent already on screen would not show it
    // by itself.
    show();
    return true;
}

void CToolBar::InitBar(QWidget* pParent, int nID)
{
    setParent(pParent);
    setObjectName(QStringLiteral("toolBar%1").arg(nID));
    setProperty("windowId", nID);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 15));
    // The bar's own menu entry is the View menu's command.
    toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Opaque: a button that repaints (enabled or disabled) repaints the bar
    // beneath it, not every window under the bar.
    setAutoFillBackground(true);
}

// Inside a small pane every pixel counts.
void CToolBar::MakeCompact()
{
    setContentsMargins(0, 0, 0, 0);
    if (layout())
        layout()->setSpacing(0);
}

// A frame's bar shares the frame's actions; a bar inside a window has its
// own, which a view's bar sends through the frame once the view is active,
// and any other bar along its chain.
QAction* CToolBar::ActionFor(int nID)
{
    // This action belongs to the frame and is shared, so its state must not be treated as the
    // bar's alone.
    if (m_pFrame && !m_pOwnerView)
        return m_pFrame->GetCommandAction(nID);
    auto* pAction = new QAction(this);
    pAction->setData(nID);
    if (m_pFrame) {
        // The frame's action may get its texts only when its menu is first
        // built, after this bar: they follow.
        QAction* pFrameAction = m_pFrame->GetCommandAction(nID);
        auto copyTexts = [pAction, pFrameAction] {
            // QAction::changed is also emitted for changes such as enabling, so the texts are
            // compared first and copied only when the text or tool tip differs.
            if (pAction->toolTip() != pFrameAction->toolTip() ||
                pAction->text() != pFrameAction->text()) {
                pAction->setText(pFrameAction->text());
                pAction->setToolTip(pFrameAction->toolTip());
                pAction->setStatusTip(pFrameAction->statusTip());
            }
        };
        copyTexts();
        // pAction is the context object, so the connection ends when either action is destroyed
        // and the lambda cannot run on a dead one.
        connect(pFrameAction, &QAction::changed, pAction, copyTexts);
    } else {
        pAction->setStatusTip(PromptText(nID));
    }
    // The button stays grey until UpdateCommandUi has found its real state.
    pAction->setEnabled(false);
    connect(pAction, &QAction::triggered, this, [this, nID] { SendCommand(nID); });
    return pAction;
}

void CToolBar::SendCommand(int nID)
{
    if (m_pOwnerView) {
        // The view is made active before the command goes out, so that its frame already names it
        // as the active view when OnCommand runs. The view's parent frame need not be m_pFrame,
        // which receives the command.
        if (CFrameBase* pViewFrame = m_pOwnerView->GetParentFrame();
            pViewFrame && !m_pOwnerView->IsActiveView())
            pViewFrame->SetActiveView(m_pOwnerView);
        m_pFrame->OnCommand(nID);
        return;
    }
    // The chain is asked for at each use, not stored, so it can follow changes in the window.
    RouteCommand(m_chain(), nID);
    if (CWinApp* pApp = CWinApp::Get())
        pApp->RequestIdle();
    // The command may have changed what its targets allow, so the states are taken again at once.
    UpdateButtons();
}

void CToolBar::UpdateButtons()
{
    // A bar without a chain of its own does nothing here; its states come from a caller of
    // UpdateCommandUi.
    if (m_chain)
        UpdateCommandUi(m_chain());
}

void CToolBar::UpdateCommandUi(const std::vector<CCmdTarget*>& chain)
{
    for (size_t i = 0; i < m_ids.size(); ++i) {
        // A slot filled by SetSlotWidget keeps the id Cmd::Separator, so its widget is never
        // enabled or disabled from here.
        if (m_ids[i] == Cmd::Separator || !m_slots[i] || m_slots[i]->isSeparator())
            continue;
        if (chain.empty()) {
            m_slots[i]->setEnabled(false);
            continue;
        }
        CCmdUI ui(m_ids[i]);
        ui.DoUpdate(chain);
        ApplyCommandState(*m_slots[i], ui);
    }
}

bool CToolBar::LoadBitmap(int nIDBitmap, const QSize& imageSize)
{
    return SetBitmap(CResources::Bitmap(nIDBitmap), imageSize);
}

bool CToolBar::SetBitmap(const QImage& strip, const QSize& imageSize)
{
    // The old images go before the new strip is checked, so after a failure there are none and
    // SetButtons refuses the first command.
    m_images.clear();
    if (strip.isNull() || imageSize.isEmpty() || strip.height() < imageSize.height())
        return false;
    setIconSize(imageSize);
    QImage clear = WithTransparentBackground(strip, strip.pixel(0, 0));
    // Only whole images are cut: a strip 50 pixels wide with images of 16 gives three, at x = 0,
    // 16 and 32, and the last 2 columns are dropped.
    for (int x = 0; x + imageSize.width() <= strip.width(); x += imageSize.width())
        m_images.push_back(clear.copy(QRect(QPoint(x, 0), imageSize)));
    return !m_images.empty();
}

bool CToolBar::SetButtons(const std::vector<int>& ids)
{
    if (!m_pFrame && !m_chain)
        return false;
    clear();
    m_ids.clear();
    m_slots.clear();
    size_t nImage = 0;
    for (int nID : ids) {
        QAction* pSlot = nullptr;
        if (nID == Cmd::Separator) {
            pSlot = addSeparator();
        } else {
            // Separators use up no image: a command, a separator and a command take images 0 and
            // 1. When the images run out, the slots made so far stay in the bar.
            if (nImage >= m_images.size())
                return false;
            pSlot = ActionFor(nID);
            pSlot->setIcon(PixelArtIcon(m_images[nImage++]));
            addAction(pSlot);
            // The button widget exists only once addAction has run, so its width is set here and
            // not earlier.
            if (QWidget* pButton = widgetForAction(pSlot); pButton && m_bSharedBorders)
                pButton->setFixedWidth(pButton->sizeHint().width() - 1);
        }
        // m_ids and m_slots grow together, so one index serves both lists.
        m_ids.push_back(nID);
        m_slots.push_back(pSlot);
    }
    UpdateButtons();
    return true;
}

int CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_ids[static_cast<size_t>(nIndex)] : -1;
}

QWidget* CToolBar::GetItemWidget(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount()
               ? widgetForAction(m_slots[static_cast<size_t>(nIndex)])
               : nullptr;
}

QAction* CToolBar::GetItemAction(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_slots[static_cast<size_t>(nIndex)] : nullptr;
}

bool CToolBar::SetSlotWidget(int nIndex, QWidget* pWidget, int nWidth)
{
    QAction* pSeparator = GetItemAction(nIndex);
    // The id of a filled slot remains Cmd::Separator, so a second call passes this test and
    // replaces the earlier widget.
    if (!pWidget || !pSeparator || m_ids[static_cast<size_t>(nIndex)] != Cmd::Separator)
        return false;
    pWidget->setFixedWidth(nWidth);
    // The new widget goes in before the old action comes out, because that action marks the
    // position in the bar.
    QAction* pSlot = insertWidget(pSeparator, pWidget);
    removeAction(pSeparator);
    delete pSeparator;
    // The old action has just been deleted, so the slot must point to the new one.
    m_slots[static_cast<size_t>(nIndex)] = pSlot;
    return true;
}
