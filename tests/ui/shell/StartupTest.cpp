// Start-up and end of the editor: the command line, the version test,
// the settings file, the remembered frame rectangle and the recent files.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ShellTestUtil.h"
#include "core/settings/Settings.h"

// Runs the whole editor once or more in each test but the two that call a geometry rule directly,
// and checks what it shows, reports and stores. A CShell stands for one run: a test prepares its
// settings file or documents first, then calls Start, looks at the frame and the application
// object, and ends with Stop where it needs what is written at the end. That order matters,
// because the command line and the settings are used during Start. Settings pass between runs
// through the file at IniPath, so a test reads it again or copies it to a second shell.
class CStartupTest : public QObject {
    Q_OBJECT
private slots:
    // The tests open and close main windows one after another in one process; Qt must not take the
    // last closed window as a request to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void commandLine_data();
    void commandLine();
    void versionTest_data();
    void versionTest();
    void settingsLoadedAtStartAndWrittenAtEnd();
    void storedFrameRect_data();
    void storedFrameRect();
    void titleBarKeptOnScreen_data();
    void titleBarKeptOnScreen();
    void overlapRule_data();
    void overlapRule();
    void frameRectAtEnd_data();
    void frameRectAtEnd();
    void recentFilesOutliveTheRun();
    void toolkitTextsInJapanese();
};

// nWindows counts the document windows after the start, and bNotFound tells whether the
// missing-file message is expected.
void CStartupTest::commandLine_data()
{
    QTest::addColumn<QString>("strLine");
    QTest::addColumn<int>("nWindows");
    QTest::addColumn<bool>("bNotFound");
    QTest::newRow("none") << QString() << 0 << false;
    // The real path is known only once the shell has written the document, so the test puts it in
    // place of this mark.
    QTest::newRow("a document") << QStringLiteral("<doc>") << 1 << false;
    // This row and the next take the switch with either prefix and in either letter case: no
    // window opens and no message appears.
    QTest::newRow("/e") << QStringLiteral("/e") << 0 << false;
    QTest::newRow("-E") << QStringLiteral("-E") << 0 << false;
    // An unknown switch is not dropped: it is looked for as a file, which gives one message and no
    // window.
    QTest::newRow("-x is a file name") << QStringLiteral("-x") << 0 << true;
}

void CStartupTest::commandLine()
{
    QFETCH(QString, strLine);
    QFETCH(int, nWindows);
    QFETCH(bool, bNotFound);
    CShell shell;
    QString strDoc = shell.WriteDocument("start.vx");
    if (strLine == QLatin1String("<doc>"))
        strLine = strDoc;
    // The document must be on disk by now, since the start itself opens it.
    QVERIFY(shell.Start(strLine));

    QVERIFY(shell.Frame()->isVisible());
    QCOMPARE(int(shell.Children().size()), nWindows);
    // The menu follows the document windows: with one open it is the document's, with none the
    // main frame's.
    QCOMPARE(shell.Frame()->GetShownMenu(), nWindows ? Res::DocTemplate : Res::MainFrame);
    if (nWindows) {
        QCOMPARE(shell.ActiveDoc()->GetPathName(), strDoc);
        QCOMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ - start.vx"));
    } else {
        QCOMPARE(shell.Frame()->windowTitle(), Q("Pomrelエディタ"));
    }
    if (bNotFound) {
        // Relative to the folder the program was started in.
        QString strPath = QDir::current().absoluteFilePath(QStringLiteral("-x"));
        // Comparing the whole list also proves that exactly one message was shown.
        QCOMPARE(shell.MessageTexts(),
                 QStringList{strPath + Q("\nこのﾌｧｲﾙが見つかりません。\n正しいﾃﾞｨﾚｸﾄﾘとﾌｧｲﾙ名を"
                                         "確認して入力してください。")});
        QCOMPARE(shell.m_platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
        QCOMPARE(shell.m_platform.m_messages[0].m_strCaption, Q("Pomrelエディタ"));
    } else {
        QVERIFY(shell.m_platform.m_messages.empty());
    }
}

// Minor numbers count as well as major ones: 3.10 and 3.11 pass, 3.95 is refused although its
// major number is still 3.
void CStartupTest::versionTest_data()
{
    QTest::addColumn<int>("nMajor");
    QTest::addColumn<int>("nMinor");
    QTest::addColumn<bool>("bRefused");
    QTest::newRow("3.10") << 3 << 10 << false;
    QTest::newRow("3.11") << 3 << 11 << false;
    QTest::newRow("3.95") << 3 << 95 << true;
    QTest::newRow("4.0") << 4 << 0 << true;
}

void CStartupTest::versionTest()
{
    QFETCH(int, nMajor);
    QFETCH(int, nMinor);
    QFETCH(bool, bRefused);
    CShell shell;
    // Set before Start, because the version is tested while the program starts.
    shell.m_platform.m_nMajor = nMajor;
    shell.m_platform.m_nMinor = nMinor;
    QVERIFY(shell.Start());

    // The refusal is kept as a flag for the rest of the run; the numbers themselves are passed on
    // unchanged in either case.
    QCOMPARE(shell.m_pApp->IsStockEditUnavailable(), bRefused);
    QCOMPARE(shell.m_pApp->GetWindowsMajor(), nMajor);
    QCOMPARE(shell.m_pApp->GetWindowsMinor(), nMinor);
    if (!bRefused) {
        QVERIFY(shell.m_platform.m_messages.empty());
        return;
    }
    // One message for the whole start, with nothing but an OK button, since there is nothing to
    // choose.
    QCOMPARE(shell.m_platform.m_messages.size(), size_t(1));
    const CShownMessage& message = shell.m_platform.m_messages[0];
    QCOMPARE(message.m_strText, Q("このWindowsではｽﾄｯｸ編集を行う事ができません.\n"
                                  "Windows3.1またはWindowsNTでご利用ください."));
    QCOMPARE(message.m_strCaption, Q("Pomrelエディタ"));
    QCOMPARE(message.m_buttons, EMessageButtons::Ok);
    // The program goes on.
    QVERIFY(shell.Frame()->isVisible());
}

// Follows one value, Wait, through file, memory and file again: 7 is loaded, 12 is set in the
// running program, and 12 must be in the file after Stop.
void CStartupTest::settingsLoadedAtStartAndWrittenAtEnd()
{
    CShell shell;
    WriteBytes(shell.IniPath(), Bytes{});
    {
        // No title is given here, so the check further down sees its default.
        std::string strIni = "[Default]\nWait=7\nHotspot=3 4\nCursorEditor=edit.exe\n";
        WriteBytes(shell.IniPath(), Bytes(strIni.begin(), strIni.end()));
    }
    QVERIFY(shell.Start());
    QCOMPARE(int(shell.m_pApp->m_nDefWait), 7);
    QCOMPARE(shell.m_pApp->m_ptDefHotspot, (CPoint{3, 4}));
    QCOMPARE(shell.m_pApp->m_strCursorEditor, std::string("edit.exe"));
    // A key missing from the file leaves the default in place.
    QCOMPARE(shell.m_pApp->m_strDefTitle, std::string("(none)"));

    shell.m_pApp->m_nDefWait = 12;
    shell.Stop();
    // A fresh object shows what the file holds, not what the program still has in memory. The flag
    // true loads, false stores.
    CSettings reread;
    ExchangeSettings(reread, true, shell.IniPath());
    QCOMPARE(int(reread.m_nDefWait), 12);
    // A value the run did not touch must survive the rewriting of the file.
    QCOMPARE(reread.m_strCursorEditor, std::string("edit.exe"));
}

// The screen covers columns 0 to 1023 and rows 0 to 739. A stored rectangle is used when at least
// one of its pixels lies there.
void CStartupTest::storedFrameRect_data()
{
    QTest::addColumn<QRect>("rcStored"); // left, top, width, height
    QTest::addColumn<bool>("bUsed");
    // Given by its corners, this is 32768 wide and high, so its right and bottom edges are stored
    // as -32768 + 32768 = 0. It ends just before the screen's first pixel and does not overlap.
    QTest::newRow("the default") << QRect(QPoint(-32768, -32768), QPoint(-1, -1)) << false;
    QTest::newRow("off the screen") << QRect(2000, 2000, 400, 300) << false;
    // Column 1023 and row 739 are the last ones, so a single pixel overlaps; the next row starts
    // one column further and has none.
    QTest::newRow("one pixel at the bottom right") << QRect(1023, 739, 400, 300) << true;
    QTest::newRow("just right of the screen") << QRect(1024, 100, 400, 300) << false;
    QTest::newRow("on the screen") << QRect(50, 60, 500, 400) << true;
    QTest::newRow("title bar above the screen") << QRect(50, -60, 500, 400) << true;
}

// Passes the rectangle through the settings file, as an earlier run would have left it. A used one
// may still be moved: (1023, 739) overlaps by one pixel and the window then stands at (960, 708),
// its size kept.
void CStartupTest::storedFrameRect()
{
    QFETCH(QRect, rcStored);
    QFETCH(bool, bUsed);
    CShell shell; // its screen is 1024 x 740
    CSettings settings;
    // Loaded before it is stored, so that the rectangle is the one value the test changes.
    ExchangeSettings(settings, true, shell.IniPath());
    // Right and bottom lie one past the last pixel: 50 + 500 gives 550, where QRect::right() would
    // give 549.
    settings.m_rcFrame = CRect{rcStored.left(), rcStored.top(), rcStored.left() + rcStored.width(),
                               rcStored.top() + rcStored.height()};
    ExchangeSettings(settings, false, shell.IniPath());
    QVERIFY(shell.Start());

    // A rectangle used keeps its size, and its title bar comes on the screen.
    if (bUsed)
        QCOMPARE(shell.Frame()->frameGeometry(),
                 KeepTitleBarOnScreen(rcStored, QRect(0, 0, 1024, 740)));
    else
        QVERIFY(shell.Frame()->frameGeometry() != rcStored);
}

// Rows where too little of the window shows are moved just far enough; the size is the same in
// every row.
void CStartupTest::titleBarKeptOnScreen_data()
{
    QTest::addColumn<QRect>("rcFrame");
    QTest::addColumn<QRect>("rcKept");
    QTest::newRow("on the screen") << QRect(50, 60, 500, 400) << QRect(50, 60, 500, 400);
    QTest::newRow("above") << QRect(50, -60, 500, 400) << QRect(50, 0, 500, 400);
    // 740 - 32 = 708 leaves the top 32 rows above the bottom edge.
    QTest::newRow("below") << QRect(50, 739, 500, 400) << QRect(50, 708, 500, 400);
    // At -480 only 20 of the 500 columns show. 64 - 500 = -436 brings the last 64 onto the screen.
    QTest::newRow("far left") << QRect(-480, 60, 500, 400) << QRect(-436, 60, 500, 400);
    // 1024 - 64 = 960 is the furthest left edge that still leaves 64 columns.
    QTest::newRow("far right") << QRect(1000, 60, 500, 400) << QRect(960, 60, 500, 400);
}

// At least the top 32 rows (the title bar) and 64 columns of the window
// stay on the screen.
void CStartupTest::titleBarKeptOnScreen()
{
    QFETCH(QRect, rcFrame);
    QFETCH(QRect, rcKept);
    QCOMPARE(KeepTitleBarOnScreen(rcFrame, QRect(0, 0, 1024, 740)), rcKept);
}

// The offscreen platform moves windows with negative positions a little, so
// the corners above and left of the screen are checked on the rule itself.
void CStartupTest::overlapRule_data()
{
    QTest::addColumn<QRect>("rc"); // left, top, width, height
    QTest::addColumn<bool>("bOverlaps");
    // -399 + 400 and -299 + 300 are both 1, so the pixel at (0, 0) is the one shared.
    QTest::newRow("one pixel at the top left") << QRect(-399, -299, 400, 300) << true;
    // Both far edges come to 0, and an edge is not part of the rectangle, so touching is no
    // overlap.
    QTest::newRow("touching the top left") << QRect(-400, -300, 400, 300) << false;
    QTest::newRow("one pixel at the bottom right") << QRect(1023, 739, 400, 300) << true;
    QTest::newRow("touching the bottom") << QRect(10, 740, 400, 300) << false;
    // Its corner is on the screen, but a rectangle without width covers no pixel.
    QTest::newRow("empty") << QRect(10, 10, 0, 300) << false;
    // All four corners lie outside the screen, so a rule that looked at corners alone would fail
    // here.
    QTest::newRow("larger than the screen") << QRect(-10, -10, 2000, 2000) << true;
}

void CStartupTest::overlapRule()
{
    QFETCH(QRect, rc);
    QFETCH(bool, bOverlaps);
    QCOMPARE(RectOverlapsArea(rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height(),
                              QRect(0, 0, 1024, 740)),
             bOverlaps);
}

void CStartupTest::frameRectAtEnd_data()
{
    QTest::addColumn<QString>("strState");
    QTest::newRow("normal") << QStringLiteral("normal");
    QTest::newRow("maximised") << QStringLiteral("maximised");
    QTest::newRow("minimised") << QStringLiteral("minimised");
}

// Runs two shells: the first stores a rectangle in the given window state, the second must open
// with it.
void CStartupTest::frameRectAtEnd()
{
    QFETCH(QString, strState);
    CShell shell;
    CSettings settings;
    ExchangeSettings(settings, true, shell.IniPath());
    settings.m_rcFrame = CRect{40, 50, 640, 500};
    ExchangeSettings(settings, false, shell.IniPath());
    QVERIFY(shell.Start());
    // The stored rectangle is the whole window's, its frame included.
    QCOMPARE(shell.Frame()->frameGeometry(), QRect(40, 50, 600, 450));

    // setGeometry places the inside of the window without its frame, so the expected rectangle is
    // read back with the frame rather than computed.
    shell.Frame()->setGeometry(70, 80, 500, 400);
    QRect rcExpected = shell.Frame()->frameGeometry();
    if (strState == QLatin1String("maximised")) {
        shell.Frame()->showMaximized();
        // The new size may arrive later through the event loop, so the maximised rectangle is read
        // after it has changed.
        QVERIFY(QTest::qWaitFor([&] { return shell.Frame()->frameGeometry() != rcExpected; }));
        rcExpected = shell.Frame()->frameGeometry();
    } else if (strState == QLatin1String("minimised")) {
        shell.Frame()->showMinimized();
        // A minimised window has no useful place on the screen. The rectangle loaded at the start
        // stays stored, not the one set above at (70, 80).
        rcExpected = QRect(40, 50, 600, 450);
    }
    QVERIFY(shell.ChooseMenuItem(Cmd::AppExit));
    QVERIFY(shell.Frame()->IsDestroyed());
    QVERIFY(!shell.Frame()->GetClock().IsActive());
    // The frame has put its rectangle here on closing, before Stop writes the settings.
    const CRect& rc = shell.m_pApp->m_rcFrame;
    QCOMPARE(QRect(QPoint(rc.left, rc.top), QSize(rc.Width(), rc.Height())), rcExpected);
    shell.Stop();

    // The next start opens a normal window of that rectangle.
    CShell next;
    // The second shell has a settings file of its own, so the first one's is copied over before
    // the start.
    WriteBytes(next.IniPath(), ReadBytes(shell.IniPath()));
    QVERIFY(next.Start());
    // Only the rectangle is carried over, not the maximised state: the window is normal but as
    // large as the maximised one was.
    QVERIFY(!next.Frame()->isMaximized());
    QCOMPARE(next.Frame()->frameGeometry(), rcExpected);
}

void CStartupTest::recentFilesOutliveTheRun()
{
    CShell shell;
    QString strDoc = shell.WriteDocument("recent.vx");
    QVERIFY(shell.Start(strDoc));
    shell.Stop();

    // No document on the command line this time, so the entry can come only from what the first
    // run stored.
    shell.Start();
    QCOMPARE(shell.m_pApp->GetRecentFileList()->GetPaths(), QStringList{strDoc});
    QAction* pFirst = shell.Frame()->FindCommandAction(Cmd::FileMruFirst);
    QVERIFY(shell.IsEnabled(Cmd::FileMruFirst));
    // The entry's text is filled in when its menu is about to show, so the menu has to pop up
    // before the text is compared.
    shell.PopupOf(Cmd::FileMruFirst)->popup(QPoint(0, 0)); // the menu fills in its entries
    QCOMPARE(pFirst->text(), QStringLiteral("&1 ") + strDoc);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileMruFirst));
    QCOMPARE(shell.ActiveDoc()->GetPathName(), strDoc);
}

// The file dialogs, their overwrite question and the standard buttons are
// the toolkit's own; they speak Japanese from the start.
void CStartupTest::toolkitTextsInJapanese()
{
    CShell shell;
    QVERIFY(shell.Start());
    // Made after Start, so that Qt looks up the button texts with the translations the program has
    // installed.
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), Q("キャンセル"));
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), Q("保存"));

    QFileDialog dialog(nullptr, Q("名前を付けて保存"));
    // A native dialog would have no Qt child widgets to search for the label and the buttons.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* pNameLabel = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    QVERIFY(pNameLabel);
    QVERIFY2(pNameLabel->text().startsWith(Q("ファイル名")), qPrintable(pNameLabel->text()));
    auto* pBox = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(pBox);
    QStringList texts;
    for (QAbstractButton* pButton : pBox->buttons())
        texts << pButton->text();
    // The file dialog's Save carries a mnemonic, unlike the plain box above. The pattern matches
    // whole texts, and two matches are needed.
    QCOMPARE(texts.filter(QRegularExpression(Q("^(保存\\(&S\\)|キャンセル)$"))).size(), 2);
    // Looked up directly by Qt's own context and source text, so no file has to be overwritten.
    // Without a translation the English text comes back and the check fails.
    const QString strReplace = QCoreApplication::translate(
        "QFileDialog", "%1 already exists.\nDo you want to replace it?");
    QVERIFY2(strReplace.contains(Q("置き換え")), qPrintable(strReplace));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well.
QTEST_MAIN(CStartupTest)
#include "StartupTest.moc"
