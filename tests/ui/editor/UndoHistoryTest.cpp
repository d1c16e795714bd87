// The document's history through the real commands, keys, menus, drops and
// clicks: undo and redo one step each, what one step holds, and the
// modified flag that follows the state the file holds.

#include <QFile>
#include <QTest>
#include <QToolButton>

#include "EditorTestUtil.h"
#include "dialogs/DialogTemplates.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"

namespace {

std::function<int(QDialog&)> TypeAndOk(int nId, const QString& strText)
{
    return [nId, strText](QDialog& dialog) {
        auto& dlg = static_cast<CDialog&>(dialog);
        CEdit* pEdit = dlg.GetEdit(nId);
        QTEST_ASSERT(pEdit);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, strText);
        QTest::mouseClick(dlg.GetButton(IDOK), Qt::LeftButton);
        return dialog.result();
    };
}

QByteArray FileBytes(const QString& strPath)
{
    QFile file(strPath);
    QTEST_ASSERT(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The steps as the stock each shows, by pool position.
QString StepStocks(const CVornakDoc& doc)
{
    QStringList stocks;
    for (int i = 0; i < doc.GetChartCount(); ++i)
        stocks << QString::number(doc.FindStock(doc.GetChartStep(i)->GetStock()));
    return stocks.join(QLatin1Char(','));
}

} // namespace

class CUndoHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void redoStandsBesideUndo();
    void undoAndRedoGoOneStepEach();
    void dropThenUndoKeepsWhatWasBefore();
    void deletedStocksComeBackWithTheirSteps();
    void undoTwiceRedoTwiceSavesTheSameBytes();
    void undoToTheSavedStateIsNotModified();
    void boundaryClickThatMovesNothingIsNoStep();
};

// Under "ｱﾝﾄﾞｩ" in the menu, beside it on the tool bar, with its own prompt.
void CUndoHistoryTest::redoStandsBesideUndo()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 0));
    QMenu* pEdit = shell.PopupOf(Cmd::EditUndo);
    QVERIFY(pEdit);
    const QList<QAction*> items = pEdit->actions();
    QCOMPARE(items.indexOf(shell.Frame()->FindCommandAction(Cmd::EditRedo)),
             items.indexOf(shell.Frame()->FindCommandAction(Cmd::EditUndo)) + 1);
    QCOMPARE(shell.Frame()->FindCommandAction(Cmd::EditUndo)->statusTip(),
             Q("直前の変更を元に戻す"));
    QCOMPARE(shell.Frame()->FindCommandAction(Cmd::EditRedo)->statusTip(),
             Q("元に戻した変更をやり直す"));
    CToolBar* pBar = shell.View()->GetToolBar();
    QCOMPARE(pBar->GetItemID(1), Cmd::EditRedo);
    QCOMPARE(pBar->GetItemWidget(1)->toolTip(), Q("ﾘﾄﾞｩ"));
}

// Keys, menu items and tool-bar buttons; each is enabled exactly when there
// is a step to go to, and a change after an undo leaves nothing to redo.
void CUndoHistoryTest::undoAndRedoGoOneStepEach()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 2));
    CToolBar* pBar = shell.View()->GetToolBar();
    auto buttonsEnabled = [&] {
        shell.m_pApp->OnIdle();
        return std::pair{pBar->GetItemWidget(0)->isEnabled(), pBar->GetItemWidget(1)->isEnabled()};
    };
    auto counts = [&] {
        return QString::number(shell.Doc().GetStockCount()) + QLatin1Char('/') +
               QString::number(shell.Stocks().GetCount());
    };
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
    QVERIFY(!shell.IsEnabled(Cmd::EditRedo));
    QCOMPARE(buttonsEnabled(), std::pair(false, false));

    QVERIFY(shell.Run(Cmd::NewStock));
    QVERIFY(shell.Run(Cmd::NewStock));
    QCOMPARE(counts(), Q("5/5"));
    QCOMPARE(buttonsEnabled(), std::pair(true, false));
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(counts(), Q("4/4"));
    QCOMPARE(buttonsEnabled(), std::pair(true, true));
    shell.Key(Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(counts(), Q("3/3"));
    QCOMPARE(buttonsEnabled(), std::pair(false, true));
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));

    shell.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(counts(), Q("4/4"));
    shell.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(counts(), Q("5/5"));
    QVERIFY(!shell.IsEnabled(Cmd::EditRedo));
    QVERIFY(shell.ChooseMenuItem(Cmd::EditUndo));
    QCOMPARE(counts(), Q("4/4"));
    QVERIFY(shell.ChooseMenuItem(Cmd::EditRedo));
    QCOMPARE(counts(), Q("5/5"));
    // The buttons follow when the application goes idle, as after any event.
    QCOMPARE(buttonsEnabled(), std::pair(true, false));
    QTest::mouseClick(pBar->GetItemWidget(0), Qt::LeftButton);
    QCOMPARE(counts(), Q("4/4"));
    QCOMPARE(buttonsEnabled(), std::pair(true, true));
    QTest::mouseClick(pBar->GetItemWidget(1), Qt::LeftButton);
    QCOMPARE(counts(), Q("5/5"));

    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    CEditorShell::Click(shell.Chart(), 0);
    shell.Key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetChartCount(), 1);
    QVERIFY(!shell.IsEnabled(Cmd::EditRedo));
    QCOMPARE(buttonsEnabled(), std::pair(true, false));
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetChartCount(), 2);
    QCOMPARE(counts(), Q("3/3"));
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
}

// A new stock, then two cursor files dropped on the stock list: one undo
// takes back the drop and keeps the new stock; a redo brings the drop back.
void CUndoHistoryTest::dropThenUndoKeepsWhatWasBefore()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 0));
    shell.m_pApp->m_ptDefHotspot = {20, 0};
    QVERIFY(shell.Run(Cmd::NewStock));
    CEditorShell::Drop(shell.Stocks().viewport(),
                       {shell.WriteCursorFile("a.cur"), shell.WriteCursorFile("b.cur")});
    QCOMPARE(shell.StockOrder(), Q("0,1,20,20,20"));
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1,20"));
    QCOMPARE(shell.Stocks().GetCount(), 3);
    shell.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1,20,20,20"));
    QVERIFY(!shell.Doc().GetStock(4)->GetPixel(3, 3).m_bAnd);
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1"));
}

// Stocks in use deleted with every step that uses them: undo brings all
// back, each step showing its own stock again; redo deletes them again.
void CUndoHistoryTest::deletedStocksComeBackWithTheirSteps()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 6));
    CEditorShell::Click(shell.Stocks(), 0);
    CEditorShell::Click(shell.Stocks(), 2, Qt::ControlModifier);
    shell.OnDialog([](QDialog&) { return IDC_DELETE_ALL; });
    shell.Key(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("1"));
    QCOMPARE(shell.StepOrder(), Q("2,5"));
    for (int nRound = 0; nRound < 2; ++nRound) {
        shell.Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shell.StockOrder(), Q("0,1,2"));
        QCOMPARE(shell.StepOrder(), Q("1,2,3,4,5,6"));
        QCOMPARE(StepStocks(shell.Doc()), Q("0,1,2,0,1,2"));
        QCOMPARE(shell.Chart().GetCount(), 6);
        shell.Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(StepStocks(shell.Doc()), Q("0,0"));
        QCOMPARE(shell.Chart().GetCount(), 2);
    }
}

// Two changes saved; both undone and redone, the document saves byte for
// byte as before, and is not modified once it stands at the saved state.
void CUndoHistoryTest::undoTwiceRedoTwiceSavesTheSameBytes()
{
    CEditorShell shell;
    QVERIFY(shell.Open(4, 6));
    CEditorShell::Click(shell.Stocks(), 1);
    shell.OnDialog([](QDialog&) { return IDC_DELETE_ALL; });
    shell.Key(Qt::Key_E, Qt::ControlModifier);
    CEditorShell::Click(shell.Chart(), 0);
    shell.OnDialog(TypeAndOk(IDC_WAIT, Q("9")));
    QVERIFY(shell.Run(Cmd::EditChartStep));
    shell.Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!shell.Doc().IsModified());
    const QString strPath = shell.ActiveDoc()->GetPathName();
    const QByteArray saved = FileBytes(strPath);
    QCOMPARE(shell.StepOrder(), Q("9,3,4,5"));

    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1,2,3"));
    QCOMPARE(shell.StepOrder(), Q("1,2,3,4,5,6"));
    QVERIFY(shell.Doc().IsModified());
    shell.Key(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(shell.Doc().IsModified());
    shell.Key(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!shell.Doc().IsModified());
    shell.Key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FileBytes(strPath), saved);
}

// A document undone back to the state its file holds closes without the
// question about unsaved changes, whether that state was opened or saved.
void CUndoHistoryTest::undoToTheSavedStateIsNotModified()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 0));
    QVERIFY(shell.Run(Cmd::NewStock));
    QVERIFY(shell.Doc().IsModified());
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!shell.Doc().IsModified());

    QVERIFY(shell.Run(Cmd::NewStock));
    shell.Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(shell.Run(Cmd::NewStock));
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!shell.Doc().IsModified());
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(shell.Doc().IsModified(), "the file holds the new stock");
    shell.Key(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileClose));
    QVERIFY(shell.m_platform.m_messages.empty());
    QVERIFY(shell.Children().empty());
}

// The top and bottom rows of the selected item are its own boundaries: a
// click there moves nothing, adds no step and leaves the modified flag.
void CUndoHistoryTest::boundaryClickThatMovesNothingIsNoStep()
{
    CEditorShell shell;
    QVERIFY(shell.Open(5, 3));
    CStockListBox& stocks = shell.Stocks();
    const int h = stocks.GetItemHeight();
    for (int y : {2 * h + 1, 3 * h - 2}) {
        CEditorShell::Click(stocks, 2);
        CEditorShell::ClickBoundary(stocks, y);
        QCOMPARE(shell.StockOrder(), Q("0,1,2,3,4"));
        QVERIFY(!shell.Doc().IsModified());
        QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
    }
    CEditorShell::Click(shell.Chart(), 1);
    CEditorShell::ClickBoundary(shell.Chart(), h + 2);
    QVERIFY(!shell.Doc().IsModified());
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));

    // After a real move, one that moves nothing keeps the mark and the step.
    CEditorShell::Click(stocks, 0);
    CEditorShell::ClickBoundary(stocks, 5 * h - 1);
    QCOMPARE(shell.StockOrder(), Q("1,2,3,4,0"));
    CEditorShell::Click(stocks, 4);
    CEditorShell::ClickBoundary(stocks, 4 * h + 1);
    QVERIFY(shell.Doc().IsModified());
    QCOMPARE(shell.Doc().GetHistory().GetStepCount(), 1);
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1,2,3,4"));
    QVERIFY(!shell.Doc().IsModified());
}

QTEST_MAIN(CUndoHistoryTest)
#include "UndoHistoryTest.moc"
