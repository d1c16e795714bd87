// The About box, its hidden picture and the placement of dialogs at the
// mouse pointer.

#include <QLabel>
#include <QTest>
#include <QWindow>

#include "DialogTestUtil.h"
#include "FakePlatform.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/PictureDialog.h"

namespace {

// A dialog of a given size, placed as every base dialog is.
class CSizedDialog : public CBaseDialog {
public:
    explicit CSizedDialog(QSize size) : CBaseDialog(IDD_ABOUTBOX), m_size(size) {}

protected:
    bool OnInitDialog() override
    {
        // Set before the base class initialises the dialog, so that it works with this size and
        // not the template's. The places expected in placeNearMouse are worked out from it.
        setFixedSize(m_size);
        return CBaseDialog::OnInitDialog();
    }

private:
    QSize m_size;
};

enum class ETarget { Dialog, Label, Icon, Frame, OkButton };

// A point on the target, in the dialog, where nothing else lies on top.
QPoint PointOn(CDialog& dialog, ETarget target)
{
    // The points are in dialog units, as in the template, and are mapped to pixels so that they
    // follow the dialog's font.
    auto unitsToPixels = [&](int x, int y) {
        return dialog.MapDialogRect(QRect(x, y, 0, 0)).topLeft();
    };
    switch (target) {
    case ETarget::Dialog:
        // Below the frame, which covers the rows 7 to 46 in dialog units.
        return unitsToPixels(98, 51);
    case ETarget::Label:
        return unitsToPixels(60, 16);
    case ETarget::Icon:
        return unitsToPixels(20, 22);
    case ETarget::Frame:
        // On the left edge of the frame, which starts at x = 7.
        return unitsToPixels(7, 40);
    case ETarget::OkButton:
        return unitsToPixels(169, 26);
    }
    return QPoint();
}

} // namespace

class CAboutDialogTest : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void rightPress_data();
    void rightPress();
    void pictureCloses_data();
    void pictureCloses();
    void placeNearMouse_data();
    void placeNearMouse();
};

void CAboutDialogTest::layout()
{
    // Must come before the dialog: its constructor installs it as the platform, and as locals go
    // in reverse order it also outlives the dialog.
    CFakePlatform platform;
    CAboutDialog dialog;
    QVERIFY(dialog.Create());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pomrelエディタついて"));
    QStringList texts;
    for (const QLabel* pLabel : dialog.findChildren<QLabel*>())
        texts << pLabel->text();
    // Sorted so that the order of the child widgets does not matter; the label without a text
    // comes first.
    texts.sort();
    QCOMPARE(texts, (QStringList{QString(), QStringLiteral("Pomrelｴﾃﾞｨﾀ Version 1.3")}));
    const QRect rcFrame = dialog.MapDialogRect(QRect(7, 7, 183, 40));
    QVERIFY(dialog.rect().contains(rcFrame));
    // QRect::bottom() is the last row inside, so + 1 is the first row below the frame, and the
    // dialog must reach past it.
    QVERIFY(dialog.height() > rcFrame.bottom() + 1);
    QCOMPARE(dialog.width(), dialog.MapDialogRect(QRect(0, 0, 196, 0)).width());
}

void CAboutDialogTest::rightPress_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("keys");
    QTest::addColumn<bool>("opens");
    // Enums travel as int, a type the data table knows without registration; the test casts them
    // back.
    const int nBoth = int(Qt::ControlModifier | Qt::ShiftModifier);
    const int nRight = int(Qt::RightButton);
    QTest::newRow("on the box") << int(ETarget::Dialog) << nRight << nBoth << true;
    QTest::newRow("on the name") << int(ETarget::Label) << nRight << nBoth << true;
    QTest::newRow("on the icon") << int(ETarget::Icon) << nRight << nBoth << true;
    QTest::newRow("on the frame") << int(ETarget::Frame) << nRight << nBoth << true;
    // The button takes the press itself, so the picture stays hidden even with the right keys.
    QTest::newRow("on the OK button") << int(ETarget::OkButton) << nRight << nBoth << false;
    QTest::newRow("Ctrl only") << int(ETarget::Label) << nRight << int(Qt::ControlModifier)
                               << false;
    QTest::newRow("Shift only") << int(ETarget::Label) << nRight << int(Qt::ShiftModifier) << false;
    QTest::newRow("no keys") << int(ETarget::Dialog) << nRight << 0 << false;
    QTest::newRow("left button") << int(ETarget::Label) << int(Qt::LeftButton) << nBoth << false;
}

// The press goes to the window as the window system delivers it, so the
// control under the pointer decides who gets it.
void CAboutDialogTest::rightPress()
{
    QFETCH(int, target);
    QFETCH(int, button);
    QFETCH(int, keys);
    QFETCH(bool, opens);
    CFakePlatform platform;
    CAboutDialog dialog;
    int nPictures = 0;
    bool bAboutStayed = false;
    // Answers the About box. The platform takes a handler off the queue before calling it, so a
    // picture opened by the press below gets the next one.
    platform.m_modalHandlers.push_back([&](QDialog&) {
        // QVERIFY returns without a value, which a handler returning int cannot do, hence the
        // inner lambda. A failure leaves only that lambda, and the handler goes on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&dialog)); }();
        const QPoint pt = PointOn(dialog, ETarget(target));
        QTest::mousePress(dialog.windowHandle(), Qt::MouseButton(button),
                          Qt::KeyboardModifiers(keys), pt);
        QTest::mouseRelease(dialog.windowHandle(), Qt::MouseButton(button),
                            Qt::KeyboardModifiers(keys), pt);
        // Read here because the platform hides the dialog as soon as the handler returns.
        bAboutStayed = dialog.isVisible();
        return IDOK;
    });
    // Queued only when the picture should open, as an unused handler fails the test. A picture
    // that opens against expectation is cancelled but still listed, and the count of dialogs below
    // catches it.
    if (opens)
        platform.m_modalHandlers.push_back([&](QDialog& shown) {
            if (qobject_cast<CPictureDialog*>(&shown))
                ++nPictures;
            return IDOK;
        });
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(nPictures, opens ? 1 : 0);
    QCOMPARE(int(platform.m_modalDialogs.size()), opens ? 2 : 1);
    QVERIFY(bAboutStayed);
}

void CAboutDialogTest::pictureCloses_data()
{
    QTest::addColumn<int>("key"); // 0: a click on the picture
    QTest::addColumn<int>("result");
    QTest::newRow("click") << 0 << int(IDOK);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(IDOK);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(IDCANCEL);
}

void CAboutDialogTest::pictureCloses()
{
    QFETCH(int, key);
    CFakePlatform platform;
    CPictureDialog dialog;
    platform.m_modalHandlers.push_back([&](QDialog&) {
        auto* pPicture = qobject_cast<CZarnMetaFileStatic*>(dialog.GetDlgItem(1));
        [&] {
            QVERIFY(pPicture);
            QCOMPARE(pPicture->geometry(), dialog.rect());
            QVERIFY(pPicture->Picture().IsLoaded());
            QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
            QCOMPARE(dialog.size(), dialog.MapDialogRect(QRect(0, 0, 180, 88)).size());
        }();
        // Without a focus widget the key goes to the dialog itself.
        if (key)
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key(key));
        else if (pPicture)
            QTest::mouseClick(pPicture, Qt::LeftButton);
        // The dialog must have closed by itself; after the handler returns the platform would hide
        // it anyway.
        [&] { QVERIFY(!dialog.isVisible()); }();
        return dialog.result();
    });
    QTEST(dialog.DoModal(), "result");
}

void CAboutDialogTest::placeNearMouse_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("frame"); // title bar and borders around the dialog
    QTest::addColumn<QPoint>("place");   // of the frame's top-left corner
    const QRect rcArea(0, 0, 640, 460);
    const QMargins none;
    const QMargins titled(4, 24, 4, 4);
    // In all rows x is rounded down to a multiple of 8 after it is limited to the area, while y is
    // kept: 100 gives 96.
    QTest::newRow("room enough") << QPoint(100, 100) << rcArea << none << QPoint(96, 100);
    // The limits are 640 - 300 = 340 and 460 - 200 = 260; 340 rounds down to 336.
    QTest::newRow("moved left and up") << QPoint(600, 400) << rcArea << none << QPoint(336, 260);
    QTest::newRow("near the corner") << QPoint(7, 5) << rcArea << none << QPoint(0, 5);
    // The limits turn negative: 200 - 300 = -100, which rounds down to -104 and not towards zero,
    // and 100 - 200 = -100.
    QTest::newRow("larger than the area")
        << QPoint(10, 10) << QRect(0, 0, 200, 100) << none << QPoint(-104, -100);
    // The area starts at y = 30, so the lowest place is 30 + 460 - 200 = 290.
    QTest::newRow("area below a panel")
        << QPoint(600, 400) << QRect(0, 30, 640, 460) << none << QPoint(336, 290);
    // The whole window, 308 x 228 with its frame, stays inside.
    QTest::newRow("framed, room enough") << QPoint(100, 100) << rcArea << titled << QPoint(96, 100);
    // The limits count the frame: 640 - 308 = 332, rounded down to 328, and 460 - 228 = 232.
    QTest::newRow("framed, moved left and up")
        << QPoint(600, 400) << rcArea << titled << QPoint(328, 232);
    QTest::newRow("framed, just fits") << QPoint(332, 232) << rcArea << titled << QPoint(328, 232);
    // The mouse is one past both limits, so it is pulled back to 332, 232 and ends where the row
    // before does.
    QTest::newRow("framed, one pixel over")
        << QPoint(333, 233) << rcArea << titled << QPoint(328, 232);
}

void CAboutDialogTest::placeNearMouse()
{
    QFETCH(QPoint, mouse);
    QFETCH(QRect, area);
    QFETCH(QMargins, frame);
    CFakePlatform platform;
    // The platform has to be set up before DoModal, which runs the placement.
    platform.m_ptCursor = mouse;
    platform.m_rcScreen = area;
    platform.m_marginsFrame = frame;
    CSizedDialog dialog(QSize(300, 200));
    QPoint ptShown;
    platform.m_modalHandlers.push_back([&](QDialog& shown) {
        // For a window, pos() is the corner of its frame, as in the column "place". It is read
        // while the dialog is shown.
        ptShown = shown.pos();
        return IDCANCEL;
    });
    dialog.DoModal();
    QTEST(ptShown, "place");
}

QTEST_MAIN(CAboutDialogTest)
#include "AboutDialogTest.moc"
