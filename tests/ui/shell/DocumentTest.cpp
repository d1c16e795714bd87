// New, Open, Save, Save As and Close of documents, the question about
// unsaved changes, and the message of every kind of file failure.

#include <QTest>

#include <cerrno>
#include <filesystem>

#include <QFileDialog>
#include <QTimer>
#include <QTreeView>

#include "FaultyFileSystem.h"
#include "ShellTestUtil.h"

namespace {

// The placeholder takes the document's title, not its path: a new document that was never saved is
// asked about as VXfile1.
const char* const kAskToSave = "%1 への変更を保存しますか？";

// Passing "%1" as the path leaves the placeholder in the result, so readFailures_data can build
// its rows before the path exists; recentEntryThatNoLongerOpens passes the real path and gets the
// finished text.
QString NotFoundText(const QString& strPath)
{
    return strPath + Q("\nこのﾌｧｲﾙが見つかりません。\n正しいﾃﾞｨﾚｸﾄﾘとﾌｧｲﾙ名を確認して入力して"
                       "ください。");
}

} // namespace

// Each test builds a CShell of its own, so no document, setting or recent file passes from one
// test to the next. The shell's m_platform records dialogs and messages and replies with what
// Answer and AnswerFile have queued, so the replies must be queued before the command that asks.
// Only fileDialogListsInTheProgramsLocale goes to the real platform.
class CDocumentTest : public QObject {
    Q_OBJECT
private slots:
    // Qt by default quits the application when its last window closes. The tests close main
    // windows one after another in one process, so this must be switched off before the first
    // shell starts.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void newNamesDocumentsInTurn();
    void fileDialogListsInTheProgramsLocale();
    // Qt Test calls the slot with the _data suffix first, then runs the test of the same name once
    // for each row, reading the columns with QFETCH.
    void openCommandTestsTheExtension_data();
    void openCommandTestsTheExtension();
    void openingAnOpenPathBringsItForward();
    void saveAsWritesAndRenames();
    void saveWritesWithoutAsking();
    void closeAsksAboutChanges_data();
    void closeAsksAboutChanges();
    void closingTheWindowAsksToo();
    void endingAsksForEveryModifiedDocument();
    void readFailures_data();
    void readFailures();
    void faultyReads_data();
    void faultyReads();
    void faultyWrites_data();
    void faultyWrites();
    void recentEntryThatNoLongerOpens();
};

void CDocumentTest::newNamesDocumentsInTurn()
{
    CShell shell;
    QVERIFY(shell.Start());
    // The first document comes by the shortcut and the second by the menu item; the names VXfile1
    // and VXfile2 show that both draw on one counter.
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(int(shell.Children().size()), 1);
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("VXfile1"));
    QCOMPARE(shell.ActiveChild()->windowTitle(), QStringLiteral("VXfile1"));
    // A new document starts unmodified, which is why the tests that expect a question set the flag
    // themselves.
    QVERIFY(!shell.ActiveDoc()->IsModified());

    QVERIFY(shell.ChooseMenuItem(Cmd::FileNew));
    QCOMPARE(int(shell.Children().size()), 2);
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("VXfile2"));
    // The idle pass is run by hand so that the frame's title is read after it.
    shell.m_pApp->OnIdle();
    QCOMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ - VXfile2"));
    // With a document open the frame shows the document menu; closeAsksAboutChanges checks the way
    // back to the menu without one.
    QCOMPARE(shell.Frame()->GetShownMenu(), Res::DocTemplate);

    // New documents never join the recent files.
    QCOMPARE(shell.m_pApp->GetRecentFileList()->GetCount(), 0);
}

void CDocumentTest::openCommandTestsTheExtension_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bOpens");
    // The first two rows differ in case alone: the extension matches in either.
    QTest::newRow("CURSOR.VX") << QStringLiteral("CURSOR.VX") << true;
    QTest::newRow("cursor.vx") << QStringLiteral("cursor.vx") << true;
    QTest::newRow("cursor.ani") << QStringLiteral("cursor.ani") << false;
    // Only the last suffix counts: this name contains .vx but ends in .bak, so it is refused.
    QTest::newRow("cursor.vx.bak") << QStringLiteral("cursor.vx.bak") << false;
    QTest::newRow("no extension") << QStringLiteral("cursor") << false;
}

void CDocumentTest::openCommandTestsTheExtension()
{
    QFETCH(QString, strName);
    QFETCH(bool, bOpens);
    CShell shell;
    // The content is a valid document with one chart in every row, so a refusal can come only from
    // the name.
    QString strPath = shell.WriteDocument(strName.toUtf8().constData(), 1, 1);
    QVERIFY(shell.Start());
    shell.AnswerFile(strPath);
    shell.Key(Qt::Key_O, Qt::ControlModifier);

    // A failed QCOMPARE leaves the function, so the index 0 below is reached only when the list
    // has its one entry.
    QCOMPARE(shell.m_platform.m_fileDialogs.size(), size_t(1));
    const CFileDialogOptions& options = shell.m_platform.m_fileDialogs[0];
    QCOMPARE(options.m_strTitle, Q("開く"));
    QCOMPARE(options.m_filters, (QStringList{Q("Pomrelﾌｧｲﾙ (*.vx)"), Q("すべてのﾌｧｲﾙ (*.*)")}));
    QVERIFY(options.m_bMustExist);
    // A refused name opens nothing and, as the next check shows, says nothing either: no message
    // appears.
    QCOMPARE(int(shell.Children().size()), bOpens ? 1 : 0);
    QVERIFY(shell.m_platform.m_messages.empty());
    if (bOpens) {
        // The title keeps the spelling of the file name, so CURSOR.VX and cursor.vx give different
        // titles.
        QCOMPARE(shell.ActiveDoc()->GetTitle(), strName);
        QCOMPARE(shell.ActiveVornakDoc()->GetChartCount(), 1);
    }
}

void CDocumentTest::openingAnOpenPathBringsItForward()
{
    CShell shell;
    QString strA = shell.WriteDocument("a.vx");
    QString strB = shell.WriteDocument("b.vx");
    QVERIFY(shell.Start(strA));
    // The window's address serves as its identity: at the end the same pointer must be active
    // again, which a second window on the same file could not satisfy.
    CMDIChildWnd* pFirst = shell.ActiveChild();
    shell.AnswerFile(strB);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));
    // The second file must take the activation away first, or the last check would pass without
    // anything being brought forward.
    QVERIFY(shell.ActiveChild() != pFirst);

    // The same file by another spelling of its path.
    shell.AnswerFile(shell.PathOf("./a.vx"));
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));
    // As strings "./a.vx" and "a.vx" differ, so a plain comparison of paths would open a third
    // window here.
    QCOMPARE(int(shell.Children().size()), 2);
    QCOMPARE(shell.ActiveChild(), pFirst);
}

void CDocumentTest::saveAsWritesAndRenames()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    // The flag is set so that finding it cleared after the command proves that the save did it.
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    QString strPath = shell.PathOf("saved.vx");
    shell.AnswerFile(strPath);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileSaveAs));

    const CFileDialogOptions& options = shell.m_platform.m_fileDialogs.at(0);
    QCOMPARE(options.m_strTitle, Q("名前を付けて保存"));
    // The suggested name is the title VXfile1 with the extension added and no folder before it.
    QCOMPARE(options.m_strInitialPath, QStringLiteral("VXfile1.vx"));
    QCOMPARE(options.m_filters.at(0), Q("Pomrelﾌｧｲﾙ (*.vx)"));
    QCOMPARE(options.m_strDefaultExt, QStringLiteral("vx"));
    // An empty document takes 1110 bytes; saveWritesWithoutAsking builds on the same figure.
    QCOMPARE(ReadBytes(EncodePath(strPath)).size(), size_t(1110));
    QVERIFY(!shell.ActiveDoc()->IsModified());
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("saved.vx"));
    QCOMPARE(shell.ActiveChild()->windowTitle(), QStringLiteral("saved.vx"));
    // The recent list was empty after Ctrl+N, so this entry comes from the save: a document joins
    // the list once it has a path.
    QCOMPARE(shell.m_pApp->GetRecentFileList()->GetPaths(), QStringList{strPath});

    // Cancelling the dialog writes nothing.
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    // No answer is queued for this second dialog, so it ends as cancelled. The modified flag must
    // survive, or a later close would drop the changes without a question.
    QVERIFY(shell.ChooseMenuItem(Cmd::FileSaveAs));
    QVERIFY(shell.ActiveDoc()->IsModified());
}

void CDocumentTest::saveWritesWithoutAsking()
{
    CShell shell;
    QString strPath = shell.WriteDocument("keep.vx", 2, 3);
    QVERIFY(shell.Start(strPath));
    // With the file gone from the disk, the bytes read below can come only from the save and not
    // from WriteDocument.
    std::filesystem::remove(EncodePath(strPath));
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    shell.Key(Qt::Key_S, Qt::ControlModifier);
    // The document already has a path from being opened, so Save uses it without a dialog.
    QVERIFY(shell.m_platform.m_fileDialogs.empty());
    // 1110 + 2 * 308 = 1726 bytes: the size of an empty document and 616 more for the content
    // WriteDocument put in, so nothing was lost between reading and writing.
    QCOMPARE(ReadBytes(EncodePath(strPath)).size(), size_t(1110 + 2 * 308));
    QVERIFY(!shell.ActiveDoc()->IsModified());
}

void CDocumentTest::closeAsksAboutChanges_data()
{
    QTest::addColumn<int>("nAnswer");
    QTest::addColumn<bool>("bClosed");
    QTest::addColumn<bool>("bWritten");
    // Yes both writes and closes, No closes without writing, and Cancel does neither; the two
    // flags drive every check in the test.
    QTest::newRow("yes") << int(IDYES) << true << true;
    QTest::newRow("no") << int(IDNO) << true << false;
    QTest::newRow("cancel") << int(IDCANCEL) << false << false;
}

void CDocumentTest::closeAsksAboutChanges()
{
    QFETCH(int, nAnswer);
    QFETCH(bool, bClosed);
    QFETCH(bool, bWritten);
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    shell.Answer(nAnswer);
    QString strPath = shell.PathOf("VXfile1.vx");
    // Only Yes goes on to ask for a name: the document has none yet.
    if (bWritten)
        shell.AnswerFile(strPath);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileClose));

    // Comparing the whole list also proves that the question came just once and that no failure
    // message followed it.
    QCOMPARE(shell.MessageTexts(), QStringList{Q(kAskToSave).arg(QStringLiteral("VXfile1"))});
    QCOMPARE(shell.m_platform.m_messages[0].m_buttons, EMessageButtons::YesNoCancel);
    QCOMPARE(int(shell.m_platform.m_fileDialogs.size()), bWritten ? 1 : 0);
    QCOMPARE(int(shell.Children().size()), bClosed ? 0 : 1);
    // The file must be absent after No and Cancel, so an early write before the answer would show
    // up here.
    QCOMPARE(FileExists(EncodePath(strPath)), bWritten);
    // Closing the only document brings back the menu without a document; after Cancel the document
    // menu stays.
    QCOMPARE(shell.Frame()->GetShownMenu(), bClosed ? Res::MainFrame : Res::DocTemplate);
}

void CDocumentTest::closingTheWindowAsksToo()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    shell.Answer(IDCANCEL);
    // This goes to the window itself, not through the File menu, and must still reach the
    // question.
    shell.ActiveChild()->close();
    QCOMPARE(int(shell.Children().size()), 1);

    // An unmodified document closes without a question.
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag(false);
    shell.ActiveChild()->close();
    QCOMPARE(int(shell.Children().size()), 0);
    // The one message is that of the first close; the second close added none.
    QCOMPARE(shell.m_platform.m_messages.size(), size_t(1));
}

void CDocumentTest::endingAsksForEveryModifiedDocument()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();

    // Cancel at the second question: the program goes on, nothing is lost.
    shell.Answer(IDNO);
    // Answers are used in the order they were queued: No goes to the first document and Cancel to
    // the second.
    shell.Answer(IDCANCEL);
    QVERIFY(shell.ChooseMenuItem(Cmd::AppExit));
    QCOMPARE(shell.m_platform.m_messages.size(), size_t(2));
    QVERIFY(!shell.Frame()->IsDestroyed());
    // Both windows remain although the first question got No: all documents are asked before any
    // is closed, so a late Cancel can still keep everything.
    QCOMPARE(int(shell.Children().size()), 2);

    // The earlier No is not remembered. The second attempt starts the round again and needs an
    // answer for each of the two documents.
    shell.Answer(IDNO);
    shell.Answer(IDNO);
    QVERIFY(shell.ChooseMenuItem(Cmd::AppExit));
    QVERIFY(shell.Frame()->IsDestroyed());
    QVERIFY(shell.m_pApp->GetDocuments().empty());
}

void CDocumentTest::readFailures_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QString>("strText"); // %1: the path
    // The "%1" passes through NotFoundText untouched, because the temporary path is known only
    // when the test itself runs.
    QTest::newRow("missing") << QStringLiteral("missing") << NotFoundText(QStringLiteral("%1"));
    QTest::newRow("missing folder")
        << QStringLiteral("missing folder") << NotFoundText(QStringLiteral("%1"));
    QTest::newRow("truncated") << QStringLiteral("truncated") << Q("予期しないﾌｧｲﾙ形式です。");
    QTest::newRow("not ours") << QStringLiteral("not ours") << Q("予期しないﾌｧｲﾙ形式です。");
    // A folder can be found but not read as a file, so it gets the text for a file in use, the
    // same as EACCES in faultyReads_data.
    QTest::newRow("a folder") << QStringLiteral("a folder")
                              << Q("%1 から読み込めません。他のｱﾌﾟﾘｹｰｼｮﾝによって開かれています。");
}

void CDocumentTest::readFailures()
{
    QFETCH(QString, strKind);
    QFETCH(QString, strText);
    CShell shell;
    // The "missing" row has no branch below, so this path simply never gets a file.
    QString strPath = shell.PathOf("bad.vx");
    if (strKind == QLatin1String("missing folder")) {
        strPath = shell.PathOf("nowhere/bad.vx");
    } else if (strKind == QLatin1String("truncated")) {
        Bytes bytes = ReadBytes(EncodePath(shell.WriteDocument("bad.vx", 1, 1)));
        // 500 bytes are fewer than the 1110 of even an empty document, so the file begins
        // correctly and then breaks off.
        bytes.resize(500); // inside the chart slots
        WriteBytes(EncodePath(strPath), bytes);
    } else if (strKind == QLatin1String("not ours")) {
        WriteBytes(EncodePath(strPath),
                   Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    } else if (strKind == QLatin1String("a folder")) {
        // The folder's name ends in .vx, so it passes the test of the extension and the failure
        // comes from reading.
        std::filesystem::create_directory(EncodePath(strPath));
    }
    QVERIFY(shell.Start());
    shell.AnswerFile(strPath);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));

    // QString::arg warns when a text has no placeholder, so the path is filled in only where the
    // row contains "%1".
    QCOMPARE(shell.MessageTexts(),
             QStringList{strText.contains(QStringLiteral("%1")) ? strText.arg(strPath) : strText});
    QCOMPARE(shell.m_platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
    QCOMPARE(shell.m_platform.m_messages[0].m_buttons, EMessageButtons::Ok);
    // A failed open must leave no trace: neither a window, nor a document in the application's
    // list, nor a recent entry.
    QCOMPARE(int(shell.Children().size()), 0);
    QVERIFY(shell.m_pApp->GetDocuments().empty());
    QCOMPARE(shell.m_pApp->GetRecentFileList()->GetCount(), 0);
}

void CDocumentTest::faultyReads_data()
{
    QTest::addColumn<int>("nErrno");
    QTest::addColumn<QString>("strText");
    QTest::newRow("access denied")
        << EACCES << Q("%1 から読み込めません。他のｱﾌﾟﾘｹｰｼｮﾝによって開かれています。");
    // EIO and EMFILE share one text that names the path; ENOMEM, which has no text of its own,
    // falls to the general message without a path.
    QTest::newRow("i/o error") << EIO << Q("%1 から読み込み中に予期しないエラーが発生しました。");
    QTest::newRow("too many open files")
        << EMFILE << Q("%1 から読み込み中に予期しないエラーが発生しました。");
    QTest::newRow("another cause") << ENOMEM << Q("ﾄﾞｷｭﾒﾝﾄのｵｰﾌﾟﾝに失敗しました。");
}

void CDocumentTest::faultyReads()
{
    QFETCH(int, nErrno);
    QFETCH(QString, strText);
    CShell shell;
    QString strPath = shell.WriteDocument("locked.vx");
    // The program starts on the real file system; only the open that follows meets the fault.
    QVERIFY(shell.Start());
    CFaultyFileSystem faulty;
    faulty.m_nOpenErrno = nErrno;
    // The override keeps a pointer to faulty and is declared after it. Locals are destroyed in
    // reverse order, so it goes first and never points to a dead object.
    CFileSystemOverride override(&faulty);
    shell.AnswerFile(strPath);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));
    QCOMPARE(shell.MessageTexts(),
             QStringList{strText.contains(QStringLiteral("%1")) ? strText.arg(strPath) : strText});
    QCOMPARE(int(shell.Children().size()), 0);
}

void CDocumentTest::faultyWrites_data()
{
    // The column names the step that fails: opening the target, writing to it, or the final
    // rename.
    QTest::addColumn<QString>("strFault");
    QTest::addColumn<int>("nErrno");
    QTest::addColumn<QString>("strText");
    QTest::newRow("access denied")
        << QStringLiteral("open") << EACCES
        << Q("%1 に書き込めません。他のｱﾌﾟﾘｹｰｼｮﾝによって開かれています。");
    QTest::newRow("invalid name") << QStringLiteral("open") << ENAMETOOLONG
                                  << Q("無効なﾌｧｲﾙ名です。");
    // Any failure to open that has no text of its own is reported as an invalid name, so ENOMEM
    // and ENAMETOOLONG read alike.
    QTest::newRow("cannot be created")
        << QStringLiteral("open") << ENOMEM << Q("無効なﾌｧｲﾙ名です。");
    QTest::newRow("disk full") << QStringLiteral("write") << ENOSPC
                               << Q("出力先のﾃﾞｨｽｸ ﾄﾞﾗｲﾌﾞがいっぱいです。");
    QTest::newRow("i/o error") << QStringLiteral("write") << EIO
                               << Q("%1 へ書き込み中に予期しないエラーが発生しました。");
    QTest::newRow("writing fails otherwise")
        << QStringLiteral("rename") << EXDEV << Q("ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。");
}

void CDocumentTest::faultyWrites()
{
    QFETCH(QString, strFault);
    QFETCH(int, nErrno);
    QFETCH(QString, strText);
    CShell shell;
    QString strPath = shell.WriteDocument("old.vx", 1, 1);
    // The bytes are kept from before the save, to show afterwards that the failed save left the
    // old file exactly as it was.
    Bytes oldBytes = ReadBytes(EncodePath(strPath));
    QVERIFY(shell.Start(strPath));
    shell.ActiveDoc()->GetDocument()->SetModifiedFlag();
    CFaultyFileSystem faulty;
    // Just one fault is armed for a row. The write row also sets a count of 600, so the error does
    // not come at the first write but when part of the new content is already out.
    if (strFault == QLatin1String("open"))
        faulty.m_nOpenErrno = nErrno;
    else if (strFault == QLatin1String("write"))
        faulty.m_nWriteErrno = nErrno, faulty.m_nWritesBeforeFault = 600;
    else
        faulty.m_nRenameErrno = nErrno;
    {
        // The block ends the override before the checks, so the file and the folder are read back
        // through the real file system.
        CFileSystemOverride override(&faulty);
        shell.Key(Qt::Key_S, Qt::ControlModifier);
    }
    QCOMPARE(shell.MessageTexts(),
             QStringList{strText.contains(QStringLiteral("%1")) ? strText.arg(strPath) : strText});
    QCOMPARE(shell.m_platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
    // Nothing is lost: the old file stays, the document stays modified and open.
    QCOMPARE(ReadBytes(EncodePath(strPath)), oldBytes);
    // The folder must hold the old file alone: a half-written or temporary file left behind by the
    // failed save would be a second entry.
    QCOMPARE(shell.m_dir.Entries(), std::vector<std::string>{"old.vx"});
    QVERIFY(shell.ActiveDoc()->IsModified());

    // A failed save at the question keeps the document open.
    shell.Answer(IDYES);
    {
        CFileSystemOverride override(&faulty);
        // Choosing the item succeeds although the save behind the Yes fails, so only the count of
        // windows below tells whether the document was kept.
        QVERIFY(shell.ChooseMenuItem(Cmd::FileClose));
    }
    QCOMPARE(int(shell.Children().size()), 1);
}

void CDocumentTest::recentEntryThatNoLongerOpens()
{
    CShell shell;
    QString strPath = shell.WriteDocument("gone.vx");
    // Opening the document at the start is what puts its path into the recent list.
    QVERIFY(shell.Start(strPath));
    // The document must be closed first: for an open path the command would only bring its window
    // forward and never touch the missing file.
    QVERIFY(shell.ChooseMenuItem(Cmd::FileClose));
    std::filesystem::remove(EncodePath(strPath));
    // The recent entries join the menu as it opens, so it has to be opened before the first one
    // can be chosen.
    shell.PopupOf(Cmd::FileMruFirst)->popup(QPoint(0, 0));
    QVERIFY(shell.ChooseMenuItem(Cmd::FileMruFirst));
    QCOMPARE(shell.MessageTexts(), QStringList{NotFoundText(strPath)});
    // The entry that failed is taken off the list; it was the only one, so the command is disabled
    // again.
    QCOMPARE(shell.m_pApp->GetRecentFileList()->GetCount(), 0);
    QVERIFY(!shell.IsEnabled(Cmd::FileMruFirst));
}

// The real file dialog, as Open shows it: the type of a folder, the type
// the desktop gives a file, and the dates in the program's Japanese.
void CDocumentTest::fileDialogListsInTheProgramsLocale()
{
    CShell shell;
    QVERIFY(shell.Start());
    QVERIFY(QDir().mkpath(shell.PathOf("folder")));
    const QString strJunk = shell.PathOf("junk.bin");
    {
        // The block closes the file before the dialog lists it, so its size and date are final.
        QFile junk(strJunk);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The length is given because the first byte is zero: without it the array would end there
        // and the file would be empty instead of 3 bytes long.
        junk.write(QByteArray("\x00\xff\x01", 3));
    }
    QMap<QString, QStringList> rows;
    QTimer poll;
    // GetOpenFileName blocks until the dialog ends, so the rows are read by a timer that fires
    // inside the dialog's own event loop. Ticks before the dialog or its list exists find a null
    // pointer and return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* pList = pDialog ? pDialog->findChild<QTreeView*>() : nullptr;
        QAbstractItemModel* pModel = pList ? pList->model() : nullptr;
        if (!pModel)
            return;
        const QModelIndex root = pList->rootIndex();
        for (int r = 0; r < pModel->rowCount(root); ++r) {
            QStringList columns;
            // The four columns are name, size, type and date, at indexes 0 to 3; the checks after
            // the dialog use the same numbers.
            for (int c = 0; c < 4; ++c)
                columns << pModel->index(r, c, root).data().toString();
            rows[columns.front()] = columns;
        }
        // The dialog fills in a file's details after its name. Waiting for a date in column 3
        // makes sure the row is complete before the dialog is dismissed; each tick overwrites the
        // rows with the newest texts.
        if (rows.contains(QStringLiteral("folder")) && rows.contains(QStringLiteral("junk.bin")) &&
            !rows[QStringLiteral("junk.bin")][3].isEmpty())
            pDialog->reject();
    });
    poll.start(50);
    // If the list never fills, this closes the dialog after ten seconds, so the test fails at its
    // checks instead of hanging.
    QTimer::singleShot(10000, [] {
        if (QWidget* pModal = QApplication::activeModalWidget())
            pModal->close();
    });
    CFileDialogOptions options;
    options.m_strInitialPath = shell.PathOf("");
    options.m_filters = {QStringLiteral("* (*)")};
    QString strPath;
    CQtPlatform real;
    // The poll rejects the dialog, which counts as a cancel, so the call must return false.
    QVERIFY(!real.GetOpenFileName(shell.Frame(), options, strPath));
    poll.stop();
    QVERIFY2(rows.contains(QStringLiteral("folder")), qPrintable(rows.keys().join(' ')));
    QCOMPARE(rows[QStringLiteral("folder")][2], Q("フォルダ"));
    const QStringList junk = rows[QStringLiteral("junk.bin")];
    QCOMPARE(junk[2], Q("不明"));
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // The expected size and date are built with QLocale from the real file, so the check holds
    // whatever the time of the run and the system's own language.
    QCOMPARE(junk[1], japanese.formattedDataSize(3));
    QCOMPARE(junk[3], japanese.toString(QFileInfo(strJunk).lastModified(), QLocale::ShortFormat));
}

// The macro supplies main with a QApplication. The moc file is included below it because a class
// with Q_OBJECT defined in a source file needs its generated code in the same unit.
QTEST_MAIN(CDocumentTest)
#include "DocumentTest.moc"
