// The main frame: dropped files, the 100 ms clock, the document window and
// its panes, and the two settings commands.

#include <QAbstractButton>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSplitter>
#include <QTest>
#include <QUrl>

#include "ShellTestUtil.h"
#include "core/settings/Settings.h"
#include "framework/Resources.h"
#include "preview/AniScreenWnd.h"

namespace {

// A screen that writes its name into a shared log on every tick; it
// registers itself, as every screen does.
class CLogScreen : public CAniScreenWnd {
public:
    // The log is held by reference and must outlive the screen, so the tests declare the list
    // before the screens that write to it.
    CLogScreen(QStringList& log, const QString& strName)
        : CAniScreenWnd(nullptr), m_log(log), m_strName(strName)
    {
    }
    void Tick() override
    {
        // The name is logged before the callback runs, so a screen that removes itself during its
        // tick still appears in the log.
        m_log << m_strName;
        if (m_onTick)
            m_onTick();
    }
    // Empty unless a test sets it; Tick then only logs.
    std::function<void()> m_onTick;

private:
    QStringList& m_log;
    QString m_strName;
};

// Plays both halves of a drag, the enter and the drop, since a widget that does not accept the
// enter gets no drop from Qt. The events only point to the local data; sendEvent returns after
// handling, so it lives long enough.
void Drop(QWidget* pTarget, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& strPath : paths)
        urls << QUrl::fromLocalFile(strPath);
    data.setUrls(urls);
    QPoint pt = pTarget->rect().center();
    QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &enter);
    // On failure this leaves only the helper: the drop is not sent, but the calling test runs on.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(pt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
}

// Finds a button by its "ctrlId" property. A button without the property reads as 0, so it cannot
// match a nonzero id; with no match the result is null.
QAbstractButton* DialogButton(QDialog& dialog, int nId)
{
    for (QAbstractButton* pButton : dialog.findChildren<QAbstractButton*>())
        if (pButton->property("ctrlId").toInt() == nId)
            return pButton;
    return nullptr;
}

QLineEdit* DialogEdit(QDialog& dialog, int nId)
{
    for (QLineEdit* pEdit : dialog.findChildren<QLineEdit*>())
        if (pEdit->property("ctrlId").toInt() == nId)
            return pEdit;
    return nullptr;
}

// Types into a field and presses the button, as the user does in the dialog.
std::function<int(QDialog&)> TypeAndPress(int nField, const QString& strText, int nButton)
{
    // The arguments are captured by value because the function runs later, when the dialog opens
    // and the caller's temporaries are gone.
    return [=](QDialog& dialog) {
        QLineEdit* pEdit = DialogEdit(dialog, nField);
        // QVERIFY cannot stand here, as its bare return does not fit a function that returns int.
        QTEST_ASSERT(pEdit);
        // Selecting the old text first makes the typed text replace it; otherwise "45" would be
        // added to the value already shown.
        pEdit->selectAll();
        QTest::keyClicks(pEdit, strText);
        QTest::mouseClick(DialogButton(dialog, nButton), Qt::LeftButton);
        // The click is handled before mouseClick returns, so the result is already that of the
        // pressed button.
        return dialog.result();
    };
}

} // namespace

// Modal dialogs are driven by functions queued in m_modalHandlers before the command that opens
// them; each gets the dialog, works it as a user would and returns its result.
class CMainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void droppedFiles();
    void droppingAnOpenDocumentBringsItForward();
    void clockTicksScreensInOrder();
    void screenLeavingDuringTick();
    void documentWindowLayout();
    void newWindowsCascadeWithinTheWorkspace();
    void defaultsDialogWritesAtOnce_data();
    void defaultsDialogWritesAtOnce();
    void editorSettingsWaitForTheEnd();
    void aboutBox();
};

void CMainFrameTest::droppedFiles()
{
    CShell shell;
    QString strA = shell.WriteDocument("a.vx");
    QString strB = shell.PathOf("b.txt");
    WriteBytes(EncodePath(strB), Bytes{'x'});
    QString strD = shell.WriteDocument("d.VX");
    QVERIFY(shell.Start());
    // Four paths go in one drop: a.vx and d.VX open, while b.txt and noext are refused by name.
    // The file noext is never even created.
    Drop(shell.Frame()->GetMdiArea()->viewport(), {strA, strB, strD, shell.PathOf("noext")});

    std::vector<CMDIChildWnd*> children = shell.Children();
    QCOMPARE(int(children.size()), 2);
    QCOMPARE(children[0]->GetDocumentUi()->GetPathName(), strA);
    QCOMPARE(children[1]->GetDocumentUi()->GetPathName(), strD);
    // One beep for each refused path, two in all, and no message that would stop the rest of the
    // drop.
    QCOMPARE(shell.m_platform.m_beeps, (std::vector<EBeep>{EBeep::Question, EBeep::Question}));
    QVERIFY(shell.m_platform.m_messages.empty());

    // A dropped document that cannot be read is reported; the others still open.
    QString strBad = shell.PathOf("bad.vx");
    // Three bytes under a .vx name pass the test of the extension and fail in reading, which gives
    // a message where a wrong extension gives a beep.
    WriteBytes(EncodePath(strBad), Bytes{'K', 'A', 'S'});
    QString strE = shell.WriteDocument("e.vx");
    // This drop goes to the frame itself, the first one to the workspace's viewport; both have to
    // accept files.
    Drop(shell.Frame(), {strBad, strE});
    QCOMPARE(shell.MessageTexts(), QStringList{Q("予期しないﾌｧｲﾙ形式です。")});
    // The two windows from the first drop and e.vx make three.
    QCOMPARE(int(shell.Children().size()), 3);
}

void CMainFrameTest::droppingAnOpenDocumentBringsItForward()
{
    CShell shell;
    QString strA = shell.WriteDocument("a.vx");
    QVERIFY(shell.Start(strA));
    CMDIChildWnd* pA = shell.ActiveChild();
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    // The new document must be in front before the drop, or finding a.vx active afterwards would
    // prove nothing.
    QVERIFY(shell.ActiveChild() != pA);
    Drop(shell.Frame(), {strA});
    QCOMPARE(int(shell.Children().size()), 2);
    QCOMPARE(shell.ActiveChild(), pA);
}

// The clock runs while a screen plays, and only then: an idle editor, with
// or without documents, sets no timer.
void CMainFrameTest::clockTicksScreensInOrder()
{
    CShell shell;
    QVERIFY(shell.Start());
    const CAniClock& clock = shell.Frame()->GetClock();
    QCOMPARE(clock.GetInterval(), 100);
    QVERIFY(!clock.IsActive());
    // Both the clock's own state and the Qt timer beneath it are checked, so a timer left running
    // by a clock that calls itself idle would show.
    QVERIFY(!clock.GetTimer().isActive());
    QVERIFY(shell.m_pApp->OpenDocumentFile(shell.WriteDocument("a.vx", 1, 2)));
    QVERIFY(shell.m_pApp->OpenDocumentFile(shell.WriteDocument("b.vx", 1, 2)));
    QCoreApplication::processEvents(); // the Stop each preview posts at its start
    QVERIFY(!clock.IsActive());

    QStringList log;
    CLogScreen first(log, QStringLiteral("first"));
    CLogScreen second(log, QStringLiteral("second"));
    CAniboxView* pPreview = shell.ActiveChild()->GetAniboxView();
    QVERIFY(pPreview->SendCommand(Cmd::AniPlay));
    QVERIFY(clock.IsActive());
    // The screens advance on the same ticks, in the order they registered.
    QTRY_VERIFY(log.size() >= 4);
    // The log is read in pairs: entries 0 and 1 are one tick, 2 and 3 the next. An odd last entry
    // would be left out by the bound.
    for (qsizetype i = 0; i + 1 < log.size(); i += 2)
        QCOMPARE(log.mid(i, 2), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    shell.m_pApp->RemoveAnimationScreen(&first);
    log.clear();
    // A tick made by hand tests the list without waiting for the timer; with first removed and the
    // log cleared, only second may appear.
    shell.m_pApp->TickAnimationScreens();
    QCOMPARE(log, QStringList{QStringLiteral("second")});
    // The screens are locals here and leave the list while they still exist, so that no later tick
    // calls a dead object.
    shell.m_pApp->RemoveAnimationScreen(&second);

    // Pause and Stop end it, as does the close of the last window that plays.
    QVERIFY(pPreview->SendCommand(Cmd::AniPause));
    QVERIFY(!clock.IsActive());
    QVERIFY(pPreview->SendCommand(Cmd::AniPlay));
    QVERIFY(pPreview->SendCommand(Cmd::AniStop));
    QVERIFY(!clock.IsActive());
    // The first preview plays again, so that with the other window's preview two are playing when
    // the first window closes.
    QVERIFY(pPreview->SendCommand(Cmd::AniPlay));
    C2SplitterView* pOther = nullptr;
    for (CMDIChildWnd* pChild : shell.Children())
        if (pChild != shell.ActiveChild())
            pOther = dynamic_cast<C2SplitterView*>(pChild);
    QVERIFY(pOther);
    QVERIFY(pOther->GetAniboxView()->SendCommand(Cmd::AniPlay));
    shell.ActiveChild()->close();
    // One preview still plays in the other window, so closing the active one must not stop the
    // clock.
    QVERIFY(clock.IsActive());
    pOther->close();
    // Deletions put off with deleteLater wait for the event loop. They are carried out by hand
    // here, so the clock is checked after the closed windows are really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!clock.IsActive());
    QVERIFY(!clock.GetTimer().isActive());
}

void CMainFrameTest::screenLeavingDuringTick()
{
    CShell shell;
    QVERIFY(shell.Start());
    QStringList log;
    CLogScreen a(log, QStringLiteral("a"));
    CLogScreen b(log, QStringLiteral("b"));
    // The constructor has already registered a, so this gives it a second entry: the list is a, b,
    // a, c.
    shell.m_pApp->AddAnimationScreen(&a);
    CLogScreen c(log, QStringLiteral("c"));
    // a's window closes on its tick and takes b's with it.
    a.m_onTick = [&] {
        shell.m_pApp->RemoveAnimationScreen(&b);
        shell.m_pApp->RemoveAnimationScreen(&a);
    };
    shell.m_pApp->TickAnimationScreens();
    // The first tick of a removes b and one a, so b is never called. The a that is left ticks and
    // removes itself, and c follows: the log reads a, a, c and only c stays listed.
    QCOMPARE(log, (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("c")}));
    QCOMPARE(shell.m_pApp->GetAnimationScreens(), std::vector<CAniScreenWnd*>{&c});
    // By now a is no longer in the list; removing a screen that is not there is allowed.
    shell.m_pApp->RemoveAnimationScreen(&a);
    shell.m_pApp->RemoveAnimationScreen(&c);
}

void CMainFrameTest::documentWindowLayout()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    C2SplitterView* pChild = shell.ActiveChild();
    QVERIFY(pChild);
    QCOMPARE(pChild->widget()->size(), QSize(320, 400));
    QCOMPARE(pChild->GetSplitter().GetPane(0, 0)->height(), 128);
    QCOMPARE(pChild->GetSplitter().orientation(), Qt::Vertical);
    QCOMPARE(pChild->GetSplitter().GetID(), 59648);
    QVERIFY(pChild->GetAniboxView()->hasFocus());
    QCOMPARE(pChild->GetAniboxView()->GetDocument(), shell.ActiveVornakDoc());
    QCOMPARE(pChild->GetVornakView()->GetDocument(), shell.ActiveVornakDoc());
    // Equal cache keys mean that the window carries the very icon from the resources, not one that
    // merely looks the same.
    QCOMPARE(pChild->windowIcon().cacheKey(), CResources::Icon(Res::DocTemplate).cacheKey());

    // Growing the window grows the editing view; the preview keeps its height.
    pChild->resize(pChild->size() + QSize(0, 100));
    // The layout may settle only after some events, so the check is repeated until the height is
    // 128 again or the time runs out.
    QTRY_COMPARE(pChild->GetSplitter().GetPane(0, 0)->height(), 128);
}

// Each new window one title bar further down and right, whole inside the
// workspace: back at the top left when the next would not fit.
void CMainFrameTest::newWindowsCascadeWithinTheWorkspace()
{
    CShell shell;
    QVERIFY(shell.Start());
    // A fixed size keeps the workspace small enough for six windows to run past its edge.
    shell.Frame()->resize(800, 560);
    QCoreApplication::processEvents();
    const QRect rcArea = shell.Frame()->GetMdiArea()->viewport()->rect();
    QList<QPoint> places;
    for (int i = 0; i < 6; ++i) {
        shell.Key(Qt::Key_N, Qt::ControlModifier);
        const QRect rc = shell.ActiveChild()->geometry();
        QVERIFY2(rcArea.contains(rc), qPrintable(QStringLiteral("window %1").arg(i)));
        places << rc.topLeft();
    }
    // The first window stands at the origin, so the x of the second is the step itself; the test
    // needs no fixed number for the title bar's height.
    const int nStep = places[1].x();
    QVERIFY(nStep >= shell.ActiveChild()->contentsMargins().top() && nStep > 0);
    const QSize size = shell.ActiveChild()->size();
    QCOMPARE(places[0], QPoint());
    bool bWrapped = false;
    for (qsizetype i = 1; i < places.size(); ++i) {
        const QPoint ptNext = places[i - 1] + QPoint(nStep, nStep);
        const bool bFits = rcArea.contains(QRect(ptNext, size));
        // If the window before stood at (s, s), this one belongs at (2s, 2s) when its whole
        // rectangle fits there, and at (0, 0) when it does not.
        QCOMPARE(places[i], bFits ? ptNext : QPoint());
        bWrapped = bWrapped || !bFits;
    }
    // Without this the loop would also pass if every window fitted and the return to the top left
    // were never tried.
    QVERIFY(bWrapped);

    // In a workspace smaller than a window, the window takes the workspace's size.
    shell.Frame()->resize(400, 300);
    QCoreApplication::processEvents();
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(
        shell.Frame()->GetMdiArea()->viewport()->rect().contains(shell.ActiveChild()->geometry()));
}

void CMainFrameTest::defaultsDialogWritesAtOnce_data()
{
    QTest::addColumn<int>("nButton");
    QTest::addColumn<int>("nWaitAfter");
    QTest::newRow("OK") << int(IDOK) << 45;
    // After Cancel the value stays at 1, the default checked at the start of the test.
    QTest::newRow("Cancel") << int(IDCANCEL) << 1;
}

void CMainFrameTest::defaultsDialogWritesAtOnce()
{
    QFETCH(int, nButton);
    QFETCH(int, nWaitAfter);
    CShell shell;
    QVERIFY(shell.Start());
    QCOMPARE(int(shell.m_pApp->m_nDefWait), 1);
    shell.m_platform.m_modalHandlers.push_back(TypeAndPress(1009, QStringLiteral("45"), nButton));
    QVERIFY(shell.ChooseMenuItem(Cmd::OptionDefaults));
    // The handler has been used up, which proves that the dialog really opened.
    QVERIFY(shell.m_platform.m_modalHandlers.empty());

    QCOMPARE(int(shell.m_pApp->m_nDefWait), nWaitAfter);
    // A fresh object is filled from the ini file, so it shows what is on the disk and not what the
    // running program holds.
    CSettings onDisk;
    ExchangeSettings(onDisk, true, shell.IniPath());
    QCOMPARE(int(onDisk.m_nDefWait), nWaitAfter);
    // Cancel must not even create the file; OK creates it while the program is still running.
    QCOMPARE(FileExists(shell.IniPath()), nButton == IDOK);
}

void CMainFrameTest::editorSettingsWaitForTheEnd()
{
    CShell shell;
    QVERIFY(shell.Start());
    shell.m_platform.m_modalHandlers.push_back(
        TypeAndPress(1041, QStringLiteral("myeditor %1"), IDOK));
    QVERIFY(shell.ChooseMenuItem(Cmd::OptionEditor));
    // The "%1" is kept as typed: nothing is filled in when the setting is stored.
    QCOMPARE(shell.m_pApp->m_strCursorEditor, std::string("myeditor %1"));
    // Unlike the defaults dialog, this one changes only the running program; the file appears
    // after Stop.
    QVERIFY(!FileExists(shell.IniPath()));
    shell.Stop();
    CSettings onDisk;
    ExchangeSettings(onDisk, true, shell.IniPath());
    QCOMPARE(onDisk.m_strCursorEditor, std::string("myeditor %1"));
}

void CMainFrameTest::aboutBox()
{
    CShell shell;
    QVERIFY(shell.Start());
    QString strTitle;
    // The function captures the title by reference and runs inside ChooseMenuItem, so the title is
    // filled in by the time the command returns.
    shell.m_platform.m_modalHandlers.push_back([&](QDialog& dialog) {
        strTitle = dialog.windowTitle();
        QTest::mouseClick(DialogButton(dialog, IDOK), Qt::LeftButton);
        return dialog.result();
    });
    QVERIFY(shell.ChooseMenuItem(Cmd::AppAbout));
    QCOMPARE(strTitle, Q("Pomrelエディタついて"));
}

QTEST_MAIN(CMainFrameTest)
#include "MainFrameTest.moc"
