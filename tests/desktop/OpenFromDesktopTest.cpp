// Files given on the command line, as the file manager gives them: each
// kind opens its own way, and what cannot be read says so and leaves no
// window behind.

#include <QTest>

#include <filesystem>

#include "ShellTestUtil.h"
#include "core/ani/AniCursor.h"
#include "framework/FrameworkIds.h"
#include "framework/Resources.h"

namespace {

// Writes the scratch files the rows name.
void WriteFixtures(CShell& shell)
{
    // The first number is the stock count the rows expect back: 2 for doc.vx, 1 for my doc.vx.
    shell.WriteDocument("doc.vx", 2, 1);
    shell.WriteDocument("my doc.vx", 1, 0);
    CStock stock;
    stock.SetPixel(1, 2, CPixelBits{0, 1});
    QVERIFY(stock.WriteCursorFile(EncodePath(shell.PathOf("arrow.cur")), 0));
    QVERIFY(stock.WriteIconFile(EncodePath(shell.PathOf("face.ICO")), 0));
    // Seven bytes of plain text under a cursor's extension: the file exists and can be read, so
    // what fails is its format, not the finding of it.
    WriteBytes(EncodePath(shell.PathOf("text.cur")), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'c'});

    // The step points at a stock of the same document, so the stock has to be inserted first. One
    // stock gives the "spin 1" of the row below.
    CVornakDoc doc;
    doc.InsertStock(-1, std::make_unique<CStock>());
    auto pStep = std::make_unique<CChartStep>();
    pStep->SetStock(doc.GetStock(0));
    doc.InsertChartStep(-1, std::move(pStep));
    QVERIFY(doc.ToAniCursor()->Write(EncodePath(shell.PathOf("spin.ani"))));
}

} // namespace

class COpenFromDesktopTest : public QObject {
    Q_OBJECT
private slots:
    // Each row makes and destroys its own CShell within one QApplication. With Qt's default,
    // closing the last window of one row could ask the application to quit before the later rows
    // have run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void commandLine_data();
    void commandLine();
    void failuresAreToldInOneMessage();
    void pathsKeepTheirBytes_data();
    void pathsKeepTheirBytes();
    void namesThatAreNotUtf8Open();
};

void COpenFromDesktopTest::commandLine_data()
{
    // Arguments (scratch names); the windows: title, stock count, modified.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<int>("nMessages");
    // An imported cursor becomes an unsaved document: its title drops the extension and it counts
    // as modified, while a .vx keeps its full name and counts as saved.
    QTest::newRow("a cursor") << QStringList{"arrow.cur"} << QStringList{"arrow 1 modified"} << 0;
    QTest::newRow("an icon, any case")
        << QStringList{"face.ICO"} << QStringList{"face 1 modified"} << 0;
    QTest::newRow("an animated cursor")
        << QStringList{"spin.ani"} << QStringList{"spin 1 modified"} << 0;
    QTest::newRow("several, as the desktop passes them")
        << QStringList{"doc.vx", "arrow.cur"} << QStringList{"doc.vx 2 saved", "arrow 1 modified"}
        << 0;
    QTest::newRow("one path with a space")
        << QStringList{"my doc.vx"} << QStringList{"my doc.vx 1 saved"} << 0;
    // The empty list matters as much as the message: a failed import must not leave an empty
    // document window.
    QTest::newRow("a cursor that is not one") << QStringList{"text.cur"} << QStringList{} << 1;
    // The option makes the start ignore the file without complaint, hence no window and no message
    // either.
    QTest::newRow("-e before files opens nothing")
        << QStringList{"-e", "doc.vx"} << QStringList{} << 0;
}

void COpenFromDesktopTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, windows);
    QFETCH(int, nMessages);
    CShell shell;
    WriteFixtures(shell);
    QStringList paths;
    // Options pass through unchanged and scratch names become full paths, so "-e" stays as it is
    // while "doc.vx" gets the scratch folder put before it.
    for (const QString& strName : arguments)
        paths << (strName.startsWith(QLatin1Char('-')) ? strName
                                                       : shell.PathOf(qPrintable(strName)));
    // Joined with spaces, "my doc.vx" looks like two names; the list beside it keeps it as one
    // argument.
    QVERIFY(shell.Start(paths.join(QLatin1Char(' ')), paths));

    QStringList shown;
    for (CDocumentUi* pDocUi : shell.m_pApp->GetDocuments())
        shown << QStringLiteral("%1 %2 %3")
                     .arg(pDocUi->GetTitle())
                     .arg(static_cast<CVornakDoc*>(pDocUi->GetDocument())->GetStockCount())
                     .arg(pDocUi->IsModified() ? "modified" : "saved");
    // Comparing whole lists also checks the order, so documents must appear in the order their
    // files were given. A failed QCOMPARE leaves the function at once.
    QCOMPARE(shown, windows);
    // Windows are counted apart from documents, which catches a window left without one.
    QCOMPARE(int(shell.Children().size()), int(windows.size()));
    QCOMPARE(int(shell.m_platform.m_messages.size()), nMessages);
    // The count above has already matched, so there is a first text to look at here.
    if (nMessages)
        QVERIFY(shell.MessageTexts().first().contains(Q("予期しないﾌｧｲﾙ形式です")));
}

// Many files that cannot be opened: one message at the end, naming twenty
// and counting the rest; the one file that opens does.
void COpenFromDesktopTest::failuresAreToldInOneMessage()
{
    CShell shell;
    WriteFixtures(shell);
    QStringList paths{shell.PathOf("text.cur")};
    // With text.cur these make 26 failures. The message names twenty, text.cur and missing0 to
    // missing18, which leaves missing19 to missing24 as the 6 that are only counted.
    for (int i = 0; i < 25; ++i)
        paths << shell.PathOf(qPrintable(QStringLiteral("missing%1.vx").arg(i)));
    // The good file comes last, so it opens only if the failures before it do not end the run.
    paths << shell.PathOf("doc.vx");
    QVERIFY(shell.Start(paths.join(QLatin1Char(' ')), paths));
    QCOMPARE(int(shell.Children().size()), 1);
    QStringList names{QStringLiteral("text.cur")};
    for (int i = 0; i < 19; ++i)
        names << QStringLiteral("missing%1.vx").arg(i);
    names << LoadString(Str::MoreFilesNotOpened).arg(6);
    const QString strExpected = LoadString(Str::FilesNotOpened).arg(names.join(QLatin1Char('\n')));
    // Comparing the whole list proves the wording and also that no second message was shown.
    QCOMPARE(shell.MessageTexts(), QStringList{strExpected});
}

void COpenFromDesktopTest::pathsKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("bUtf8");
    QTest::newRow("plain") << QByteArray("/tmp/plain.vx") << true;
    QTest::newRow("Japanese") << QByteArray("/tmp/\xe6\x97\xa5\xe6\x9c\xac.vx") << true;
    // A character beyond the 16-bit range: four bytes in UTF-8, but a surrogate pair of two units
    // in a QString.
    QTest::newRow("four bytes") << QByteArray("/tmp/\xf0\x9f\x98\x80.cur") << true;
    QTest::newRow("Latin-1") << QByteArray("/tmp/caf\xe9.vx") << false;
    // The second byte of each pair is plain ASCII (5e is '^', 43 is 'C'), so undecodable bytes
    // alternate with ordinary characters.
    QTest::newRow("Shift-JIS") << QByteArray("/tmp/\x83\x5e\x83\x43.cur") << false;
    QTest::newRow("stray bytes") << QByteArray("\xff\xfe\x80") << false;
    // c0 af is a forbidden long form of '/'; a lenient decoder would turn it into a real path
    // separator. The literal is split because "\xafb" would be read as one hex escape.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf"
                                                  "b")
                                    << false;
    // ed a0 80 would be U+D800, half of a surrogate pair, which UTF-8 does not allow by itself.
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80.vx") << false;
    // e3 announces three bytes but the name ends after two, so the decoder must keep a partial
    // sequence at the very end.
    QTest::newRow("cut short") << QByteArray("end\xe3\x81") << false;
}

void COpenFromDesktopTest::pathsKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, bUtf8);
    const QString strPath = DecodePath(bytes.toStdString());
    // The round trip must be exact for every row, since a single changed byte would name another
    // file.
    QCOMPARE(QByteArray::fromStdString(EncodePath(strPath)), bytes);
    // Valid names must also decode to their ordinary text, as Qt decodes them; the others promise
    // only the round trip.
    if (bUtf8)
        QCOMPARE(strPath, QString::fromUtf8(bytes));
}

// A document and a cursor whose names are not UTF-8, given as a file
// manager gives them: both open, and the document saves under its name.
void COpenFromDesktopTest::namesThatAreNotUtf8Open()
{
    CShell shell;
    WriteFixtures(shell);
    // The names are appended directly, so this relies on PathOf("") ending with a separator.
    const std::string strFolder = EncodePath(shell.PathOf(""));
    const std::string strDoc = strFolder + "caf\xe9.vx";
    const std::string strCursor = strFolder + "\x83\x5e.cur";
    // The copies are made with raw byte names through std::filesystem, so the QString conversion
    // under test plays no part in creating them.
    std::filesystem::copy_file(EncodePath(shell.PathOf("doc.vx")), strDoc);
    std::filesystem::copy_file(EncodePath(shell.PathOf("arrow.cur")), strCursor);
    const QStringList paths{DecodePath(strDoc), DecodePath(strCursor)};
    QVERIFY(shell.Start(paths.join(QLatin1Char(' ')), paths));
    QVERIFY2(shell.MessageTexts().isEmpty(), qPrintable(shell.MessageTexts().join('|')));
    QCOMPARE(int(shell.Children().size()), 2);
    // The document was given first, so it is at the front.
    CDocumentUi* pDocUi = shell.m_pApp->GetDocuments().front();
    QCOMPARE(EncodePath(pDocUi->GetPathName()), strDoc);
    QVERIFY(pDocUi->GetDocument()->OnSaveDocument(EncodePath(pDocUi->GetPathName())));
    // Saving the unchanged copy must give a file as long as its source; only the length is
    // compared, not the content.
    QCOMPARE(std::filesystem::file_size(strDoc),
             std::filesystem::file_size(EncodePath(shell.PathOf("doc.vx"))));
}

QTEST_MAIN(COpenFromDesktopTest)
#include "OpenFromDesktopTest.moc"
