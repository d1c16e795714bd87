// The defaults dialog opened, typed into and closed as a user does.

#include <QRadioButton>
#include <QTest>

#include "DialogTestUtil.h"
#include "FakePlatform.h"
#include "dialogs/DefaultsDialog.h"
#include "dialogs/DialogTemplates.h"
#include "framework/Text.h"

namespace {

// The starting values a test hands to the dialog. Wait 1 and format 1 are used because a wait of 0
// would be shown as 1, so with these defaults an untouched field comes back from OK with the
// number it was given. A test changes just the members it is about.
struct CDefaults {
    int m_nHotspotX = 0;
    int m_nHotspotY = 0;
    int m_nWait = 1;
    int m_nMoveX = 0;
    int m_nMoveY = 0;
    int m_nCursorFormat = 1;
    int m_nIconFormat = 1;
};

// Has to run before DoModal, since the dialog shows these members when it opens. The two strings
// get the visible text "(none)" so that a test can tell a string that was never read back from one
// that was.
void Fill(CDefaultsDialog& dialog, const CDefaults& values)
{
    dialog.m_nHotspotX = values.m_nHotspotX;
    dialog.m_nHotspotY = values.m_nHotspotY;
    dialog.m_nWait = values.m_nWait;
    dialog.m_nMoveX = values.m_nMoveX;
    dialog.m_nMoveY = values.m_nMoveY;
    dialog.m_nCursorFormat = values.m_nCursorFormat;
    dialog.m_nIconFormat = values.m_nIconFormat;
    dialog.m_strTitle = "(none)";
    dialog.m_strProducer = "(none)";
}

// The marked buttons of a group as a string of 0 and 1, first to last.
QString Marks(CDefaultsDialog& dialog, int nFirst, int nLast)
{
    // Walks the ids by counting, so a group's button ids must follow one another. Cursor format 2
    // gives "001" and no marked button gives "000". Two marked buttons would show as two 1s, so
    // comparing the string also checks that at most one button is marked.
    QString str;
    for (int nId = nFirst; nId <= nLast; ++nId)
        str += dialog.IsDlgButtonChecked(nId) ? QLatin1Char('1') : QLatin1Char('0');
    return str;
}

QString Repeat(const QString& str, int nTimes)
{
    return str.repeated(nTimes);
}

} // namespace

// Each test queues a handler on the fake platform before calling DoModal. The handler plays the
// user while the dialog is open, then the dialog's members are compared after DoModal returns.
// QtTest runs a slot ending in _data first and then the slot of the same name once for each row.
class CDefaultsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void typedNumbersReturnAsTyped();
    void badFieldStopsReading_data();
    void badFieldStopsReading();
    void formatButtons_data();
    void formatButtons();
    void lengthLimits_data();
    void lengthLimits();
    void longTitleShownWhole();
};

void CDefaultsDialogTest::opening_data()
{
    // QtTest pairs the values of a row with the columns by order and type, and opening() fetches
    // them by these names. A new column therefore needs a value at the same place in each row.
    QTest::addColumn<int>("hotspotX");
    QTest::addColumn<int>("wait");
    QTest::addColumn<int>("moveX");
    QTest::addColumn<int>("cursorFormat");
    QTest::addColumn<int>("iconFormat");
    QTest::addColumn<QString>("shownHotspotX");
    QTest::addColumn<QString>("shownWait");
    QTest::addColumn<QString>("shownMoveX");
    QTest::addColumn<QString>("cursorMarks");
    QTest::addColumn<QString>("iconMarks");
    // Numbers inside their ranges are shown unchanged. Format 0 marks the first button of each
    // group, so the three cursor buttons read "100" and the two icon buttons "10".
    QTest::newRow("in range") << 3 << 5 << -7 << 0 << 0 << "3"
                              << "5"
                              << "-7"
                              << "100"
                              << "10";
    QTest::newRow("wait 0 shows 1") << 0 << 0 << 0 << 1 << 1 << "0"
                                    << "1"
                                    << "0"
                                    << "010"
                                    << "01";
    // The dialog is built on 32 here, and the highest hotspot it shows is 31, as positions count
    // from 0.
    QTest::newRow("hotspot 40 shows 31") << 40 << 1 << 0 << 2 << 1 << "31"
                                         << "1"
                                         << "0"
                                         << "001"
                                         << "01";
    // The three lower limits differ: 0 for the hotspot, 1 for the wait and -128 for the move.
    QTest::newRow("below the ranges") << -5 << -3 << -200 << 1 << 1 << "0"
                                      << "1"
                                      << "-128"
                                      << "010"
                                      << "01";
    // 32 and 128 lie just one past their upper limits 31 and 127, so a limit that is off by one
    // fails here. The wait of 200 is brought down to 99.
    QTest::newRow("above the ranges") << 32 << 200 << 128 << 1 << 1 << "31"
                                      << "99"
                                      << "127"
                                      << "010"
                                      << "01";
    QTest::newRow("cursor format 7 marks none") << 0 << 1 << 0 << 7 << 1 << "0"
                                                << "1"
                                                << "0"
                                                << "000"
                                                << "01";
    // 1033 + 4 is the first icon button: it must not be marked instead.
    QTest::newRow("cursor format 4 marks none") << 0 << 1 << 0 << 4 << 1 << "0"
                                                << "1"
                                                << "0"
                                                << "000"
                                                << "01";
    // -1 is the number just before the first button of each group. No button may be marked for it,
    // in the group or outside it.
    QTest::newRow("negative formats mark none") << 0 << 1 << 0 << -1 << -1 << "0"
                                                << "1"
                                                << "0"
                                                << "000"
                                                << "00";
}

void CDefaultsDialogTest::opening()
{
    QFETCH(int, hotspotX);
    QFETCH(int, wait);
    QFETCH(int, moveX);
    QFETCH(int, cursorFormat);
    QFETCH(int, iconFormat);
    QFETCH(QString, shownHotspotX);
    QFETCH(QString, shownWait);
    QFETCH(QString, shownMoveX);
    // Declared before the dialog, so it is still alive when the dialog is destroyed.
    CFakePlatform platform;
    CDefaultsDialog dialog(32);
    CDefaults values;
    values.m_nHotspotX = hotspotX;
    // No row shows 5 as the hotspot X, so a dialog that mixed up X and Y would fail the
    // comparison.
    values.m_nHotspotY = 5;
    values.m_nWait = wait;
    values.m_nMoveX = moveX;
    values.m_nCursorFormat = cursorFormat;
    values.m_nIconFormat = iconFormat;
    Fill(dialog, values);
    platform.m_modalHandlers.push_back([&](QDialog&) {
        // QCOMPARE and QVERIFY leave the enclosing function with a plain return, which a handler
        // that returns a value can't do. Inside this void lambda a failed check ends the checks
        // alone, and the click that closes the dialog still follows.
        [&] {
            QCOMPARE(dialog.GetDlgItemText(IDC_HOTSPOT_X), shownHotspotX);
            QCOMPARE(dialog.GetDlgItemText(IDC_HOTSPOT_Y), QStringLiteral("5"));
            QCOMPARE(dialog.GetDlgItemText(IDC_WAIT), shownWait);
            QCOMPARE(dialog.GetDlgItemText(IDC_MOVE_X), shownMoveX);
            QCOMPARE(dialog.GetDlgItemText(IDC_TITLE), QStringLiteral("(none)"));
            // QTEST looks up the expected value in the row by its column name, which is why the
            // two mark columns aren't fetched above.
            QTEST(Marks(dialog, IDC_CURSOR_APPSTUDIO, IDC_CURSOR_WORKSHOP), "cursorMarks");
            QTEST(Marks(dialog, IDC_ICON_APPSTUDIO, IDC_ICON_ICONEDIT), "iconMarks");
            QVERIFY(FocusedAndSelected(dialog, IDC_HOTSPOT_X));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("デフォルト設定"));
        }();
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    // OK without a change returns what was shown; the formats stay as given.
    QCOMPARE(dialog.m_nHotspotX, shownHotspotX.toInt());
    QCOMPARE(dialog.m_nWait, shownWait.toInt());
    // Limiting a number when it is shown thus changes the member on OK: a move of -200 is shown as
    // -128 and comes back as -128.
    QCOMPARE(dialog.m_nMoveX, shownMoveX.toInt());
    QCOMPARE(dialog.m_nCursorFormat, cursorFormat);
    QCOMPARE(dialog.m_nIconFormat, iconFormat);
}

// The counterpart to opening(): the ranges apply to what is shown at the start, not to what is
// typed. Each number here lies outside the range its field opens with, and each is returned as it
// stands without a message.
void CDefaultsDialogTest::typedNumbersReturnAsTyped()
{
    CFakePlatform platform;
    CDefaultsDialog dialog(32);
    Fill(dialog, CDefaults{});
    platform.m_modalHandlers.push_back([&](QDialog&) {
        ReplaceText(Field(dialog, IDC_HOTSPOT_X), QStringLiteral("45"));
        ReplaceText(Field(dialog, IDC_HOTSPOT_Y), QStringLiteral("-9"));
        ReplaceText(Field(dialog, IDC_WAIT), QStringLiteral("0"));
        // Four bytes are all the move fields take, so -999 is the lowest number that can be typed
        // there.
        ReplaceText(Field(dialog, IDC_MOVE_X), QStringLiteral("-999"));
        ReplaceText(Field(dialog, IDC_MOVE_Y), QStringLiteral("500"));
        ReplaceText(Field(dialog, IDC_TITLE), QStringLiteral("ﾀｲﾄﾙ漢字"));
        ReplaceText(Field(dialog, IDC_PRODUCER), QStringLiteral("me"));
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QVERIFY(platform.m_messages.empty());
    QCOMPARE(dialog.m_nHotspotX, 45);
    QCOMPARE(dialog.m_nHotspotY, -9);
    QCOMPARE(dialog.m_nWait, 0);
    QCOMPARE(dialog.m_nMoveX, -999);
    QCOMPARE(dialog.m_nMoveY, 500);
    QCOMPARE(dialog.m_strTitle, ToCp932(QStringLiteral("ﾀｲﾄﾙ漢字")));
    // Four half-width katakana take one byte each and two kanji two bytes each in code page 932: 4
    // + 4 = 8. A string kept in UTF-8 would be longer and fail.
    QCOMPARE(dialog.m_strTitle.size(), size_t(8));
    QCOMPARE(dialog.m_strProducer, std::string("me"));
}

void CDefaultsDialogTest::badFieldStopsReading_data()
{
    QTest::addColumn<int>("badField");
    QTest::addColumn<QString>("badText");
    QTest::addColumn<int>("alsoBad"); // a later field, not reported
    // The hotspot X is read first and the wait last. Both are bad here, and one message must still
    // be all that appears.
    QTest::newRow("empty hotspot X") << int(IDC_HOTSPOT_X) << "" << int(IDC_WAIT);
    QTest::newRow("letter in hotspot Y") << int(IDC_HOTSPOT_Y) << "a" << int(IDC_MOVE_X);
    // 0 in the last column means that no other field is bad.
    QTest::newRow("lone minus in move X") << int(IDC_MOVE_X) << "-" << 0;
    // A zero is accepted without a sign only, so "+0" counts as no number.
    QTest::newRow("plus zero in move Y") << int(IDC_MOVE_Y) << "+0" << int(IDC_WAIT);
    // The wait is read last, so in this row the values of all the other fields have already
    // reached the members.
    QTest::newRow("blank wait") << int(IDC_WAIT) << " " << 0;
}

// The fields are read hotspot X, Y, move X, Y, producer, title, wait; the
// first bad one is reported and nothing after it is read.
void CDefaultsDialogTest::badFieldStopsReading()
{
    QFETCH(int, badField);
    QFETCH(QString, badText);
    QFETCH(int, alsoBad);
    CFakePlatform platform;
    CDefaultsDialog dialog(32);
    Fill(dialog, CDefaults{});
    // The number fields in the order they are read. The producer and the title, read between move
    // Y and the wait, are left out because they take any text here.
    const int order[] = {IDC_HOTSPOT_X, IDC_HOTSPOT_Y, IDC_MOVE_X, IDC_MOVE_Y, IDC_WAIT};
    platform.m_modalHandlers.push_back([&](QDialog&) {
        // 8 differs from the starting values 0 and 1, so a member holding 8 afterwards was read
        // from its field. The bad texts are put in after this loop, or it would overwrite them.
        for (int nId : order)
            ReplaceText(Field(dialog, nId), QStringLiteral("8"));
        ReplaceText(Field(dialog, IDC_PRODUCER), QStringLiteral("new"));
        ReplaceText(Field(dialog, badField), badText);
        if (alsoBad)
            ReplaceText(Field(dialog, alsoBad), QStringLiteral("x"));
        Click(dialog, IDOK);
        // These checks stand between the two clicks because OK must have left the dialog open,
        // with the bad field ready to be retyped.
        [&] {
            QCOMPARE(platform.m_messages.size(), size_t(1));
            QCOMPARE(platform.m_messages[0].m_strText, QStringLiteral("整数を入力してください。"));
            QCOMPARE(platform.m_messages[0].m_strCaption, AppTitle());
            QVERIFY(dialog.isVisible());
            QVERIFY(FocusedAndSelected(dialog, badField));
        }();
        // Without this the dialog would still be open. Cancel doesn't take back what OK had
        // already read, which the loop after DoModal relies on.
        Click(dialog, IDCANCEL);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDCANCEL));
    // Runs parallel to order: the same index means the same field in both, so they must be changed
    // together.
    const int* pMember[] = {&dialog.m_nHotspotX, &dialog.m_nHotspotY, &dialog.m_nMoveX,
                            &dialog.m_nMoveY, &dialog.m_nWait};
    bool bBefore = true;
    for (size_t i = 0; i < std::size(order); ++i) {
        if (order[i] == badField)
            bBefore = false;
        // With move X bad, hotspot X and Y are expected to be 8, move X and Y keep 0, and the wait
        // keeps its starting 1.
        const int nExpected = bBefore ? 8 : (order[i] == IDC_WAIT ? 1 : 0);
        QCOMPARE(*pMember[i], nExpected);
    }
    // The producer comes after the four position fields and before the wait, so it has been read
    // only when the wait is the bad one.
    const bool bProducerRead = badField == IDC_WAIT;
    QCOMPARE(dialog.m_strProducer, std::string(bProducerRead ? "new" : "(none)"));
}

void CDefaultsDialogTest::formatButtons_data()
{
    QTest::addColumn<int>("startFormat");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("closeWith");
    QTest::addColumn<int>("cursorFormat");
    QTest::addColumn<QString>("marks");
    const QList<int> workShop{IDC_CURSOR_WORKSHOP};
    // With Cancel only the marks are compared. The format 2 in this row isn't looked at.
    QTest::newRow("WorkShop then Cancel") << 1 << workShop << int(IDCANCEL) << 2 << "001";
    QTest::newRow("WorkShop then OK") << 1 << workShop << int(IDOK) << 2 << "001";
    // No button stands for 7, so none is marked, and OK must not replace the number with that of
    // some button.
    QTest::newRow("format 7 and OK keeps 7") << 7 << QList<int>{} << int(IDOK) << 7 << "000";
    QTest::newRow("marked button clicked again stays marked")
        << 0 << QList<int>{IDC_CURSOR_APPSTUDIO} << int(IDOK) << 0 << "100";
    // WorkShop and then ImageEdit leaves the middle button marked: "010" and format 1.
    QTest::newRow("last click counts")
        << 0 << QList<int>{IDC_CURSOR_WORKSHOP, IDC_CURSOR_IMAGEEDIT} << int(IDOK) << 1 << "010";
}

// The caller copies the formats back only on OK: Cancel leaves its
// settings as they were whatever the members hold.
void CDefaultsDialogTest::formatButtons()
{
    QFETCH(int, startFormat);
    QFETCH(QList<int>, clicks);
    QFETCH(int, closeWith);
    QFETCH(int, cursorFormat);
    QFETCH(QString, marks);
    CFakePlatform platform;
    CDefaultsDialog dialog(32);
    CDefaults values;
    values.m_nCursorFormat = startFormat;
    // Differs from the default of 1, so a click in the cursor group that reached the icon group
    // would show in the icon marks or in the member.
    values.m_nIconFormat = 0;
    Fill(dialog, values);
    platform.m_modalHandlers.push_back([&](QDialog&) {
        for (int nId : clicks)
            Click(dialog, nId);
        [&] {
            QCOMPARE(Marks(dialog, IDC_CURSOR_APPSTUDIO, IDC_CURSOR_WORKSHOP), marks);
            QCOMPARE(Marks(dialog, IDC_ICON_APPSTUDIO, IDC_ICON_ICONEDIT), QStringLiteral("10"));
        }();
        Click(dialog, closeWith);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), closeWith);
    if (closeWith == IDOK)
        QCOMPARE(dialog.m_nCursorFormat, cursorFormat);
    QCOMPARE(dialog.m_nIconFormat, 0);

    // The icon group answers its own clicks only.
    CDefaultsDialog second(32);
    Fill(second, values);
    platform.m_modalHandlers.push_back([&](QDialog&) {
        Click(second, IDC_ICON_ICONEDIT);
        Click(second, IDOK);
        return second.result();
    });
    QCOMPARE(second.DoModal(), int(IDOK));
    QCOMPARE(second.m_nIconFormat, 1);
    // Also holds for the row starting with 7: clicking an icon button must not give the cursor
    // group a format it didn't have.
    QCOMPARE(second.m_nCursorFormat, startFormat);
}

// The ways text can enter a field, each of which has to respect the length limit. Rows carry them
// as int, and lengthLimits() turns them back.
enum class EInput { Keys, Commit, Paste };

void CDefaultsDialogTest::lengthLimits_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before"); // text in the field, cursor at its end
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // 20 double-byte characters make 40 bytes, more than any field here takes.
    const QString strKanji20 = Repeat(QStringLiteral("漢"), 20);
    const int nKeys = int(EInput::Keys);
    const int nCommit = int(EInput::Commit);
    const int nPaste = int(EInput::Paste);
    QTest::newRow("title: 40 letters typed")
        << int(IDC_TITLE) << "" << nKeys << Repeat("a", 40) << Repeat("a", 31);
    // The limit is 31 bytes. 15 kanji take 30, and a 16th would need 32, so one byte stays unused
    // rather than half a character going in.
    QTest::newRow("title: double-byte count two")
        << int(IDC_TITLE) << "" << nKeys << strKanji20 << Repeat(QStringLiteral("漢"), 15);
    // The single letter makes the count odd: 1 + 15 * 2 = 31 fills the field exactly.
    QTest::newRow("title: one letter and double-byte")
        << int(IDC_TITLE) << "" << nKeys << "a" + strKanji20
        << "a" + Repeat(QStringLiteral("漢"), 15);
    QTest::newRow("title: half-width katakana count one")
        << int(IDC_TITLE) << "" << nKeys << Repeat(QStringLiteral("ｱ"), 40)
        << Repeat(QStringLiteral("ｱ"), 31);
    // An input method delivers its text in one piece, and the part that fits is kept: 2 + 14 * 2 =
    // 30 bytes, while one more kanji would make 32.
    QTest::newRow("producer: input method commit is cut")
        << int(IDC_PRODUCER) << "ab" << nCommit << strKanji20
        << "ab" + Repeat(QStringLiteral("漢"), 14);
    QTest::newRow("producer: paste is cut at the limit")
        << int(IDC_PRODUCER) << "abc" << nPaste << Repeat("x", 40) << "abc" + Repeat("x", 28);
    QTest::newRow("producer: paste into a full field does nothing")
        << int(IDC_PRODUCER) << Repeat("b", 31) << nPaste << "zz" << Repeat("b", 31);
    QTest::newRow("hotspot: two bytes") << int(IDC_HOTSPOT_X) << "" << nKeys << "123"
                                        << "12";
    // The full-width digit takes both bytes of the field, leaving no room for the 5.
    QTest::newRow("hotspot: a full-width digit fills it")
        << int(IDC_HOTSPOT_X) << "" << nKeys << QStringLiteral("４5") << QStringLiteral("４");
    // The minus sign counts as one of the four bytes, which leaves room for three digits.
    QTest::newRow("move: four bytes") << int(IDC_MOVE_X) << "" << nKeys << "-1234"
                                      << "-123";
    QTest::newRow("wait: two bytes") << int(IDC_WAIT) << "" << nKeys << "100"
                                     << "10";
}

void CDefaultsDialogTest::lengthLimits()
{
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(int, input);
    QFETCH(QString, text);
    CFakePlatform platform;
    CDefaultsDialog dialog(32);
    Fill(dialog, CDefaults{});
    platform.m_modalHandlers.push_back([&](QDialog&) {
        QLineEdit* pEdit = Field(dialog, field);
        ReplaceText(pEdit, before);
        switch (EInput(input)) {
        case EInput::Keys:
            TypeText(pEdit, text);
            break;
        case EInput::Commit:
            CommitText(pEdit, text);
            break;
        case EInput::Paste:
            PasteText(pEdit, text);
            break;
        }
        [&] { QTEST(pEdit->text(), "shown"); }();
        // No button was clicked, so the handler names a result itself instead of asking the dialog
        // for one.
        return IDCANCEL;
    });
    dialog.DoModal();
}

// A title longer than the limit, from the settings file, is shown and
// returned whole; the limit only stops typing, and deleting still works.
void CDefaultsDialogTest::longTitleShownWhole()
{
    CFakePlatform platform;
    CDefaultsDialog dialog(32);
    Fill(dialog, CDefaults{});
    const std::string strLong(40, 'T');
    // Set after Fill, which would put "(none)" in its place. 40 letters are 9 over the limit of
    // 31.
    dialog.m_strTitle = strLong;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        QLineEdit* pTitle = Field(dialog, IDC_TITLE);
        [&] {
            QCOMPARE(pTitle->text(), QString::fromStdString(strLong));
            pTitle->setFocus();
            // Puts the cursor at the end with nothing selected. Typing over a selection would
            // replace the title instead of trying to add to it.
            pTitle->end(false);
            TypeText(pTitle, QStringLiteral("x"));
            QCOMPARE(pTitle->text(), QString::fromStdString(strLong));
            QTest::keyClick(pTitle, Qt::Key_Backspace);
            // 39 is still over the limit, so the y typed next must be refused as well.
            QCOMPARE(pTitle->text().size(), 39);
            TypeText(pTitle, QStringLiteral("y"));
            QCOMPARE(pTitle->text().size(), 39);
        }();
        // Brings the title back to 40 letters, so the final comparison shows that OK returns a
        // text over the limit uncut.
        QTest::keyClick(pTitle, Qt::Key_Z, Qt::ControlModifier); // undo the deletion
        Click(dialog, IDOK);
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(dialog.m_strTitle, strLong);
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(CDefaultsDialogTest)
#include "DefaultsDialogTest.moc"
