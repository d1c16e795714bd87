// The chart number pad: numbers typed and entered, beeps, the selection it
// keeps, its life beside its view, and its hiding with a minimised window.

#include <QTest>

#include "../dialogs/DialogTestUtil.h"
#include "EditorTestUtil.h"
#include "dialogs/DialogTemplates.h"
#include "editor/ChartNoPad.h"

namespace {

// Goes through the menu as a user would and stops the test program if the command cannot be
// chosen. The pointer returned is a plain one: it dangles once the pad is deleted, while the
// view's own pointer turns null.
CChartNoPad* OpenPad(CEditorShell& shell)
{
    QTEST_ASSERT(shell.ChooseMenuItem(Cmd::ChartNumberPad));
    return shell.View()->m_pChartNoPad.data();
}

// Selecting first makes the typed number replace what is there. Events are processed after Return
// so that work it has posted is done before the caller checks the result.
void Enter(CChartNoPad& pad, const QString& strNumber)
{
    QLineEdit* pEdit = Field(pad, IDC_STOCK_NO);
    pEdit->selectAll();
    TypeText(pEdit, strNumber);
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

// Each test opens its own shell with a given number of stocks and chart steps, opens the pad from
// the menu and types into it. Results are read from the document, the chart list and what the fake
// platform recorded, such as beeps and messages.
class CChartNoPadTest : public QObject {
    Q_OBJECT
private slots:
    // Closing the last window of one test would otherwise tell the application to quit while later
    // tests still need it.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void numbersBecomeSteps();
    void insertsAtTheSelectionAndKeepsIt();
    void fullChartBeeps();
    void onePadPerViewUntilClosed();
    void hidesWithTheMinimisedWindow();
    void goesWithItsView();
    void staysUsableWhileAnOutsideEditorRuns();
};

void CChartNoPadTest::numbersBecomeSteps()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    // Values that stand out, so that the new step can be seen to take its wait and move from the
    // application's defaults.
    shell.m_pApp->m_nDefWait = 4;
    shell.m_pApp->m_ptDefMove = {1, -2};
    CChartNoPad* pPad = OpenPad(shell);
    QVERIFY(pPad && pPad->isVisible());
    QCOMPARE(pPad->windowTitle(), Q("ﾁｬｰﾄ番号入力ﾊﾟｯﾄﾞ"));
    QCOMPARE(Field(*pPad, IDC_STOCK_NO)->text(), Q("0"));
    QVERIFY(FocusedAndSelected(*pPad, IDC_STOCK_NO));

    Enter(*pPad, Q("2"));
    QCOMPARE(shell.Doc().GetChartCount(), 1);
    const CChartStep* pStep = shell.Doc().GetChartStep(0);
    QCOMPARE(shell.Doc().FindStock(pStep->GetStock()), 2);
    QCOMPARE(pStep->GetWait(), uint8_t(4));
    QCOMPARE(pStep->GetMoveY(), int8_t(-2));
    QCOMPARE(shell.Chart().GetCount(), 1);
    // The next number can be typed straight over the last one.
    QVERIFY(FocusedAndSelected(*pPad, IDC_STOCK_NO));

    // The stocks are 0 to 2, so 3 is one past the end and -1 lies before the start. Both only
    // beep, while text that is no number gets a message.
    for (const char* psz : {"3", "-1"})
        Enter(*pPad, Q(psz));
    QCOMPARE(shell.m_platform.m_beeps, (std::vector<EBeep>{EBeep::Asterisk, EBeep::Asterisk}));
    Enter(*pPad, Q("abc"));
    QCOMPARE(shell.MessageTexts(), QStringList{Q("整数を入力してください。")});
    QCOMPARE(shell.Doc().GetChartCount(), 1);
    // Each step from the pad is a step of the history; the refused numbers none.
    Enter(*pPad, Q("0"));
    QCOMPARE(shell.Doc().GetHistory().GetStepCount(), 2);
    // Takes back the step for stock 0 alone; the one for stock 2 stays, and the chart list follows
    // the document.
    QVERIFY(shell.Run(Cmd::EditUndo));
    QCOMPARE(shell.Doc().GetChartCount(), 1);
    QCOMPARE(shell.Doc().FindStock(shell.Doc().GetChartStep(0)->GetStock()), 2);
    QCOMPARE(shell.Chart().GetCount(), 1);
}

void CChartNoPadTest::insertsAtTheSelectionAndKeepsIt()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 6));
    // Item 5 is the last of the six. The new step takes its index, the old one moves to 6, and the
    // selection moves along with it.
    CEditorShell::Click(shell.Chart(), 5);
    CChartNoPad* pPad = OpenPad(shell);
    Enter(*pPad, Q("1"));
    QCOMPARE(shell.StepOrder(), Q("1,2,3,4,5,1,6"));
    QCOMPARE(shell.Doc().FindStock(shell.Doc().GetChartStep(5)->GetStock()), 1);
    QCOMPARE(CEditorShell::Selection(shell.Chart()), std::vector<int>{6});
}

void CChartNoPadTest::fullChartBeeps()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 256));
    CChartNoPad* pPad = OpenPad(shell);
    // 0 is a valid stock here, so the beeps come from the chart being full at 256 steps.
    Enter(*pPad, Q("0"));
    Enter(*pPad, Q("0"));
    QCOMPARE(shell.m_platform.m_beeps.size(), size_t(2));
    QCOMPARE(shell.Doc().GetChartCount(), 256);
}

void CChartNoPadTest::onePadPerViewUntilClosed()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 0));
    CChartNoPad* pPad = OpenPad(shell);
    QVERIFY(!shell.IsEnabled(Cmd::ChartNumberPad));
    Enter(*pPad, Q("0"));
    QTest::mouseClick(pPad->GetButton(IDCANCEL), Qt::LeftButton);
    // A deletion put off with deleteLater waits for the event loop, which does not run by itself
    // in a test. Sending these events by hand carries it out, so the view's pointer can be checked
    // right after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shell.View()->m_pChartNoPad);
    shell.ClickInto(shell.View()->GetToolBar());
    QVERIFY(shell.IsEnabled(Cmd::ChartNumberPad));
    // The first pad is gone, so its pointer must be replaced before the field is looked up again.
    pPad = OpenPad(shell);
    QCOMPARE(Field(*pPad, IDC_STOCK_NO)->text(), Q("0"));
    // Escape closes it too.
    QTest::keyClick(Field(*pPad, IDC_STOCK_NO), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shell.View()->m_pChartNoPad);
}

void CChartNoPadTest::hidesWithTheMinimisedWindow()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 0));
    CChartNoPad* pPad = OpenPad(shell);
    C2SplitterView* pChild = shell.ActiveChild();
    pChild->showMinimized();
    QCoreApplication::processEvents();
    QVERIFY(pPad->isHidden());
    pChild->showNormal();
    QCoreApplication::processEvents();
    QVERIFY(pPad->isVisible());
    // A widget with this attribute is shown without being activated; it must not be left set once
    // the pad is back.
    QVERIFY(!pPad->testAttribute(Qt::WA_ShowWithoutActivating));
}

void CChartNoPadTest::goesWithItsView()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 0));
    // A guarded pointer turns null when the pad is destroyed, so the last check does not touch
    // freed memory.
    QPointer<CChartNoPad> pPad = OpenPad(shell);
    QVERIFY(shell.ChooseMenuItem(Cmd::FileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pPad);
}

// The windows of the document wait for the outside editor; the pad goes on
// adding steps, and the edited image still comes back to its stock.
void CChartNoPadTest::staysUsableWhileAnOutsideEditorRuns()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    CChartNoPad* pPad = OpenPad(shell);
    // Both flags start at the failing value, so the test cannot pass if the program is never run.
    bool bFrameTookInput = true;
    bool bPadTookInput = false;
    // Plays the outside editor. It runs inside the double-click below, while the document's
    // windows are waiting, and so can only report through the captured flags.
    shell.m_platform.m_runProgram = [&](const QString&, const QStringList& args) {
        bFrameTookInput = shell.Frame()->isEnabled() || shell.Stocks().isEnabled();
        bPadTookInput = pPad->isEnabled() && Field(*pPad, IDC_STOCK_NO)->isEnabled();
        Enter(*pPad, Q("2"));
        CStock edited;
        edited.SetPixel(30, 30, {false, true});
        // The last argument is the path of the file to edit; writing there is how the changed
        // image gets back.
        QTEST_ASSERT(edited.WriteIconFile(EncodePath(args.last()), 0));
        return CProgramRun{true, QString()};
    };
    CEditorShell::Click(shell.Stocks(), 1);
    QTest::mouseDClick(shell.Stocks().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                       CEditorShell::ItemPoint(shell.Stocks(), 1));
    QCOMPARE(shell.m_platform.m_programs.size(), size_t(1));
    QVERIFY(!bFrameTookInput);
    QVERIFY(bPadTookInput);
    QCOMPARE(shell.Doc().GetChartCount(), 1);
    QCOMPARE(shell.Doc().FindStock(shell.Doc().GetChartStep(0)->GetStock()), 2);
    QCOMPARE(shell.Doc().GetStock(1)->GetPixel(30, 30), (CPixelBits{false, true}));
    // The edited stock was given no hotspot in the handler, yet stock 1 must have 1 here: taking
    // the image back must not reset it.
    QCOMPARE(shell.Doc().GetStock(1)->GetHotspotX(), 1);
    QVERIFY(shell.Frame()->isEnabled());
}

QTEST_MAIN(CChartNoPadTest)
#include "ChartNoPadTest.moc"
