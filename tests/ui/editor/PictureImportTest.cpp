// Pictures and X cursor files taken in as a user takes them: several files
// at once through "ｽﾄｯｸ追加", drops, File > Open of an X cursor file.

#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include "EditorTestUtil.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "framework/Resources.h"
#include "xcursor/XCursorFile.h"

namespace {

// Two frames of 8 x 8: all black, then all white.
const char kTwoFrameGif[] =
    "47494638396108000800810000000000ffffff00000000000021ff0b4e45545343415045322e3003010000"
    "0021f904000a0000002c000000000800080000080f0001081c48b0a0c18308132a4c18100021f904000a00"
    "00002c000000000800080081ffffff000000000000000000080f0001081c48b0a0c18308132a4c1810003b";

// Clicks the dialog's own button with a real mouse event and returns the result the dialog then
// holds, so a modal handler reports what the button did instead of a code of its own. The cast is
// unchecked: the dialog must be a CDialog.
int Press(QDialog& dialog, int nButton)
{
    QTest::mouseClick(static_cast<CDialog&>(dialog).GetButton(nButton), Qt::LeftButton);
    return dialog.result();
}

// A picture: white on the left, black on the right, transparent on top.
QString WritePng(CShell& shell, const char* pszName)
{
    // Twice the side of a stock, so taking the picture in has to halve it: rows 0 to 15 become the
    // transparent rows 0 to 7 of the stock, and columns 0 to 31 become its white columns 0 to 15.
    QImage image(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, y < 16 ? 0u : x < 32 ? 0xFFFFFFFFu : 0xFF000000u);
    const QString strPath = shell.PathOf(pszName);
    QTEST_ASSERT(image.save(strPath, "PNG"));
    return strPath;
}

// Probes one pixel in each area of WritePng's picture after scaling. Stock pixel (20, 20) comes
// from about (40, 40), which is black; unscaled it would be (20, 20), which is white, so the last
// probe also shows that the picture was shrunk and not cropped.
bool ShowsPng(const CStock& stock)
{
    return stock.GetPixel(3, 3) == CPixelBits{true, false} &&
           stock.GetPixel(3, 20) == CPixelBits{false, true} &&
           stock.GetPixel(20, 20) == CPixelBits{false, false};
}

// The file is closed when the function returns, so the text is on disk before the caller uses the
// path.
QString WriteText(CShell& shell, const char* pszName, const QByteArray& text)
{
    const QString strPath = shell.PathOf(pszName);
    QFile file(strPath);
    QTEST_ASSERT(file.open(QIODevice::WriteOnly));
    file.write(text);
    return strPath;
}

// An X cursor file as the editor's export writes it: two stocks, three
// steps with waits 2, 1 and 3, hotspots (4, 5) and (30, 1).
QString WriteXCursor(CShell& shell, const char* pszName, const std::vector<int>& waits)
{
    CVornakDoc doc;
    for (int i = 0; i < 2; ++i) {
        auto pStock = std::make_unique<CStock>();
        // The stocks differ in picture as well as hotspot: stock 0 has a black line on row 10,
        // stock 1 a white one on row 11.
        for (int x = 0; x < 32; ++x)
            pStock->SetPixel(x, 10 + i, {false, i == 1});
        pStock->SetHotspot(i == 0 ? 4 : 30, i == 0 ? 5 : 1);
        doc.InsertStock(-1, std::move(pStock));
    }
    for (size_t i = 0; i < waits.size(); ++i) {
        auto pStep = std::make_unique<CChartStep>();
        // Steps alternate between the two stocks, so with three waits steps 0 and 2 show the same
        // one. Reading the file back must find that the two images are equal and make one stock of
        // them.
        pStep->SetStock(doc.GetStock(static_cast<int>(i % 2)));
        pStep->SetWait(static_cast<uint8_t>(waits[i]));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    const QString strPath = shell.PathOf(pszName);
    QTEST_ASSERT(static_cast<bool>(WriteXCursorFile(doc, EncodePath(strPath))));
    return strPath;
}

} // namespace

// Dialogs run inside the call that opens them, so each test queues its file answers and modal
// handlers before it triggers the command or drop, then checks the documents and what the platform
// object recorded.
class CPictureImportTest : public QObject {
    Q_OBJECT
private slots:
    // The tests close their windows as they end; without this Qt would take the last one closing
    // as a request to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void addStockTakesSeveralFilesAndPicturesInOneStep();
    void dropsTakePictures();
    void anXCursorFileOpensAsADocument();
    void anXCursorFileDroppedOpensAsADocument();
    void anXCursorFileThatRoundsSaysSo();
    void anXCursorFileFromTheDesktopOpensAsADocument();
};

void CPictureImportTest::addStockTakesSeveralFilesAndPicturesInOneStep()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 0));
    QVERIFY(shell.Run(Cmd::NewStock)); // the change before, which undo must keep
    const QStringList paths = {shell.WriteCursorFile("mono.cur"), WritePng(shell, "picture.png"),
                               WriteText(shell, "shape.svg",
                                         "<svg xmlns='http://www.w3.org/2000/svg' width='32' "
                                         "height='32'><rect width='32' height='32'/></svg>"),
                               WriteText(shell, "notes.txt", "not a picture")};
    // The selected stock sets where the new ones go: they land before it, at 1, 2 and 3.
    CEditorShell::Click(shell.Stocks(), 1);
    // One answer holding several paths, separated by line feeds, stands for a multiple selection
    // in the file dialog.
    shell.AnswerFile(paths.join(QLatin1Char('\n')));
    // Stays -1 if the question is never asked, so the comparison below fails in that case too.
    int nStocksAsked = -1;
    shell.OnDialog([&](QDialog& dialog) {
        nStocksAsked = int(static_cast<CConvertQuestionDialog&>(dialog).GetStocks().size());
        return Press(dialog, IDYES);
    });
    QVERIFY(shell.ChooseMenuItem(Cmd::AddStock));
    QCOMPARE(shell.m_platform.m_nMultipleFileDialogs, 1);
    const QStringList& filters = shell.m_platform.m_fileDialogs.back().m_filters;
    QVERIFY(filters.size() >= 3);
    QVERIFY2(filters[2].startsWith(Q("画像ﾌｧｲﾙ (")) &&
                 filters[2].contains(QStringLiteral("*.png")) &&
                 filters[2].contains(QStringLiteral("*.svg")) &&
                 filters[2].contains(QStringLiteral("*.gif")),
             qPrintable(filters[2]));
    QCOMPARE(nStocksAsked, 2); // the picture and the drawing, in one question
    CVornakDoc& doc = shell.Doc();
    // Two opened, one new and three read make six; the text file adds no stock.
    QCOMPARE(doc.GetStockCount(), 6);
    QCOMPARE(doc.GetStock(1)->GetPixel(3, 3), (CPixelBits{false, false})); // mono.cur
    QVERIFY(ShowsPng(*doc.GetStock(2)));
    QCOMPARE(doc.GetStock(3)->GetPixel(16, 16), (CPixelBits{false, false})); // the drawing
    QCOMPARE(doc.GetStock(2)->GetHotspot(), (CPoint{0, 0})); // the default, as for any file
    // The mark follows the stock that was selected: old stock 1 has moved to 4 behind the three
    // inserted ones.
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{4});
    QCOMPARE(
        shell.MessageTexts(),
        QStringList{LoadString(Str::StockFileNotRead).arg(QDir::toNativeSeparators(paths[3]))});

    // All three in one step; the new stock before stays.
    QVERIFY(shell.Run(Cmd::EditUndo));
    // Three and not two: one undo removes the whole import but leaves the stock made by NewStock.
    QCOMPARE(doc.GetStockCount(), 3);
}

void CPictureImportTest::dropsTakePictures()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 0));
    const QString strPng = WritePng(shell, "picture.png");
    const QString strGif = shell.PathOf("two.gif");
    Bytes gif;
    // Turns each pair of hex digits into one byte and stops at the terminating null.
    for (const char* p = kTwoFrameGif; p[0] && p[1]; p += 2)
        gif.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    WriteBytes(EncodePath(strGif), gif);
    const QString strText = WriteText(shell, "notes.txt", "not a picture");
    // A single handler is queued for two pictures, because one question covers the whole drop. The
    // check after the drop shows that it was used.
    shell.OnDialog([](QDialog& dialog) { return Press(dialog, IDYES); });
    CEditorShell::Drop(shell.ActiveChild(), {strPng, strText, strGif});
    QVERIFY(shell.m_platform.m_modalHandlers.empty());
    CVornakDoc& doc = shell.Doc();
    // The two-frame GIF gives one stock, so the count goes from 1 to 3. With no drop on the stock
    // list itself, the new stocks follow the existing one.
    QCOMPARE(doc.GetStockCount(), 3);
    QVERIFY(ShowsPng(*doc.GetStock(1)));
    QCOMPARE(doc.GetStock(2)->GetPixel(16, 16), (CPixelBits{false, false})); // the first frame
    QCOMPARE(shell.m_platform.m_beeps, std::vector<EBeep>{EBeep::Question}); // the text file
    QVERIFY(shell.m_platform.m_messages.empty());
}

// Known by its content, whatever its name: the question with the stocks,
// then a new window named after the file, with one stock per picture and
// the waits; a delay off the 100 ms ticks is said once.
void CPictureImportTest::anXCursorFileOpensAsADocument()
{
    // Started without a document, so the number of child windows shows directly whether the file
    // opened one.
    CShell shell;
    QVERIFY(shell.Start());
    const QString strPath = WriteXCursor(shell, "pointer", {2, 1, 3});
    shell.AnswerFile(strPath);
    // First the question is answered with No: neither a window nor a message may follow.
    shell.m_platform.m_modalHandlers.push_back([](QDialog& dialog) { return Press(dialog, IDNO); });
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));
    QVERIFY(shell.Children().empty());
    QVERIFY(shell.m_platform.m_messages.empty());

    int nStocksAsked = -1;
    shell.AnswerFile(strPath);
    shell.m_platform.m_modalHandlers.push_back([&](QDialog& dialog) {
        nStocksAsked = int(static_cast<CConvertQuestionDialog&>(dialog).GetStocks().size());
        return Press(dialog, IDYES);
    });
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));
    // Three images in the file but two different pictures, hence two stocks to ask about.
    QCOMPARE(nStocksAsked, 2);
    QCOMPARE(shell.Children().size(), size_t(1));
    CVornakDoc& doc = *shell.ActiveVornakDoc();
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("pointer"));
    // The title comes from the file, but the document has no path yet and counts as modified,
    // since it has not been saved as a document.
    QVERIFY(shell.ActiveDoc()->GetPathName().isEmpty());
    QVERIFY(doc.IsModified());
    QCOMPARE(doc.GetStockCount(), 2);
    QCOMPARE(doc.GetStock(0)->GetHotspot(), (CPoint{4, 5}));
    QCOMPARE(doc.GetStock(1)->GetHotspot(), (CPoint{30, 1}));
    QCOMPARE(doc.GetStock(1)->GetPixel(7, 11), (CPixelBits{false, true}));
    QCOMPARE(doc.GetChartCount(), 3);
    QCOMPARE(int(doc.GetChartStep(2)->GetWait()), 3);
    // The third step shares stock 0 with the first instead of getting a copy.
    QCOMPARE(doc.FindStock(doc.GetChartStep(2)->GetStock()), 0);
    QVERIFY(shell.m_platform.m_messages.empty()); // whole ticks

    // A broken one: refused as a file that cannot be read, and no window.
    const QString strJunk = WriteText(shell, "junk", "Xcur but nothing more");
    shell.AnswerFile(strJunk);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));
    QCOMPARE(shell.Children().size(), size_t(1));
    QCOMPARE(shell.m_platform.m_messages.size(), size_t(1));
}

void CPictureImportTest::anXCursorFileDroppedOpensAsADocument()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 0));
    const QString strPath = WriteXCursor(shell, "pointer.cursor", {2, 1, 3});
    // The list of targets is built once, before the first drop. The second pass therefore still
    // drops on the stock list of the first document, although the window opened by the first pass
    // is active by then. Even there the file opens a document instead of adding stocks.
    for (QWidget* pTarget : std::vector<QWidget*>{shell.Frame(), shell.Stocks().viewport()}) {
        shell.m_platform.m_modalHandlers.push_back(
            [](QDialog& dialog) { return Press(dialog, IDYES); });
        const size_t nBefore = shell.Children().size();
        CEditorShell::Drop(pTarget, {strPath});
        QCOMPARE(shell.Children().size(), nBefore + 1);
        QCOMPARE(shell.ActiveVornakDoc()->GetChartCount(), 3);
    }
}

// Handed from the desktop (the command line, a later start), as File > Open.
void CPictureImportTest::anXCursorFileFromTheDesktopOpensAsADocument()
{
    CShell shell;
    QVERIFY(shell.Start());
    const QString strPath = WriteXCursor(shell, "pointer", {2, 1, 3});
    shell.m_platform.m_modalHandlers.push_back(
        [](QDialog& dialog) { return Press(dialog, IDYES); });
    shell.m_pApp->OnShellOpen({strPath});
    QCOMPARE(shell.Children().size(), size_t(1));
    QCOMPARE(shell.ActiveVornakDoc()->GetChartCount(), 3);
    QVERIFY(shell.m_platform.m_messages.empty());
}

// Delays of 33 and 149 ms become one tick: said once, after the window opened.
void CPictureImportTest::anXCursorFileThatRoundsSaysSo()
{
    CShell shell;
    QVERIFY(shell.Start());
    const QString strPath = WriteXCursor(shell, "pointer", {1, 1, 1});
    Bytes file = ReadBytes(EncodePath(strPath));
    // 33 is nearer to 0 than to 100 but is raised to the minimum of one tick, 149 goes down to the
    // nearest tick, and 100 is exact.
    const uint32_t anDelays[] = {33, 149, 100};
    for (size_t i = 0; i < 3; ++i) {
        // Patches the delays in place. The table of contents starts at byte 16 with 12 bytes per
        // entry, and the image's position is at offset 8 of its entry: for i = 1 it is read from
        // byte 36. The delay lies 32 bytes into the image and is written low byte first, so 149
        // becomes 95 00 00 00 in hex.
        size_t nImage = GetU32(file, 16 + 12 * i + 8);
        for (int b = 0; b < 4; ++b)
            file[nImage + 32 + static_cast<size_t>(b)] =
                static_cast<uint8_t>(anDelays[i] >> (8 * b));
    }
    WriteBytes(EncodePath(strPath), file);
    shell.AnswerFile(strPath);
    shell.m_platform.m_modalHandlers.push_back(
        [](QDialog& dialog) { return Press(dialog, IDYES); });
    QVERIFY(shell.ChooseMenuItem(Cmd::FileOpen));
    QCOMPARE(shell.Children().size(), size_t(1));
    // One message names the two extremes, the step slowed most and the one sped up most. The exact
    // 100 ms step is not mentioned.
    QCOMPARE(shell.MessageTexts(), QStringList{Q("ﾀｲﾐﾝｸﾞを 100ms 単位に丸めました\n"
                                                 "最も遅くなったｽﾃｯﾌﾟ: 33ms → 100ms\n"
                                                 "最も速くなったｽﾃｯﾌﾟ: 149ms → 100ms")});
}

// Creates the QApplication that the widgets need before the tests run. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CPictureImportTest)
#include "PictureImportTest.moc"
