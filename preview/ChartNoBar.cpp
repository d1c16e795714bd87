/*
 * Builds the preview's bar and turns keys in its number box into calls on the view. Create makes
 * the bar and its buttons first, then names the buttons and puts the box into a slot. The box may
 * be missing: m_pBox then stays null, and the number methods do nothing or give 0. The event
 * filter passes Enter straight to the view, while Up and Down go through the command route and
 * obey its enabling rules.
 */
#include "preview/ChartNoBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "framework/MenuBuilder.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "preview/AniboxView.h"
#include "resources/Resource.h"

namespace {

const std::vector<int>& SlotIds()
{
    // Fourteen slots; index 4, a separator here, is the one the box takes. The ten commands stand
    // in the order of the preview images, so both lists must change together.
    static const std::vector<int> s_ids = {
        Cmd::AniStop,   Cmd::AniPlay, Cmd::AniPause,    Cmd::Separator, Cmd::Separator,
        Cmd::Separator, Cmd::AniNext, Cmd::AniCenter,   Cmd::AniPrev,   Cmd::Separator,
        Cmd::AniWhite,  Cmd::AniGray, Cmd::AniDarkGray, Cmd::AniBlack,
    };
    return s_ids;
}

} // namespace

CChartNoBar::CChartNoBar()
{
    setObjectName(QStringLiteral("chartNoBar"));
}

CChartNoBar::~CChartNoBar() = default;

// Its buttons follow the same rule as the editing view's bar: live only
// while the preview is the active pane.
bool CChartNoBar::Create(CAniboxView* pView, int nID)
{
    m_pView = pView;
    CWinApp* pApp = CWinApp::Get();
    if (!pView || !pApp || !CToolBar::Create(pView, pApp->GetMainWnd(), nID) ||
        !LoadBitmap(Res::AniBox) || !SetButtons(SlotIds()))
        return false;
    show();
    NameButtons();
    CreateBox();
    return true;
}

// Tool tips from the menu's items, without their mnemonics.
void CChartNoBar::NameButtons()
{
    const CMenuTable* pMenu = CResources::Menu(Res::DocTemplate);
    if (!pMenu)
        return;
    ForEachMenuCommand(*pMenu, [this](const CMenuItem& item) {
        for (int i = 0; i < GetCount(); ++i)
            if (GetItemID(i) == item.m_nID) {
                GetItemAction(i)->setText(MenuPlainText(item.m_strText));
                GetItemAction(i)->setToolTip(MenuPlainText(item.m_strText));
            }
    });
}

void CChartNoBar::CreateBox()
{
    auto* pBox = new QLineEdit;
    pBox->setObjectName(QStringLiteral("chartNoBox"));
    pBox->setProperty("ctrlId", 1);
    pBox->setFrame(true);
    pBox->setMaxLength(s_nBoxMaxChars);
    // With three characters this allows -99 to 999, but also an empty box or a lone minus sign,
    // which GetChartNo reads as 0.
    pBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), pBox));
    pBox->setStatusTip(PromptText(Cmd::AniChartNo));
    if (!SetSlotWidget(s_nBoxSlot, pBox, s_nBoxWidth)) {
        // The bar did not take the box, so it is freed here and m_pBox stays null.
        delete pBox;
        return;
    }
    m_pBox = pBox;
    // The character height is the slot's height less 8 pixels.
    QWidget* pButton = GetItemWidget(0);
    const int nSlotHeight = pButton ? pButton->sizeHint().height() : 0;
    // A slot 24 high gives 16-pixel characters. At 8 or less the size would not be positive, and
    // the box keeps its own font.
    if (nSlotHeight > 8) {
        m_font = QFont(QStringLiteral("Arial"));
        m_font.setStyleHint(QFont::SansSerif);
        m_font.setWeight(QFont::Normal);
        m_font.setFixedPitch(false);
        m_font.setPixelSize(nSlotHeight - 8);
        m_pBox->setFont(m_font);
    }
    m_pBox->installEventFilter(this);
}

void CChartNoBar::SetChartNo(int n)
{
    if (!m_pBox)
        return;
    m_pBox->setText(QString::number(n));
    // Selected, so that the next digit typed replaces the number.
    m_pBox->selectAll();
}

int CChartNoBar::GetChartNo() const
{
    if (!m_pBox)
        return 0;
    bool bOk = false;
    int n = m_pBox->text().toInt(&bOk, 10);
    return bOk ? n : 0;
}

void CChartNoBar::FocusChartNo()
{
    if (m_pBox)
        m_pBox->setFocus(Qt::ShortcutFocusReason);
}

bool CChartNoBar::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pBox && pEvent->type() == QEvent::KeyPress && m_pView) {
        // A handled key returns true and does not reach the line edit. Enter calls the view
        // directly and so works during play, when Prev and Next are disabled.
        switch (static_cast<QKeyEvent*>(pEvent)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_pView->OnChartNoEnter();
            return true;
        case Qt::Key_Up:
            m_pView->SendCommand(Cmd::AniPrev);
            return true;
        case Qt::Key_Down:
            m_pView->SendCommand(Cmd::AniNext);
            return true;
        default:
            break;
        }
    }
    return CToolBar::eventFilter(pObject, pEvent);
}
