/*
 * Runs a job on a pool thread and waits for it in a local event loop, so the caller is held while
 * windows go on repainting. CInputHold swallows user input for as long as Run is active, and a
 * timer brings up the progress dialog, whose input is then let through. The loop ends when the job
 * finishes or the user cancels, and the shared flag tells Run which it was.
 */
#include "framework/BackgroundWork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

// A count and not a flag, so that a Run started inside another's event loop does not end the outer
// one's state.
int s_nRunning = 0;

// Keeps the user's input from the program's windows while the work runs,
// all but the progress dialog's: nothing may change under the work, and a
// click meant for a window that is about to change must not land.
class CInputHold : public QObject {
public:
    CInputHold() { qApp->installEventFilter(this); }
    ~CInputHold() override { qApp->removeEventFilter(this); }
    CInputHold(const CInputHold&) = delete;
    CInputHold& operator=(const CInputHold&) = delete;

    // Until this is called m_pAllowed is null and all windows are held.
    void Allow(QWidget* pDialog) { m_pAllowed = pDialog; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (!IsUserInput(pEvent->type()))
            return false;
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        if (pWidget == nullptr) {
            // Qt sends input to the native window before the widget in it, so the dialog's QWindow
            // has to pass as well or its button would get no clicks.
            auto* pWindow = qobject_cast<QWindow*>(pObject);
            return pWindow == nullptr || !IsAllowed(pWindow);
        }
        return !(m_pAllowed && m_pAllowed->isAncestorOf(pWidget)) && pWidget != m_pAllowed;
    }

private:
    static bool IsUserInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
    bool IsAllowed(QWindow* pWindow) const
    {
        return m_pAllowed && m_pAllowed->windowHandle() == pWindow;
    }

    // Becomes null when the dialog is destroyed, after which nothing is let through.
    QPointer<QWidget> m_pAllowed;
};

} // namespace

bool CBackgroundWork::Run(QWidget* pOwner, const CProgressTexts& texts, CBackgroundJob job)
{
    // Shared with the job, because after a cancel the job may still read the flag when Run has
    // returned.
    auto pCancelled = std::make_shared<std::atomic_bool>(false);
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    // Connected before setFuture so that a very short job's end is not missed.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    CInputHold hold;
    ++s_nRunning;
    watcher.setFuture(QtConcurrent::run([job = std::move(job), pCancelled] { job(*pCancelled); }));

    std::unique_ptr<QProgressDialog> pDialog;
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &loop, [&] {
        // The range 0 to 0 gives a busy bar without a percentage.
        pDialog =
            std::make_unique<QProgressDialog>(texts.m_strLabel, texts.m_strCancel, 0, 0, pOwner);
        pDialog->setWindowModality(Qt::ApplicationModal);
        pDialog->setMinimumDuration(0);
        pDialog->setAutoClose(false);
        pDialog->setAutoReset(false);
        QObject::connect(pDialog.get(), &QProgressDialog::canceled, &loop, [&] {
            *pCancelled = true;
            loop.quit();
        });
        hold.Allow(pDialog.get());
        pDialog->show();
    });
    delay.start(s_nProgressDelayMs);
    // A quit that came before exec would be lost, so the loop is not entered once the watcher has
    // finished.
    if (!watcher.isFinished())
        loop.exec();
    --s_nRunning;
    return !*pCancelled;
}

bool CBackgroundWork::IsRunning()
{
    return s_nRunning > 0;
}
