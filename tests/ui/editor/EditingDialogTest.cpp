// The editing dialogs opened, typed into, stepped and closed as a user does.

#include <QTest>

#include "../dialogs/DialogTestUtil.h"
#include "FakePlatform.h"
#include "dialogs/ChartEditDialog.h"
#include "dialogs/ChoiceDialog.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/HotspotDialog.h"
#include "dialogs/ProductionInfoDialog.h"
#include "framework/ScrollBar.h"
#include "framework/Text.h"

namespace {

// The click lands at the middle of the bar's width and one pixel in from an end: y = 1 hits the
// upper arrow, height() - 2 the lower one. The bar must be laid out at its real size first, so
// this is called from inside a modal handler. A wrong id stops the run at the assert.
void ClickArrow(CDialog& dialog, int nBar, bool bUp)
{
    CScrollBar* pBar = dialog.GetScrollBar(nBar);
    QTEST_ASSERT(pBar);
    const QPoint pt(pBar->width() / 2, bUp ? 1 : pBar->height() - 2);
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pt);
}

// Reads the position without a null check, so nBar has to be the id of a bar the dialog really
// has.
int BarPos(CDialog& dialog, int nBar)
{
    return dialog.GetScrollBar(nBar)->GetScrollPos();
}

} // namespace

// Each test queues a handler on its CFakePlatform before calling DoModal; the handler plays the
// user while the dialog is up. The checks inside handlers use QTEST_ASSERT, because QCOMPARE and
// QVERIFY leave with a bare return, which does not fit a lambda that returns an int. Member values
// are compared after DoModal has returned.
class CEditingDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. The lock flags are static, so
    // without the reset a lock set by one test would be marked in the next test's dialog.
    void cleanup()
    {
        CChartEditDialog::s_bLockWait = 0;
        CChartEditDialog::s_bLockMoveX = 0;
        CChartEditDialog::s_bLockMoveY = 0;
    }

    void hotspotSpinsWithinTheImage();
    void hotspotStepShowsTheMembersAgain();
    void chartStepShowsClampedValues_data();
    void chartStepShowsClampedValues();
    void chartStepSpinsAndUnlocks();
    void locksOutliveTheDialog();
    void firstBadFieldInExchangeOrderIsReported();
    void productionInfoStopsAt31Bytes();
    void stockDeletionQuestion_data();
    void stockDeletionQuestion();
};

void CEditingDialogTest::hotspotSpinsWithinTheImage()
{
    CFakePlatform platform;
    // An image size of 32 allows the coordinates 0 to 31.
    CHotspotDialog dialog(32);
    platform.m_modalHandlers.push_back([&](QDialog&) {
        // The bar runs against the field: its position is 31 minus the coordinate. X = 0 puts it
        // at 31, and the up arrow lowers it to 30 while the field rises to 1.
        QTEST_ASSERT(BarPos(dialog, IDC_SPIN_HOTSPOT_X) == 31);
        ClickArrow(dialog, IDC_SPIN_HOTSPOT_X, true);
        QTEST_ASSERT(Field(dialog, IDC_STOCK_HOTSPOT_X)->text() == QLatin1String("1"));
        QTEST_ASSERT(BarPos(dialog, IDC_SPIN_HOTSPOT_X) == 30);
        ClickArrow(dialog, IDC_SPIN_HOTSPOT_X, false);
        // The second click down has nowhere to go: X goes 1, 0 and stays at 0.
        ClickArrow(dialog, IDC_SPIN_HOTSPOT_X, false);
        QTEST_ASSERT(Field(dialog, IDC_STOCK_HOTSPOT_X)->text() == QLatin1String("0"));
        ClickArrow(dialog, IDC_SPIN_HOTSPOT_Y, true);
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(dialog.m_nX, 0);
    QCOMPARE(dialog.m_nY, 1);
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("ホットスポット編集"));
}

// Text typed into X does not reach the member before OK, so a step of Y
// shows the old X again.
void CEditingDialogTest::hotspotStepShowsTheMembersAgain()
{
    CFakePlatform platform;
    CHotspotDialog dialog(32);
    dialog.m_nX = 4;
    dialog.m_nY = 40; // shown clamped
    // Two limits show up here. The field keeps only two characters, so "409" becomes "40", and a
    // step writes both fields anew from the members. The Y step goes from the clamped 31 to 30 and
    // puts X back to 4, dropping the typed 40.
    platform.m_modalHandlers.push_back([&](QDialog&) {
        QTEST_ASSERT(Field(dialog, IDC_STOCK_HOTSPOT_Y)->text() == QLatin1String("31"));
        ReplaceText(Field(dialog, IDC_STOCK_HOTSPOT_X), QStringLiteral("409"));
        QTEST_ASSERT(Field(dialog, IDC_STOCK_HOTSPOT_X)->text() == QLatin1String("40"));
        ClickArrow(dialog, IDC_SPIN_HOTSPOT_Y, false);
        QTEST_ASSERT(Field(dialog, IDC_STOCK_HOTSPOT_X)->text() == QLatin1String("4"));
        QTEST_ASSERT(Field(dialog, IDC_STOCK_HOTSPOT_Y)->text() == QLatin1String("30"));
        // These go in after the last step, so nothing overwrites them before OK reads the fields:
        // 99 ends as 31 and -9 as 0.
        ReplaceText(Field(dialog, IDC_STOCK_HOTSPOT_X), QStringLiteral("99"));
        ReplaceText(Field(dialog, IDC_STOCK_HOTSPOT_Y), QStringLiteral("-9"));
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    // Typed numbers outside the image come back inside it.
    QCOMPARE(dialog.m_nX, 31);
    QCOMPARE(dialog.m_nY, 0);
}

// The rows pin the ends of the shown ranges: wait 0 is raised to 1 and 200 lowered to 99, while
// the moves -128 and 127, the limits of a signed byte, are shown as they are.
void CEditingDialogTest::chartStepShowsClampedValues_data()
{
    QTest::addColumn<int>("nWait");
    QTest::addColumn<int>("nMoveX");
    QTest::addColumn<QString>("strWait");
    QTest::addColumn<QString>("strMoveX");
    QTest::newRow("wait 0") << 0 << 0 << "1"
                            << "0";
    QTest::newRow("wait 200") << 200 << -128 << "99"
                              << "-128";
    QTest::newRow("move 127") << 5 << 127 << "5"
                              << "127";
}

void CEditingDialogTest::chartStepShowsClampedValues()
{
    QFETCH(int, nWait);
    QFETCH(int, nMoveX);
    QFETCH(QString, strWait);
    QFETCH(QString, strMoveX);
    CFakePlatform platform;
    CChartEditDialog dialog;
    dialog.m_nWait = nWait;
    dialog.m_nMoveX = nMoveX;
    // The texts are copied out while the dialog is up and compared after it, where QCOMPARE can
    // report both values for the failing row.
    QString strShownWait, strShownX;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        strShownWait = Field(dialog, IDC_WAIT)->text();
        strShownX = Field(dialog, IDC_STEP_MOVE_X)->text();
        return IDCANCEL;
    });
    dialog.DoModal();
    QCOMPARE(strShownWait, strWait);
    QCOMPARE(strShownX, strMoveX);
}

void CEditingDialogTest::chartStepSpinsAndUnlocks()
{
    CFakePlatform platform;
    // The flags are set before the dialog is built, so that it opens with all three locks marked
    // and the test can see which of them a step clears.
    CChartEditDialog::s_bLockWait = 1;
    CChartEditDialog::s_bLockMoveX = 1;
    CChartEditDialog::s_bLockMoveY = 1;
    CChartEditDialog dialog;
    dialog.m_nWait = 5;
    dialog.m_nMoveX = -3;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        // A step starts from the bar, not from typed text.
        ReplaceText(Field(dialog, IDC_WAIT), QStringLiteral("50"));
        // The bar still stands at 5 although the field says 50, so the step gives 6, not 51. It
        // clears the wait lock and no other.
        ClickArrow(dialog, IDC_SPIN_WAIT, true);
        QTEST_ASSERT(Field(dialog, IDC_WAIT)->text() == QLatin1String("6"));
        QTEST_ASSERT(dialog.IsDlgButtonChecked(IDC_LOCK_WAIT) == 0);
        QTEST_ASSERT(dialog.IsDlgButtonChecked(IDC_LOCK_MOVE_X) == 1);
        ClickArrow(dialog, IDC_SPIN_MOVE_X, false);
        QTEST_ASSERT(Field(dialog, IDC_STEP_MOVE_X)->text() == QLatin1String("-4"));
        QTEST_ASSERT(dialog.IsDlgButtonChecked(IDC_LOCK_MOVE_X) == 0);
        // Typing leaves its lock alone.
        ReplaceText(Field(dialog, IDC_STEP_MOVE_Y), QStringLiteral("12"));
        QTEST_ASSERT(dialog.IsDlgButtonChecked(IDC_LOCK_MOVE_Y) == 1);
        Click(dialog, IDOK);
        return dialog.result();
    });
    // OK stores the stepped and the typed values alike, and copies the lock marks back to the
    // static flags: the two stepped ones are 0, and the one beside the typed field is still 1.
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(dialog.m_nWait, 6);
    QCOMPARE(dialog.m_nMoveX, -4);
    QCOMPARE(dialog.m_nMoveY, 12);
    QCOMPARE(CChartEditDialog::s_bLockWait, 0);
    QCOMPARE(CChartEditDialog::s_bLockMoveX, 0);
    QCOMPARE(CChartEditDialog::s_bLockMoveY, 1);

    // Wait 99 cannot go higher.
    CChartEditDialog top;
    top.m_nWait = 99;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        ClickArrow(top, IDC_SPIN_WAIT, true);
        QTEST_ASSERT(Field(top, IDC_WAIT)->text() == QLatin1String("99"));
        return IDCANCEL;
    });
    top.DoModal();
    QCOMPARE(CChartEditDialog::s_bLockMoveY, 1); // Cancel leaves the flags
}

void CEditingDialogTest::locksOutliveTheDialog()
{
    CFakePlatform platform;
    {
        // The inner scope destroys this dialog before the second one is built, so the marks can
        // only come through the static flags.
        CChartEditDialog dialog;
        platform.m_modalHandlers.push_back([&](QDialog&) {
            // A click toggles a box, so this marks all three only because the flags start at 0,
            // which cleanup() sees to.
            for (int nId : {IDC_LOCK_WAIT, IDC_LOCK_MOVE_X, IDC_LOCK_MOVE_Y})
                Click(dialog, nId);
            Click(dialog, IDOK);
            return dialog.result();
        });
        QCOMPARE(dialog.DoModal(), int(IDOK));
    }
    CChartEditDialog again;
    QString strMarks;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        for (int nId : {IDC_LOCK_WAIT, IDC_LOCK_MOVE_X, IDC_LOCK_MOVE_Y})
            strMarks += QString::number(again.IsDlgButtonChecked(nId));
        return IDCANCEL;
    });
    again.DoModal();
    QCOMPARE(strMarks, QStringLiteral("111"));
}

// Move X, move Y, then wait: the first bad one in that order is reported,
// and the members read before it keep their new values.
void CEditingDialogTest::firstBadFieldInExchangeOrderIsReported()
{
    CFakePlatform platform;
    CChartEditDialog dialog;
    bool bFocused = false;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        // Both the wait "x" and the move Y "-0" are bad. X is read first and becomes 7, then Y
        // fails and ends the exchange, so there is one message and the wait is not reported.
        ReplaceText(Field(dialog, IDC_WAIT), QStringLiteral("x"));
        ReplaceText(Field(dialog, IDC_STEP_MOVE_X), QStringLiteral("7"));
        ReplaceText(Field(dialog, IDC_STEP_MOVE_Y), QStringLiteral("-0"));
        Click(dialog, IDOK);
        // Focus and selection have to be looked at here, while the refused OK still leaves the
        // dialog open.
        bFocused = FocusedAndSelected(dialog, IDC_STEP_MOVE_Y);
        QTEST_ASSERT(dialog.isVisible());
        return IDCANCEL;
    });
    dialog.DoModal();
    QCOMPARE(platform.m_messages.size(), size_t(1));
    QCOMPARE(platform.m_messages.front().m_strText, QString::fromUtf8("整数を入力してください。"));
    QVERIFY(bFocused);
    // The 7 stays in the member even though the dialog ends with cancel: a failed exchange does
    // not take back what it has read.
    QCOMPARE(dialog.m_nMoveX, 7);
}

// The limit counts CP932 bytes and does not split a character. The kanji takes two bytes, so 15 of
// the 20 fit in 30 bytes and a 16th would need 32. The one-byte letters fill all 31.
void CEditingDialogTest::productionInfoStopsAt31Bytes()
{
    CFakePlatform platform;
    CProductionInfoDialog dialog;
    dialog.m_strTitle = "(none)";
    platform.m_modalHandlers.push_back([&](QDialog&) {
        ReplaceText(Field(dialog, IDC_TITLE), QString::fromUtf8("漢").repeated(20));
        ReplaceText(Field(dialog, IDC_PRODUCER), QStringLiteral("p").repeated(40));
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(dialog.m_strTitle, ToCp932(QString::fromUtf8("漢").repeated(15)));
    QCOMPARE(dialog.m_strProducer, std::string(31, 'p'));
}

void CEditingDialogTest::stockDeletionQuestion_data()
{
    QTest::addColumn<int>("nKeyOrButton"); // a button id, or 0 for Enter, -1 for Escape
    QTest::addColumn<int>("nResult");
    // Enter gives the same answer as cancel, so confirming without reading does not choose a
    // deletion.
    QTest::newRow("Enter") << 0 << 2;
    QTest::newRow("Escape") << -1 << 2;
    QTest::newRow("cancel") << 2 << 2;
    QTest::newRow("unused only") << 7 << 7;
    QTest::newRow("all") << 6 << 6;
}

void CEditingDialogTest::stockDeletionQuestion()
{
    QFETCH(int, nKeyOrButton);
    QFETCH(int, nResult);
    CFakePlatform platform;
    CChoiceDialog dialog(IDD_STOCK_DELETE);
    // The keys go to the widget that has the focus, as real ones would, so the rows for Enter and
    // Escape also cover how the dialog passes them on to a button.
    platform.m_modalHandlers.push_back([&](QDialog&) {
        if (nKeyOrButton == 0)
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        else if (nKeyOrButton < 0)
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        else
            Click(dialog, nKeyOrButton);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), nResult);
}

// Supplies main() with an application object. The moc output is included below it because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(CEditingDialogTest)
#include "EditingDialogTest.moc"
