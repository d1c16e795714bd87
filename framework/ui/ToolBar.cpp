/*
 * Turns one bitmap strip and a list of command ids into a row of tool buttons. Creation ties the
 * bar to a command frame, loading cuts the strip into images, and setting the buttons pairs
 * commands with images in order, so the calls belong in that sequence. The ids and their actions
 * sit in two parallel vectors, and the lookups by index read from these.
 */
#include "framework/ui/ToolBar.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

#include "framework/ui/FrameWnd.h"
#include "framework/ui/FrameworkIds.h"
#include "framework/ui/Resources.h"

namespace {

QImage WithTransparentBackground(const QImage& image, QRgb background)
{
    // The strip may have no alpha channel, and without one the cleared pixels could not be stored
    // as transparent.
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
    // The shared overload refuses a null frame, which keeps the two calls below from using one.
    if (!Create(pFrame, pFrame, nID))
        return false;
    pFrame->addToolBar(Qt::TopToolBarArea, this);
    pFrame->AddControlBar(nID, this);
    return true;
}

bool CToolBar::Create(QWidget* pParent, CFrameWnd* pCommandFrame, int nID)
{
    if (!pParent || !pCommandFrame)
        return false;
    m_pFrame = pCommandFrame;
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
    return true;
}

bool CToolBar::LoadBitmap(int nIDBitmap, const QSize& imageSize)
{
    return SetBitmap(CResources::Bitmap(nIDBitmap), imageSize);
}

bool CToolBar::SetBitmap(const QImage& strip, const QSize& imageSize)
{
    // The old images go before the checks, so a refused strip leaves none and the next command
    // button fails.
    m_images.clear();
    if (strip.isNull() || imageSize.isEmpty() || strip.height() < imageSize.height())
        return false;
    setIconSize(imageSize);
    QImage clear = WithTransparentBackground(strip, strip.pixel(0, 0));
    // A remainder narrower than one image is dropped: a strip 70 wide with images 16 wide gives
    // four, at 0, 16, 32 and 48.
    for (int x = 0; x + imageSize.width() <= strip.width(); x += imageSize.width())
        m_images.push_back(clear.copy(QRect(QPoint(x, 0), imageSize)));
    return !m_images.empty();
}

bool CToolBar::SetButtons(const std::vector<int>& ids)
{
    if (!m_pFrame)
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
            // The slots made so far stay: a command, a separator and a second command with one
            // image leave two slots and return false.
            if (nImage >= m_images.size())
                return false;
            pSlot = m_pFrame->GetCommandAction(nID);
            pSlot->setIcon(QIcon(QPixmap::fromImage(m_images[nImage++])));
            addAction(pSlot);
        }
        m_ids.push_back(nID);
        m_slots.push_back(pSlot);
    }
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
