// Colour cursors taken in through the conversion question: by the Edit
// menu, by drops and by the animated-cursor import.

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <set>

#include "ConvertFixtures.h"
#include "EditorTestUtil.h"
#include "IconFileFixtures.h"
#include "app/VornakApp.h"
#include "core/ani/AniFixtures.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "framework/Resources.h"
#include "preview/AniScreenWnd.h"
#include "preview/AniboxView.h"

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

// An honest icon that takes a while to convert: one 1024 x 1024 PNG of
// noise, which neither compresses nor scales for free.
Bytes LargeNoiseIcon()
{
    QImage image(1024, 1024, QImage::Format_ARGB32);
    uint32_t nState = 2463534242u;
    for (int y = 0; y < image.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            nState ^= nState << 13;
            nState ^= nState >> 17;
            nState ^= nState << 5;
            pLine[x] = nState | 0xFF000000u;
        }
    }
    return DirectoryFile(1, {{0, 0, 0, 1, 32, PngOf(image)}});
}

// Counts the turns of the event loop while it lives and keeps the longest
// time between two of them: how long the UI thread was held up.
class CWatchdog {
public:
    CWatchdog()
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 nNow = m_clock.elapsed();
            m_nLongestGapMs = std::max(m_nLongestGapMs, nNow - m_nLastMs);
            m_nLastMs = nNow;
            ++m_nTurns;
        });
        m_timer.start(5);
    }
    qint64 LongestGapMs() const { return m_nLongestGapMs; }
    int Turns() const { return m_nTurns; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_nLastMs = 0;
    qint64 m_nLongestGapMs = 0;
    int m_nTurns = 0;
};

QProgressDialog* ShownProgress()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (auto* pDialog = qobject_cast<QProgressDialog*>(pWidget);
            pDialog && pDialog->isVisible())
            return pDialog;
    return nullptr;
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
    void conversionKeepsTheWindowAnswering();
    void cancelLeavesTheDocumentAsItWas();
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
    // The whole drop, converted stocks included, is one step.
    QVERIFY(shell.Run(Cmd::EditUndo));
    QCOMPARE(shell.Doc().GetStockCount(), 2);
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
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

// A drop of a PNG bomb and of large honest icons: the conversion runs on a
// worker, so the event loop keeps turning (the preview plays on) and no
// turn waits longer than 100 ms; the bomb is refused as broken, the others
// are asked about once.
void CConversionImportTest::conversionKeepsTheWindowAnswering()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 3));
    const QString strBomb = shell.PathOf("bomb.ico");
    WriteBytes(EncodePath(strBomb), PngBombIcon(1 << 20));
    const QString strLarge = shell.PathOf("large.ico");
    WriteBytes(EncodePath(strLarge), LargeNoiseIcon());
    QStringList paths{strBomb};
    for (int i = 0; i < 12; ++i)
        paths << strLarge;
    int nAsked = 0;
    shell.OnDialog([&](QDialog& dialog) {
        ++nAsked;
        return Press(dialog, IDYES);
    });
    CAniboxView* pPreview = shell.ActiveChild()->GetAniboxView();
    CAniScreenWnd* pScreen = pPreview->GetScreen();
    QVERIFY(pPreview->SendCommand(Cmd::AniPlay));
    QCOMPARE(pScreen->GetPlayState(), EPlayState::Playing);
    std::set<int> stepsShown;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { stepsShown.insert(pScreen->GetStep()); });
    sampler.start(20);

    CWatchdog watchdog;
    // Only the bomb, as a user would download and drop it: the figure of
    // the closing note.
    CEditorShell::Drop(shell.Stocks().viewport(), {strBomb});
    qInfo("longest wait of the event loop while the 1 MB bomb is dropped: %lld ms",
          watchdog.LongestGapMs());
    CWatchdog withLarge;
    CEditorShell::Drop(shell.Stocks().viewport(), paths);
    qInfo("longest wait of the event loop with 12 large icons besides: %lld ms over %d turns",
          withLarge.LongestGapMs(), withLarge.Turns());

    QVERIFY2(watchdog.LongestGapMs() <= 100, qPrintable(QString::number(watchdog.LongestGapMs())));
    QVERIFY2(withLarge.LongestGapMs() <= 100,
             qPrintable(QString::number(withLarge.LongestGapMs())));
    QVERIFY(stepsShown.size() > 1); // the preview played on
    QCOMPARE(nAsked, 1);
    QCOMPARE(shell.Doc().GetStockCount(), 2 + 12);
    const QString strNotRead =
        LoadString(Str::StockFileNotRead).arg(QDir::toNativeSeparators(strBomb));
    QCOMPARE(shell.MessageTexts(), (QStringList{strNotRead, strNotRead}));
}

// A conversion that runs past half a second shows its progress; Cancel
// gives it up: nothing is asked, said or added, and undo has nothing new.
void CConversionImportTest::cancelLeavesTheDocumentAsItWas()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 0));
    const QString strLarge = shell.PathOf("large.ico");
    WriteBytes(EncodePath(strLarge), LargeNoiseIcon());
    QStringList paths;
    for (int i = 0; i < 200; ++i)
        paths << strLarge;
    bool bShownLate = false;
    QString strLabel;
    QElapsedTimer clock;
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        QProgressDialog* pProgress = ShownProgress();
        if (!pProgress)
            return;
        canceller.stop();
        bShownLate = clock.elapsed() >= 500;
        strLabel = pProgress->labelText();
        QTest::mouseClick(pProgress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    canceller.start(20);
    clock.start();
    CEditorShell::Drop(shell.Stocks().viewport(), paths);
    QVERIFY(!canceller.isActive()); // the progress was shown and cancelled
    QVERIFY(bShownLate);
    QCOMPARE(strLabel, QString::fromUtf8("ｲﾒｰｼﾞを変換しています..."));
    QVERIFY(!ShownProgress());
    QVERIFY(shell.m_platform.m_modalDialogs.isEmpty()); // no question after the cancel
    QVERIFY(shell.m_platform.m_messages.empty());
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,1"));
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
    QVERIFY(!shell.Doc().IsModified());
}

QTEST_MAIN(CConversionImportTest)
#include "ConversionImportTest.moc"
