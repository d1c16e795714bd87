/*
 * Shows a message pane and the lock keys' indicators, and keeps the latter in step with the
 * keyboard. Create puts the bar into the frame and installs it as an event filter on the whole
 * application; SetIndicators then makes the panes. Paint, key and focus events seen by the filter
 * lead to ShowKeyState, which blanks or fills the indicators. Scroll Lock has a second source, the
 * bar's own record of presses, for when its light cannot be set.
 */
#include "framework/StatusBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/Platform.h"
#include "framework/Resources.h"

namespace {

bool IsLockKey(int nKey)
{
    return nKey == Qt::Key_CapsLock || nKey == Qt::Key_NumLock || nKey == Qt::Key_ScrollLock;
}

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
    qApp->installEventFilter(this);
    return true;
}

bool CStatusBar::SetIndicators(const std::vector<int>& ids)
{
    // A repeated call starts afresh: the old labels leave the bar and are deleted before m_panes
    // lets go of them.
    for (QLabel* pPane : m_panes) {
        removeWidget(pPane);
        delete pPane;
    }
    m_panes.clear();
    m_ids = ids;
    for (int nID : ids) {
        auto* pPane = new QLabel(this);
        if (nID == Cmd::Separator) {
            pPane->setText(LoadString(Str::IdleMessage));
            // An explicit minimum width overrides the label's size hint, so a long message cannot
            // stop the window from being made narrower.
            pPane->setMinimumWidth(1);
            addWidget(pPane, 1);
        } else {
            QString strText = LoadString(nID);
            if (strText.isEmpty())
                return false;
            pPane->setAlignment(Qt::AlignCenter);
            pPane->setFrameShape(QFrame::Panel);
            pPane->setFrameShadow(QFrame::Sunken);
            // The width is taken from the full text, so the pane keeps its place when SetIndicator
            // blanks it.
            pPane->setMinimumWidth(pPane->fontMetrics().horizontalAdvance(strText) + 10);
            // The label's own text is empty while the key is off, so SetIndicator fetches the text
            // from this property to show it again.
            pPane->setProperty("indicatorText", strText);
            addPermanentWidget(pPane);
        }
        m_panes.push_back(pPane);
    }
    UpdateKeyState();
    return true;
}

bool CStatusBar::IsIndicatorPane(const QObject* pObject) const
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_panes[i] == pObject && m_ids[i] != Cmd::Separator)
            return true;
    return false;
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

void CStatusBar::UpdateKeyState()
{
    ShowKeyState(CPlatform::Get().KeyLockState());
}

void CStatusBar::ShowKeyState(const CKeyLockState& state)
{
    // Once presses are being counted, the keyboard's own Scroll Lock state is ignored in favour of
    // the counted one.
    SetKeyState(state.m_bCaps, state.m_bNum,
                m_bScrollByPresses ? m_bScrollPressed : state.m_bScroll);
}

// Where the keyboard map leaves Scroll Lock alone, a press lights or
// darkens the keyboard's light, which every program reads alike.
void CStatusBar::OnWindowKey(const QKeyEvent& event)
{
    if (!IsLockKey(event.key()))
        return;
    CKeyLockState state = CPlatform::Get().KeyLockState();
    // Auto-repeat is left out, or holding the key down would flip the state over and over.
    if (!state.m_bScrollKept && event.key() == Qt::Key_ScrollLock &&
        event.type() == QEvent::KeyPress && !event.isAutoRepeat()) {
        // Example: with the light off, a press asks for on. If the light cannot be set,
        // m_bScrollByPresses and m_bScrollPressed both become true and the pane lights up; the
        // next press then starts from m_bScrollPressed and asks for off. A later success returns
        // to the keyboard's state.
        const bool bOn = m_bScrollByPresses ? !m_bScrollPressed : !state.m_bScroll;
        m_bScrollByPresses = !CPlatform::Get().SetScrollLockLight(bOn);
        m_bScrollPressed = bOn;
        // Read again, since the first reading was taken before the light was set.
        state = CPlatform::Get().KeyLockState();
    }
    ShowKeyState(state);
}

// A key comes to its window once before it travels to the widgets; a
// window that gets the focus may come back from a program that changed
// the locks.
bool CStatusBar::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // A pane shows the keyboard as it is when it is drawn, also while
    // another program has the focus.
    if (pEvent->type() == QEvent::Paint && IsIndicatorPane(pObject))
        UpdateKeyState();
    // Only QWindow objects pass this test, not widgets. Without it one Scroll Lock press would be
    // handled again at the widgets it is passed on to, and flip twice.
    if (pObject->isWindowType()) {
        const QEvent::Type eType = pEvent->type();
        if (eType == QEvent::KeyPress || eType == QEvent::KeyRelease)
            OnWindowKey(*static_cast<QKeyEvent*>(pEvent));
        else if (eType == QEvent::FocusIn)
            UpdateKeyState();
    }
    return QStatusBar::eventFilter(pObject, pEvent);
}
