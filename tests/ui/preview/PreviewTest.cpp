// The animation preview in a real document window: its menu and radio
// marks, its bar and chart-number box, what the screen paints on each
// background, the pointer while it plays, and the clock's timer.

#include <QActionGroup>
#include <QBitmap>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>

#include <vector>

#include "editor/ChartListBox.h"
#include "framework/Help.h"
#include "framework/Resources.h"
#include "preview/AniClock.h"
#include "preview/AniScreenWnd.h"
#include "shell/ShellTestUtil.h"

namespace {

// The pairs read as an AND bit and an XOR bit laid over the background, as in a Windows icon. With
// a background channel of 192, clear (1, 0) leaves 192, black (0, 0) gives 0, white (0, 1) gives
// 255 and invert (1, 1) gives 255 - 192 = 63.
constexpr CPixelBits kClear{true, false};
constexpr CPixelBits kBlack{false, false};
constexpr CPixelBits kWhite{false, true};
constexpr CPixelBits kInvert{true, true};

// One chart step in short form, so a test can write {4, 6, 3} for wait 4 and move (6, 3). The wait
// is unsigned, 0 to 255; the moves are signed, -128 to 127.
struct CStep {
    uint8_t m_nWait;
    int8_t m_nMoveX;
    int8_t m_nMoveY;
};

// A stock with its hotspot at (10, 10) and, along its top row, a black,
// a white, an inverting and a clear pixel.
std::unique_ptr<CStock> SampleStock()
{
    auto pStock = std::make_unique<CStock>();
    // Fills the whole square first, so a pixel not set below, such as the one under the hotspot,
    // is clear and lets the screen show through.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pStock->SetPixel(x, y, kClear);
    pStock->SetPixel(0, 0, kBlack);
    pStock->SetPixel(1, 0, kWhite);
    pStock->SetPixel(2, 0, kInvert);
    pStock->SetHotspot(10, 10);
    return pStock;
}

} // namespace

// The window tests start a CShell, let OpenChart write a chart file and open it, then drive the
// preview by menu commands, clicks, keys or direct calls and read back its state, box text or
// grabbed pixels. The CShell is a local of the test, so no window passes from one test to the
// next. A slot ending in _data supplies the rows for the test of the same name. The clock test
// needs no window.
class CPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void opensStoppedCentredOnGray();
    void barSlotsAndBox();
    void menuRadioMarksFollowTheState();
    void typedChartNumber_data();
    void typedChartNumber();
    void typedNumberInAnEmptyChartChangesNothing();
    void upAndDownStepLikePrevAndNext();
    void stopRewindsAndCentres();
    void screenPixelsOnEachBackground_data();
    void screenPixelsOnEachBackground();
    void shortenedChartShowsStepZero();
    void resizeWrapsWithoutCentring();
    void pointerShowsTheStockWhilePlaying_data();
    void pointerShowsTheStockWhilePlaying();
    void clockTimerKeepsToDueTimes();

private:
    // A new document window whose chart has these steps, each with the sample stock.
    CAniboxView* OpenChart(CShell& shell, const std::vector<CStep>& steps);
    CAniScreenWnd* Screen(CShell& shell) { return Preview(shell)->GetScreen(); }
    // Goes through the active child at each call, so a document window must be open. The other
    // helpers build on it.
    CAniboxView* Preview(CShell& shell) { return shell.ActiveChild()->GetAniboxView(); }
    QLineEdit* Box(CShell& shell) { return Preview(shell)->GetChartNoBar().GetChartNoBox(); }
    void TypeInBox(CShell& shell, const QString& strKeys);
};

// Builds the chart in a separate document, saves it and has the application open the file, so the
// window holds a chart read from disk. An empty list gives a document with neither stock nor
// steps. A failed save or open ends the run through QTEST_ASSERT; QVERIFY returns without a value
// and cannot be used in a function that has a result.
CAniboxView* CPreviewTest::OpenChart(CShell& shell, const std::vector<CStep>& steps)
{
    CVornakDoc doc;
    if (!steps.empty())
        doc.InsertStock(-1, SampleStock());
    // Inserting at -1 keeps the order of the list, which upAndDownStepLikePrevAndNext counts on.
    // The steps share stock 0, the one inserted above; with an empty list the loop does not run
    // and stock 0 is not asked for.
    for (const CStep& step : steps) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(0));
        pStep->SetWait(step.m_nWait);
        pStep->SetMove(step.m_nMoveX, step.m_nMoveY);
        doc.InsertChartStep(-1, std::move(pStep));
    }
    const QString strPath = shell.PathOf("chart.vx");
    QTEST_ASSERT(doc.OnSaveDocument(EncodePath(strPath)));
    // Opening the file leaves a posted Stop command in the queue. It is delivered before the view
    // is handed out; left waiting, it could rewind and centre the preview in the middle of a test.
    QTEST_ASSERT(shell.m_pApp->OpenDocumentFile(strPath));
    // The Stop posted at creation.
    QCoreApplication::processEvents();
    return Preview(shell);
}

// Sends real keys instead of setting the text, so the box's length limit and its refusal of
// letters act on the input. The click gives it the focus, and selecting all and Backspace empties
// it. Return is left to the caller, who can then look at the text before it is taken as a step
// number.
void CPreviewTest::TypeInBox(CShell& shell, const QString& strKeys)
{
    QLineEdit* pBox = Box(shell);
    QTest::mouseClick(pBox, Qt::LeftButton);
    pBox->selectAll();
    QTest::keyClick(pBox, Qt::Key_Backspace);
    QTest::keyClicks(pBox, strKeys);
}

void CPreviewTest::opensStoppedCentredOnGray()
{
    CShell shell;
    QVERIFY(shell.Start());
    CAniboxView* pView = OpenChart(shell, {{1, 0, 0}});
    CAniScreenWnd* pScreen = pView->GetScreen();
    // The bar takes the bottom of the 128 pixels and the screen the rest. QRect::bottom() is top +
    // height - 1, hence 127 for the bar below.
    QCOMPARE(pView->height(), 128);
    QCOMPARE(pScreen->geometry(),
             QRect(0, 0, pView->width(), 128 - pView->GetChartNoBar().height()));
    QCOMPARE(pView->GetChartNoBar().geometry().bottom(), 127);
    QCOMPARE(pScreen->GetPlayState(), EPlayState::Stopped);
    QCOMPARE(pScreen->GetStep(), 0);
    // The centre is an integer half: a screen 301 wide has it at 150.
    QCOMPARE(pScreen->GetPlayback().GetX(), pScreen->width() / 2);
    QCOMPARE(pScreen->GetPlayback().GetY(), pScreen->height() / 2);
    QCOMPARE(Box(shell)->text(), QStringLiteral("0"));
    QVERIFY(shell.IsChecked(Cmd::AniGray));
    QVERIFY(shell.IsChecked(Cmd::AniStop));
    QCOMPARE(pScreen->property("windowId").toInt(), 2);
    QCOMPARE(HelpContextOf(pScreen), int(HelpCtx::AniScreen));
    // The application's list holds plain pointers to the screens its clock drives, so a screen
    // must leave the list when it goes, or a later tick would reach a deleted one.
    const auto& screens = shell.m_pApp->GetAnimationScreens();
    QVERIFY(std::find(screens.begin(), screens.end(), pScreen) != screens.end());

    // Closing the window takes its screen off the clock.
    shell.ActiveVornakDoc()->SetModifiedFlag(false);
    // With the modified flag cleared there is nothing to ask about saving, so the close is not
    // held up by a question.
    shell.ActiveChild()->close();
    // The window goes by deferred deletion. No event loop is running here to deliver that, so it
    // is sent by hand before the list is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shell.m_pApp->GetAnimationScreens().empty());
}

void CPreviewTest::barSlotsAndBox()
{
    CShell shell;
    QVERIFY(shell.Start());
    CChartNoBar& bar = OpenChart(shell, {})->GetChartNoBar();
    // Ten commands and four separators make the 14 slots. Slot 4 is a separator by its id, but its
    // widget is the chart-number box. The menu test addresses buttons by these indexes: 1 Play, 6
    // Next, 10 White, 11 Gray, 13 Black.
    const std::vector<int> expected = {
        Cmd::AniStop,   Cmd::AniPlay, Cmd::AniPause,    Cmd::Separator, Cmd::Separator,
        Cmd::Separator, Cmd::AniNext, Cmd::AniCenter,   Cmd::AniPrev,   Cmd::Separator,
        Cmd::AniWhite,  Cmd::AniGray, Cmd::AniDarkGray, Cmd::AniBlack};
    QCOMPARE(bar.GetCount(), 14);
    for (int i = 0; i < bar.GetCount(); ++i)
        QCOMPARE(bar.GetItemID(i), expected[size_t(i)]);
    // One image per command and none for the separators: 160 / 10 gives 16 pixels for each.
    QCOMPARE(CResources::Bitmap(Res::AniBox).size(), QSize(160, 15));
    QCOMPARE(bar.GetImageCount(), 10);
    QCOMPARE(bar.property("windowId").toInt(), 1);
    QLineEdit* pBox = Box(shell);
    QCOMPARE(bar.GetItemWidget(4), pBox);
    QCOMPARE(pBox->width(), 48);
    QCOMPARE(pBox->maxLength(), 3);
    // The digits follow the button height: a button 24 high asks for a 16 pixel font.
    QCOMPARE(pBox->font().pixelSize(), bar.GetItemWidget(0)->sizeHint().height() - 8);
    // The status-bar prompt of a button is its command's.
    QCOMPARE(bar.GetItemAction(1)->statusTip(), Q("ｱﾆﾒを再生"));
}

void CPreviewTest::menuRadioMarksFollowTheState()
{
    CShell shell;
    QVERIFY(shell.Start());
    CAniboxView* pView = OpenChart(shell, {{5, 0, 0}, {5, 0, 0}});
    CChartNoBar& bar = pView->GetChartNoBar();
    // Collects the checked commands from nFirst to nLast, both included. Comparing the result with
    // a list of one shows that the expected command is marked and also that no other in the range
    // is. The ids of a group must follow one another for the range to cover it.
    auto marked = [&shell](int nFirst, int nLast) {
        QList<int> ids;
        for (int nID = nFirst; nID <= nLast; ++nID) {
            if (!shell.IsChecked(nID))
                continue;
            QAction* pAction = shell.Frame()->FindCommandAction(nID);
            // A dot, not a tick: an action of an exclusive group.
            QTEST_ASSERT(pAction->actionGroup() && pAction->actionGroup()->isExclusive());
            ids << nID;
        }
        return ids;
    };
    QVERIFY(shell.ChooseMenuItem(Cmd::AniPlay));
    QCOMPARE(marked(Cmd::AniStop, Cmd::AniPause), QList<int>{Cmd::AniPlay});
    // Playing switches off stepping by hand, while centring and the number box stay available.
    QVERIFY(!shell.IsEnabled(Cmd::AniNext));
    QVERIFY(!shell.IsEnabled(Cmd::AniPrev));
    QVERIFY(shell.IsEnabled(Cmd::AniCenter));
    QVERIFY(shell.IsEnabled(Cmd::AniChartNo));
    // The bar shows the same: the Play button pressed, Next disabled.
    QVERIFY(bar.GetItemAction(1)->isChecked());
    QVERIFY(!bar.GetItemAction(6)->isEnabled());

    QVERIFY(shell.ChooseMenuItem(Cmd::AniPause));
    QCOMPARE(marked(Cmd::AniStop, Cmd::AniPause), QList<int>{Cmd::AniPause});
    QVERIFY(shell.IsEnabled(Cmd::AniNext));
    QVERIFY(shell.ChooseMenuItem(Cmd::AniNext));
    QCOMPARE(pView->GetScreen()->GetStep(), 1);

    QVERIFY(shell.ChooseMenuItem(Cmd::AniBlack));
    QCOMPARE(marked(Cmd::AniWhite, Cmd::AniBlack), QList<int>{Cmd::AniBlack});
    QVERIFY(bar.GetItemAction(13)->isChecked());
    QVERIFY(!bar.GetItemAction(11)->isChecked());
    QVERIFY(shell.ChooseMenuItem(Cmd::AniStop));
    QCOMPARE(marked(Cmd::AniStop, Cmd::AniPause), QList<int>{Cmd::AniStop});

    // The bar's buttons send to their own view.
    QTest::mouseClick(bar.GetItemWidget(10), Qt::LeftButton);
    // Background 0 is White, whose button is in slot 10.
    QCOMPARE(pView->GetScreen()->GetBackground(), 0);
    // In the editing pane the preview's commands are off, in the menu and
    // on the bar alike, as the editing view's bar is off in the preview.
    shell.ClickInto(shell.ActiveChild()->GetVornakView()->m_pChartList->viewport());
    QVERIFY(!shell.IsEnabled(Cmd::AniStop));
    // White is still the screen's background. Its mark goes off because the preview is no longer
    // the active view, so a missing mark here says nothing about the stored background.
    QVERIFY(!shell.IsChecked(Cmd::AniWhite));
    for (int i : {0, 1, 2, 7, 10, 11})
        QVERIFY2(!bar.GetItemAction(i)->isEnabled(), qPrintable(QString::number(i)));
    // A click on the bar makes the preview the active pane; the button it
    // hit was off, so it does nothing; the next click plays.
    QTest::mouseClick(bar.GetItemWidget(1), Qt::LeftButton);
    QCOMPARE(pView->GetScreen()->GetPlayState(), EPlayState::Stopped);
    QCOMPARE(shell.ActiveChild()->GetActiveView(), static_cast<CView*>(pView));
    // Menu and bar must both be refreshed by now without help from the test, since the second
    // click needs an enabled button.
    QVERIFY(shell.IsEnabled(Cmd::AniPlay));
    QVERIFY(bar.GetItemAction(1)->isEnabled());
    QTest::mouseClick(bar.GetItemWidget(1), Qt::LeftButton);
    QCOMPARE(pView->GetScreen()->GetPlayState(), EPlayState::Playing);
}

void CPreviewTest::typedChartNumber_data()
{
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<QString>("strInBox");
    QTest::addColumn<int>("nStep");
    // The chart has steps 0 to 9, so 999 is held to 9 and -5 to 0.
    QTest::newRow("past the end") << QStringLiteral("999") << QStringLiteral("999") << 9;
    QTest::newRow("minus five") << QStringLiteral("-5") << QStringLiteral("-5") << 0;
    // The box was emptied before typing, so refused letters leave it empty, and Return then takes
    // the empty text as 0.
    QTest::newRow("letters are refused") << QStringLiteral("ab") << QString() << 0;
    // The fourth key is dropped and does not push out the first: 0007 leaves 000, not 007, and so
    // goes to step 0.
    QTest::newRow("four digits stop at three")
        << QStringLiteral("0007") << QStringLiteral("000") << 0;
    QTest::newRow("inside") << QStringLiteral("7") << QStringLiteral("7") << 7;
}

void CPreviewTest::typedChartNumber()
{
    QFETCH(QString, strTyped);
    QFETCH(QString, strInBox);
    QFETCH(int, nStep);
    CShell shell;
    QVERIFY(shell.Start());
    CAniboxView* pView = OpenChart(shell, std::vector<CStep>(10, {4, 6, 3}));
    CAniScreenWnd* pScreen = pView->GetScreen();
    // Moves on to step 2 first, so the rows that expect step 0 need a real jump and cannot pass
    // because nothing happened.
    QVERIFY(shell.ChooseMenuItem(Cmd::AniNext));
    QVERIFY(shell.ChooseMenuItem(Cmd::AniNext));
    // Taken after the two Next commands and before the jump. If a jump from step 2 to 7 applied
    // the moves on its way, x would change by 5 * 6 = 30.
    const int nX = pScreen->GetPlayback().GetX();
    const int nWait = pScreen->GetPlayback().GetRemainingWait();

    TypeInBox(shell, strTyped);
    QCOMPARE(Box(shell)->text(), strInBox);
    QTest::keyClick(Box(shell), Qt::Key_Return);
    QCOMPARE(pScreen->GetStep(), nStep);
    QCOMPARE(Box(shell)->text(), QString::number(nStep));
    // Return replaces what was typed by the step really reached, 999 by 9, and selects it, so the
    // next typing overwrites it.
    QCOMPARE(Box(shell)->selectedText(), QString::number(nStep));
    // A jump applies no move and loads no wait.
    QCOMPARE(pScreen->GetPlayback().GetX(), nX);
    QCOMPARE(pScreen->GetPlayback().GetRemainingWait(), nWait);
}

void CPreviewTest::typedNumberInAnEmptyChartChangesNothing()
{
    CShell shell;
    QVERIFY(shell.Start());
    CAniboxView* pView = OpenChart(shell, {});
    QVERIFY(shell.ChooseMenuItem(Cmd::AniChartNo));
    // The menu command moves the focus into the box, so the keys below go there without a click.
    QCOMPARE(shell.Frame()->focusWidget(), static_cast<QWidget*>(Box(shell)));
    QTest::keyClicks(Box(shell), QStringLiteral("5"));
    QTest::keyClick(Box(shell), Qt::Key_Return);
    // With no steps there is no range to hold the 5 to: the step stays 0 and the box is set back
    // to match it.
    QCOMPARE(pView->GetScreen()->GetStep(), 0);
    QCOMPARE(Box(shell)->text(), QStringLiteral("0"));
    // Play on an empty chart stays stopped; only the background shows.
    QVERIFY(shell.ChooseMenuItem(Cmd::AniPlay));
    QCOMPARE(pView->GetScreen()->GetPlayState(), EPlayState::Stopped);
    // The centre is where a chart with steps has its red position mark, so plain gray there shows
    // that neither stock nor mark was painted.
    QImage image = pView->GetScreen()->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(192, 192, 192));
}

void CPreviewTest::upAndDownStepLikePrevAndNext()
{
    CShell shell;
    QVERIFY(shell.Start());
    CAniboxView* pView = OpenChart(shell, {{1, 2, 0}, {1, 5, 0}, {1, 9, 0}});
    CAniScreenWnd* pScreen = pView->GetScreen();
    // The three moves differ, so x tells which step's move was applied. Next adds the move of the
    // step it arrives at. Prev from step 2 to 1 takes off the move of step 1, not the 9 of the
    // step it leaves. Starting from x = 100 this gives 105, 114 and then 109. The 2 of step 0 is
    // not used.
    const int nX = pScreen->GetPlayback().GetX();
    QTest::mouseClick(Box(shell), Qt::LeftButton);
    QTest::keyClick(Box(shell), Qt::Key_Down);
    QTest::keyClick(Box(shell), Qt::Key_Down);
    QCOMPARE(pScreen->GetStep(), 2);
    QCOMPARE(Box(shell)->text(), QStringLiteral("2"));
    QTest::keyClick(Box(shell), Qt::Key_Up);
    QCOMPARE(pScreen->GetStep(), 1);
    // Next then Prev: on by 5 and 9, back by 5.
    QCOMPARE(pScreen->GetPlayback().GetX(), nX + 5 + 9 - 5);
    // While playing they are off, as Next and Prev are.
    QVERIFY(shell.ChooseMenuItem(Cmd::AniPlay));
    QTest::keyClick(Box(shell), Qt::Key_Down);
    // Play goes on from step 1 without rewinding, so an unchanged 1 means the key was ignored.
    QCOMPARE(pScreen->GetStep(), 1);
}

void CPreviewTest::stopRewindsAndCentres()
{
    CShell shell;
    QVERIFY(shell.Start());
    CAniboxView* pView = OpenChart(shell, {{0, 7, 3}, {0, 7, 3}, {0, 7, 3}});
    CAniScreenWnd* pScreen = pView->GetScreen();
    QVERIFY(shell.ChooseMenuItem(Cmd::AniPlay));
    // Ticks by hand, so the result does not hang on real time. With a wait of 0 each tick goes on
    // by one step and the chart starts over after its last: 0, 1, 2, 0, 1.
    for (int i = 0; i < 4; ++i)
        shell.m_pApp->TickAnimationScreens();
    QCOMPARE(pScreen->GetStep(), 1);
    QCOMPARE(Box(shell)->text(), QStringLiteral("1"));
    // Makes sure the position is off centre before Stop; otherwise the centring checked below
    // would prove nothing.
    QVERIFY(pScreen->GetPlayback().GetX() != pScreen->width() / 2);
    QVERIFY(shell.ChooseMenuItem(Cmd::AniStop));
    QCOMPARE(pScreen->GetPlayState(), EPlayState::Stopped);
    QCOMPARE(pScreen->GetStep(), 0);
    QCOMPARE(Box(shell)->text(), QStringLiteral("0"));
    QCOMPARE(pScreen->GetPlayback().GetX(), pScreen->width() / 2);
    QCOMPARE(pScreen->GetPlayback().GetY(), pScreen->height() / 2);
}

void CPreviewTest::screenPixelsOnEachBackground_data()
{
    QTest::addColumn<int>("nCommand");
    QTest::addColumn<QColor>("clrBack");
    QTest::newRow("white") << Cmd::AniWhite << QColor(255, 255, 255);
    QTest::newRow("gray") << Cmd::AniGray << QColor(192, 192, 192);
    QTest::newRow("dark gray") << Cmd::AniDarkGray << QColor(128, 128, 128);
    QTest::newRow("black") << Cmd::AniBlack << QColor(0, 0, 0);
}

void CPreviewTest::screenPixelsOnEachBackground()
{
    QFETCH(int, nCommand);
    QFETCH(QColor, clrBack);
    CShell shell;
    QVERIFY(shell.Start());
    CAniScreenWnd* pScreen = OpenChart(shell, {{1, 0, 0}})->GetScreen();
    QVERIFY(shell.ChooseMenuItem(nCommand));
    const int x = pScreen->GetPlayback().GetX();
    const int y = pScreen->GetPlayback().GetY();
    // grab() has the widget paint itself into a pixmap, so a window lying over the screen does not
    // disturb the colours.
    const QImage image = pScreen->grab().toImage();
    // The stock's top left corner lies hotspot (10, 10) above and left of the position.
    const QColor inverse(255 - clrBack.red(), 255 - clrBack.green(), 255 - clrBack.blue());
    // The colours must match exactly: on dark gray the inverting pixel is 255 - 128 = 127, only
    // one away from the background.
    QCOMPARE(image.pixelColor(x - 10, y - 10), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(x - 9, y - 10), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(x - 8, y - 10), inverse);
    QCOMPARE(image.pixelColor(x - 7, y - 10), clrBack);
    // The screen marks the position in red. The stock is clear at its hotspot, so the red is not
    // one of its own pixels.
    QCOMPARE(image.pixelColor(x, y), QColor(255, 0, 0));
    // Two opposite corners, far from the stock, show that the background covers the whole screen.
    QCOMPARE(image.pixelColor(0, 0), clrBack);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), clrBack);
}

void CPreviewTest::shortenedChartShowsStepZero()
{
    CShell shell;
    QVERIFY(shell.Start());
    CAniScreenWnd* pScreen = OpenChart(shell, std::vector<CStep>(6, {1, 0, 0}))->GetScreen();
    pScreen->GoToStep(5);
    CVornakDoc* pDoc = shell.ActiveVornakDoc();
    // The steps behind a deleted one move up, so index 2 stays right for each round. Six steps
    // take four deletions, which leaves steps 0 and 1 and the screen standing on a step that no
    // longer exists.
    while (pDoc->GetChartCount() > 2)
        pDoc->DeleteChartStep(2);
    pDoc->UpdateAllViews(nullptr);
    // Right after the update the old step is still there, because it is put right only when the
    // screen paints. QTRY_COMPARE below runs the event loop until that has happened.
    QCOMPARE(pScreen->GetStep(), 5);
    // The document's update repaints the screen with the view.
    QTRY_COMPARE(pScreen->GetStep(), 0);
    // The box keeps what it showed until the next step.
    QCOMPARE(Box(shell)->text(), QStringLiteral("0"));
}

void CPreviewTest::resizeWrapsWithoutCentring()
{
    CShell shell;
    QVERIFY(shell.Start());
    CAniboxView* pView = OpenChart(shell, {{1, 0, 0}});
    CAniScreenWnd* pScreen = pView->GetScreen();
    // Three pixels inside the right edge, so taking 40 off the width leaves the position outside.
    // With a width of 400, x = 397 no longer fits into 360 and becomes 0, the opposite edge, not
    // the remainder 37 and not the centre 180. The y of 10 still fits and is kept.
    pScreen->GetPlayback().SetPosition(pScreen->width() - 3, 10);
    pView->resize(pView->width() - 40, pView->height());
    QCOMPARE(pScreen->width(), pView->width());
    QCOMPARE(pScreen->GetPlayback().GetX(), 0);
    QCOMPARE(pScreen->GetPlayback().GetY(), 10);
}

void CPreviewTest::pointerShowsTheStockWhilePlaying_data()
{
    QTest::addColumn<int>("nCommand");
    // The pointer has only black and white, so the inverse of the background goes to the nearer of
    // the two: white gives 0, gray 63 and dark gray 127, all taken as black, while black gives
    // 255, taken as white.
    QTest::addColumn<bool>("bInvertedIsBlack");
    // An inverting pixel cannot show: it takes the preview's colour on the background.
    QTest::newRow("white") << Cmd::AniWhite << true;
    QTest::newRow("gray") << Cmd::AniGray << true;
    QTest::newRow("dark gray") << Cmd::AniDarkGray << true;
    QTest::newRow("black") << Cmd::AniBlack << false;
}

void CPreviewTest::pointerShowsTheStockWhilePlaying()
{
    QFETCH(int, nCommand);
    QFETCH(bool, bInvertedIsBlack);
    CShell shell;
    QVERIFY(shell.Start());
    CAniScreenWnd* pScreen = OpenChart(shell, {{1, 0, 0}})->GetScreen();
    QVERIFY(shell.ChooseMenuItem(nCommand));
    QPointF pt(20, 20);
    // The enter event is made by hand, so the test does not depend on where the real pointer is.
    // Entering while stopped shows no stock, yet the screen must remember it, because Play then
    // shows the stock with no further event.
    QEnterEvent enter(pt, pt, pScreen->mapToGlobal(pt));
    QApplication::sendEvent(pScreen, &enter);
    QVERIFY(!pScreen->IsPointerShowingStock());
    QVERIFY(shell.ChooseMenuItem(Cmd::AniPlay));
    QVERIFY(pScreen->IsPointerShowingStock());

    const QCursor cursor = pScreen->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(10, 10));
    // In a Qt bitmap cursor a set mask bit makes the pixel opaque, and the bitmap's bit then picks
    // black when set, white when not. Set bits come out black in these images, so a black mask
    // pixel means opaque, not black.
    const QImage bits = cursor.bitmap().toImage();
    const QImage mask = cursor.mask().toImage();
    const QRgb black = qRgb(0, 0, 0);
    // Black, white, inverting, clear along the top row.
    QCOMPARE(mask.pixel(0, 0), black);
    QCOMPARE(bits.pixel(0, 0), black);
    QCOMPARE(mask.pixel(1, 0), black);
    QVERIFY(bits.pixel(1, 0) != black);
    QCOMPARE(mask.pixel(2, 0), black);
    QCOMPARE(bits.pixel(2, 0) == black, bInvertedIsBlack);
    // An unset mask bit: the clear pixel is not drawn opaque.
    QVERIFY(mask.pixel(3, 0) != black);

    // Ends with Stop, and with leaving the screen.
    QVERIFY(shell.ChooseMenuItem(Cmd::AniStop));
    QVERIFY(!pScreen->IsPointerShowingStock());
    QCOMPARE(pScreen->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(shell.ChooseMenuItem(Cmd::AniPlay));
    // The pointer has not left since the first enter event, so a second Play brings the stock back
    // by itself.
    QVERIFY(pScreen->IsPointerShowingStock());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pScreen, &leave);
    QVERIFY(!pScreen->IsPointerShowingStock());
}

void CPreviewTest::clockTimerKeepsToDueTimes()
{
    using namespace std::chrono_literals;
    // The clock reads this variable through the lambda below, so the test moves time on by
    // changing it. No event loop runs in this test, so the real timer does not fire and OnTimer is
    // called by hand.
    CTickSchedule::CTime tNow = CTickSchedule::CTime{} + 5s;
    CAniClock clock(100ms);
    // Must come before Start, which counts the first due time from the current time: 100 ms after
    // it.
    clock.SetTimeSource([&tNow] { return tNow; });
    int nTicks = 0;
    connect(&clock, &CAniClock::Ticked, [&nTicks] { ++nTicks; });
    clock.Start();
    // A single shot is set anew after each call with the delay left to the next due time. A coarse
    // Qt timer may be off by about 5 percent, hence the precise type.
    QVERIFY(clock.GetTimer().isSingleShot());
    QCOMPARE(clock.GetTimer().timerType(), Qt::PreciseTimer);
    QCOMPARE(clock.GetTimerDelay(), 100);

    // Fired early: no tick, the rest of the wait.
    tNow += 60ms;
    clock.OnTimer();
    QCOMPARE(nTicks, 0);
    QCOMPARE(clock.GetTimerDelay(), 40);
    // Late: one tick, and the next stays on its due time.
    tNow += 70ms;
    clock.OnTimer();
    QCOMPARE(nTicks, 1);
    // It is now 130 ms after Start. The next due time is 200, not 130 + 100, so 70 are left and
    // lateness does not add up.
    QCOMPARE(clock.GetTimerDelay(), 70);
    // Held up past two due times: the next comes at once, then the one after.
    tNow += 250ms;
    clock.OnTimer();
    QCOMPARE(nTicks, 2);
    // At 380 ms the due times 200 and 300 have both passed. One call gives at most one tick, so
    // this one serves 200 and asks for no delay; the next serves 300 and waits 400 - 380 = 20.
    QCOMPARE(clock.GetTimerDelay(), 0);
    clock.OnTimer();
    QCOMPARE(nTicks, 3);
    QCOMPARE(clock.GetTimerDelay(), 20);
    clock.OnTimer();
    // Time still stands at 380, before the due time of 400, so this call counts as early.
    QCOMPARE(nTicks, 3);
    clock.Stop();
    QVERIFY(!clock.IsActive());
    QVERIFY(!clock.GetTimer().isActive());
}

// The moc include after this is needed because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_MAIN(CPreviewTest)
#include "PreviewTest.moc"
