#pragma once

// A platform double for widget tests: it records what the program showed
// and answers with what the test queued, so a test drives a whole command
// the way a user would. An answer still queued when the double goes fails
// the test: the message, file dialog or dialog it was meant for never came.

#include <QDialog>
#include <QTest>

#include <deque>
#include <functional>
#include <vector>

#include "framework/Platform.h"

struct CShownMessage {
    QString m_strText;
    QString m_strCaption;
    EMessageIcon m_icon;
    EMessageButtons m_buttons;
};

class CFakePlatform : public CPlatform {
public:
    CFakePlatform() { m_pPrevious = CPlatform::Set(this); }
    ~CFakePlatform() override
    {
        CPlatform::Set(m_pPrevious);
        FailOnUnusedAnswers();
    }

    // What the program showed.
    std::vector<CShownMessage> m_messages;
    std::vector<EBeep> m_beeps;
    std::vector<CFileDialogOptions> m_fileDialogs;
    QStringList m_modalDialogs; // the class of each dialog run, in turn

    // How the user answers; an empty queue answers IDCANCEL / cancels.
    std::deque<int> m_messageAnswers;
    std::deque<QString> m_fileAnswers; // an empty string cancels
    std::deque<std::function<int(QDialog&)>> m_modalHandlers;

    QPoint m_ptCursor{100, 100};
    QRect m_rcScreen{0, 0, 1024, 740};
    QMargins m_marginsFrame; // what a window manager would put around windows
    CKeyLockState m_keyLocks;
    bool m_bCanLightScroll = true; // whether the keyboard's Scroll Lock light can be set
    int m_nMajor = 3;
    int m_nMinor = 10;

    // Programs started, and what starting one does; with no handler a
    // program starts and ends at once.
    struct CStartedProgram {
        QString m_strProgram;
        QStringList m_args;
    };
    std::vector<CStartedProgram> m_programs;
    std::function<CProgramRun(const QString&, const QStringList&)> m_runProgram;

    int MessageBox(QWidget*, const QString& strText, const QString& strCaption, EMessageIcon icon,
                   EMessageButtons buttons) override
    {
        m_messages.push_back({strText, strCaption, icon, buttons});
        return Pop<int>(m_messageAnswers, buttons == EMessageButtons::Ok ? IDOK : IDCANCEL);
    }
    void Beep(EBeep kind) override { m_beeps.push_back(kind); }
    bool GetOpenFileName(QWidget*, const CFileDialogOptions& options, QString& strPath) override
    {
        return AnswerFile(options, strPath);
    }
    bool GetSaveFileName(QWidget*, const CFileDialogOptions& options, QString& strPath) override
    {
        return AnswerFile(options, strPath);
    }
    // Several files answer as one entry of the queue, a line each.
    bool GetOpenFileNames(QWidget*, const CFileDialogOptions& options, QStringList& paths) override
    {
        ++m_nMultipleFileDialogs;
        QString strAnswer;
        if (!AnswerFile(options, strAnswer))
            return false;
        paths = strAnswer.split(QLatin1Char('\n'));
        return true;
    }
    int m_nMultipleFileDialogs = 0; // open dialogs that let the user choose several files
    // The handler gets the dialog open (shown, not yet exec'd) and returns
    // the result; with no handler the dialog is cancelled.
    int RunModal(QDialog& dialog) override
    {
        m_modalDialogs << QString::fromLatin1(dialog.metaObject()->className());
        if (m_modalHandlers.empty())
            return IDCANCEL;
        auto handler = std::move(m_modalHandlers.front());
        m_modalHandlers.pop_front();
        dialog.show();
        int nResult = handler(dialog);
        dialog.hide();
        return nResult;
    }
    QPoint CursorPos() override { return m_ptCursor; }
    QRect FullScreenArea() override { return m_rcScreen; }
    QMargins FrameMargins(const QWidget*) override { return m_marginsFrame; }
    CKeyLockState KeyLockState() override { return m_keyLocks; }
    bool SetScrollLockLight(bool bOn) override
    {
        if (!m_bCanLightScroll)
            return false;
        m_keyLocks.m_bScroll = bOn;
        return true;
    }
    void GetVersion(int& nMajor, int& nMinor) override
    {
        nMajor = m_nMajor;
        nMinor = m_nMinor;
    }
    CProgramRun RunProgramAndWait(const QString& strProgram, const QStringList& args) override
    {
        m_programs.push_back({strProgram, args});
        if (m_runProgram)
            return m_runProgram(strProgram, args);
        return CProgramRun{true, QString()};
    }

private:
    template <typename T> static T Pop(std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    bool AnswerFile(const CFileDialogOptions& options, QString& strPath)
    {
        m_fileDialogs.push_back(options);
        QString strAnswer = Pop(m_fileAnswers, QString());
        if (strAnswer.isEmpty())
            return false;
        strPath = strAnswer;
        return true;
    }

    // A test that failed already says why; outside a test (a benchmark)
    // the run stops, as what it measured was not what it meant to.
    void FailOnUnusedAnswers() const
    {
        const QString strUnused = UnusedAnswers();
        if (strUnused.isEmpty())
            return;
        const QByteArray message = strUnused.toUtf8();
        if (!QTest::currentTestFunction())
            qFatal("%s", message.constData());
        if (!QTest::currentTestFailed())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
    QString UnusedAnswers() const
    {
        QStringList unused;
        if (!m_messageAnswers.empty())
            unused << QStringLiteral("%1 message answer(s)").arg(m_messageAnswers.size());
        if (!m_fileAnswers.empty())
            unused << QStringLiteral("%1 file name(s) (first: \"%2\")")
                          .arg(m_fileAnswers.size())
                          .arg(m_fileAnswers.front());
        if (!m_modalHandlers.empty())
            unused << QStringLiteral("%1 dialog handler(s)").arg(m_modalHandlers.size());
        if (unused.isEmpty())
            return QString();
        return QStringLiteral("never asked for: ") + unused.join(QStringLiteral(", "));
    }

    CPlatform* m_pPrevious = nullptr;
};
