// The editing view: its layout and tool bar, and every Edit command driven
// through the menu, the keys and the platform double.

#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include "EditorTestUtil.h"
#include "dialogs/ChartEditDialog.h"
#include "dialogs/DialogTemplates.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/Resources.h"

namespace {

// Types into a dialog's field and presses OK.
std::function<int(QDialog&)> TypeAndOk(std::vector<std::pair<int, QString>> fields)
{
    // The fields are captured by value because the handler runs later, when a command opens the
    // dialog, and the argument is gone by then.
    return [fields](QDialog& dialog) {
        // The handler is given a plain QDialog. The cast is unchecked, so this may be queued only
        // for dialogs derived from CDialog.
        auto& dlg = static_cast<CDialog&>(dialog);
        for (const auto& [nId, strText] : fields) {
            CEdit* pEdit = dlg.GetEdit(nId);
            QTEST_ASSERT(pEdit);
            // With everything selected, the new text replaces the old instead of being added to
            // it. The Latin-1 and UTF-8 forms below are equal just for ASCII text, so kana takes
            // the insert path.
            pEdit->selectAll();
            // Key clicks know only Latin keys; other text comes as typed input.
            if (strText.toLatin1() == strText.toUtf8())
                QTest::keyClicks(pEdit, strText);
            else
                pEdit->insert(strText);
        }
        QTest::mouseClick(dlg.GetButton(IDOK), Qt::LeftButton);
        return dialog.result();
    };
}

} // namespace

// Each test opens its own CEditorShell with a number of stocks and of chart steps. The starting
// values tell the items apart: stock i has hotspot X = i, which StockOrder() lists, and step i has
// wait i + 1, which StepOrder() lists. Open(6, 5) thus starts with stocks 0 to 5 and steps 1 to 5.
// Answers to dialogs are queued before the command that opens them.
class CEditingViewTest : public QObject {
    Q_OBJECT
private slots:
    // Shells come and go between the tests, and closing the last window would otherwise ask the
    // application to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void commandsFollowTheSelection();
    void toolBarHasItsSixteenSlots();
    void layoutAtWidth400();
    void newStockGoesAboveTheSelection();
    void copyStocksToTheChart();
    void copyIntoAnAlmostFullChart();
    void addStockFromFile();
    void unreadableFileKeepsTheUndoOfTheChangeBefore();
    void fullPoolAddsNothing();
    void cancelledEditKeepsTheUndoOfTheChangeBefore();
    void productionInfoIsUndone();
    void deleteStocksAsksWhenTheChartUsesThem_data();
    void deleteStocksAsksWhenTheChartUsesThem();
    void deleteChartStepsMovesTheMarksUp();
    void editStepsWithLocks();
    void exportWritesTheStockAndReportsFailures();
};

void CEditingViewTest::commandsFollowTheSelection()
{
    CEditorShell shell;
    QVERIFY(shell.Open(0, 0));
    // An empty document has nothing to undo, select or place in a chart, so all of these are off.
    // The id is the failure message, since the loop hides which command failed.
    for (int nID :
         {Cmd::EditUndo, Cmd::ExportCursor, Cmd::ExportIcon, Cmd::DeleteStock, Cmd::EditStock,
          Cmd::CopyStockToChart, Cmd::DeleteChartStep, Cmd::EditChartStep, Cmd::ChartNumberPad})
        QVERIFY2(!shell.IsEnabled(nID), qPrintable(QString::number(nID)));
    for (int nID : {Cmd::NewStock, Cmd::AddStock, Cmd::ProductionInfo})
        QVERIFY(shell.IsEnabled(nID));

    QVERIFY(shell.Run(Cmd::NewStock));
    QVERIFY(shell.Run(Cmd::NewStock));
    QVERIFY(shell.IsEnabled(Cmd::EditUndo));
    // The number pad becomes available with the first stocks, while the chart is still empty.
    QVERIFY(shell.IsEnabled(Cmd::ChartNumberPad));
    CEditorShell::Click(shell.Stocks(), 0);
    QVERIFY(shell.IsEnabled(Cmd::ExportCursor));
    QVERIFY(shell.IsEnabled(Cmd::CopyStockToChart));
    // The second click adds to the selection. Export wants exactly one stock and goes off with
    // two; deletion takes several and stays on.
    CEditorShell::Click(shell.Stocks(), 1, Qt::ControlModifier);
    QVERIFY(!shell.IsEnabled(Cmd::ExportCursor));
    QVERIFY(!shell.IsEnabled(Cmd::ExportIcon));
    QVERIFY(shell.IsEnabled(Cmd::DeleteStock));

    // The preview pane active: the Edit commands do not reach the view.
    shell.ClickInto(shell.ActiveChild()->GetAniboxView());
    QVERIFY(!shell.IsEnabled(Cmd::NewStock));
    QVERIFY(!shell.IsEnabled(Cmd::DeleteStock));
}

// The redo button stands beside undo; its image is undo's, turned the other way.
void CEditingViewTest::toolBarHasItsSixteenSlots()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 0));
    CToolBar* pBar = shell.View()->GetToolBar();
    // Separators count as slots but have no image: 16 slots less 3 separators leave 13 images, and
    // 13 images of 16 pixels make the strip 208 wide. A new command button needs its image in the
    // strip at the matching place.
    const std::vector<int> expected = {
        Cmd::EditUndo,      Cmd::EditRedo,         Cmd::Separator, Cmd::ExportCursor,
        Cmd::ExportIcon,    Cmd::NewStock,         Cmd::AddStock,  Cmd::DeleteStock,
        Cmd::EditStock,     Cmd::CopyStockToChart, Cmd::Separator, Cmd::DeleteChartStep,
        Cmd::EditChartStep, Cmd::ChartNumberPad,   Cmd::Separator, Cmd::ProductionInfo,
    };
    QCOMPARE(pBar->GetCount(), 16);
    for (int i = 0; i < pBar->GetCount(); ++i)
        QCOMPARE(pBar->GetItemID(i), expected[static_cast<size_t>(i)]);
    QCOMPARE(pBar->GetImageCount(), 13);
    const QImage strip = CResources::Bitmap(Res::EditToolBar);
    QCOMPARE(strip.size(), QSize(208, 15));
    QCOMPARE(strip.copy(16, 0, 16, 15), strip.copy(0, 0, 16, 15).mirrored(true, false));
    // All of them fit the pane of a new window, none behind the bar's extension.
    QCOMPARE(shell.View()->width(), 320);
    QVERIFY(pBar->GetItemWidget(15)->isVisible());

    // A button follows its command and runs it.
    auto* pNew = qobject_cast<QToolButton*>(pBar->GetItemWidget(5));
    QVERIFY(pNew);
    // The enabled state of the buttons is refreshed in idle time. No event loop runs here, so it
    // is called by hand before each look at a button.
    shell.m_pApp->OnIdle();
    QVERIFY(pNew->isEnabled());
    QTest::mouseClick(pNew, Qt::LeftButton);
    QCOMPARE(shell.Doc().GetStockCount(), 2);

    // Another window's bar is disabled until its editing view gets commands.
    CVornakDoc* pFirstDoc = &shell.Doc();
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    CToolBar* pOtherBar = shell.View()->GetToolBar();
    auto* pOtherNew = qobject_cast<QToolButton*>(pOtherBar->GetItemWidget(5));
    shell.m_pApp->OnIdle();
    QVERIFY(!pOtherNew->isEnabled());
    QVERIFY(!pNew->isEnabled());
    // A click into the bar is enough to make its view the one that gets commands. The stock then
    // lands in the second document, which goes from 0 to 1 while the first stays at 2.
    shell.ClickInto(pOtherBar);
    shell.m_pApp->OnIdle();
    QVERIFY(pOtherNew->isEnabled());
    QTest::mouseClick(pOtherNew, Qt::LeftButton);
    QCOMPARE(shell.Doc().GetStockCount(), 1);
    QCOMPARE(pFirstDoc->GetStockCount(), 2);
    QCOMPARE(pOtherNew->toolTip(), Q("ｽﾄｯｸ新規作成"));
}

void CEditingViewTest::layoutAtWidth400()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 1));
    CVornakView* pView = shell.View();
    pView->resize(400, 300);
    // The height of the bar depends on style and font, so it is measured and the expected
    // rectangles are built from it.
    const int h = pView->GetToolBar()->height();
    QCOMPARE(pView->GetToolBar()->geometry(), QRect(0, 0, 400, h));
    // The lists reach one pixel past the pane on the outer sides and share one column in the
    // middle. The stock list covers x = -1 to 175, and the chart starts at 175 and ends at 400,
    // one past the last visible column, 399.
    QCOMPARE(shell.Stocks().geometry(), QRect(-1, h - 1, 177, 300 - h + 2));
    QCOMPARE(shell.Chart().geometry(), QRect(175, h - 1, 226, 300 - h + 2));
    QCOMPARE(shell.Stocks().GetItemHeight(), 34);
}

void CEditingViewTest::newStockGoesAboveTheSelection()
{
    CEditorShell shell;
    QVERIFY(shell.Open(4, 0));
    // The default hotspot makes the new stock visible in the order string, where it shows as 9.
    shell.m_pApp->m_ptDefHotspot = {9, 4};
    CEditorShell::Click(shell.Stocks(), 2);
    QVERIFY(shell.Run(Cmd::NewStock));
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,1,9,2,3"));
    QCOMPARE(shell.Doc().GetStock(2)->GetHotspotY(), int16_t(4));
    // The new stock takes index 2 and the selected one moves down to 3. The selection stays at
    // index 2 and so marks the new stock.
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{2});
    QCOMPARE(shell.Stocks().GetCount(), 5);

    // Index -1 addresses all items, so this clears the selection. Without one, the new stock goes
    // to the end.
    shell.Stocks().SetSel(-1, false);
    QVERIFY(shell.Run(Cmd::NewStock));
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,1,9,2,3,9"));
}

void CEditingViewTest::copyStocksToTheChart()
{
    CEditorShell shell;
    QVERIFY(shell.Open(6, 5));
    // 0x107 is 263; its low byte is 7, the wait that both new steps show in the order string.
    shell.m_pApp->m_nDefWait = 0x107; // only the low byte counts
    shell.m_pApp->m_ptDefMove = {-3, 2};
    CEditorShell::Click(shell.Stocks(), 2);
    CEditorShell::Click(shell.Stocks(), 5, Qt::ControlModifier);
    CEditorShell::Click(shell.Chart(), 3);
    shell.Key(Qt::Key_C, Qt::ControlModifier);
    // The copies go in above the selected step: stocks 2 and 5 become steps 3 and 4, and the step
    // with wait 4 moves from index 3 to 5. The mark ends at 4, on the last copy and not on the
    // step selected before.
    QCOMPARE(shell.StepOrder(), QStringLiteral("1,2,3,7,7,4,5"));
    CVornakDoc& doc = shell.Doc();
    QCOMPARE(doc.FindStock(doc.GetChartStep(3)->GetStock()), 2);
    QCOMPARE(doc.FindStock(doc.GetChartStep(4)->GetStock()), 5);
    QCOMPARE(doc.GetChartStep(4)->GetMoveX(), int8_t(-3));
    QCOMPARE(CEditorShell::Selection(shell.Chart()), std::vector<int>{4});

    // With no chart step selected the steps are appended in stock order.
    shell.Chart().SetSel(-1, false);
    shell.Key(Qt::Key_C, Qt::ControlModifier);
    // The chart held 7 steps, so the appended ones are at 7 and 8 and the count becomes 9.
    QCOMPARE(doc.FindStock(doc.GetChartStep(7)->GetStock()), 2);
    QCOMPARE(doc.FindStock(doc.GetChartStep(8)->GetStock()), 5);
    QCOMPARE(shell.Chart().GetCount(), 9);
}

void CEditingViewTest::copyIntoAnAlmostFullChart()
{
    CEditorShell shell;
    // Three stocks are selected but the chart has room for one more step. The copy stops at 256
    // instead of being refused as a whole, and it can be undone.
    QVERIFY(shell.Open(3, 255));
    shell.Stocks().SetSel(-1, true);
    QVERIFY(shell.Run(Cmd::CopyStockToChart));
    QCOMPARE(shell.Doc().GetChartCount(), 256);
    QVERIFY(shell.Run(Cmd::EditUndo));

    // A full chart from the start adds nothing and keeps the undo of before.
    QVERIFY(shell.Run(Cmd::CopyStockToChart));
    // This run finds the chart full. Had it saved an undo state, that state would hold 256 steps;
    // the undo below leads to 255, so it belongs to the copy before. Run() returns true even when
    // nothing is added.
    QVERIFY(shell.Run(Cmd::CopyStockToChart));
    QCOMPARE(shell.Doc().GetChartCount(), 256);
    QVERIFY(shell.Run(Cmd::EditUndo));
    QCOMPARE(shell.Doc().GetChartCount(), 255);
}

void CEditingViewTest::addStockFromFile()
{
    CEditorShell shell;
    QVERIFY(shell.Open(5, 0));
    shell.m_pApp->m_ptDefHotspot = {0, 0};
    CEditorShell::Click(shell.Stocks(), 3);
    // The answer has to be waiting before the command opens the file dialog. The upper case
    // extension checks that the kind of file is recognised regardless of case.
    shell.AnswerFile(shell.WriteCursorFile("arrow.CUR"));
    QVERIFY(shell.ChooseMenuItem(Cmd::AddStock));
    QCOMPARE(shell.Doc().GetStockCount(), 6);
    const CStock* pNew = shell.Doc().GetStock(3);
    QCOMPARE(pNew->GetHotspot(), (CPoint{0, 0})); // the file's (5, 9) gives way to the default
    QVERIFY(!pNew->GetPixel(3, 3).m_bAnd);
    // The file's stock is inserted at 3 and the mark moves to 4 with the stock that was selected.
    // A stock made by NewStock gets the mark itself.
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{4});
    const CFileDialogOptions& options = shell.m_platform.m_fileDialogs.back();
    QCOMPARE(options.m_filters.mid(0, 2),
             (QStringList{Q("Cursor Files (*.cur)"), Q("Icon Files (*.ico)")}));
    QCOMPARE(options.m_filters.size(), 4); // then pictures, then all files
    QCOMPARE(options.m_strDefaultExt, QStringLiteral("cur"));
    QVERIFY(shell.m_platform.m_messages.empty());
}

void CEditingViewTest::unreadableFileKeepsTheUndoOfTheChangeBefore()
{
    CEditorShell shell;
    QVERIFY(shell.Open(5, 0));
    CEditorShell::Click(shell.Stocks(), 1);
    // This deletion is the change whose undo must survive the failed additions that follow.
    shell.Key(Qt::Key_E, Qt::ControlModifier); // deletes stock 1
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,2,3,4"));
    CEditorShell::Click(shell.Stocks(), 2);
    const QString strJunk = shell.WriteJunk("junk.cur");
    shell.AnswerFile(strJunk);
    QVERIFY(shell.Run(Cmd::AddStock));
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,2,3,4"));
    // A file not read leaves the selection where it was.
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{2});
    QCOMPARE(shell.MessageTexts().size(), 1);
    // The message starts with the full path on a line of its own, so the user sees which file was
    // refused.
    QVERIFY(shell.MessageTexts().front().startsWith(strJunk + QLatin1Char('\n')));

    // A folder and a file that is not there are refused the same way.
    for (const QString& strPath : {shell.PathOf(""), shell.PathOf("gone.ico")}) {
        // PathOf("") is the test folder itself. Both paths add one message each to the first one,
        // which makes 3, and neither adds a stock.
        shell.AnswerFile(strPath);
        QVERIFY(shell.Run(Cmd::AddStock));
    }
    QCOMPARE(shell.MessageTexts().size(), 3);
    QCOMPARE(shell.Doc().GetStockCount(), 4);

    // The undo brings back stock 1, which shows that none of the three failed reads replaced the
    // saved state.
    QVERIFY(shell.Run(Cmd::EditUndo));
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,1,2,3,4"));
}

void CEditingViewTest::fullPoolAddsNothing()
{
    CEditorShell shell;
    QVERIFY(shell.Open(256, 0));
    QVERIFY(shell.Run(Cmd::NewStock));
    // The file is a valid one, so the refusal below can only come from the full pool of 256.
    const QString strPath = shell.WriteCursorFile("a.cur");
    QVERIFY(shell.Run(Cmd::AddStock));
    QCOMPARE(shell.Doc().GetStockCount(), 256);
    // The limit is checked before the user is asked for a file. AddStockFile() checks it again,
    // because it can be reached without the dialog.
    QVERIFY(shell.m_platform.m_fileDialogs.empty());
    QVERIFY(!shell.View()->AddStockFile(strPath));
    // Three refused additions leave nothing to undo.
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
}

void CEditingViewTest::cancelledEditKeepsTheUndoOfTheChangeBefore()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 1));
    // This is the one real change. Both edits after it are cancelled, and the undo must lead back
    // to before this one.
    QVERIFY(shell.Run(Cmd::NewStock));
    CEditorShell::Click(shell.Stocks(), 0);
    shell.OnDialog([](QDialog&) { return IDCANCEL; });
    QVERIFY(shell.Run(Cmd::EditStock));
    CEditorShell::Click(shell.Chart(), 0);
    shell.OnDialog([](QDialog&) { return IDCANCEL; });
    QVERIFY(shell.Run(Cmd::EditChartStep));
    QVERIFY(shell.IsEnabled(Cmd::EditUndo));
    // Alt+Backspace is the second key for undo. The order returns to the two stocks of the start,
    // and undo is then off: the cancelled dialogs had saved nothing.
    shell.Key(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(shell.StockOrder(), QStringLiteral("0,1"));
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));

    // OK gives every selected stock the hotspot.
    shell.Stocks().SetSel(-1, true);
    shell.OnDialog(TypeAndOk({{IDC_STOCK_HOTSPOT_X, Q("7")}, {IDC_STOCK_HOTSPOT_Y, Q("8")}}));
    QVERIFY(shell.Run(Cmd::EditStock));
    QCOMPARE(shell.Doc().GetStock(1)->GetHotspot(), (CPoint{7, 8}));
    // The order string lists hotspot X, so "7,7" shows that both stocks were changed, not just the
    // one whose values the dialog displayed.
    QCOMPARE(shell.StockOrder(), QStringLiteral("7,7"));
}

void CEditingViewTest::productionInfoIsUndone()
{
    CEditorShell shell;
    QVERIFY(shell.Open(0, 0));
    shell.OnDialog(TypeAndOk({{IDC_TITLE, Q("ﾀｲﾄﾙ")}, {IDC_PRODUCER, Q("me")}}));
    QVERIFY(shell.ChooseMenuItem(Cmd::ProductionInfo));
    std::string strTitle, strProducer;
    shell.Doc().GetProductionInfo(strTitle, strProducer);
    // The document keeps its text in CP932, where each half-width kana is one byte, so four
    // characters make four bytes.
    QCOMPARE(strTitle, std::string("\xC0\xB2\xC4\xD9"));
    QCOMPARE(strProducer, std::string("me"));
    QVERIFY(shell.Doc().IsModified());
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    shell.Doc().GetProductionInfo(strTitle, strProducer);
    // One undo takes back both fields together and restores the "(none)" of a new document.
    QCOMPARE(strTitle, std::string("(none)"));
    QCOMPARE(strProducer, std::string("(none)"));
}

void CEditingViewTest::deleteStocksAsksWhenTheChartUsesThem_data()
{
    QTest::addColumn<int>("nAnswer");
    QTest::addColumn<QString>("strStocks");
    QTest::addColumn<int>("nSteps");
    QTest::addColumn<bool>("bUndo");
    QTest::newRow("cancel") << 2 << Q("0,1,2,3") << 4 << false;
    // Stock 1 is not used by the chart and goes; stock 3 is used and stays, so all 4 steps remain.
    // Under "all" stock 3 goes too and takes its two steps along, which leaves 2.
    QTest::newRow("unused only") << 7 << Q("0,2,3") << 4 << true;
    QTest::newRow("all") << 6 << Q("0,2") << 2 << true;
}

// Stocks 1 and 3 selected; the chart uses stock 3 twice and stock 0 twice.
void CEditingViewTest::deleteStocksAsksWhenTheChartUsesThem()
{
    QFETCH(int, nAnswer);
    QFETCH(QString, strStocks);
    QFETCH(int, nSteps);
    QFETCH(bool, bUndo);
    CEditorShell shell;
    QVERIFY(shell.Open(4, 0));
    CVornakDoc& doc = shell.Doc();
    for (int nStock : {0, 3, 0, 3})
        InsertStepOfStock(doc, -1, nStock, {});
    // The steps were put straight into the document and not by a command, so the views have to be
    // told before the test clicks in them.
    doc.UpdateAllViews(nullptr);
    CEditorShell::Click(shell.Stocks(), 1);
    CEditorShell::Click(shell.Stocks(), 3, Qt::ControlModifier);
    QString strQuestion;
    // The title is kept to prove that the question was asked at all; an empty string would mean
    // the deletion went through without it.
    shell.OnDialog([&](QDialog& dialog) {
        strQuestion = dialog.windowTitle();
        QTest::mouseClick(static_cast<CDialog&>(dialog).GetButton(nAnswer), Qt::LeftButton);
        return dialog.result();
    });
    shell.Key(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(strQuestion, Q("ストック削除"));
    QCOMPARE(shell.StockOrder(), strStocks);
    QCOMPARE(doc.GetChartCount(), nSteps);
    QCOMPARE(shell.IsEnabled(Cmd::EditUndo), bUndo);
    // bUndo serves twice, since it tells whether anything was deleted: a deletion clears the
    // selection, and cancel leaves both stocks marked.
    QCOMPARE(CEditorShell::Selection(shell.Stocks()).empty(), bUndo);
}

void CEditingViewTest::deleteChartStepsMovesTheMarksUp()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 10));
    CEditorShell::Click(shell.Chart(), 2);
    CEditorShell::Click(shell.Chart(), 5, Qt::ControlModifier);
    shell.Key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(shell.StepOrder(), QStringLiteral("1,2,4,5,7,8,9,10"));
    // Each mark moves up by the number of deleted steps, here two: 2 becomes 0 and 5 becomes 3. It
    // does not follow a particular step.
    QCOMPARE(CEditorShell::Selection(shell.Chart()), (std::vector<int>{0, 3}));

    // The Delete key in the list does the same.
    CEditorShell::Click(shell.Chart(), 7);
    // The key is sent to the list itself. Index 7 is the last of the 8 steps; with one deleted its
    // mark moves to 6, the new last step.
    QTest::keyClick(&shell.Chart(), Qt::Key_Delete);
    QCOMPARE(shell.StepOrder(), QStringLiteral("1,2,4,5,7,8,9"));
    QCOMPARE(CEditorShell::Selection(shell.Chart()), std::vector<int>{6});
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetChartCount(), 8);
}

void CEditingViewTest::editStepsWithLocks()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 3));
    shell.Chart().SetSel(-1, true);
    // The box is marked first and the typing is left to TypeAndOk(), whose handler is called at
    // once with the same dialog.
    shell.OnDialog([](QDialog& dialog) {
        auto& dlg = static_cast<CDialog&>(dialog);
        // The first step's values are shown; the wait is locked.
        QTEST_ASSERT(dlg.GetDlgItemText(IDC_WAIT) == QLatin1String("1"));
        dlg.CheckDlgButton(IDC_LOCK_WAIT, 1);
        return TypeAndOk({{IDC_STEP_MOVE_X, Q("-200")}, {IDC_STEP_MOVE_Y, Q("-1")}})(dialog);
    });
    QVERIFY(shell.Run(Cmd::EditChartStep));
    // All three steps were selected and the dialog showed wait 1, yet the waits are still 1, 2 and
    // 3: a locked field is not written to the steps. The unlocked moves reach every one of them.
    QCOMPARE(shell.StepOrder(), QStringLiteral("1,2,3"));
    for (int i = 0; i < 3; ++i) {
        // A move is stored in a signed byte: -200 + 256 = 56.
        QCOMPARE(shell.Doc().GetChartStep(i)->GetMoveX(), int8_t(56)); // -200's low byte
        QCOMPARE(shell.Doc().GetChartStep(i)->GetMoveY(), int8_t(-1));
    }
    // The lock stays marked for the next opening; a double-click opens it too.
    bool bLocked = false;
    shell.OnDialog([&bLocked](QDialog& dialog) {
        bLocked = static_cast<CDialog&>(dialog).IsDlgButtonChecked(IDC_LOCK_WAIT) == 1;
        return IDCANCEL;
    });
    // The click goes to the viewport, because that is the widget of a scrolling list that gets the
    // mouse and the one its item coordinates refer to.
    QTest::mouseDClick(shell.Chart().viewport(), Qt::LeftButton, {},
                       CEditorShell::ItemPoint(shell.Chart(), 1));
    QVERIFY(bLocked);
    // A handler is removed when its dialog runs, so an empty queue proves that the double-click
    // opened one. Without this check bLocked alone would have to tell.
    QVERIFY(shell.m_platform.m_modalHandlers.empty());
    // The flag is static and this class has no cleanup(), so the test clears the lock it has set.
    CChartEditDialog::s_bLockWait = 0;
}

void CEditingViewTest::exportWritesTheStockAndReportsFailures()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    CEditorShell::Click(shell.Stocks(), 2);
    const QString strCursor = shell.PathOf("out.cur");
    shell.AnswerFile(strCursor);
    QVERIFY(shell.ChooseMenuItem(Cmd::ExportCursor));
    CStock back;
    // Reading the file back checks the hotspot along with the format: (2, 0) belongs to stock 2,
    // the selected one.
    QVERIFY(back.ReadCursorFile(EncodePath(strCursor), 32, 32));
    QCOMPARE(back.GetHotspot(), (CPoint{2, 0}));
    QCOMPARE(shell.m_platform.m_fileDialogs.back().m_filters, QStringList{Q("ｶｰｿﾙﾌｧｲﾙ (*.cur)")});

    shell.AnswerFile(shell.PathOf("out.ico"));
    QVERIFY(shell.Run(Cmd::ExportIcon));
    QVERIFY(back.ReadIconFile(EncodePath(shell.PathOf("out.ico")), 32, 32));
    QVERIFY(shell.m_platform.m_messages.empty());
    // Export only reads the document, so it neither marks it as changed nor creates anything to
    // undo.
    QVERIFY(!shell.Doc().IsModified());
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));

    // A folder cannot be written: the user is told.
    const QString strFolder = shell.PathOf("");
    shell.AnswerFile(strFolder);
    QVERIFY(shell.Run(Cmd::ExportIcon));
    QCOMPARE(shell.MessageTexts().size(), 1);
    QCOMPARE(shell.m_platform.m_messages.front().m_icon, EMessageIcon::Exclamation);
    // The failed export must not have removed or replaced what stood at the path.
    QVERIFY(QFileInfo(strFolder).isDir());
}

// This test has its own main() and is built as a program apart from the dialog tests, so static
// state is not shared between the two.
QTEST_MAIN(CEditingViewTest)
#include "EditingViewTest.moc"
