#include "framework/ShellOpen.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <unistd.h>

#include "framework/BackgroundWork.h"
#include "framework/PathText.h"

namespace {

const QString kConnectionName = QStringLiteral("pomrel-shell-open");
constexpr int kBusyRetryMs = 250;

} // namespace

CShellOpen::CShellOpen()
{
    qDBusRegisterMetaType<QByteArrayList>();
}

CShellOpen::~CShellOpen()
{
    if (!m_pConnection)
        return;
    if (m_pConnection->isConnected()) {
        m_pConnection->unregisterObject(QString::fromLatin1(s_pszPath));
        if (m_state == EState::Primary)
            m_pConnection->unregisterService(QString::fromLatin1(s_pszService));
    }
    m_pConnection.reset();
    QDBusConnection::disconnectFromBus(kConnectionName);
}

QString CShellOpen::SessionBusAddress()
{
    // Only a bus that exists: asking the library for "the session bus"
    // would start one through X11 when there is none.
    QString strAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!strAddress.isEmpty())
        return strAddress;
    QString strRuntimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (strRuntimeDir.isEmpty())
        return QString();
    QFileInfo socket(strRuntimeDir + QStringLiteral("/bus"));
    if (!socket.exists() || socket.isDir() || socket.isFile())
        return QString();
    return QStringLiteral("unix:path=") + socket.absoluteFilePath();
}

CShellOpen::EState CShellOpen::Claim()
{
    if (m_bClaimed)
        return m_state;
    m_bClaimed = true;
    const QString strAddress = SessionBusAddress();
    if (strAddress.isEmpty())
        return m_state = EState::NoBus;
    m_pConnection = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(strAddress, kConnectionName));
    if (!m_pConnection->isConnected() || !m_pConnection->interface())
        return m_state = EState::NoBus;
    // Taking the name is the test: of two editors starting at once, one wins.
    auto reply = m_pConnection->interface()->registerService(
        QString::fromLatin1(s_pszService), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return m_state = EState::NoBus;
    return m_state = reply.value() == QDBusConnectionInterface::ServiceRegistered ? EState::Primary
                                                                                  : EState::Running;
}

bool CShellOpen::HandOver(const QStringList& paths, int nTimeoutMs)
{
    if (m_state != EState::Running)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(s_pszService), QString::fromLatin1(s_pszPath),
        QString::fromLatin1(s_pszService), QStringLiteral("Open"));
    QByteArrayList bytes;
    for (const QString& strPath : paths)
        bytes << QByteArray::fromStdString(EncodePath(strPath));
    call << QVariant::fromValue(bytes);
    QDBusMessage reply = m_pConnection->call(call, QDBus::Block, nTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool CShellOpen::Serve(QWidget* pWindow, std::function<void(const QStringList&)> onOpen)
{
    if (m_state != EState::Primary)
        return false;
    m_pWindow = pWindow;
    m_onOpen = std::move(onOpen);
    return m_pConnection->registerObject(QString::fromLatin1(s_pszPath), this,
                                         QDBusConnection::ExportScriptableSlots);
}

bool CShellOpen::IsCallerThisUser() const
{
    if (!calledFromDBus())
        return true;
    auto uid = connection().interface()->serviceUid(message().service());
    return uid.isValid() && uid.value() == ::getuid();
}

void CShellOpen::Open(const QStringList& paths)
{
    if (Accept(paths))
        DeliverWhenFree();
}

void CShellOpen::Open(const QByteArrayList& paths)
{
    QStringList decoded;
    for (const QByteArray& path : paths)
        decoded << DecodePath(path.toStdString());
    Open(decoded);
}

bool CShellOpen::Accept(const QStringList& paths)
{
    if (!IsCallerThisUser()) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not this session's user"));
        return false;
    }
    if (paths.size() > s_nMaxPaths) {
        sendErrorReply(QDBusError::LimitsExceeded,
                       QStringLiteral("at most %1 paths in one call").arg(s_nMaxPaths));
        return false;
    }
    // A relative path would be taken from this editor's folder, not the caller's.
    for (const QString& strPath : paths)
        if (!QDir::isAbsolutePath(strPath)) {
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("paths must be absolute"));
            return false;
        }
    // The caller is answered at once; the files open when the editor is free.
    m_pending.push_back(paths);
    return true;
}

bool CShellOpen::IsEditorBusy() const
{
    // A modal dialog, a menu, the wait for the outside editor or for a
    // conversion, or the files of the request before still opening.
    return m_bDelivering || CBackgroundWork::IsRunning() || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget() || (m_pWindow && !m_pWindow->isEnabled());
}

void CShellOpen::DeliverWhenFree()
{
    if (m_bDeliveryQueued)
        return;
    m_bDeliveryQueued = true;
    QTimer::singleShot(IsEditorBusy() ? kBusyRetryMs : 0, this, [this] {
        m_bDeliveryQueued = false;
        if (IsEditorBusy()) {
            DeliverWhenFree();
            return;
        }
        // One request at a time: another that comes while its files open
        // (a question or a conversion lets events in) waits its turn.
        if (m_pending.empty())
            return;
        QStringList paths = m_pending.front();
        m_pending.erase(m_pending.begin());
        m_bDelivering = true;
        if (m_onOpen)
            m_onOpen(paths);
        m_bDelivering = false;
        if (!m_pending.empty())
            DeliverWhenFree();
    });
}
