// What only a window manager shows, on a real X server with one (openbox
// under xvfb-run, see with-window-manager.sh): the main window's frame
// stored and restored whole with its title bar on the screen, the chart
// number pad that comes back without the focus, and its whole title.

#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "ShellTestUtil.h"
#include "core/settings/SettingsFile.h"
#include "editor/ChartNoPad.h"

namespace {

// The shell's platform double with the real screen and the real frames.
class CFramedPlatform : public CFakePlatform {
public:
    QRect FullScreenArea() override { return m_real.FullScreenArea(); }
    QMargins FrameMargins(const QWidget* pWindow) override { return m_real.FrameMargins(pWindow); }

private:
    CQtPlatform m_real;
};

// Until the window manager has put its frame round the window.
bool WaitForFrame(const QWidget* pWindow)
{
    return QTest::qWaitFor(
        [pWindow] {
            return pWindow->isVisible() && pWindow->windowHandle() &&
                   pWindow->windowHandle()->frameMargins().top() > 0;
        },
        5000);
}

void StoreFrameRect(const CShell& shell, const QRect& rc)
{
    CSettings settings;
    ExchangeSettings(settings, true, shell.IniPath());
    settings.m_rcFrame = CRect{rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
    ExchangeSettings(settings, false, shell.IniPath());
}

QRect StoredFrameRect(const CShell& shell)
{
    const CRect& rc = shell.m_pApp->m_rcFrame;
    return QRect(QPoint(rc.left, rc.top), QSize(rc.Width(), rc.Height()));
}

} // namespace

class CWindowManagerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void frameRectIsTheWholeWindow_data();
    void frameRectIsTheWholeWindow();
    void padComesBackWithoutTheFocus();
    void padShowsItsWholeTitle();
};

void CWindowManagerTest::frameRectIsTheWholeWindow_data()
{
    QTest::addColumn<QRect>("rcStored");
    QTest::addColumn<QRect>("rcShown");
    QTest::newRow("at the top left") << QRect(0, 0, 1000, 860) << QRect(0, 0, 1000, 860);
    QTest::newRow("title bar above the screen")
        << QRect(100, -200, 800, 600) << QRect(100, 0, 800, 600);
}

// The rectangle stored is the frame's, decorations and all; a window put
// back at it stands there, title bar on the screen, and stores the same.
void CWindowManagerTest::frameRectIsTheWholeWindow()
{
    QFETCH(QRect, rcStored);
    QFETCH(QRect, rcShown);
    CShell shell;
    CFramedPlatform platform;
    StoreFrameRect(shell, rcStored);
    QVERIFY(shell.Start());
    QVERIFY(WaitForFrame(shell.Frame()));
    QTRY_COMPARE(shell.Frame()->frameGeometry(), rcShown);
    QVERIFY(shell.Frame()->geometry().top() > rcShown.top()); // the title bar is above it
    QVERIFY(shell.ChooseMenuItem(Cmd::AppExit));
    QCOMPARE(StoredFrameRect(shell), rcShown);
}

// Restoring a minimised document window shows its pad again, and the
// window that was active stays so.
void CWindowManagerTest::padComesBackWithoutTheFocus()
{
    CShell shell;
    CFramedPlatform platform;
    QVERIFY(shell.Start(shell.WriteDocument("pad.vx", 2, 0)));
    shell.ClickInto(shell.ActiveChild()->GetVornakView()->GetToolBar());
    QVERIFY(shell.ChooseMenuItem(Cmd::ChartNumberPad));
    CChartNoPad* pPad = shell.ActiveChild()->GetVornakView()->m_pChartNoPad;
    QVERIFY(pPad && QTest::qWaitForWindowActive(pPad));
    shell.Frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shell.Frame()));

    shell.ActiveChild()->showMinimized();
    QTRY_VERIFY(pPad->isHidden());
    shell.ActiveChild()->showNormal();
    QTRY_VERIFY(pPad->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(pPad));
    QTest::qWait(500); // time for the window manager to hand the focus on, if it would
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(shell.Frame()));
}

namespace {

// The pixels of a window's title bar, as the window manager drew it, that
// stand out from their row's background (a title bar may be shaded from
// top to bottom): the title's letters, the icon and the buttons.
int TitleBarInk(const QWidget* pWindow)
{
    const QRect rcFrame = pWindow->frameGeometry();
    const QImage bar = QGuiApplication::primaryScreen()
                           ->grabWindow(0, rcFrame.x(), rcFrame.y(), rcFrame.width(),
                                        pWindow->geometry().top() - rcFrame.top())
                           .toImage();
    int nInk = 0;
    for (int y = 0; y < bar.height(); ++y) {
        std::vector<int> row;
        for (int x = 0; x < bar.width(); ++x)
            row.push_back(qGray(bar.pixel(x, y)));
        std::vector<int> sorted = row;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const int nBackground = sorted[sorted.size() / 2];
        for (int nGray : row)
            nInk += std::abs(nGray - nBackground) > 60 ? 1 : 0;
    }
    return nInk;
}

} // namespace

// The window manager shows the pad's whole title: made much wider, its
// title bar shows no more of it.
void CWindowManagerTest::padShowsItsWholeTitle()
{
    CShell shell;
    CFramedPlatform platform;
    QVERIFY(shell.Start(shell.WriteDocument("title.vx", 2, 0)));
    QVERIFY(WaitForFrame(shell.Frame()));
    shell.ClickInto(shell.ActiveChild()->GetVornakView()->GetToolBar());
    QVERIFY(shell.ChooseMenuItem(Cmd::ChartNumberPad));
    CChartNoPad* pPad = shell.ActiveChild()->GetVornakView()->m_pChartNoPad;
    QVERIFY(pPad && WaitForFrame(pPad));
    QTest::qWait(200); // the title bar drawn
    const int nInk = TitleBarInk(pPad);
    pPad->setFixedWidth(pPad->width() + 300);
    QTest::qWait(200);
    const int nWideInk = TitleBarInk(pPad);
    QVERIFY2(nInk * 100 >= nWideInk * 97,
             qPrintable(QStringLiteral("%1 pixels of the title bar drawn, %2 when it is wider")
                            .arg(nInk)
                            .arg(nWideInk)));
}

QTEST_MAIN(CWindowManagerTest)
#include "WindowManagerTest.moc"
