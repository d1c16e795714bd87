// Colour cursors taken in through the conversion question: by the Edit
// menu, by drops and by the animated-cursor import.

#include <QAbstractButton>
#include <QTest>

#include "EditorTestUtil.h"
#include "IconFileFixtures.h"
#include "core/ani/AniFixtures.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "framework/Resources.h"

namespace {

// Opaque white on the left, black on the right, transparent at the top.
CFixturePixel Sample(int x, int y)
{
    if (y < 8)
        return {0x00000000, false};
    return {x < 16 ? 0xFFFFFFFFu : 0xFF000000u, false};
}

Bytes ColourCursor()
{
    return DirectoryFile(2, {{32, 32, 0, 4, 9, TrueColourDib(32, Sample)}});
}

bool ShowsSample(const CStock& stock)
{
    return stock.GetPixel(3, 3) == CPixelBits{true, false} &&
           stock.GetPixel(3, 20) == CPixelBits{false, true} &&
           stock.GetPixel(20, 20) == CPixelBits{false, false};
}

int Press(QDialog& dialog, int nButton)
{
    QTest::mouseClick(static_cast<CDialog&>(dialog).GetButton(nButton), Qt::LeftButton);
    return dialog.result();
}

} // namespace

class CConversionImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void addStockConvertsOnYesInOneUndoStep();
    void noKeepsTheRefusal();
    void dropsAskOnceForAllColourFiles();
    void windowDropsLandInTheirOrder_data();
    void windowDropsLandInTheirOrder();
    void aniImportConvertsColourFrames();
};

void CConversionImportTest::addStockConvertsOnYesInOneUndoStep()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    QVERIFY(shell.Run(Cmd::NewStock)); // the change before, which undo must not lose
    const QString strPath = shell.PathOf("colour.cur");
    WriteBytes(EncodePath(strPath), ColourCursor());
    CEditorShell::Click(shell.Stocks(), 1);
    shell.AnswerFile(strPath);
    bool bAsked = false;
    shell.OnDialog([&](QDialog& dialog) {
        bAsked = qobject_cast<CConvertQuestionDialog*>(&dialog) != nullptr;
        return Press(dialog, IDYES);
    });
    QVERIFY(shell.ChooseMenuItem(Cmd::AddStock));
    QVERIFY(bAsked);
    QVERIFY(shell.m_platform.m_messages.empty());
    QCOMPARE(shell.Doc().GetStockCount(), 5);
    const CStock& added = *shell.Doc().GetStock(1);
    QVERIFY(ShowsSample(added));
    QCOMPARE(added.GetHotspot(), (CPoint{0, 0})); // the default, as for any file added
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{2});
    QVERIFY(shell.Doc().IsModified());

    QVERIFY(shell.Run(Cmd::EditUndo));
    QCOMPARE(shell.Doc().GetStockCount(), 4);
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,1,2,0"));
}

void CConversionImportTest::noKeepsTheRefusal()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    const QString strPath = shell.PathOf("colour.cur");
    WriteBytes(EncodePath(strPath), ColourCursor());
    shell.AnswerFile(strPath);
    shell.OnDialog([](QDialog& dialog) { return Press(dialog, IDNO); });
    QVERIFY(shell.ChooseMenuItem(Cmd::AddStock));
    QVERIFY2(shell.m_platform.m_modalHandlers.empty(), "asked");
    QCOMPARE(shell.Doc().GetStockCount(), 3);
    QCOMPARE(shell.MessageTexts(),
             QStringList{LoadString(Str::StockFileNotRead).arg(QDir::toNativeSeparators(strPath))});
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
}

void CConversionImportTest::dropsAskOnceForAllColourFiles()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 0));
    const QString strA = shell.PathOf("a.cur"), strB = shell.PathOf("b.ico");
    WriteBytes(EncodePath(strA), ColourCursor());
    WriteBytes(EncodePath(strB), ColourCursor());
    const QString strMono = shell.WriteCursorFile("mono.cur");
    const QString strJunk = shell.WriteJunk("junk.cur");
    QStringList asked;
    shell.OnDialog([&](QDialog& dialog) {
        auto& question = static_cast<CConvertQuestionDialog&>(dialog);
        asked << QString::number(question.GetStocks().size());
        return Press(dialog, IDYES);
    });
    CEditorShell::Drop(shell.Stocks().viewport(), {strA, strMono, strJunk, strB});
    QCOMPARE(asked, QStringList{QStringLiteral("2")});
    QCOMPARE(shell.Doc().GetStockCount(), 5);
    // In the drop's order: the converted ones where their files stand.
    QVERIFY(ShowsSample(*shell.Doc().GetStock(2)));
    QVERIFY(!shell.Doc().GetStock(3)->GetPixel(3, 3).m_bAnd);
    QVERIFY(ShowsSample(*shell.Doc().GetStock(4)));
    // Only the file that is neither is named.
    QCOMPARE(shell.MessageTexts(),
             QStringList{LoadString(Str::StockFileNotRead).arg(QDir::toNativeSeparators(strJunk))});
    // The two converted stocks go in one undo step; the drop itself takes none.
    QVERIFY(shell.Run(Cmd::EditUndo));
    QCOMPARE(shell.Doc().GetStockCount(), 3);
}

void CConversionImportTest::windowDropsLandInTheirOrder_data()
{
    QTest::addColumn<int>("nSelected");
    QTest::addColumn<QString>("strOrder");
    QTest::addColumn<int>("nFirst");
    QTest::newRow("before the selected stock") << 1 << Q("0,20,20,20,1,2") << 1;
    QTest::newRow("at the end") << -1 << Q("0,1,2,20,20,20") << 3;
}

// A file that is not read moves neither the place nor the selection, and
// a converted one lands where its file stands in the drop.
void CConversionImportTest::windowDropsLandInTheirOrder()
{
    QFETCH(int, nSelected);
    QFETCH(QString, strOrder);
    QFETCH(int, nFirst);
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    shell.m_pApp->m_ptDefHotspot = {20, 0};
    if (nSelected >= 0)
        CEditorShell::Click(shell.Stocks(), nSelected);
    const QString strColour = shell.PathOf("colour.cur");
    WriteBytes(EncodePath(strColour), ColourCursor());
    const QStringList files = {shell.WriteCursorFile("a.cur"), shell.WriteJunk("junk.cur"),
                               strColour, shell.WriteCursorFile("c.cur")};
    shell.OnDialog([](QDialog& dialog) { return Press(dialog, IDYES); });
    CEditorShell::Drop(shell.Chart().viewport(), files);
    QCOMPARE(shell.StockOrder(), strOrder);
    QVERIFY(!shell.Doc().GetStock(nFirst)->GetPixel(3, 3).m_bAnd);
    QVERIFY(ShowsSample(*shell.Doc().GetStock(nFirst + 1)));
    QVERIFY(!shell.Doc().GetStock(nFirst + 2)->GetPixel(3, 3).m_bAnd);
    QCOMPARE(CEditorShell::Selection(shell.Stocks()),
             nSelected >= 0 ? std::vector<int>{4} : std::vector<int>{});
    QCOMPARE(shell.MessageTexts().size(), 1);
}

void CConversionImportTest::aniImportConvertsColourFrames()
{
    CShell shell;
    QVERIFY(shell.Start());
    Bytes frame = DirectoryFile(2, {{32, 32, 0, 7, 8, TrueColourDib(32, Sample)}});
    const QString strPath = shell.PathOf("colour.ani");
    WriteBytes(EncodePath(strPath),
               AconFile({Chunk("anih", AnihData(2, 2, 6)), Chunk("rate", U32s({12, 6})),
                         List("fram", {Chunk("icon", frame), Chunk("icon", CursorFrame(1))})}));

    // No: the refusal as before.
    shell.AnswerFile(strPath);
    shell.m_platform.m_modalHandlers.push_back([](QDialog& dialog) { return Press(dialog, IDNO); });
    QVERIFY(shell.ChooseMenuItem(Cmd::ImportAni));
    QVERIFY(shell.Children().empty());
    QCOMPARE(shell.MessageTexts(), QStringList{LoadString(Str::AniImportNoImage)});

    shell.AnswerFile(strPath);
    shell.m_platform.m_modalHandlers.push_back(
        [](QDialog& dialog) { return Press(dialog, IDYES); });
    QVERIFY(shell.ChooseMenuItem(Cmd::ImportAni));
    QCOMPARE(shell.Children().size(), size_t(1));
    CVornakDoc& doc = *shell.ActiveVornakDoc();
    QCOMPARE(doc.GetStockCount(), 2);
    QVERIFY(ShowsSample(*doc.GetStock(0)));
    QCOMPARE(doc.GetStock(0)->GetHotspot(), (CPoint{7, 8}));
    QCOMPARE(doc.GetChartCount(), 2);
    QCOMPARE(int(doc.GetChartStep(0)->GetWait()), 2);
    QVERIFY(doc.IsModified());
}

QTEST_MAIN(CConversionImportTest)
#include "ConversionImportTest.moc"
