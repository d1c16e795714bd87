// One editor per session: a later start hands its files to the running
// editor over the session bus and ends; without a bus it is an editor of
// its own. Run inside a private bus (dbus-run-session).

#include <QDBusConnection>
#include <QDialog>
#include <QProcess>
#include <QTest>

#include "ShellTestUtil.h"
#include "core/ani/AniCursor.h"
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
