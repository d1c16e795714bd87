// Files given on the command line, as the file manager gives them: each
// kind opens its own way, and what cannot be read says so and leaves no
// window behind.

#include <QTest>

#include "ShellTestUtil.h"
#include "core/ani/AniCursor.h"

namespace {

// Writes the scratch files the rows name.
void WriteFixtures(CShell& shell)
{
    shell.WriteDocument("doc.vx", 2, 1);
    shell.WriteDocument("my doc.vx", 1, 0);
    CStock stock;
    stock.SetPixel(1, 2, CPixelBits{0, 1});
    QVERIFY(stock.WriteCursorFile(EncodePath(shell.PathOf("arrow.cur")), 0));
    QVERIFY(stock.WriteIconFile(EncodePath(shell.PathOf("face.ICO")), 0));
    WriteBytes(EncodePath(shell.PathOf("text.cur")), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'c'});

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
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void commandLine_data();
    void commandLine();
};

void COpenFromDesktopTest::commandLine_data()
{
    // Arguments (scratch names); the windows: title, stock count, modified.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<int>("nMessages");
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
    QTest::newRow("a cursor that is not one") << QStringList{"text.cur"} << QStringList{} << 1;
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
    for (const QString& strName : arguments)
        paths << (strName.startsWith(QLatin1Char('-')) ? strName
                                                       : shell.PathOf(qPrintable(strName)));
    QVERIFY(shell.Start(paths.join(QLatin1Char(' ')), paths));

    QStringList shown;
    for (CDocumentUi* pDocUi : shell.m_pApp->GetDocuments())
        shown << QStringLiteral("%1 %2 %3")
                     .arg(pDocUi->GetTitle())
                     .arg(static_cast<CVornakDoc*>(pDocUi->GetDocument())->GetStockCount())
                     .arg(pDocUi->IsModified() ? "modified" : "saved");
    QCOMPARE(shown, windows);
    QCOMPARE(int(shell.Children().size()), int(windows.size()));
    QCOMPARE(int(shell.m_platform.m_messages.size()), nMessages);
    if (nMessages)
        QVERIFY(shell.MessageTexts().first().contains(Q("予期しないﾌｧｲﾙ形式です")));
}

QTEST_MAIN(COpenFromDesktopTest)
#include "OpenFromDesktopTest.moc"
