/*
 * Builds the status bar's panes from a list of IDs and shows the lock keys in them. Create
 * attaches the bar to its frame and starts watching the application's key events, and
 * SetIndicators then makes the panes. A separator ID becomes a stretching message pane, any other
 * ID a fixed indicator whose text is shown when on and blank when off.
 */
#include "framework/ui/StatusBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include "framework/ui/FrameWnd.h"
#include "framework/ui/FrameworkIds.h"
#include "framework/ui/Resources.h"

namespace {

// The X server's modifier bits for the lock keys; other systems give none.
constexpr quint32 kXLockMask = 0x02;
constexpr quint32 kXMod2Mask = 0x10; // Num Lock on nearly every keyboard map

} // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar()
{
    qApp->removeEventFilter(this);
}

bool CStatusBar::Create(CFrameWnd* pFrame, int nID)
{
    if (!pFrame)
        return false;
    setProperty("windowId", nID);
    setSizeGripEnabled(true);
    pFrame->SetStatusBar(this);
    // Installed on the application, so key events are seen whichever widget has the focus.
    qApp->installEventFilter(this);
    return true;
}

bool CStatusBar::SetIndicators(const std::vector<int>& ids)
{
    for (QLabel* pPane : m_panes) {
        // removeWidget takes the label out of the bar without deleting it, so the delete is needed
        // as well.
        removeWidget(pPane);
        delete pPane;
    }
    m_panes.clear();
    m_ids = ids;
    for (int nID : ids) {
        auto* pPane = new QLabel(this);
        if (nID == Cmd::Separator) {
            pPane->setText(LoadString(Str::IdleMessage));
            // A label normally asks for the width of its text; the small minimum lets a long
            // message be cut off instead of widening the window.
            pPane->setMinimumWidth(1);
            addWidget(pPane, 1);
        } else {
            QString strText = LoadString(nID);
            if (strText.isEmpty())
                return false;
            pPane->setAlignment(Qt::AlignCenter);
            pPane->setFrameShape(QFrame::Panel);
            pPane->setFrameShadow(QFrame::Sunken);
            // Sized for the full text though the pane starts blank, so the bar does not shift when
            // an indicator turns on. A text 30 pixels wide gives a minimum of 40.
            pPane->setMinimumWidth(pPane->fontMetrics().horizontalAdvance(strText) + 10);
            // The text is kept on the label itself, since SetIndicator blanks the visible one and
            // needs it again later.
            pPane->setProperty("indicatorText", strText);
            addPermanentWidget(pPane);
        }
        // Panes are added in the order of the IDs, because SetIndicator uses an ID's position to
        // find its label.
        m_panes.push_back(pPane);
    }
    return true;
}

int CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_ids[static_cast<size_t>(nIndex)] : -1;
}

QString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)]->text()
                                              : QString();
}

void CStatusBar::SetPaneText(int nIndex, const QString& strText)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_panes[static_cast<size_t>(nIndex)]->setText(strText);
}

void CStatusBar::SetIndicator(int nID, bool bOn)
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == nID)
            m_panes[i]->setText(bOn ? m_panes[i]->property("indicatorText").toString() : QString());
}

void CStatusBar::SetKeyState(bool bCaps, bool bNum, bool bScroll)
{
    SetIndicator(Str::IndicatorCaps, bCaps);
    SetIndicator(Str::IndicatorNum, bNum);
    SetIndicator(Str::IndicatorScrl, bScroll);
}

bool CStatusBar::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // The key events carry the lock state on X; the last one tells the truth.
    if ((pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::KeyRelease) &&
        QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The type test above makes the cast valid, and the platform test makes the bits X
        // modifier bits. A state of 0x12 has both 0x02 and 0x10 set, so Caps Lock and Num Lock
        // both show.
        quint32 nState = static_cast<QKeyEvent*>(pEvent)->nativeModifiers();
        SetKeyState((nState & kXLockMask) != 0, (nState & kXMod2Mask) != 0, false);
    }
    // The event is passed on, so watching the keys takes none away from the focused widget.
    return QStatusBar::eventFilter(pObject, pEvent);
}
