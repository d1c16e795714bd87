#pragma once

// Work that must not hold up the windows: it runs on a worker thread while
// the event loop goes on, so that windows repaint and previews keep
// playing. The user's input to the program's windows waits meanwhile
// (clicks, keys, drops and the close box do nothing); past half a second a
// progress dialog with a Cancel button shows. Cancel gives up the work: the
// caller goes on as if it had not been asked for.

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

// The job gets a flag that turns true when the user cancels, and may stop
// early then. It must own everything it uses: after a cancel it may go on
// for a while on its own, and what it makes is thrown away.
using CBackgroundJob = std::function<void(const std::atomic_bool& bCancelled)>;

struct CProgressTexts {
    QString m_strLabel;  // what is being done
    QString m_strCancel; // the button's text
};

class CBackgroundWork {
public:
    static constexpr int s_nProgressDelayMs = 500;

    // Runs the job and returns when it has ended (true) or the user has
    // cancelled (false).
    static bool Run(QWidget* pOwner, const CProgressTexts& texts, CBackgroundJob job);
    // Whether work is under way: files handed over from outside wait for it.
    static bool IsRunning();
};
