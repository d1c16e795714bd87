// One editor per session: a later start hands its files to the running
// editor over the session bus and ends; without a bus it is an editor of
// its own. Run inside a private bus (dbus-run-session).

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDialog>
#include <QProcess>
#include <QTest>

#include <optional>

#include "IconFileFixtures.h"
#include "ShellTestUtil.h"
#include "core/ani/AniCursor.h"
#include "core/ani/AniFixtures.h"
#include "framework/Dialog.h"
#include "framework/FrameworkIds.h"
#include "framework/Resources.h"
#include "framework/ShellOpen.h"

namespace {

// The real editor, started as a user would start it a second time.
struct CRun {
    int m_nExitCode = -1;
    QString m_strError;
};

CRun RunEditor(const QStringList& args, const QString& strFolder, bool bWithBus)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), strFolder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), strFolder);
    if (!bWithBus)
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(strFolder);
    process.start(QStringLiteral(POMREL_EDITOR_PATH), args);
    CRun run;
    // The event loop goes on meanwhile: the editor under test answers the call.
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 30000)) {
        process.kill();
        process.waitForFinished();
        run.m_strError = QStringLiteral("did not end");
        return run;
    }
    run.m_nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.m_strError = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A call to the editor under test from another connection, as another
// program of the session makes it; answered while the event loop runs.
QDBusPendingCall CallOpen(const QVariant& paths)
{
    QDBusConnection caller =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test-caller"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(CShellOpen::s_pszService), QString::fromLatin1(CShellOpen::s_pszPath),
        QString::fromLatin1(CShellOpen::s_pszService), QStringLiteral("Open"));
    call << paths;
    return caller.asyncCall(call);
}

QString RecentFilesOf(const QString& strFolder)
{
    QSettings settings(strFolder + QStringLiteral("/config/Pomrel/pomrel.conf"),
                       QSettings::IniFormat);
    return settings.value(QStringLiteral("Recent File List/File1")).toString();
}

} // namespace

class CSingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void handsFilesToTheRunningEditor();
    void waitsWhileADialogIsOpen();
    void refusesRelativePaths();
    void refusesMoreThanTheLimit();
    void badPathsOfOneCallGiveOneMessage();
    void namesThatAreNotUtf8AreHandedOverAsBytes();
    void withoutBusEachStartIsAnEditor();
};

void CSingleInstanceTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY2(!CShellOpen::SessionBusAddress().isEmpty(), "run inside dbus-run-session");
}

// The editor started first, in this process, holding the session's name.
static bool StartFirstEditor(CShell& shell)
{
    if (!shell.Start())
        return false;
    if (shell.m_pApp->GetShellOpen().Claim() != CShellOpen::EState::Primary)
        return false;
    shell.m_pApp->EnableShellOpen();
    return true;
}

static void WriteCursor(CShell& shell, const char* pszName)
{
    CStock stock;
    stock.SetPixel(3, 4, CPixelBits{0, 0});
    QVERIFY(stock.WriteCursorFile(EncodePath(shell.PathOf(pszName)), 0));
}

// An animated cursor of three frames and four steps, as the export writes it.
static void WriteAnimatedCursor(CShell& shell, const char* pszName)
{
    CVornakDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.InsertStock(-1, std::make_unique<CStock>());
    for (int i = 0; i < 4; ++i) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(i % 3));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    QVERIFY(doc.ToAniCursor()->Write(EncodePath(shell.PathOf(pszName))));
}

void CSingleInstanceTest::handsFilesToTheRunningEditor()
{
    CShell shell;
    QVERIFY(StartFirstEditor(shell));
    const QString strDoc = shell.WriteDocument("second.vx", 2, 1);
    WriteCursor(shell, "pointer.cur");
    WriteAnimatedCursor(shell, "busy.ani");
    shell.Frame()->showMinimized();

    // Relative to the later start's folder, as a shell gives them.
    CRun run = RunEditor(
        {QStringLiteral("second.vx"), QStringLiteral("pointer.cur"), QStringLiteral("busy.ani")},
        QString::fromStdString(shell.m_dir.Path("")), true);
    QCOMPARE(run.m_nExitCode, 0);
    QTRY_COMPARE(int(shell.Children().size()), 3);

    std::vector<CDocumentUi*> documents = shell.m_pApp->GetDocuments();
    QCOMPARE(documents[0]->GetPathName(), strDoc);
    QCOMPARE(static_cast<CVornakDoc*>(documents[0]->GetDocument())->GetStockCount(), 2);
    // The cursor is a new document with that one stock, unsaved.
    auto* pCursorDoc = static_cast<CVornakDoc*>(documents[1]->GetDocument());
    QCOMPARE(pCursorDoc->GetStockCount(), 1);
    QCOMPARE(documents[1]->GetTitle(), QStringLiteral("pointer"));
    QVERIFY(documents[1]->GetPathName().isEmpty());
    QVERIFY(documents[1]->IsModified());
    // The animated cursor is imported as the import command does.
    auto* pAniDoc = static_cast<CVornakDoc*>(documents[2]->GetDocument());
    QCOMPARE(pAniDoc->GetStockCount(), 3);
    QCOMPARE(pAniDoc->GetChartCount(), 4);
    QCOMPARE(documents[2]->GetTitle(), QStringLiteral("busy"));
    QVERIFY(!shell.Frame()->isMinimized());
    QVERIFY(shell.m_platform.m_messages.empty());
}

void CSingleInstanceTest::waitsWhileADialogIsOpen()
{
    CShell shell;
    QVERIFY(StartFirstEditor(shell));
    const QString strDoc = shell.WriteDocument("later.vx");
    QDialog dialog(shell.Frame());
    dialog.setModal(true);
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);

    CRun run = RunEditor({strDoc}, QString::fromStdString(shell.m_dir.Path("")), true);
    QCOMPARE(run.m_nExitCode, 0);
    QTest::qWait(600);
    QCOMPARE(int(shell.Children().size()), 0);
    dialog.close();
    QTRY_COMPARE(int(shell.Children().size()), 1);
}

void CSingleInstanceTest::refusesRelativePaths()
{
    CShell shell;
    QVERIFY(StartFirstEditor(shell));
    shell.WriteDocument("relative.vx");
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.pomrel.Editor"), QStringLiteral("/org/pomrel/Editor"),
                QStringLiteral("org.pomrel.Editor.Open"),
                QStringLiteral("array:string:relative.vx")});
    QVERIFY(QTest::qWaitFor([&send] { return send.state() == QProcess::NotRunning; }, 10000));
    QVERIFY(send.exitCode() != 0);
    QVERIFY(send.readAllStandardError().contains("InvalidArgs"));
    QTest::qWait(100);
    QCOMPARE(int(shell.Children().size()), 0);
}

void CSingleInstanceTest::refusesMoreThanTheLimit()
{
    CShell shell;
    QVERIFY(StartFirstEditor(shell));
    const QString strDoc = shell.WriteDocument("one.vx");
    QStringList paths;
    for (int i = 0; i <= CShellOpen::s_nMaxPaths; ++i)
        paths << strDoc;
    QDBusPendingCall pending = CallOpen(paths);
    QTRY_VERIFY(pending.isFinished());
    QVERIFY(pending.isError());
    QCOMPARE(pending.error().type(), QDBusError::LimitsExceeded);
    QVERIFY(pending.error().message().contains(QStringLiteral("256")));
    QTest::qWait(100);
    QCOMPARE(int(shell.Children().size()), 0);
}

// The files of one call that cannot be opened are named in one message at
// the end. A second call that comes while the first's files are opening
// (here while a conversion question is up) waits its turn.
void CSingleInstanceTest::badPathsOfOneCallGiveOneMessage()
{
    CShell shell;
    QVERIFY(StartFirstEditor(shell));
    const QString strAni = shell.PathOf("colour.ani");
    auto colour = [](int x, int) {
        return CFixturePixel{x < 16 ? 0xFFFFFFFFu : 0xFF000000u, false};
    };
    WriteBytes(
        EncodePath(strAni),
        AconFile({Chunk("anih", AnihData(1, 1, 6)),
                  List("fram", {Chunk("icon", DirectoryFile(2, {{32, 32, 0, 1, 1,
                                                                 TrueColourDib(32, colour)}}))})}));
    QStringList first;
    for (int i = 0; i < 3; ++i)
        first << shell.PathOf(qPrintable(QStringLiteral("gone%1.vx").arg(i)));
    first << strAni;
    const QString strLater = shell.PathOf("later-gone.vx");
    int nMessagesWhileAsked = -1;
    std::optional<QDBusPendingCall> second;
    shell.m_platform.m_modalHandlers.push_back([&](QDialog& dialog) {
        second = CallOpen(QStringList{strLater});
        QTest::qWait(600);
        nMessagesWhileAsked = int(shell.m_platform.m_messages.size());
        QTest::mouseClick(static_cast<CDialog&>(dialog).GetButton(IDYES), Qt::LeftButton);
        return dialog.result();
    });
    QDBusPendingCall pending = CallOpen(first);
    QTRY_COMPARE(int(shell.m_platform.m_messages.size()), 2);
    QVERIFY(pending.isFinished() && !pending.isError());
    QVERIFY(second && second->isFinished() && !second->isError());
    QCOMPARE(nMessagesWhileAsked, 0);
    QCOMPARE(int(shell.Children().size()), 1); // the animated cursor
    const QString strFirst =
        LoadString(Str::FilesNotOpened).arg(QStringLiteral("gone0.vx\ngone1.vx\ngone2.vx"));
    const QString strSecond = LoadString(Str::FileNotFound).arg(strLater);
    QCOMPARE(shell.MessageTexts(), (QStringList{strFirst, strSecond}));
}

// The second start passes the bytes of a name that is not UTF-8 (a shell
// gives them so), and the running editor opens that very file.
void CSingleInstanceTest::namesThatAreNotUtf8AreHandedOverAsBytes()
{
    CShell shell;
    QVERIFY(StartFirstEditor(shell));
    const QString strDoc = shell.WriteDocument("plain.vx", 3, 0);
    const std::string strFolder = shell.m_dir.Path("");
    QVERIFY(::rename(EncodePath(strDoc).c_str(), (strFolder + "caf\xe9.vx").c_str()) == 0);

    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    start.setProcessEnvironment(env);
    start.setWorkingDirectory(QString::fromStdString(strFolder));
    start.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'caf\\351.vx')\""),
                 QStringLiteral(POMREL_EDITOR_PATH)});
    QVERIFY(QTest::qWaitFor([&start] { return start.state() == QProcess::NotRunning; }, 30000));
    QCOMPARE(start.exitCode(), 0);
    QTRY_COMPARE(int(shell.Children().size()), 1);
    QVERIFY(shell.m_platform.m_messages.empty());
    CDocumentUi* pDocUi = shell.m_pApp->GetDocuments().front();
    QCOMPARE(EncodePath(pDocUi->GetPathName()), strFolder + "caf\xe9.vx");
    QCOMPARE(static_cast<CVornakDoc*>(pDocUi->GetDocument())->GetStockCount(), 3);
}

void CSingleInstanceTest::withoutBusEachStartIsAnEditor()
{
    CShell shell;
    QVERIFY(StartFirstEditor(shell));
    const QString strDoc = shell.WriteDocument("own.vx");
    const QString strFolder = QString::fromStdString(shell.m_dir.Path(""));

    // With no bus to find the first one, the start opens the file itself
    // (its recent files show it) and the first editor gets nothing.
    CRun run = RunEditor({QStringLiteral("--bench-startup"), strDoc}, strFolder, false);
    QCOMPARE(run.m_nExitCode, 0);
    QCOMPARE(RecentFilesOf(strFolder), strDoc);
    QTest::qWait(100);
    QCOMPARE(int(shell.Children().size()), 0);
}

QTEST_MAIN(CSingleInstanceTest)
#include "SingleInstanceTest.moc"
