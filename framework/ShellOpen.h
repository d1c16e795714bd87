#pragma once

// One editor per user session: the first editor to start takes a name on
// the session's D-Bus; a later start finds it there, hands it the files it
// was given and ends. With no session bus every start is its own editor.
//
// The requests are only ever opened as documents: nothing handed over is
// run. Calls from another user are refused (the session bus is the user's
// own already; this holds even when its policy is looser), and so are calls
// with more paths than one hand-over may carry. Paths travel as bytes
// (Open(aay)), as the file system has them; Open(as) takes UTF-8 names.

#include <QByteArrayList>
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CShellOpen : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pomrel.Editor")
public:
    enum class EState {
        NoBus,   // no session bus: this start is its own editor
        Primary, // this start holds the name and serves the session
        Running, // another editor of the session holds the name
    };

    static constexpr const char* s_pszService = "org.pomrel.Editor";
    static constexpr const char* s_pszPath = "/org/pomrel/Editor";
    // The most paths one call may carry.
    static constexpr int s_nMaxPaths = 256;

    CShellOpen();
    ~CShellOpen() override;

    // Connects to the session bus and asks for the name, once.
    EState Claim();
    EState GetState() const { return m_state; }

    // Gives the paths (absolute) to the editor that holds the name, as
    // bytes; false when it does not answer in time.
    bool HandOver(const QStringList& paths, int nTimeoutMs = 10000);

    // Starts taking requests. Each is given to onOpen once the editor is
    // free for it: no modal window open, pWindow enabled, no work under way
    // and the request before it done.
    bool Serve(QWidget* pWindow, std::function<void(const QStringList&)> onOpen);

    // The session bus from the environment, without starting one; empty when there is none.
    static QString SessionBusAddress();

public Q_SLOTS:
    // The paths to open; an empty list only brings the editor to the front.
    Q_SCRIPTABLE void Open(const QStringList& paths);
    Q_SCRIPTABLE void Open(const QByteArrayList& paths);

private:
    // Refuses the call (with a D-Bus error) unless it may be taken.
    bool Accept(const QStringList& paths);
    bool IsCallerThisUser() const;
    bool IsEditorBusy() const;
    void DeliverWhenFree();

    EState m_state = EState::NoBus;
    bool m_bClaimed = false;
    // Made only when there is a bus: the bus library's first connection
    // object starts a thread, which start-up and the end would wait for.
    std::unique_ptr<QDBusConnection> m_pConnection;
    QPointer<QWidget> m_pWindow;
    std::function<void(const QStringList&)> m_onOpen;
    std::vector<QStringList> m_pending;
    bool m_bDeliveryQueued = false;
    bool m_bDelivering = false;
};
