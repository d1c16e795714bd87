/*
 * Paints the playback's current stock over the background colour and gives the mouse pointer the
 * same shape while it plays. Ticks and size changes go down to m_playback; it can call back
 * through RepaintAll and ShowStepNumber, and paintEvent asks it for the stock and the position.
 * Repaints, play-state changes and the pointer entering or leaving end in UpdatePointer, which
 * makes a new cursor only when its sources differ from the cached ones. The constructor joins the
 * host's list and the destructor leaves it.
 */
#include "preview/AniScreenWnd.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPainter>

#include <cstring>

#include "core/document/ChartStep.h"
#include "core/playback/PointerImage.h"
#include "document/StockDraw.h"
#include "framework/Help.h"
#include "framework/WinApp.h"
#include "preview/AniScreenHost.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"

namespace {

// The running application's list, when it keeps one.
IAniScreenHost* TheHost()
{
    // Null both without an application object and with one that keeps no list, so callers need a
    // single test.
    return dynamic_cast<IAniScreenHost*>(CWinApp::Get());
}

QColor ToQColor(CBackgroundColour clr)
{
    return QColor(clr.m_nRed, clr.m_nGreen, clr.m_nBlue);
}

QBitmap ToBitmap(const CPointerImage& image, bool (CPointerImage::*pfnBit)(int, int) const)
{
    QImage bits(CPointerImage::kSide, CPointerImage::kSide, QImage::Format_Mono);
    // Index 1 is black and index 0 white because QBitmap takes dark pixels as set bits.
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bits.fill(0);
    for (int y = 0; y < CPointerImage::kSide; ++y)
        for (int x = 0; x < CPointerImage::kSide; ++x)
            if ((image.*pfnBit)(x, y))
                bits.setPixel(x, y, 1);
    return QBitmap::fromImage(bits);
}

// Black where bitmap and mask are set, white where only the mask is.
QCursor ToCursor(const CPointerImage& image)
{
    return QCursor(ToBitmap(image, &CPointerImage::IsBlack),
                   ToBitmap(image, &CPointerImage::IsOpaque), image.m_nHotspotX, image.m_nHotspotY);
}

} // namespace

CAniScreenWnd::CAniScreenWnd(const CVornakDoc* pDoc) : m_playback(pDoc, this)
{
    setObjectName(QStringLiteral("aniScreen"));
    // Qt then does not clear the widget before a paint, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetHelpContext(this, HelpCtx::AniScreen);
    if (IAniScreenHost* pHost = TheHost())
        pHost->AddAnimationScreen(this);
}

CAniScreenWnd::~CAniScreenWnd()
{
    if (IAniScreenHost* pHost = TheHost())
        pHost->RemoveAnimationScreen(this);
}

bool CAniScreenWnd::Create(QWidget* pParent, int nID)
{
    if (!pParent)
        return false;
    setParent(pParent);
    setProperty("windowId", nID);
    setWindowTitle(QString());
    setGeometry(QRect());
    // setParent hides a widget, so it has to be shown again here.
    show();
    CenterPosition();
    return true;
}

void CAniScreenWnd::SetPlayState(int nRequest)
{
    // The state is compared before and after, so a request that changes nothing does not reach the
    // host's clock.
    const EPlayState before = GetPlayState();
    m_playback.SetPlayState(nRequest);
    UpdatePointer();
    if (IAniScreenHost* pHost = TheHost(); pHost && GetPlayState() != before)
        pHost->UpdateAnimationClock();
}

void CAniScreenWnd::Tick()
{
    m_playback.Tick();
}

void CAniScreenWnd::RepaintAll()
{
    update();
    UpdatePointer();
}

void CAniScreenWnd::ShowStepNumber(int nStep)
{
    // Without a CAniboxView as parent, as before Create, the number is dropped.
    if (auto* pView = qobject_cast<CAniboxView*>(parentWidget()))
        pView->GetChartNoBar().SetChartNo(nStep);
}

void CAniScreenWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ToQColor(m_playback.GetBackgroundColour()));
    // With the position at 100 and a hotspot of 5 the stock is drawn from 95, which puts the
    // hotspot on the position.
    if (const CStock* pStock = m_playback.TakeStockToPaint())
        DrawStock(*pStock, dc, m_playback.GetX() - pStock->GetHotspotX(),
                  m_playback.GetY() - pStock->GetHotspotY());
    // A stock edited while it shows reaches the pointer with the repaint.
    UpdatePointer();
}

void CAniScreenWnd::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // The new size must be set first, as wrapping depends on it.
    m_playback.SetClientSize(width(), height());
    m_playback.WrapPosition();
}

void CAniScreenWnd::enterEvent(QEnterEvent* pEvent)
{
    QWidget::enterEvent(pEvent);
    m_bPointerInside = true;
    UpdatePointer();
}

void CAniScreenWnd::leaveEvent(QEvent* pEvent)
{
    QWidget::leaveEvent(pEvent);
    m_bPointerInside = false;
    UpdatePointer();
}

void CAniScreenWnd::UpdatePointer()
{
    const CStock* pStock = m_bPointerInside && GetPlayState() == EPlayState::Playing
                               ? m_playback.TakeStockToPaint()
                               : nullptr;
    if (!pStock) {
        if (m_bPointerIsStock) {
            unsetCursor();
            m_bPointerIsStock = false;
        }
        return;
    }
    // The flag is needed besides the cache: unsetCursor leaves the cached block behind, and a
    // pointer coming back over an unchanged stock would otherwise match it and keep the default
    // shape.
    if (m_bPointerIsStock && m_nPointerBackground == GetBackground() &&
        m_ptPointerHotspot == pStock->GetHotspot() &&
        std::memcmp(m_abPointerBlock.data(), pStock->ImageBlock(), m_abPointerBlock.size()) == 0)
        return;
    std::memcpy(m_abPointerBlock.data(), pStock->ImageBlock(), m_abPointerBlock.size());
    m_ptPointerHotspot = pStock->GetHotspot();
    m_nPointerBackground = GetBackground();
    setCursor(ToCursor(MakePointerImage(*pStock, m_playback.GetBackgroundColour())));
    m_bPointerIsStock = true;
}
