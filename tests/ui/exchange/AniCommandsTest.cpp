// The animated-cursor import and export commands, driven from the menus
// and the tool bar as a user drives them.

#include <QTest>

#include "FaultyFileSystem.h"
#include "core/ani/AniFixtures.h"
#include "framework/Text.h"
#include "shell/ShellTestUtil.h"

namespace {

// Positions on the frame's tool bar, as GetItemID and GetItemWidget take them. ClickSlot presses
// whatever sits at the position, so a button added in front of these two means changing both
// numbers; buttonsSitInTheirSlots fails first and says which one moved.
constexpr int kImportSlot = 4;
constexpr int kExportSlot = 5;

// A saved document: production info "abc" / "(none)", stocks with
// hotspots (i, 31 - i) and one black pixel each, steps (stock, wait).
QString WriteVx(CShell& shell, const char* pszName, int nStocks,
                const std::vector<std::pair<int, int>>& steps)
{
    // The document is built and saved directly, without the shell's windows, so a test can call
    // this before shell.Start and hand over the path.
    CVornakDoc doc;
    doc.SetProductionInfo("abc", "(none)");
    for (int i = 0; i < nStocks; ++i) {
        auto pStock = std::make_unique<CStock>();
        pStock->SetHotspot(static_cast<int16_t>(i), static_cast<int16_t>(31 - i));
        // Both bits false make the pixel black. It lies on the diagonal at (i, i), so each stock
        // has its own image as well as its own hotspot; stock 2 has hotspot (2, 29) and its pixel
        // at (2, 2).
        pStock->SetPixel(i, i, {false, false});
        doc.InsertStock(-1, std::move(pStock));
    }
    // Steps come after the stocks because each one takes a pointer to a stock the document already
    // holds. The first number of a pair is therefore an index below nStocks.
    for (auto [nStock, nWait] : steps) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(nStock));
        // The wait is narrowed to eight bits, so a value in steps must lie within 0 to 255 to be
        // stored as written.
        pStep->SetWait(static_cast<uint8_t>(nWait));
        doc.InsertChartStep(-1, std::move(pStep));
    }
    QString strPath = shell.PathOf(pszName);
    // QTEST_ASSERT rather than QVERIFY: on failure QVERIFY returns without a value, which a
    // function returning QString cannot do.
    QTEST_ASSERT(doc.OnSaveDocument(EncodePath(strPath)));
    return strPath;
}

// Presses the real button instead of running the command, so the tests that use it also cover the
// link from tool bar to command.
void ClickSlot(CShell& shell, int nSlot)
{
    QWidget* pButton = shell.Frame()->GetToolBar()->GetItemWidget(nSlot);
    QTEST_ASSERT(pButton);
    shell.ClickInto(pButton);
}

// The four-character chunk name at nOffset, as bytes to compare. At least four bytes must follow
// nOffset, which is why the caller compares the file size before it reads any name.
Bytes Id(const Bytes& b, size_t nOffset)
{
    return Bytes(b.begin() + static_cast<long>(nOffset),
                 b.begin() + static_cast<long>(nOffset) + 4);
}

} // namespace

// Each test function builds its own CShell, so dialogs, messages and files recorded by one never
// reach the next. A slot whose name ends in _data supplies the rows for the slot of the same name
// without the ending, and Qt Test finds it by that name alone.
class CAniCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Shells come and go within one process and some tests close their last window; without this,
    // that would ask the shared QApplication to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void buttonsSitInTheirSlots();
    void exportIsEnabledWithChartSteps();
    void exportWritesTheKnownFile();
    void exportProposesTheTitleAlone_data();
    void exportProposesTheTitleAlone();
    void exportCancelledWritesNothing();
    void failedExportKeepsTheOldFile();
    void importMakesAModifiedUntitledWindow();
    void importRefusals_data();
    void importRefusals();
    void importSaysOnceWhenItRoundsTheTiming();
};

void CAniCommandsTest::buttonsSitInTheirSlots()
{
    CShell shell;
    QVERIFY(shell.Start());
    CToolBar* pBar = shell.Frame()->GetToolBar();
    QCOMPARE(pBar->GetItemID(kImportSlot), Cmd::ImportAni);
    QCOMPARE(pBar->GetItemID(kExportSlot), Cmd::ExportAni);
}

void CAniCommandsTest::exportIsEnabledWithChartSteps()
{
    CShell shell;
    // The two files differ in what counts here: the first has one stock and one step, the second
    // two stocks and no step, so stocks alone must not enable the export.
    QString strSteps = WriteVx(shell, "steps.vx", 1, {{0, 1}});
    QString strNoSteps = WriteVx(shell, "nosteps.vx", 2, {});
    QVERIFY(shell.Start());
    // Import is the application's: there with no document at all.
    QVERIFY(shell.IsEnabled(Cmd::ImportAni));
    QVERIFY(!shell.IsEnabled(Cmd::ExportAni));

    shell.m_pApp->OpenDocumentFile(strNoSteps);
    QVERIFY(!shell.IsEnabled(Cmd::ExportAni));
    QVERIFY(shell.IsEnabled(Cmd::ImportAni));
    // Opened second, this document becomes the active one. The command has to follow it although
    // the window without steps is still open.
    shell.m_pApp->OpenDocumentFile(strSteps);
    QVERIFY(shell.IsEnabled(Cmd::ExportAni));
    // The document window's command: either pane may be active.
    shell.ClickInto(shell.ActiveChild()->GetVornakView());
    QVERIFY(shell.IsEnabled(Cmd::ExportAni));
}

// The 816-byte file, through the tool bar button: "anih" first, then the
// title and the producer, with the sequence bit set and a wait of 0 as one
// tick.
void CAniCommandsTest::exportWritesTheKnownFile()
{
    CShell shell;
    QVERIFY(shell.Start(WriteVx(shell, "abc.vx", 2, {{0, 1}, {1, 2}, {0, 0}})));
    QString strOut = shell.PathOf("out.ani");
    shell.AnswerFile(strOut);
    // The answer is queued before the click because the dialog is asked for while the click is
    // being handled.
    ClickSlot(shell, kExportSlot);

    QCOMPARE(shell.m_platform.m_fileDialogs.size(), size_t(1));
    const CFileDialogOptions& options = shell.m_platform.m_fileDialogs[0];
    // The proposed name carries no extension; that travels separately in the default extension.
    QCOMPARE(options.m_strInitialPath, QStringLiteral("abc"));
    QCOMPARE(options.m_strDefaultExt, QStringLiteral("ani"));
    QCOMPARE(options.m_filters, QStringList{QStringLiteral("ANI Files (*.ani)")});
    QVERIFY(options.m_bConfirmOverwrite);
    QVERIFY(shell.m_platform.m_messages.empty());

    Bytes b = ReadBytes(EncodePath(strOut));
    QCOMPARE(b.size(), size_t(816));
    // The RIFF size leaves out its own eight-byte header: 816 - 8 = 808.
    QCOMPARE(GetU32(b, 4), 808u);
    QCOMPARE(Id(b, 12), (Bytes{'a', 'n', 'i', 'h'}));
    // In order: header size 36, 2 frames, 3 steps, four zero fields, the default rate of 6
    // jiffies, and flags 3, which is 1 for icon frames plus 2 for a sequence. Frames count stocks
    // and steps count chart steps, so stock 0 shown twice is stored once.
    const uint32_t anHeader[9] = {36, 2, 3, 0, 0, 0, 0, 6, 3};
    for (size_t i = 0; i < 9; ++i)
        QCOMPARE(GetU32(b, 20 + 4 * i), anHeader[i]);
    // The anih data fills bytes 20 to 55, so the list starts at 56. In it "abc" with its null
    // takes 4 bytes and "(none)" with its null takes 7, padded to 8. With two eight-byte chunk
    // headers that is 68 + 12 + 16 = 96, where the rates begin.
    QCOMPARE(Id(b, 56), (Bytes{'L', 'I', 'S', 'T'}));
    QCOMPARE(Id(b, 64), (Bytes{'I', 'N', 'F', 'O'}));
    QCOMPARE(Id(b, 96), (Bytes{'r', 'a', 't', 'e'}));
    // One tick is 6 jiffies of 1/60 second, or 100 ms. Waits of 1, 2 and 0 give 6, 12 and 6, the
    // last raised to one tick.
    QCOMPARE(GetU32(b, 104), 6u);
    QCOMPARE(GetU32(b, 108), 12u);
    QCOMPARE(GetU32(b, 112), 6u);
    QCOMPARE(Id(b, 116), (Bytes{'s', 'e', 'q', ' '}));
    // The sequence repeats the steps' stock indexes, 0, 1, 0.
    QCOMPARE(GetU32(b, 124), 0u);
    QCOMPARE(GetU32(b, 128), 1u);
    QCOMPARE(GetU32(b, 132), 0u);
    // The second frame. A frame chunk is 8 bytes of header and 326 of data, 334 in all, so the
    // first starts at 148, this one at 482, and the file ends at 816.
    QCOMPARE(Id(b, 482), (Bytes{'i', 'c', 'o', 'n'}));
    // Exporting changes nothing in the document.
    QVERIFY(!shell.ActiveDoc()->IsModified());
}

void CAniCommandsTest::exportProposesTheTitleAlone_data()
{
    QTest::addColumn<QString>("strFile");
    QTest::addColumn<QString>("strProposed");
    QTest::newRow("saved document") << "sample.vx"
                                    << "sample";
    // Only the last extension goes; cutting at the first point would propose "my".
    QTest::newRow("points in the name") << "my.cursor.vx"
                                        << "my.cursor";
    QTest::newRow("no extension") << "plain"
                                  << "plain";
}

void CAniCommandsTest::exportProposesTheTitleAlone()
{
    QFETCH(QString, strFile);
    QFETCH(QString, strProposed);
    CShell shell;
    QString strPath = WriteVx(shell, strFile.toUtf8().constData(), 1, {{0, 1}});
    QVERIFY(shell.Start());
    shell.m_pApp->OpenDocumentFile(strPath);
    // No answer is queued, so the dialog is cancelled, but its options are recorded and can still
    // be checked.
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportAni));
    QCOMPARE(shell.m_platform.m_fileDialogs.size(), size_t(1));
    QCOMPARE(shell.m_platform.m_fileDialogs[0].m_strInitialPath, strProposed);
}

void CAniCommandsTest::exportCancelledWritesNothing()
{
    CShell shell;
    QVERIFY(shell.Start(WriteVx(shell, "a.vx", 1, {{0, 1}})));
    // Taken after the document is written, so any difference later comes from the export, a
    // leftover temporary file included.
    auto entriesBefore = shell.m_dir.Entries();
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportAni)); // no answer: the dialog is cancelled
    QCOMPARE(shell.m_platform.m_fileDialogs.size(), size_t(1));
    QCOMPARE(shell.m_dir.Entries(), entriesBefore);
    QVERIFY(shell.m_platform.m_messages.empty());
}

// The file-error message, and the file that was there stays whole.
void CAniCommandsTest::failedExportKeepsTheOldFile()
{
    CShell shell;
    QVERIFY(shell.Start(WriteVx(shell, "a.vx", 2, {{0, 1}, {1, 1}})));
    QString strOut = shell.PathOf("old.ani");
    // Three bytes that no export would produce, so a replaced or truncated file shows at once.
    WriteBytes(EncodePath(strOut), {1, 2, 3});
    auto entriesBefore = shell.m_dir.Entries();
    shell.AnswerFile(strOut);
    CFaultyFileSystem faulty;
    faulty.m_nWriteErrno = ENOSPC;
    faulty.m_nWritesBeforeFault = 400;
    {
        // The override lasts only to the closing brace. The files are read back, and the second
        // export runs, without the fault.
        CFileSystemOverride override(&faulty);
        QVERIFY(shell.ChooseMenuItem(Cmd::ExportAni));
    }
    QCOMPARE(shell.MessageTexts(), QStringList{Q("出力先のﾃﾞｨｽｸ ﾄﾞﾗｲﾌﾞがいっぱいです。")});
    QCOMPARE(shell.m_platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
    QCOMPARE(ReadBytes(EncodePath(strOut)), (Bytes{1, 2, 3}));
    // The same entries as before: the failed export leaves no partial or temporary file beside the
    // old one.
    QCOMPARE(shell.m_dir.Entries(), entriesBefore);

    // A folder that does not exist: its own message, no file.
    shell.m_platform.m_messages.clear();
    QString strMissing = shell.PathOf("missing/x.ani");
    shell.AnswerFile(strMissing);
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportAni));
    QCOMPARE(shell.MessageTexts().size(), 1);
    QVERIFY(shell.MessageTexts()[0].startsWith(strMissing));
    // Checking the folder itself covers the file too, and shows that the export does not create
    // missing folders.
    QVERIFY(!FileExists(EncodePath(shell.PathOf("missing"))));
}

// Export then import through the commands: a new modified window named
// after the file, the chart's order kept, and a first save that asks.
void CAniCommandsTest::importMakesAModifiedUntitledWindow()
{
    CShell shell;
    // Stock 1 is used by no step and stock 2 comes first in the chart. An export that dropped
    // unused stocks or numbered them by first use would fail the checks on count and order below.
    QVERIFY(shell.Start(WriteVx(shell, "abc.vx", 3, {{2, 1}, {0, 3}, {2, 0}})));
    QString strAni = shell.PathOf("ｱﾆﾒ.cursor.ani");
    shell.AnswerFile(strAni);
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportAni));
    // The window closes without a question because exporting left the document unmodified. With no
    // window left, the one counted after the import must be the import's own.
    QVERIFY(shell.ChooseMenuItem(Cmd::FileClose));
    QCOMPARE(int(shell.Children().size()), 0);

    shell.AnswerFile(strAni);
    ClickSlot(shell, kImportSlot);
    // The last recorded dialog, since the export above left its own in the list.
    const CFileDialogOptions& options = shell.m_platform.m_fileDialogs.back();
    QCOMPARE(options.m_filters, QStringList{QStringLiteral("ANI Files (*.ani)")});
    QCOMPARE(options.m_strDefaultExt, QStringLiteral("ani"));
    QVERIFY(options.m_strInitialPath.isEmpty());
    QVERIFY(options.m_bMustExist);
    QVERIFY(shell.m_platform.m_messages.empty());

    QCOMPARE(int(shell.Children().size()), 1);
    QCOMPARE(shell.ActiveDoc()->GetTitle(), Q("ｱﾆﾒ.cursor"));
    QCOMPARE(shell.ActiveChild()->windowTitle(), Q("ｱﾆﾒ.cursor"));
    QVERIFY(shell.ActiveDoc()->GetPathName().isEmpty());
    QVERIFY(shell.ActiveDoc()->IsModified());
    CVornakDoc* pDoc = shell.ActiveVornakDoc();
    std::string strTitle, strProducer;
    pDoc->GetProductionInfo(strTitle, strProducer);
    QCOMPARE(strTitle, std::string("abc"));
    QCOMPARE(pDoc->GetStockCount(), 3);
    QCOMPARE(pDoc->GetStock(2)->GetHotspot(), (CPoint{2, 29}));
    QCOMPARE(pDoc->GetChartCount(), 3);
    // Steps are compared by the index of the stock they point to: 2 and 0, as written above.
    QCOMPARE(pDoc->FindStock(pDoc->GetChartStep(0)->GetStock()), 2);
    QCOMPARE(pDoc->FindStock(pDoc->GetChartStep(1)->GetStock()), 0);
    QCOMPARE(int(pDoc->GetChartStep(1)->GetWait()), 3);
    QCOMPARE(int(pDoc->GetChartStep(2)->GetWait()), 1); // wait 0 comes back as 1

    // The first save asks for a name, proposing the title.
    QString strSaved = shell.PathOf("saved.vx");
    shell.AnswerFile(strSaved);
    shell.Key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(shell.m_platform.m_fileDialogs.back().m_strInitialPath, Q("ｱﾆﾒ.cursor"));
    QVERIFY(FileExists(EncodePath(strSaved)));
    QVERIFY(!shell.ActiveDoc()->IsModified());
    // A saved document's title is its file name with the extension, whereas the imported one had
    // lost its ".ani".
    QCOMPARE(shell.ActiveDoc()->GetTitle(), QStringLiteral("saved.vx"));
}

void CAniCommandsTest::importRefusals_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("strText"); // %1 the path
    QTest::addColumn<QString>("strCaption");
    QTest::addColumn<int>("icon");
    // The size is passed explicitly because the files contain zero bytes, at which a plain C
    // string would end.
    auto toArray = [](const Bytes& b) {
        return QByteArray(reinterpret_cast<const char*>(b.data()),
                          static_cast<qsizetype>(b.size()));
    };
    const QString strNoImage = QStringLiteral("No mutch device");
    const QString strNoImageCaption = QStringLiteral("Inport ERROE");
    const QString strBadFormat = Q("予期しないﾌｧｲﾙ形式です。");
    const int nStop = int(EMessageIcon::Stop);
    const int nExclamation = int(EMessageIcon::Exclamation);
    // The entry's size of 744 is that of a 32 x 32 image in 16 colours: 40 header, 64 palette, 512
    // pixels and 128 mask.
    Bytes fourBit = Concat({FrameHeader(1, 1), DirEntry(0, 0, 744), Block4Bit(1)});
    // The height of 96 is twice 48 because an icon image counts both its masks. The image starts
    // at 22, after the 6-byte header and one 16-byte entry.
    Bytes big = Concat({FrameHeader(2, 1), Bytes{48, 48, 0, 0, 0, 0, 0, 0}, U32s({304, 22}),
                        ImageBlock(48, 96, 1, 288, 264, 1)});
    QTest::newRow("4-bit frames only")
        << true
        << toArray(
               AconFile({Chunk("anih", AnihData(1, 1, 6)), List("fram", {Chunk("icon", fourBit)})}))
        << strNoImage << strNoImageCaption << nStop;
    // The first frame is a usable one, so this row shows that a single frame of the wrong size
    // refuses the whole file.
    QTest::newRow("48 x 48 frame")
        << true
        << toArray(AconFile({List("fram", {Chunk("icon", CursorFrame(1)), Chunk("icon", big)})}))
        << strNoImage << strNoImageCaption << nStop;
    // With one frame the only valid index is 0, and the sequence also asks for 1.
    QTest::newRow("sequence names a missing frame")
        << true
        << toArray(AconFile(
               {Chunk("seq ", U32s({0, 1})), List("fram", {Chunk("icon", CursorFrame(1))})}))
        << strBadFormat << QString() << nExclamation;
    // A well-formed RIFF file of another type. The length 12 is given because the literal has zero
    // bytes inside; the size field of 4 covers just "WAVE".
    QTest::newRow("not an animated cursor") << true << QByteArray("RIFF\x04\0\0\0WAVE", 12)
                                            << strBadFormat << QString() << nExclamation;
    QTest::newRow("empty file") << true << QByteArray() << strBadFormat << QString()
                                << nExclamation;
    QTest::newRow("missing file")
        << false << QByteArray()
        << Q("%1\nこのﾌｧｲﾙが見つかりません。\n正しいﾃﾞｨﾚｸﾄﾘとﾌｧｲﾙ名を確認して入力して"
             "ください。")
        << QString() << nExclamation;
}

// Every refusal says why, and no window opens.
void CAniCommandsTest::importRefusals()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, strText);
    QFETCH(QString, strCaption);
    QFETCH(int, icon);
    CShell shell;
    QString strPath = shell.PathOf("in.ani");
    if (exists)
        WriteBytes(EncodePath(strPath), Bytes(bytes.begin(), bytes.end()));
    QVERIFY(shell.Start());
    shell.AnswerFile(strPath);
    QVERIFY(shell.ChooseMenuItem(Cmd::ImportAni));
    // Comparing whole lists also demands exactly one message. The path is filled in only where the
    // text has a %1, since QString::arg warns when there is no place for its argument.
    QCOMPARE(shell.MessageTexts(),
             QStringList{strText.contains(QStringLiteral("%1")) ? strText.arg(strPath) : strText});
    // A row with an empty caption expects the application's title.
    QCOMPARE(shell.m_platform.m_messages[0].m_strCaption,
             strCaption.isEmpty() ? AppTitle() : strCaption);
    QCOMPARE(int(shell.m_platform.m_messages[0].m_icon), icon);
    QCOMPARE(int(shell.Children().size()), 0);
}

// Makes the main function that runs the slots. The test defined below it runs as well, because
// slots are found through the class declaration.
QTEST_MAIN(CAniCommandsTest)
// Rates of 2 and 9 jiffies (33 and 150 ms) become 100 ms: the editor says
// so once, after the window opened, with the two largest changes; a file of
// whole ticks says nothing.
void CAniCommandsTest::importSaysOnceWhenItRoundsTheTiming()
{
    // Each round has a new shell, so the second starts with no messages.
    for (bool bRounded : {true, false}) {
        CShell shell;
        QString strPath = shell.PathOf("r.ani");
        WriteBytes(EncodePath(strPath),
                   AconFile({Chunk("anih", AnihData(1, 3, 6)),
                             Chunk("rate", bRounded ? U32s({2, 9, 6}) : U32s({6, 12, 6})),
                             Chunk("seq ", U32s({0, 0, 0})),
                             List("fram", {Chunk("icon", CursorFrame(1))})}));
        QVERIFY(shell.Start());
        shell.AnswerFile(strPath);
        QVERIFY(shell.ChooseMenuItem(Cmd::ImportAni));
        QCOMPARE(int(shell.Children().size()), 1);
        if (!bRounded) {
            QVERIFY(shell.m_platform.m_messages.empty());
            continue;
        }
        // One step got slower and one faster, so each line has a single candidate: 33 to 100 ms
        // and 150 to 100 ms. The unchanged third step appears in neither.
        QCOMPARE(shell.MessageTexts(), QStringList{Q("ﾀｲﾐﾝｸﾞを 100ms 単位に丸めました\n"
                                                     "最も遅くなったｽﾃｯﾌﾟ: 33ms → 100ms\n"
                                                     "最も速くなったｽﾃｯﾌﾟ: 150ms → 100ms")});
        QCOMPARE(shell.m_platform.m_messages[0].m_icon, EMessageIcon::Information);
        QCOMPARE(shell.m_platform.m_messages[0].m_strCaption, AppTitle());
    }
}

#include "AniCommandsTest.moc"
