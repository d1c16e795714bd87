// The X cursor export of the File menu, driven as a user drives it.

#include <QTest>

#include "ShellTestUtil.h"
#include "framework/FileMessages.h"

#include <X11/Xcursor/Xcursor.h>
#undef None

// Starts the editor on a small document, picks the export command and compares the dialog, the
// messages and the files left on disk. The answer to the file dialog is queued before the command
// is chosen, because the dialog runs inside it; with no answer queued it counts as cancelled.
class CXCursorExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void writesEveryChartStep();
    void reportsAFailedWrite();
    void cancelWritesNothing();
};

void CXCursorExportTest::writesEveryChartStep()
{
    CShell shell;
    QString strDoc = shell.WriteDocument("with chart.vx", 1, 3);
    QVERIFY(shell.Start(strDoc));
    QString strOut = shell.PathOf("pointer");
    shell.AnswerFile(strOut);
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportXCursor));
    QCOMPARE(shell.m_platform.m_fileDialogs.size(), size_t(1));
    // The proposed name is the document's without its extension.
    QCOMPARE(shell.m_platform.m_fileDialogs[0].m_strInitialPath, QStringLiteral("with chart"));
    QCOMPARE(shell.m_platform.m_fileDialogs[0].m_filters, QStringList{Q("Xｶｰｿﾙﾌｧｲﾙ (*)")});
    QVERIFY(shell.m_platform.m_messages.empty());

    // libXcursor itself reads the file back, so the export is checked by the library that programs
    // load cursors with.
    XcursorImages* pImages = XcursorFilenameLoadAllImages(EncodePath(strOut).c_str());
    QVERIFY(pImages);
    QCOMPARE(pImages->nimage, 3);
    QCOMPARE(pImages->images[0]->width, 32u);
    QCOMPARE(pImages->images[0]->delay, 100u); // a wait of 0
    // The loaded images belong to the caller.
    XcursorImagesDestroy(pImages);
    // An export is not a save and not a change.
    QVERIFY(!shell.ActiveVornakDoc()->IsModified());
}

void CXCursorExportTest::reportsAFailedWrite()
{
    CShell shell;
    QVERIFY(shell.Start(shell.WriteDocument("d.vx", 1, 1)));
    // The missing folder makes the write fail with the cause NotFound.
    QString strOut = shell.PathOf("no such folder/pointer");
    shell.AnswerFile(strOut);
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportXCursor));
    QCOMPARE(shell.MessageTexts(),
             QStringList{FileErrorText(EFileOp::Write, EFileCause::NotFound, strOut)});
    QCOMPARE(shell.m_platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
}

void CXCursorExportTest::cancelWritesNothing()
{
    CShell shell;
    QVERIFY(shell.Start(shell.WriteDocument("d.vx", 1, 1)));
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportXCursor)); // the dialog is cancelled
    QCOMPARE(shell.m_platform.m_fileDialogs.size(), size_t(1));
    QVERIFY(shell.m_platform.m_messages.empty());
    // The document is still the one file in the folder, so not even an empty output was left.
    QCOMPARE(QDir(QString::fromStdString(shell.m_dir.Root().string())).entryList(QDir::Files),
             (QStringList{QStringLiteral("d.vx")}));
}

QTEST_MAIN(CXCursorExportTest)
#include "XCursorExportTest.moc"
