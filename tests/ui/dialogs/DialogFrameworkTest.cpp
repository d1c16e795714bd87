// The dialog framework driven through small dialogs of its own: integer
// fields, the keys of a dialog, mnemonics, spin bars and the layout of the
// program's templates.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include "DialogTestUtil.h"
#include "FakePlatform.h"
#include "KanaJoin.h"
#include "core/framework/Numeric.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/SpinFields.h"
#include "framework/DataExchange.h"
#include "framework/ScrollBar.h"
#include "framework/Text.h"

namespace {

using K = EDialogControl;

// Reads the bytes as UTF-8, so Japanese literals come out right only if the source is saved and
// compiled as UTF-8.
QString Q(const char* psz)
{
    return QString::fromUtf8(psz);
}

// Each label stands directly before the field its mnemonic leads to, so Alt+B reaches field 102.
// Field 103 has no label. The ids 1 and 2 are those of OK and Cancel, which is how the tests find
// the two buttons.
constexpr CDialogItem kFieldItems[] = {
    {IDC_STATIC, K::Label, "&A:", 4, 6, 20, 8},
    {101, K::Edit, "", 30, 4, 40, 12},
    {IDC_STATIC, K::Label, "ﾌｨｰﾙﾄﾞ(&B):", 4, 22, 40, 8},
    {102, K::Edit, "", 50, 20, 40, 12},
    {103, K::Edit, "", 30, 36, 40, 12},
    {1, K::DefPushButton, "OK", 100, 4, 40, 14},
    {2, K::PushButton, "ｷｬﾝｾﾙ(&C)", 100, 22, 40, 14},
};
// The dialogs are given the address of this template, so it has to outlive them, as an object at
// namespace scope does.
constexpr CDialogTemplate kFieldTemplate{
    900, "fields", 150, 56, "System", 11, EDialogStyle::Caption, kFieldItems};

// Three integer fields read in order: an int, a 16-bit one and an int.
class CFieldsDialog : public CDialog {
public:
    CFieldsDialog() : CDialog(&kFieldTemplate) {}
    // The three members start with different values, none of which integerField() types into
    // fields 101 and 103. A member left at its start value can thus be told from one that was
    // read.
    int m_nFirst = 0;
    int16_t m_nSecond = 99;
    int m_nThird = 7;

protected:
    // The order of these calls is the order of reading. A field that fails ends the exchange, so
    // the members of later calls keep their values while those of earlier ones have already
    // changed.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 101, m_nFirst);
        DDX_Text(pDX, 102, m_nSecond);
        DDX_Text(pDX, 103, m_nThird);
    }
};

// The ids have to be the ones the spin fields of CSpinDialog carry, because both the field and its
// bar are looked up by them. Each bar measures 10 by 12 units, a size that spinBar() checks.
constexpr CDialogItem kSpinItems[] = {
    {1004, K::Edit, "", 4, 4, 20, 12},          {1007, K::SpinBar, "", 24, 4, 10, 12},
    {1009, K::Edit, "", 4, 20, 24, 12},         {1010, K::SpinBar, "", 28, 20, 10, 12},
    {1011, K::Edit, "", 4, 36, 24, 12},         {1013, K::SpinBar, "", 28, 36, 10, 12},
    {1, K::DefPushButton, "OK", 60, 4, 40, 14},
};
constexpr CDialogTemplate kSpinTemplate{
    901, "spin", 110, 52, "System", 11, EDialogStyle::Caption, kSpinItems};

// Each bar steps its field the way the editing dialogs do: the value comes
// from the bar's new position and is shown in the field.
class CSpinDialog : public CDialog {
public:
    CSpinDialog() : CDialog(&kSpinTemplate) {}
    // Index 0 is the hotspot X, 1 the wait and 2 the move X. m_nValues uses the same index, and so
    // does the field column of spinBar_data().
    CSpinField m_fields[3] = {HotspotXSpin(32), kWaitSpin, kMoveXSpin};
    int m_nValues[3] = {0, 1, 0};
    // Every request in the order it arrived, including those that change no value, so a test can
    // see how a click or a wheel turn ended.
    std::vector<int> m_requests;

protected:
    // Takes the values from m_nValues, so a test must set its start value before DoModal. The bar
    // and the field are set from the same number and agree from the start.
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int i = 0; i < 3; ++i) {
            InitSpinBar(m_fields[i], m_nValues[i]);
            SetDlgItemInt(m_fields[i].m_nEditId, m_nValues[i]);
        }
        return true;
    }
    // The pointer tells which bar was used, and the other fields are passed over. An end-of-scroll
    // request goes the same way as a step, so StepSpinBar has to give back the current value for
    // it.
    void OnVScroll(int nRequest, int nThumbPos, CScrollBar* pBar) override
    {
        m_requests.push_back(nRequest);
        for (int i = 0; i < 3; ++i) {
            if (GetScrollBar(m_fields[i].m_nBarId) != pBar)
                continue;
            m_nValues[i] = StepSpinBar(m_fields[i], nRequest, nThumbPos);
            SetDlgItemInt(m_fields[i].m_nEditId, m_nValues[i]);
        }
    }
};

// What can be done to a bar. Rows carry the action as int, and spinBar() turns it back.
enum class ESpinAction { UpArrow, DownArrow, PageUp, PageDown, Thumb, Top, WheelUp, WheelDown };

// Arrows and wheel go through real mouse events, so the bar's own handling of them is tested too.
// Pages, thumb and top are sent as requests, without needing to know where those parts are drawn.
void Act(CScrollBar* pBar, ESpinAction action)
{
    const QPoint ptUp(pBar->width() / 2, 2);
    // The last row of pixels is height - 1, so height - 3 lies two pixels inside the lower edge,
    // as ptUp lies two inside the upper one.
    const QPoint ptDown(pBar->width() / 2, pBar->height() - 3);
    switch (action) {
    case ESpinAction::UpArrow:
        QTest::mouseClick(pBar, Qt::LeftButton, {}, ptUp);
        break;
    case ESpinAction::DownArrow:
        QTest::mouseClick(pBar, Qt::LeftButton, {}, ptDown);
        break;
    case ESpinAction::PageUp:
        pBar->Request(SB_PAGEUP);
        break;
    case ESpinAction::PageDown:
        pBar->Request(SB_PAGEDOWN);
        break;
    case ESpinAction::Thumb:
        // 5 is a position on the bar, not a value: in the move field it stands for -5.
        pBar->Request(SB_THUMBPOSITION, 5);
        break;
    case ESpinAction::Top:
        pBar->Request(SB_TOP);
        break;
    case ESpinAction::WheelUp:
    case ESpinAction::WheelDown: {
        // 120 is one notch of a usual mouse wheel in Qt, and a positive number means turning it
        // upwards.
        const int nDelta = action == ESpinAction::WheelUp ? 120 : -120;
        QWheelEvent wheel(QPointF(ptUp), QPointF(pBar->mapToGlobal(ptUp)), QPoint(),
                          QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        // sendEvent delivers at once and doesn't take ownership, so an event on the stack is
        // enough and its effect is visible on return.
        QApplication::sendEvent(pBar, &wheel);
        break;
    }
    }
}

// The text a control shows, without its mnemonic marks.
QString ShownText(const QString& strText)
{
    // Works on a copy, as remove changes the string itself. "ｷｬﾝｾﾙ(&C)" becomes "ｷｬﾝｾﾙ(C)". Every
    // ampersand goes, so a doubled one, which would show as a single one, is dropped altogether.
    QString str = strText;
    return str.remove(QLatin1Char('&'));
}

} // namespace

// Most tests queue a handler that acts as the user during DoModal and check the members
// afterwards. Those about templates create the dialog without running it modally and look at its
// controls, so they can use the check macros directly.
class CDialogFrameworkTest : public QObject {
    Q_OBJECT
private slots:
    void integerField_data();
    void integerField();
    void enterAndEscape_data();
    void enterAndEscape();
    void mnemonicMovesFocus();
    void closeBoxCancels();
    void spinBar_data();
    void spinBar();
    void heldArrowRepeats();
    void templateTextFits_data();
    void templateTextFits();
    void templateFrame_data();
    void templateFrame();
    void voicedMarksJoinTheirKana_data();
    void voicedMarksJoinTheirKana();
};

// For a text that is refused the value column is just a filler: integerField() then expects the
// member to keep its 99.
void CDialogFrameworkTest::integerField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("blanks around") << "  12  " << true << 12;
    QTest::newRow("plus sign") << "+5" << true << 5;
    // The two ends of a 16-bit number must both be accepted.
    QTest::newRow("lowest") << "-32768" << true << -32768;
    QTest::newRow("highest") << "32767" << true << 32767;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("blanks and zero") << "   0" << true << 0;
    // A sign is fine before other numbers, as in "+5", but not before zero.
    QTest::newRow("minus zero") << "-0" << false << 0;
    QTest::newRow("plus zero") << "+0" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("lone minus") << "-" << false << 0;
    // Blanks are allowed around a number, not inside it.
    QTest::newRow("two numbers") << "1 2" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letter") << "5x" << false << 0;
    // One past the highest. It must be refused and not wrap round to -32768.
    QTest::newRow("just past 16 bits") << "32768" << false << 0;
    // Too large even for 32 bits, so an overflow while the digits are read must not turn it into
    // an acceptable number.
    QTest::newRow("far past 16 bits") << "99999999999" << false << 0;
    QTest::newRow("full-width digits") << "１２" << false << 0;
}

// The field between two others: the one before it is read even when it
// fails, the one after it is not.
void CDialogFrameworkTest::integerField()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    CFakePlatform platform;
    CFieldsDialog dialog;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        ReplaceText(Field(dialog, 101), QStringLiteral("12"));
        ReplaceText(Field(dialog, 102), text);
        ReplaceText(Field(dialog, 103), QStringLiteral("34"));
        Click(dialog, IDOK);
        // OK has already closed the dialog in this case. What follows applies to a refused text
        // only, where it is still open.
        if (ok)
            return dialog.result();
        // The check macros return without a value, which this handler can't do. The void lambda
        // takes that return, so Cancel is clicked even after a failed check.
        [&] {
            QCOMPARE(platform.m_messages.size(), size_t(1));
            const CShownMessage& message = platform.m_messages.front();
            QCOMPARE(message.m_strText, QStringLiteral("整数を入力してください。"));
            QCOMPARE(message.m_strCaption, AppTitle());
            QCOMPARE(message.m_icon, EMessageIcon::Exclamation);
            QCOMPARE(message.m_buttons, EMessageButtons::Ok);
            QVERIFY(dialog.isVisible());
            QVERIFY(FocusedAndSelected(dialog, 102));
            // The refused text stays as it was typed, so that the user can correct it.
            QCOMPARE(Field(dialog, 102)->text(), text);
        }();
        Click(dialog, IDCANCEL);
        return dialog.result();
    });

    const int nResult = dialog.DoModal();

    // Holds for both outcomes: the first field was read before the second failed, and Cancel
    // doesn't restore it.
    QCOMPARE(dialog.m_nFirst, 12);
    if (ok) {
        QCOMPARE(nResult, int(IDOK));
        QVERIFY(platform.m_messages.empty());
        // QCOMPARE wants both sides to have the same type, hence the conversion from 16 bits.
        QCOMPARE(int(dialog.m_nSecond), value);
        QCOMPARE(dialog.m_nThird, 34);
    } else {
        QCOMPARE(nResult, int(IDCANCEL));
        // The failed field writes nothing, not even a 0, and the third one is never reached
        // although its text 34 is valid.
        QCOMPARE(int(dialog.m_nSecond), 99);
        QCOMPARE(dialog.m_nThird, 7);
    }
}

void CDialogFrameworkTest::enterAndEscape_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("first");
    // The last column is the first member afterwards: Enter reads the typed 55, Escape leaves the
    // 0.
    QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << int(IDOK) << 55;
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << int(IDCANCEL) << 0;
}

void CDialogFrameworkTest::enterAndEscape()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(int, first);
    CFakePlatform platform;
    CFieldsDialog dialog;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        QLineEdit* pFirst = Field(dialog, 101);
        // With the whole text selected at the start, the typed 55 replaces the 0 shown there.
        [&] { QVERIFY(FocusedAndSelected(dialog, 101)); }();
        TypeText(pFirst, QStringLiteral("55"));
        // Sent to the field and not to the dialog, as the key has to get from the focused control
        // to the dialog's buttons.
        QTest::keyClick(pFirst, Qt::Key(key));
        [&] { QVERIFY(!dialog.isVisible()); }();
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), result);
    QCOMPARE(dialog.m_nFirst, first);
}

void CDialogFrameworkTest::mnemonicMovesFocus()
{
    CFakePlatform platform;
    CFieldsDialog dialog;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        dialog.activateWindow();
        [&] {
            // Qt reports a focus widget only while one of the program's windows is active, so the
            // test has to wait for that before it presses the key.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // The B comes from the label "ﾌｨｰﾙﾄﾞ(&B):". The label can't take the focus, so it goes
            // to the field after it with its text selected.
            QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), Field(dialog, 102));
            QVERIFY(FocusedAndSelected(dialog, 102));
        }();
        return IDCANCEL;
    });
    dialog.DoModal();
}

void CDialogFrameworkTest::closeBoxCancels()
{
    CFakePlatform platform;
    CFieldsDialog dialog;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        TypeText(Field(dialog, 101), QStringLiteral("8"));
        // Closes the window without a button, as its close box does. The 8 typed before must not
        // reach the member.
        dialog.close();
        return dialog.result();
    });
    QCOMPARE(dialog.DoModal(), int(IDCANCEL));
    QCOMPARE(dialog.m_nFirst, 0);
}

// The bars run downwards while the values grow upwards, so position and value move in opposite
// directions. For the wait and the move the position is the negated value: 2 is at -2. For the
// hotspot it is 31 minus the value: 1 is at 30.
void CDialogFrameworkTest::spinBar_data()
{
    QTest::addColumn<int>("field"); // 0 hotspot X, 1 wait, 2 move X
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    using A = ESpinAction;
    // A step past either end leaves both value and position where they were.
    QTest::newRow("wait 1, down stays") << 1 << 1 << int(A::DownArrow) << 1 << -1;
    QTest::newRow("wait 1, up") << 1 << 1 << int(A::UpArrow) << 2 << -2;
    QTest::newRow("wait 99, up stays") << 1 << 99 << int(A::UpArrow) << 99 << -99;
    // A page of the wait is 10: up from 5 gives 15, while down from 5 would give -5 and stops at
    // the lowest wait, 1.
    QTest::newRow("wait 5, page up") << 1 << 5 << int(A::PageUp) << 15 << -15;
    QTest::newRow("wait 5, page down") << 1 << 5 << int(A::PageDown) << 1 << -1;
    QTest::newRow("move -128, page down stays") << 2 << -128 << int(A::PageDown) << -128 << 128;
    // A page of the move is 4, so -128 goes to -124.
    QTest::newRow("move -128, page up") << 2 << -128 << int(A::PageUp) << -124 << 124;
    QTest::newRow("move 127, up stays") << 2 << 127 << int(A::UpArrow) << 127 << -127;
    QTest::newRow("move 0, down") << 2 << 0 << int(A::DownArrow) << -1 << 1;
    QTest::newRow("move 0, thumb at 5") << 2 << 0 << int(A::Thumb) << -5 << 5;
    // The top of the bar is its lowest position, -127, and therefore the highest value.
    QTest::newRow("move 0, top") << 2 << 0 << int(A::Top) << 127 << -127;
    QTest::newRow("move 0, wheel up") << 2 << 0 << int(A::WheelUp) << 1 << -1;
    QTest::newRow("move 0, wheel down") << 2 << 0 << int(A::WheelDown) << -1 << 1;
    QTest::newRow("hotspot 0, up") << 0 << 0 << int(A::UpArrow) << 1 << 30;
    QTest::newRow("hotspot 0, down stays") << 0 << 0 << int(A::DownArrow) << 0 << 31;
    QTest::newRow("hotspot 31, up stays") << 0 << 31 << int(A::UpArrow) << 31 << 0;
}

void CDialogFrameworkTest::spinBar()
{
    QFETCH(int, field);
    QFETCH(int, start);
    QFETCH(int, action);
    const auto eAction = ESpinAction(action);
    QFETCH(int, value);
    QFETCH(int, position);
    CFakePlatform platform;
    CSpinDialog dialog;
    // Must come before DoModal, as OnInitDialog sets the bar and the field from it.
    dialog.m_nValues[field] = start;
    const CSpinField& spin = dialog.m_fields[field];
    platform.m_modalHandlers.push_back([&](QDialog&) {
        CScrollBar* pBar = dialog.GetScrollBar(spin.m_nBarId);
        [&] {
            QVERIFY(pBar);
            // Checks the start position first. Otherwise a "stays" row could pass with a bar that
            // was wrong from the beginning.
            QCOMPARE(pBar->GetScrollPos(), spin.PositionOf(start));
            QCOMPARE(pBar->size(), dialog.MapDialogRect(QRect(0, 0, 10, 12)).size());
        }();
        Act(pBar, eAction);
        return IDCANCEL;
    });
    dialog.DoModal();

    // The value is kept in three places, the member, the bar and the field, and all three must
    // agree after the action.
    QCOMPARE(dialog.m_nValues[field], value);
    QCOMPARE(dialog.GetScrollBar(spin.m_nBarId)->GetScrollPos(), position);
    QCOMPARE(dialog.GetDlgItemText(spin.m_nEditId), QString::number(value));
    // A click or a wheel turn ends with an end-of-scroll request, which
    // leaves the position where the step put it.
    if (eAction == ESpinAction::UpArrow || eAction == ESpinAction::DownArrow ||
        eAction == ESpinAction::WheelUp || eAction == ESpinAction::WheelDown) {
        // The step and the end of scrolling make two requests, also where the value can't move any
        // further.
        QCOMPARE(dialog.m_requests.size(), size_t(2));
        QCOMPARE(dialog.m_requests.back(), int(SB_ENDSCROLL));
    }
}

// Pressing without releasing must keep stepping the wait, and releasing must stop it.
void CDialogFrameworkTest::heldArrowRepeats()
{
    CFakePlatform platform;
    CSpinDialog dialog;
    dialog.m_nValues[1] = 1;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        CScrollBar* pBar = dialog.GetScrollBar(kWaitSpin.m_nBarId);
        QTest::mousePress(pBar, Qt::LeftButton, {}, QPoint(pBar->width() / 2, 2));
        // Lets events run until the condition holds or the time is up. A single press takes the
        // wait from 1 to 2 only, so reaching 4 needs at least two repeats.
        [&] { QTRY_VERIFY(dialog.m_nValues[1] >= 4); }();
        // Outside the lambda, so the button is let go even if the wait above failed.
        QTest::mouseRelease(pBar, Qt::LeftButton, {}, QPoint(pBar->width() / 2, 2));
        return IDCANCEL;
    });
    dialog.DoModal();
    const int nReleased = dialog.m_nValues[1];
    // Time for a repeat that was still running to show itself as a changed value.
    QTest::qWait(300);
    QCOMPARE(dialog.m_nValues[1], nReleased);
    QCOMPARE(dialog.m_requests.back(), int(SB_ENDSCROLL));
}

void CDialogFrameworkTest::templateTextFits_data()
{
    QTest::addColumn<int>("templateId");
    QTest::newRow("about") << int(IDD_ABOUTBOX);
    QTest::newRow("defaults") << int(IDD_DEFAULTS);
    QTest::newRow("editor settings") << int(IDD_EDITOR_SETTINGS);
}

// Every text of a template is shown whole in the place the template gives
// it, with the program's font.
void CDialogFrameworkTest::templateTextFits()
{
    QFETCH(int, templateId);
    CFakePlatform platform;
    CDialog dialog(FindDialogTemplate(templateId));
    // Builds the controls with their final fonts and places, which is all the measuring below
    // needs.
    QVERIFY(dialog.Create());
    // The voiced marks come from the program's own font, the rest from IPA
    // P Gothic, whose line height the marks' font shares.
    QCOMPARE(QFontInfo(dialog.font()).family(), QStringLiteral("Pomrel Marks"));
    QFont ipa(QStringLiteral("IPAPGothic"));
    // Widths and heights can be compared only at the same pixel size.
    ipa.setPixelSize(dialog.font().pixelSize());
    QCOMPARE(QFontMetrics(dialog.font()).height(), QFontMetrics(ipa).height());
    // This text has no voiced mark in it, so all of it should come from the IPA font and measure
    // the same through either font.
    QCOMPARE(QFontMetrics(dialog.font()).horizontalAdvance(Q("AppStudio ﾃﾌｫﾙﾄ値")),
             QFontMetrics(ipa).horizontalAdvance(Q("AppStudio ﾃﾌｫﾙﾄ値")));
    // Places in a template are turned into pixels by way of these units. Other units would change
    // each width that the texts are measured against.
    QCOMPARE(dialog.BaseUnits(), QSize(9, 16));
    // Direct children are the template's own controls. Widgets that a control creates inside
    // itself are left out.
    for (QWidget* pCtrl : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QFontMetrics metrics(pCtrl->font());
        const int nWidth = pCtrl->width();
        // A label without text has nothing to fit, and it matches none of the other kinds either.
        if (auto* pLabel = qobject_cast<QLabel*>(pCtrl); pLabel && !pLabel->text().isEmpty()) {
            QVERIFY2(metrics.horizontalAdvance(ShownText(pLabel->text())) <= nWidth,
                     qPrintable(pLabel->text()));
            QVERIFY2(metrics.height() <= pLabel->height(), qPrintable(pLabel->text()));
        } else if (auto* pRadio = qobject_cast<QRadioButton*>(pCtrl)) {
            // The size hint counts the round mark and the gap beside it, which the width of the
            // text alone would leave out.
            QVERIFY2(pRadio->sizeHint().width() <= nWidth, qPrintable(pRadio->text()));
        } else if (auto* pButton = qobject_cast<QPushButton*>(pCtrl)) {
            // The text needs 8 pixels more than its own width on a button, and 16 more in the
            // title of a group below.
            QVERIFY2(metrics.horizontalAdvance(ShownText(pButton->text())) + 8 <= nWidth,
                     qPrintable(pButton->text()));
        } else if (auto* pGroup = qobject_cast<QGroupBox*>(pCtrl)) {
            QVERIFY2(metrics.horizontalAdvance(ShownText(pGroup->title())) + 16 <= nWidth,
                     qPrintable(pGroup->title()));
        }
    }
}

void CDialogFrameworkTest::templateFrame_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<bool>("caption");
    QTest::newRow("about") << int(IDD_ABOUTBOX) << true;
    QTest::newRow("defaults") << int(IDD_DEFAULTS) << true;
    QTest::newRow("editor settings") << int(IDD_EDITOR_SETTINGS) << true;
    QTest::newRow("picture") << int(IDD_PICTURE) << false;
}

// A modal frame with caption and system menu has a close box and nothing
// else; no dialog can be resized from the template's size.
void CDialogFrameworkTest::templateFrame()
{
    QFETCH(int, templateId);
    QFETCH(bool, caption);
    CFakePlatform platform;
    const CDialogTemplate* pTemplate = FindDialogTemplate(templateId);
    // The template is read directly further down, so a null pointer has to end the test here.
    QVERIFY(pTemplate);
    CDialog dialog(pTemplate);
    QVERIFY(dialog.Create());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QCOMPARE(flags.testFlag(Qt::FramelessWindowHint), !caption);
    if (caption) {
        // Customised, so that the toolkit adds no buttons of its own.
        for (Qt::WindowType eHint : {Qt::CustomizeWindowHint, Qt::WindowTitleHint,
                                     Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
            QVERIFY2(flags.testFlag(eHint), qPrintable(QString::number(eHint, 16)));
    }
    // Checked with and without a caption: none of these buttons may appear in either case.
    for (Qt::WindowType eHint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                 Qt::WindowContextHelpButtonHint, Qt::WindowFullscreenButtonHint})
        QVERIFY2(!flags.testFlag(eHint), qPrintable(QString::number(eHint, 16)));

    const QSize size =
        dialog.MapDialogRect(QRect(0, 0, pTemplate->m_nWidth, pTemplate->m_nHeight)).size();
    // Equal minimum and maximum are what fixes the size. Both must be the template's size in
    // pixels.
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    QVERIFY(!dialog.isSizeGripEnabled());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Tries both ways of getting another size, 40 by 30 pixels more and maximising. The events are
    // then processed so that a late change would be seen before the final comparison.
    dialog.resize(size + QSize(40, 30));
    dialog.showMaximized();
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isMaximized());
    QCOMPARE(dialog.size(), size);
}

void CDialogFrameworkTest::voicedMarksJoinTheirKana_data()
{
    // The label is the text as stored, with its ampersand, because the control is found by it. The
    // part before the mark ends with the kana that the mark belongs to.
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("before"); // the shown text up to the mark
    QTest::newRow("ﾌﾟ") << int(IDD_EDITOR_SETTINGS) << Q("ﾌｧｲﾙﾀｲﾌﾟ(&F):") << Q("ﾌｧｲﾙﾀｲﾌ");
    // Here the mark is in the middle of the word, with more kana after it.
    QTest::newRow("ﾄﾞ") << int(IDD_EDITOR_SETTINGS) << Q("ｺﾏﾝﾄﾞﾗｲﾝ(&O):") << Q("ｺﾏﾝﾄ");
    QTest::newRow("ﾌﾞ") << int(IDD_DEFAULTS) << Q("ﾑｰﾌﾞ(&M): X") << Q("ﾑｰﾌ");
    QTest::newRow("ﾎﾟ") << int(IDD_DEFAULTS) << Q("ﾎｯﾄｽﾎﾟｯﾄ(&H): X") << Q("ﾎｯﾄｽﾎ");
}

// A half-width kana and its voiced mark read as one: no blank column
// between them in the label as the dialog shows it.
void CDialogFrameworkTest::voicedMarksJoinTheirKana()
{
    QFETCH(int, templateId);
    QFETCH(QString, label);
    QFETCH(QString, before);
    CFakePlatform platform;
    CDialog dialog(FindDialogTemplate(templateId));
    QVERIFY(dialog.Create());
    // Stays null if no label has the text, and the check after the loop then ends the test before
    // the pointer is used.
    QLabel* pLabel = nullptr;
    for (QLabel* pCandidate : dialog.findChildren<QLabel*>())
        if (pCandidate->text() == label)
            pLabel = pCandidate;
    QVERIFY(pLabel);
    // The label is examined as drawn, as a gap can come from the shapes of the glyphs even where
    // the measured widths are right.
    QCOMPARE(BlankColumnsBeforeMark(*pLabel, before), 0);
}

// Runs the slots in a program of its own, so this test and the one for the defaults dialog each
// have their own main().
QTEST_MAIN(CDialogFrameworkTest)
#include "DialogFrameworkTest.moc"
