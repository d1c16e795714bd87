// A document's stock through the built-in stock editor: the main program
// starts it through the platform seam, and the test plays the user in the
// real editor window that the started program would show.

#include <QDir>
#include <QTest>

#include "editor/EditorTestUtil.h"
#include "stockeditor/StockEditorApp.h"
#include "stockeditor/StockEditorFrame.h"
#include "stockeditor/StockEditorIds.h"
#include "stockeditor/StockPixelGrid.h"

namespace {

// Stock 1 of the document: its hotspot, and black pixels at (1, 0) and (1, 1).
constexpr CPoint kHotspot{1, 0};

// An editor shell whose platform runs a function instead of a process. UseStockEditor installs
// that function, Edit sets it off, and the members below keep what it saw, since the editor window
// and the temporary file are gone when Edit returns.
class CRoundTrip : public CEditorShell {
public:
    // An empty command selects the built-in editor. nByCursor is 1 to hand the stock over as a
    // cursor file and 0 for an icon file.
    bool StartWithDocument(int nByCursor, const char* pszCommand = "")
    {
        if (!Open(2, 0))
            return false;
        m_pApp->m_strCursorEditor = pszCommand;
        m_pApp->m_bEditByCursor = static_cast<int16_t>(nByCursor);
        return true;
    }
    // Shift with a double-click on stock 1, as the user hands it to the editor.
    void Edit()
    {
        // Stock 1 is clicked first, so that it is the chosen one when the double-click arrives.
        Click(Stocks(), 1);
        QTest::mouseDClick(Stocks().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                           ItemPoint(Stocks(), 1));
        // Handles what the double-click has left in the event queue before the caller looks at the
        // results.
        QCoreApplication::processEvents();
    }
    CStock& Stock() { return *Doc().GetStock(1); }

    // The started program: the built-in editor opens the file it is given,
    // the user works in it, and the program ends when its window closes.
    // Any other program cannot be started.
    void UseStockEditor(std::function<void(CStockEditorFrame&)> work)
    {
        // The function holds the shell by pointer and its own copy of the work. It runs during
        // Edit, so whatever the work refers to must still exist then.
        m_platform.m_runProgram = [this, work](const QString& strProgram, const QStringList& args) {
            QString strBuiltIn;
            QStringList builtInArgs;
            BuiltInStockEditorCommand(strBuiltIn, builtInArgs);
            // The last argument is the file; the program and all arguments before it must be the
            // built-in editor's. Anything else is answered as a program that could not be started,
            // which leads to the offer of the built-in one.
            if (strProgram != strBuiltIn || args.mid(0, args.size() - 1) != builtInArgs)
                return CProgramRun{false, QStringLiteral("No such program")};
            CStockEditorCommand command;
            // From here on a failure counts as a program that started and ended. m_bOpened stays
            // false and tells the test.
            if (!ParseStockEditorCommand(args.mid(1), command))
                return CProgramRun{true, QString()};
            m_strFile = command.m_strPath;
            // Looked at while the editor runs: the main window must take no input until the stock
            // is back. The member starts as true, so a function that never ran fails the check.
            m_bMainWindowTookInput = Frame()->isEnabled();
            // As the started program makes its window.
            CStockEditorFrame editor;
            if (!editor.Create())
                return CProgramRun{true, QString()};
            // For a round trip a link found under the file's name is replaced on saving, not
            // written through.
            if (command.m_bRoundTrip)
                editor.GetModel().SetLinkRule(ELinkRule::Replace);
            if (!editor.OpenFile(m_strFile))
                return CProgramRun{true, QString()};
            m_bOpened = true;
            editor.show();
            editor.activateWindow();
            if (!QTest::qWaitForWindowActive(&editor))
                return CProgramRun{true, QString()};
            work(editor);
            // The work may have closed the window itself; if not, the program still has to end.
            if (editor.isVisible())
                editor.close();
            // Read before returning, because the main program removes the temporary file
            // afterwards.
            m_nModeAfterEdit = QFile::permissions(m_strFile);
            return CProgramRun{true, QString()};
        };
    }

    QString m_strFile;
    bool m_bOpened = false;
    bool m_bMainWindowTookInput = true;
    QFile::Permissions m_nModeAfterEdit;
};

// Takes the cell's place from the grid, so it holds at any zoom.
void ClickPixel(CStockEditorFrame& editor, int x, int y)
{
    CStockPixelGrid* pGrid = editor.GetGrid();
    QTest::mouseClick(pGrid, Qt::LeftButton, {}, pGrid->CellRect(x, y).center());
}

void Key(CStockEditorFrame& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(editor.GetGrid(), key, modifiers);
}

// Draws a pixel, moves the hotspot where the file has one, saves, ends.
void ChangeAndSave(CStockEditorFrame& editor)
{
    ClickPixel(editor, 10, 10);
    // An icon file has no hotspot tool. There the pencil stays chosen, and the next click draws a
    // pixel at (3, 3) instead.
    Key(editor, Qt::Key_H);
    ClickPixel(editor, 3, 3);
    // Saved before closing, so the editor has nothing to ask.
    Key(editor, Qt::Key_S, Qt::ControlModifier);
    editor.GetCommandAction(Cmd::StockClose)->trigger();
}

} // namespace

class CStockEditorRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void savedPixelComesBackWithTheOldHotspot_data();
    void savedPixelComesBackWithTheOldHotspot();
    void closingWithoutSavingChangesNothing();
    void offeredWhenTheEditorCannotStart_data();
    void offeredWhenTheEditorCannotStart();
};

void CStockEditorRoundTripTest::savedPixelComesBackWithTheOldHotspot_data()
{
    QTest::addColumn<int>("byCursor");
    QTest::newRow("icon file") << 0;
    QTest::newRow("cursor file") << 1;
}

// The picture comes back from the file but the hotspot does not: ChangeAndSave moves it to (3, 3)
// in a cursor file, and the document must still have (1, 0).
void CStockEditorRoundTripTest::savedPixelComesBackWithTheOldHotspot()
{
    QFETCH(int, byCursor);
    CRoundTrip shell;
    QVERIFY(shell.StartWithDocument(byCursor));
    // Has to be in place before Edit, which starts the program at once.
    shell.UseStockEditor(ChangeAndSave);

    shell.Edit();
    QVERIFY(shell.m_bOpened);
    QVERIFY(!shell.m_bMainWindowTookInput);
    QVERIFY(shell.m_strFile.endsWith(byCursor ? QStringLiteral(".cur") : QStringLiteral(".ico")));
    // The temporary file is gone once the stock has been taken over.
    QVERIFY(!QFile::exists(shell.m_strFile));
    // Saved in place of the temporary file, it stays its owner's only.
    QCOMPARE(shell.m_nModeAfterEdit,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QVERIFY(shell.MessageTexts().isEmpty());
    QCOMPARE(shell.m_platform.m_programs.size(), size_t(1));

    // {false, false} is black. The pixel drawn at (10, 10) has arrived, and the one at (1, 1) has
    // survived the way there and back.
    QCOMPARE(shell.Stock().GetPixel(10, 10), (CPixelBits{false, false}));
    QCOMPARE(shell.Stock().GetPixel(1, 1), (CPixelBits{false, false}));
    QCOMPARE(shell.Stock().GetHotspot(), kHotspot);
    QVERIFY(shell.ActiveDoc()->IsModified());

    // The round trip is one step: undone and redone, the drawing comes back.
    QVERIFY(shell.Run(Cmd::EditUndo));
    // {true, false} is the background that was there before the edit.
    QCOMPARE(shell.Stock().GetPixel(10, 10), (CPixelBits{true, false}));
    QCOMPARE(shell.Stock().GetHotspot(), kHotspot);
    // One undo has used up the list, so the whole round trip was a single step.
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
    QVERIFY(shell.Run(Cmd::EditRedo));
    QCOMPARE(shell.Stock().GetPixel(10, 10), (CPixelBits{false, false}));
    QCOMPARE(shell.Stock().GetPixel(1, 1), (CPixelBits{false, false}));
}

// The temporary file is still the one handed over, so the document must not be marked as changed
// or gain an undo step.
void CStockEditorRoundTripTest::closingWithoutSavingChangesNothing()
{
    CRoundTrip shell;
    QVERIFY(shell.StartWithDocument(1));
    bool bAsked = false;
    shell.UseStockEditor([&](CStockEditorFrame& editor) {
        ClickPixel(editor, 10, 10);
        // Queued before the window closes, because the question is asked inside the close command.
        shell.Answer(IDNO); // "保存しない"
        editor.GetCommandAction(Cmd::StockClose)->trigger();
        // Checked while the editor's question is the latest and only message.
        bAsked = shell.m_platform.m_messages.size() == 1 &&
                 shell.m_platform.m_messages[0].m_buttons == EMessageButtons::SaveDiscardCancel;
    });
    shell.Edit();
    QVERIFY(shell.m_bOpened);
    QVERIFY(bAsked);
    QCOMPARE(shell.Stock().GetPixel(10, 10), (CPixelBits{true, false}));
    QVERIFY(!shell.ActiveDoc()->IsModified());
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
    QVERIFY(!QFile::exists(shell.m_strFile));
}

void CStockEditorRoundTripTest::offeredWhenTheEditorCannotStart_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("accepted") << int(IDYES);
    QTest::newRow("declined") << int(IDNO);
}

void CStockEditorRoundTripTest::offeredWhenTheEditorCannotStart()
{
    QFETCH(int, answer);
    CRoundTrip shell;
    // The function installed below knows only the built-in editor, so this program fails to start.
    QVERIFY(shell.StartWithDocument(1, "iconedit.exe"));
    shell.UseStockEditor(ChangeAndSave);
    shell.Answer(answer);

    const bool bAccepted = answer == IDYES;
    shell.Edit();
    QCOMPARE(shell.m_bOpened, bAccepted);
    QCOMPARE(shell.MessageTexts().size(), 1);
    QVERIFY(shell.MessageTexts()[0].contains(QStringLiteral("iconedit.exe")));
    QVERIFY(shell.MessageTexts()[0].endsWith(Q("内蔵のｽﾄｯｸｴﾃﾞｨﾀで編集しますか？")));
    QCOMPARE(shell.m_platform.m_messages[0].m_buttons, EMessageButtons::YesNo);
    // Accepted, two programs were asked for: the one that failed and then the built-in one.
    // Declined, the first is all.
    QCOMPARE(shell.m_platform.m_programs.size(), size_t(bAccepted ? 2 : 1));
    QCOMPARE(shell.m_platform.m_programs[0].m_strProgram, QStringLiteral("iconedit.exe"));
    // Accepted gives {false, false}, the black pixel drawn; declined gives {true, false}, the
    // untouched background.
    QCOMPARE(shell.Stock().GetPixel(10, 10), (CPixelBits{!bAccepted, false}));
    QCOMPARE(shell.Stock().GetHotspot(), kHotspot);
    QCOMPARE(shell.ActiveDoc()->IsModified(), bAccepted);
    // The main window takes input again on both ways out.
    QVERIFY(shell.Frame()->isEnabled());
}

QTEST_MAIN(CStockEditorRoundTripTest)
#include "StockEditorRoundTripTest.moc"
