// The question that converts colour cursors, answered as a user does.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "FakePlatform.h"
#include "IconFileFixtures.h"
#include "core/ani/AniCursor.h"
#include "core/ani/AniFixtures.h"
#include "core/ani/DocAniConversion.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "framework/DocumentUi.h"

namespace {

// Opaque white on the left, black on the right, transparent at the top.
CFixturePixel Sample(int x, int y)
{
    // Eight rows with alpha 0, which must become transparent in the stock.
    if (y < 8)
        return {0x00000000, false};
    return {x < 16 ? 0xFFFFFFFFu : 0xFF000000u, false};
}

CFixturePixel MiddleGrey(int, int)
{
    // Just above half brightness: a plain conversion makes it all white, while dithering makes
    // about half the pixels white. That tells the two apart.
    return {0xFF808080u, false};
}

QString Q(const char* psz)
{
    return QString::fromUtf8(psz);
}

QAbstractButton* Button(QDialog& dialog, int nId)
{
    // The handlers get a QDialog; the cast holds because the dialogs in these tests derive from
    // CDialog.
    return static_cast<CDialog&>(dialog).GetButton(nId);
}

// The preview as painted: the stock i sits at (36 i + 2, 2) on teal.
QImage PreviewOf(QDialog& dialog)
{
    auto* pArea = qobject_cast<QScrollArea*>(
        static_cast<CDialog&>(dialog).GetDlgItem(CConvertQuestionDialog::IDC_PREVIEW));
    // Grabs the widget inside the scroll area, so stocks scrolled out of view are in the image
    // too.
    return pArea->widget()->grab().toImage();
}

int WhiteIn(const QImage& image, int nStock)
{
    int n = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            n += image.pixel(36 * nStock + 2 + x, 2 + y) == qRgb(255, 255, 255);
    return n;
}

} // namespace

class CConvertQuestionDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheStocksAndTakesThemOnYes();
    void questionNamesFiveFilesAndCountsTheRest();
    void noAndEscapeKeepTheRefusal();
    void convertsTheFramesOfAnAnimatedCursor();
    void thePreviewIsTheChecksResult();

private:
    QString Write(const char* pszName, const Bytes& bytes)
    {
        QString strPath = QString::fromStdString(m_dir.Path(pszName));
        WriteBytes(m_dir.Path(pszName), bytes);
        return strPath;
    }

    // Qt Test runs all slots on one object, so files stay from one test to the next. Tests that
    // use sample.cur write it anew, which matters as one of them overwrites it.
    CScratchDir m_dir;
};

void CConvertQuestionDialogTest::showsTheStocksAndTakesThemOnYes()
{
    CFakePlatform platform;
    // The file in the middle cannot be converted. It must be left out of the question and the
    // preview, so grey.ico becomes stock 1 although it is the third path.
    QStringList paths = {
        Write("sample.cur", DirectoryFile(2, {{32, 32, 0, 4, 9, TrueColourDib(32, Sample)}})),
        Write("garbage.ico", {1, 2, 3}),
        Write("grey.ico", DirectoryFile(1, {{32, 32, 0, 1, 32, TrueColourDib(32, MiddleGrey)}})),
    };
    // Starts at -1, a count no image can give, so a handler that did not run shows up.
    int nPlainWhite = -1, nDitheredWhite = -1;
    QString strText;
    QImage preview;
    platform.m_modalHandlers.push_back([&](QDialog& dialog) -> int {
        if (auto* pLabel = qobject_cast<QLabel*>(
                static_cast<CDialog&>(dialog).GetDlgItem(CConvertQuestionDialog::IDC_QUESTION)))
            strText = pLabel->text();
        preview = PreviewOf(dialog);
        nPlainWhite = WhiteIn(preview, 1);
        QTest::mouseClick(Button(dialog, CConvertQuestionDialog::IDC_DITHER), Qt::LeftButton);
        // The preview is grabbed again, as the image taken before the click still shows the plain
        // conversion.
        nDitheredWhite = WhiteIn(PreviewOf(dialog), 1);
        QTest::mouseClick(Button(dialog, IDYES), Qt::LeftButton);
        return dialog.result();
    });
    CStockList stocks;
    QStringList unconvertible;
    QVERIFY(AskToConvertStockFiles(nullptr, paths, stocks, &unconvertible));
    QVERIFY(strText.contains(Q("32×32 ﾓﾉｸﾛに変換して取り込みますか？")));
    QVERIFY(strText.contains(QStringLiteral("sample.cur")));
    QVERIFY(strText.contains(QStringLiteral("grey.ico")));
    QVERIFY(!strText.contains(QStringLiteral("garbage")));
    // Three samples, one for each part of the picture: the transparent top, the white left and the
    // black right.
    QCOMPARE(preview.pixel(2 + 3, 2 + 3), QColor(0, 128, 128).rgb()); // transparent
    QCOMPARE(preview.pixel(2 + 3, 2 + 20), qRgb(255, 255, 255));
    QCOMPARE(preview.pixel(2 + 20, 2 + 20), qRgb(0, 0, 0));
    QCOMPARE(preview.pixel(2 + 4, 2 + 9), qRgb(255, 0, 0)); // the hotspot mark
    QCOMPARE(unconvertible, QStringList{paths[1]});
    QCOMPARE(stocks.size(), size_t(2));
    QCOMPARE(stocks[0]->GetHotspot(), (CPoint{4, 9}));
    // A transparent pixel has the first bit set and the second clear.
    QCOMPARE(stocks[0]->GetPixel(3, 3), (CPixelBits{true, false}));
    QCOMPARE(nPlainWhite, 1024 - 1); // all white but the hotspot mark
    // Grey 128 of 255 should leave about 514 of the 1024 pixels white; the bounds leave room for
    // the dither pattern.
    QVERIFY(nDitheredWhite > 400 && nDitheredWhite < 620);
    int nWhite = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            nWhite += stocks[1]->GetPixel(x, y).m_bXor;
    // The plain conversion would have given 1024 white pixels here, so a count below 1000 shows
    // that the dithered stocks were handed over.
    QVERIFY2(nWhite < 1000, "the stocks taken are the dithered ones shown");
}

void CConvertQuestionDialogTest::questionNamesFiveFilesAndCountsTheRest()
{
    QStringList paths;
    // Seven files: five are named and the text counts the other two. Only the names appear,
    // without the folder.
    for (char c = 'a'; c <= 'g'; ++c)
        paths << QStringLiteral("/tmp/%1.ico").arg(QLatin1Char(c));
    QCOMPARE(CConvertQuestionDialog::QuestionText(paths),
             Q("a.ico、b.ico、c.ico、d.ico、e.ico ほか2個 には 32×32 ﾓﾉｸﾛの画像がありません。\n"
               "32×32 ﾓﾉｸﾛに変換して取り込みますか？"));
    QCOMPARE(CConvertQuestionDialog::QuestionText(paths.mid(0, 1)),
             Q("a.ico には 32×32 ﾓﾉｸﾛの画像がありません。\n32×32 ﾓﾉｸﾛに変換して取り込みますか？"));
}

void CConvertQuestionDialogTest::noAndEscapeKeepTheRefusal()
{
    CFakePlatform platform;
    QStringList paths = {
        Write("sample.cur", DirectoryFile(2, {{32, 32, 0, 4, 9, TrueColourDib(32, Sample)}}))};
    // One handler for each round of the loop below, in this order: the No button first, then
    // Escape.
    platform.m_modalHandlers.push_back([](QDialog& dialog) -> int {
        QTest::mouseClick(Button(dialog, IDNO), Qt::LeftButton);
        return dialog.result();
    });
    platform.m_modalHandlers.push_back([](QDialog& dialog) -> int {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    for (int i = 0; i < 2; ++i) {
        CStockList stocks;
        QVERIFY(!AskToConvertStockFiles(nullptr, paths, stocks));
        // A refusal must leave the caller's list untouched.
        QVERIFY(stocks.empty());
    }
    QVERIFY(platform.m_modalHandlers.empty());

    // Nothing to convert: no question at all.
    CStockList stocks;
    QStringList unconvertible;
    // Four bytes end inside the file header, so the file is reported as unconvertible although
    // there is nothing to ask.
    QVERIFY(
        !AskToConvertStockFiles(nullptr, {Write("bad.cur", {0, 0, 2, 0})}, stocks, &unconvertible));
    QCOMPARE(unconvertible.size(), 1);
}

void CConvertQuestionDialogTest::convertsTheFramesOfAnAnimatedCursor()
{
    CFakePlatform platform;
    // The first frame has only a true colour image, while the second is usable as it is.
    Bytes frame = DirectoryFile(2, {{32, 32, 0, 7, 8, TrueColourDib(32, Sample)}});
    WriteBytes(m_dir.Path("a.ani"),
               AconFile({List("fram", {Chunk("icon", frame), Chunk("icon", CursorFrame(1))})}));
    CAniCursor ani;
    QVERIFY(ani.Read(m_dir.Path("a.ani")));
    QCOMPARE(CheckAniImport(ani), EAniImportProblem::NoMatchingImage);
    size_t nShown = 0;
    platform.m_modalHandlers.push_back([&](QDialog& dialog) -> int {
        // The cast holds as this is the only dialog the call should open.
        nShown = static_cast<CConvertQuestionDialog&>(dialog).GetStocks().size();
        QTest::mouseClick(Button(dialog, IDYES), Qt::LeftButton);
        return dialog.result();
    });
    QVERIFY(AskToConvertAniFrames(nullptr, QStringLiteral("a.ani"), ani));
    QCOMPARE(nShown, size_t(1)); // the frame that needs it
    // The converted frame was put back into the same object, so the check that failed above now
    // passes.
    QCOMPARE(CheckAniImport(ani), EAniImportProblem::None);
}

// The files are converted once to see which can be, and the question shows
// those stocks as they are: the file is not read again for the preview,
// and a choice made once is not made again.
void CConvertQuestionDialogTest::thePreviewIsTheChecksResult()
{
    CFakePlatform platform;
    const QString strPath =
        Write("sample.cur", DirectoryFile(2, {{32, 32, 0, 4, 9, TrueColourDib(32, Sample)}}));
    size_t nPlain = 0, nDithered = 0, nPlainAgain = 0;
    platform.m_modalHandlers.push_back([&](QDialog& dialog) -> int {
        auto& question = static_cast<CConvertQuestionDialog&>(dialog);
        nPlain = question.GetStocks().size();
        // From here on the file cannot be converted.
        WriteBytes(EncodePath(strPath), {1, 2, 3});
        QTest::mouseClick(Button(dialog, CConvertQuestionDialog::IDC_DITHER), Qt::LeftButton);
        nDithered = question.GetStocks().size();
        // The second click returns to the plain conversion. It still has its stock although the
        // file is spoilt by now, so that result was kept and not made again.
        QTest::mouseClick(Button(dialog, CConvertQuestionDialog::IDC_DITHER), Qt::LeftButton);
        nPlainAgain = question.GetStocks().size();
        QTest::mouseClick(Button(dialog, IDYES), Qt::LeftButton);
        return dialog.result();
    });
    CStockList stocks;
    QVERIFY(AskToConvertStockFiles(nullptr, {strPath}, stocks));
    QCOMPARE(nPlain, size_t(1));
    QCOMPARE(nDithered, size_t(0)); // made now, from the file as it is now
    QCOMPARE(nPlainAgain, size_t(1));
    QCOMPARE(stocks.size(), size_t(1));
    // White from the left half of the original picture: what is handed over comes from the first
    // reading, not from the three bytes now in the file.
    QCOMPARE(stocks[0]->GetPixel(3, 20), (CPixelBits{false, true}));
}

QTEST_MAIN(CConvertQuestionDialogTest)
#include "ConvertQuestionDialogTest.moc"
