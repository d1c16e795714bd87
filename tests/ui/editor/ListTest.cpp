// The stock and chart lists: selection marks that stay on item positions,
// insertion mode on item boundaries with its cursors, moves and copies by
// clicks, keys, double-clicks, dropped files, and the pixels of an item.

#include <QFile>
#include <QPainter>
#include <QTest>

#include "EditorTestUtil.h"
#include "framework/Dialog.h"
#include "framework/Help.h"
#include "framework/Resources.h"

class CListTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void marksStayOnPositionsWhenItemsGo();
    void listsAnswerTheirHelpContexts();
    void insertionModeFollowsThePointer();
    void insertionCursorsShowTheirWordAndLine();
    void boundaryClicksMoveAndCopy_data();
    void boundaryClicksMoveAndCopy();
    void chartBoundaryClicks();
    void boundaryGestureIsSwallowedWhole();
    void swallowedReleaseEndsWithItsGesture();
    void copiesStopAtAFullPool();
    void keysSelectAndScroll();
    void doubleClicksOpenTheEditors();
    void filesDroppedOnTheStockList();
    void filesDroppedElsewhereOnTheWindow();
    void droppedBadInput();
    void stockItemPixels();
    void chartItemPixels();
};

void CListTest::marksStayOnPositionsWhenItemsGo()
{
    CEditorShell shell;
    QVERIFY(shell.Open(5, 0));
    CStockListBox& list = shell.Stocks();
    list.SetSel(4);
    list.SetSel(1);
    shell.Doc().DeleteStock(0);
    shell.Doc().DeleteStock(0);
    list.SyncItemCount();
    QCOMPARE(list.GetCount(), 3);
    QCOMPARE(CEditorShell::Selection(list), std::vector<int>{2});
}

void CListTest::listsAnswerTheirHelpContexts()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 1));
    QCOMPARE(HelpContextOf(shell.Stocks().viewport()), HelpCtx::StockList);
    QCOMPARE(HelpContextOf(shell.Chart().viewport()), HelpCtx::ChartList);
    // Shift+F1, then a click on the stock list, shows its topic.
    shell.Key(Qt::Key_F1, Qt::ShiftModifier);
    CEditorShell::Click(shell.Stocks(), 0);
    QCOMPARE(shell.m_pApp->GetHelpWindow()->GetTopic(), HelpCtx::StockList);
}

void CListTest::insertionModeFollowsThePointer()
{
    CEditorShell shell;
    QVERIFY(shell.Open(5, 0));
    CStockListBox& list = shell.Stocks();
    list.resize(list.width(), 500);
    QWidget* pViewport = list.viewport();

    // Nothing selected: never a mode.
    CEditorShell::MoveTo(list, QPoint(40, 3));
    QCOMPARE(list.GetDragCursor(), 0);

    CEditorShell::Click(list, 1);
    struct CCase {
        int y;
        int nMode;
    };
    const CCase cases[] = {
        {3, Res::MoveCursor},
        {31, Res::MoveCursor},
        {17, 0},
        {34, Res::MoveCursor},
        {4, 0},
        {29, 0},
        {5 * 34, Res::MoveCursor}, // after the last item
        {5 * 34 + 2, 0},           // below the last item
        {6 * 34, 0},
    };
    for (const CCase& c : cases) {
        CEditorShell::MoveTo(list, QPoint(40, c.y));
        QVERIFY2(list.GetDragCursor() == c.nMode, qPrintable(QString::number(c.y)));
    }

    // Shift decides at each move, and when it is pressed or released in place.
    CEditorShell::MoveTo(list, QPoint(40, 3), Qt::ShiftModifier);
    QCOMPARE(list.GetDragCursor(), Res::CopyCursor);
    QCOMPARE(pViewport->cursor().hotSpot(), QPoint(15, 18));
    CEditorShell::MoveTo(list, QPoint(40, 3));
    QCOMPARE(list.GetDragCursor(), Res::MoveCursor);
    QCOMPARE(pViewport->cursor().hotSpot(), QPoint(15, 21));
    // The keyboard focus may be elsewhere.
    QTest::keyPress(&shell.Chart(), Qt::Key_Shift);
    QCOMPARE(list.GetDragCursor(), Res::CopyCursor);
    QTest::keyRelease(&shell.Chart(), Qt::Key_Shift);
    QCOMPARE(list.GetDragCursor(), Res::MoveCursor);

    CEditorShell::MoveTo(list, QPoint(40, 17));
    QCOMPARE(pViewport->cursor().shape(), Qt::ArrowCursor);
}

// Each cursor's hotspot lies on its 25-pixel line, with a framed triangle
// above and below pointing at it.
void CListTest::insertionCursorsShowTheirWordAndLine()
{
    for (int nID : {Res::CopyCursor, Res::MoveCursor}) {
        const QCursor cursor = CResources::Cursor(nID);
        const QImage image = cursor.pixmap().toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        const QPoint hot = cursor.hotSpot();
        int nLine = 0;
        for (int x = 0; x < 32; ++x)
            nLine += qAlpha(image.pixel(x, hot.y())) == 255 && qGray(image.pixel(x, hot.y())) == 0;
        QCOMPARE(nLine, 25);
        QCOMPARE(image.pixel(hot.x(), hot.y() - 1), 0xFF000000u); // tips
        QCOMPARE(image.pixel(hot.x(), hot.y() + 1), 0xFF000000u);
        QCOMPARE(image.pixel(hot.x(), hot.y() - 3), 0xFFFFFFFFu); // white insides
        QCOMPARE(image.pixel(hot.x(), hot.y() + 3), 0xFFFFFFFFu);
        QCOMPARE(image.pixel(2, 0), 0xFF000000u); // the word's box
        QCOMPARE(qAlpha(image.pixel(0, 31)), 0);
    }
}

void CListTest::boundaryClicksMoveAndCopy_data()
{
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("bCopy");
    QTest::addColumn<QString>("strOrder");
    QTest::addColumn<std::vector<int>>("selectedAfter");
    // P Q R S T are stocks 0 ... 4.
    QTest::newRow("P R to 4") << std::vector<int>{0, 2} << 4 * 34 + 2 << false << Q("1,3,0,2,4")
                              << std::vector<int>{};
    QTest::newRow("S T to 1, lower half of P")
        << std::vector<int>{3, 4} << 33 << false << Q("0,3,4,1,2") << std::vector<int>{};
    QTest::newRow("copy P R to 1")
        << std::vector<int>{0, 2} << 35 << true << Q("0,0,2,1,2,3,4") << std::vector<int>{0, 2};
    QTest::newRow("copy to the end")
        << std::vector<int>{1} << 5 * 34 << true << Q("0,1,2,3,4,1") << std::vector<int>{1};
}

void CListTest::boundaryClicksMoveAndCopy()
{
    QFETCH(std::vector<int>, selected);
    QFETCH(int, y);
    QFETCH(bool, bCopy);
    QFETCH(QString, strOrder);
    QFETCH(std::vector<int>, selectedAfter);
    CEditorShell shell;
    QVERIFY(shell.Open(5, 0));
    CStockListBox& list = shell.Stocks();
    list.resize(list.width(), 300);
    CEditorShell::Click(list, selected.front());
    for (size_t i = 1; i < selected.size(); ++i)
        CEditorShell::Click(list, selected[i], Qt::ControlModifier);
    CEditorShell::ClickBoundary(list, y, bCopy ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(shell.StockOrder(), strOrder);
    QCOMPARE(CEditorShell::Selection(list), selectedAfter);
    QCOMPARE(list.GetCount(), shell.Doc().GetStockCount());
    QVERIFY(shell.Doc().IsModified());
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1,2,3,4"));
}

void CListTest::chartBoundaryClicks()
{
    CEditorShell shell;
    QVERIFY(shell.Open(2, 5));
    CChartListBox& list = shell.Chart();
    list.resize(list.width(), 300);
    CEditorShell::Click(list, 0);
    CEditorShell::Click(list, 2, Qt::ControlModifier);
    CEditorShell::ClickBoundary(list, 4 * 34 + 1);
    QCOMPARE(shell.StepOrder(), Q("2,4,1,3,5")); // Q S P R T
    QVERIFY(CEditorShell::Selection(list).empty());

    // A copied step shows the same stock as its source.
    CEditorShell::Click(list, 0);
    CEditorShell::ClickBoundary(list, 0, Qt::ShiftModifier);
    QCOMPARE(shell.StepOrder(), Q("2,2,4,1,3,5"));
    QCOMPARE(shell.Doc().GetChartStep(0)->GetStock(), shell.Doc().GetChartStep(1)->GetStock());
    QCOMPARE(CEditorShell::Selection(list), std::vector<int>{0});
}

namespace {

// One mouse event on the list's viewport, with the buttons held after it.
void SendMouse(CListBox& list, QEvent::Type type, const QPoint& pt, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pt, list.viewport()->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &event);
    QCoreApplication::processEvents();
}

} // namespace

// Press on a boundary, move off it with the button held, release: the
// list's own selection sees none of it, then or at the next click.
void CListTest::boundaryGestureIsSwallowedWhole()
{
    CEditorShell shell;
    QVERIFY(shell.Open(5, 0));
    CStockListBox& list = shell.Stocks();
    list.resize(list.width(), 300);
    CEditorShell::Click(list, 3);
    const QPoint ptBoundary(40, 35); // boundary 1
    CEditorShell::MoveTo(list, ptBoundary);
    SendMouse(list, QEvent::MouseButtonPress, ptBoundary, Qt::LeftButton, Qt::LeftButton);
    SendMouse(list, QEvent::MouseMove, ptBoundary + QPoint(0, 6), Qt::NoButton, Qt::LeftButton);
    SendMouse(list, QEvent::MouseButtonRelease, ptBoundary + QPoint(0, 6), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(shell.StockOrder(), Q("0,3,1,2,4"));
    QCOMPARE(CEditorShell::Selection(list), std::vector<int>{});
    CEditorShell::Click(list, 4);
    QCOMPARE(CEditorShell::Selection(list), std::vector<int>{4});
}

// The release of a double-click goes to the dialog it opens; the next
// click on the list is an ordinary one.
void CListTest::swallowedReleaseEndsWithItsGesture()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    CStockListBox& list = shell.Stocks();
    shell.OnDialog([](QDialog&) { return IDCANCEL; }); // Esc in the hotspot dialog
    const QPoint pt = CEditorShell::ItemPoint(list, 1);
    SendMouse(list, QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton);
    SendMouse(list, QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton);
    SendMouse(list, QEvent::MouseButtonDblClick, pt, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(shell.m_platform.m_modalHandlers.empty());
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list.GetSelCount(), 3);
    CEditorShell::Click(list, 1);
    QCOMPARE(CEditorShell::Selection(list), std::vector<int>{1});
}

void CListTest::copiesStopAtAFullPool()
{
    CEditorShell shell;
    QVERIFY(shell.Open(255, 0));
    CStockListBox& list = shell.Stocks();
    list.SetSel(0);
    list.SetSel(1);
    list.SetSel(2);
    list.CopySelectedTo(0);
    QCOMPARE(shell.Doc().GetStockCount(), 256);
    list.CopySelectedTo(0);
    QCOMPARE(shell.Doc().GetStockCount(), 256);
    // The full pool changed nothing: undo still takes back the first copy.
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetStockCount(), 255);
}

void CListTest::keysSelectAndScroll()
{
    CEditorShell shell;
    QVERIFY(shell.Open(40, 0));
    CStockListBox& list = shell.Stocks();
    list.resize(list.width(), 5 * 34 + 2); // five items and the frame
    CEditorShell::Click(list, 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(CEditorShell::Selection(list), std::vector<int>{1});
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(CEditorShell::Selection(list), (std::vector<int>{1, 2}));
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(CEditorShell::Selection(list), std::vector<int>{39});
    QCOMPARE(list.GetTopIndex() + 5, 40);
    QTest::keyClick(&list, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(list.GetSelCount(), 40);
    QTest::keyClick(&list, Qt::Key_PageDown);
    QCOMPARE(list.GetSelCount(), 1);
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list.GetSelCount(), 40);

    QWheelEvent wheel(QPointF(40, 40), list.viewport()->mapToGlobal(QPointF(40, 40)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    list.SetTopIndex(0);
    QCoreApplication::sendEvent(list.viewport(), &wheel);
    QVERIFY(list.GetTopIndex() > 0);

    // Delete in the stock list deletes the selected stocks.
    CEditorShell::Click(list, list.GetTopIndex());
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(shell.Doc().GetStockCount(), 39);
}

void CListTest::doubleClicksOpenTheEditors()
{
    CEditorShell shell;
    QVERIFY(shell.Open(3, 0));
    CStockListBox& list = shell.Stocks();
    int nX = -1;
    shell.OnDialog([&nX](QDialog& dialog) {
        nX = static_cast<CDialog&>(dialog).GetDlgItemText(1004).toInt();
        return IDCANCEL;
    });
    CEditorShell::Click(list, 2); // the first click of the double-click
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CEditorShell::ItemPoint(list, 2));
    QCOMPARE(nX, 2);
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));

    // With Shift it is the outside editor's. The first click of it extended
    // the selection to two stocks: refused, nothing starts.
    CEditorShell::Click(list, 1, Qt::ShiftModifier);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                       CEditorShell::ItemPoint(list, 1));
    QCOMPARE(shell.MessageTexts(), QStringList{Q("編集するときは１つだけ選んでください。")});
    QCOMPARE(shell.m_platform.m_messages.front().m_strCaption, QStringLiteral("Select error"));
    QVERIFY(shell.m_platform.m_programs.empty());
    QVERIFY(!shell.Doc().IsModified());

    // On the one selected stock the editor gets that stock's file; what it
    // saves comes back into the stock.
    shell.m_platform.m_messages.clear();
    shell.m_platform.m_runProgram = [](const QString&, const QStringList& args) {
        CStock edited;
        edited.SetPixel(30, 30, {false, true});
        QTEST_ASSERT(edited.WriteIconFile(EncodePath(args.last()), 0));
        return CProgramRun{true, QString()};
    };
    CEditorShell::Click(list, 0);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                       CEditorShell::ItemPoint(list, 0));
    QVERIFY(shell.m_platform.m_messages.empty());
    QCOMPARE(shell.m_platform.m_programs.size(), size_t(1));
    QVERIFY(QFileInfo(shell.m_platform.m_programs[0].m_args.last())
                .fileName()
                .startsWith(QStringLiteral("docum0.")));
    QCOMPARE(shell.Doc().GetStock(0)->GetPixel(30, 30), (CPixelBits{false, true}));
    QVERIFY(shell.Doc().IsModified());
    QVERIFY(shell.IsEnabled(Cmd::EditUndo));

    // On a system that cannot edit stocks it says so.
    shell.Stop();
    shell.m_platform.m_nMajor = 4;
    QVERIFY(shell.Open(3, 0));
    shell.m_platform.m_messages.clear();
    QTest::mouseDClick(shell.Stocks().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                       CEditorShell::ItemPoint(shell.Stocks(), 1));
    QCOMPARE(shell.MessageTexts(), QStringList{LoadString(Str::NoStockEditOnThisSystem)});
    QCOMPARE(shell.m_platform.m_messages.front().m_icon, EMessageIcon::Stop);
}

// Three files with stock 2 selected land at 2, 3 and 4; the unreadable
// second one still takes its place, and one message names it.
void CListTest::filesDroppedOnTheStockList()
{
    CEditorShell shell;
    QVERIFY(shell.Open(4, 0));
    shell.m_pApp->m_ptDefHotspot = {20, 0};
    QVERIFY(shell.Run(Cmd::NewStock)); // a change that undo must keep
    CEditorShell::Click(shell.Stocks(), 2);
    const QStringList files = {shell.WriteCursorFile("a.cur"), shell.WriteJunk("b.cur"),
                               shell.WriteIconFile("c.txt")};
    CEditorShell::Drop(shell.Stocks().viewport(), files);
    QCOMPARE(shell.StockOrder(), Q("0,1,20,2,20,3,20"));
    QVERIFY(!shell.Doc().GetStock(2)->GetPixel(3, 3).m_bAnd);
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{2});
    QCOMPARE(shell.MessageTexts().size(), 1);
    QVERIFY(shell.MessageTexts().front().startsWith(files[1]));
    QVERIFY(shell.m_platform.m_beeps.empty());

    // The drop is one step: undo takes it back and keeps what was before it.
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1,2,3,20"));
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.StockOrder(), Q("0,1,2,3"));
}

// .CUR, a text file and .Ico dropped on the chart list: two stocks, one
// beep, and one step for the whole drop.
void CListTest::filesDroppedElsewhereOnTheWindow()
{
    CEditorShell shell;
    QVERIFY(shell.Open(1, 1));
    const QStringList files = {shell.WriteCursorFile("A.CUR"), shell.WriteJunk("b.txt"),
                               shell.WriteIconFile("c.Ico")};
    CEditorShell::Drop(shell.Chart().viewport(), files);
    QCOMPARE(shell.Doc().GetStockCount(), 3);
    QCOMPARE(shell.m_platform.m_beeps, std::vector<EBeep>{EBeep::Question});
    shell.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetStockCount(), 1);
    QVERIFY(!shell.IsEnabled(Cmd::EditUndo));
    shell.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetStockCount(), 3);
    QVERIFY(shell.Doc().GetStock(1)->GetPixel(3, 3).m_bXor == false);
    QVERIFY(!shell.Doc().GetStock(1)->GetPixel(3, 3).m_bAnd);

    // Several files that cannot be read: one message at the end names them.
    CEditorShell::Drop(shell.ActiveChild()->GetAniboxView(),
                       {shell.WriteJunk("x.cur"), shell.PathOf("gone.ico"), files[0]});
    QCOMPARE(shell.Doc().GetStockCount(), 4);
    QCOMPARE(shell.MessageTexts().size(), 1);
    const QString strText = shell.MessageTexts().front();
    QVERIFY(strText.contains(Q("x.cur")) && strText.contains(Q("gone.ico")));
    QVERIFY(!strText.contains(Q("A.CUR")));
}

void CListTest::droppedBadInput()
{
    CEditorShell shell;
    QVERIFY(shell.Open(255, 0));
    // A folder named like a cursor file, a huge file, and a full pool.
    QDir().mkpath(shell.PathOf("folder.cur"));
    const QString strHuge = shell.PathOf("huge.ico");
    {
        QFile huge(strHuge);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64{64} << 20));
    }
    const QString strGood = shell.WriteCursorFile("good.cur");
    CEditorShell::Drop(shell.Stocks().viewport(),
                       {shell.PathOf("folder.cur"), strHuge, strGood, strGood, strGood});
    QCOMPARE(shell.Doc().GetStockCount(), 256);
    QCOMPARE(shell.MessageTexts().size(), 1);
    QVERIFY(shell.MessageTexts().front().contains(Q("folder.cur")));
    QVERIFY(shell.MessageTexts().front().contains(Q("huge.ico")));
    // Drops without local files are refused.
    QMimeData text;
    text.setText(Q("hello"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shell.Stocks().viewport(), &enter);
    QVERIFY(!enter.isAccepted());
}

namespace {

// The list painted into an image, as the screen shows it.
QImage Grab(CListBox& list)
{
    list.viewport()->repaint();
    return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the text of an item starts: the first dark pixel right of x0 on its rows.
int FirstDarkColumn(const QImage& image, int x0, int x1, int nTop, int nBottom)
{
    for (int x = x0; x < x1; ++x)
        for (int y = nTop; y < nBottom; ++y)
            if (qGray(image.pixel(x, y)) < 64)
                return x;
    return -1;
}

} // namespace

// Stock 7 with hotspot (3, 15): the number, the image at x1 + 1 with its
// red hotspot, and "03x15", on the selected item's colour.
void CListTest::stockItemPixels()
{
    CEditorShell shell;
    QVERIFY(shell.Open(8, 0));
    CStockListBox& list = shell.Stocks();
    list.resize(200, 4 * 34 + 2);
    CStock* pStock = shell.Doc().GetStock(7);
    pStock->SetHotspot(3, 15);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            pStock->SetPixel(x, y, {false, x == 0}); // a white first column, black elsewhere
    list.SetTopIndex(4);
    list.SetSel(7);
    const QImage image = Grab(list);
    const int nTop = 3 * 34;
    const QFontMetrics metrics(list.font());
    const int x1 = 3 * metrics.averageCharWidth() + 2;
    QCOMPARE(QColor(image.pixel(0, nTop + 1)), QColor(0, 128, 128));
    QCOMPARE(QColor(image.pixel(0, 1)), QColor(192, 192, 192));
    QCOMPARE(QColor(image.pixel(x1 + 1, nTop + 1)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(x1 + 2, nTop + 1)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(x1 + 1 + 3, nTop + 1 + 15)), QColor(255, 0, 0));
    QCOMPARE(QColor(image.pixel(x1 + 1 + 32, nTop + 1)), QColor(0, 128, 128));

    // The texts: "  7" ends before the image; "03x15" starts at x2 + 4.
    const int nTextTop = nTop + (34 - metrics.height()) / 2;
    const int nNumber = FirstDarkColumn(image, 0, x1, nTextTop, nTextTop + metrics.height());
    QVERIFY(nNumber >= 2 + metrics.horizontalAdvance(Q("  ")));
    const int x2 = x1 + 32;
    const int nHotspot =
        FirstDarkColumn(image, x2 + 1, image.width(), nTextTop, nTextTop + metrics.height());
    QVERIFY(nHotspot >= x2 + 4 && nHotspot <= x2 + 6);

    // The same item drawn as the list draws it, into an image of its own.
    QImage expected(image.width(), 34, QImage::Format_RGB32);
    QPainter dc(&expected);
    dc.fillRect(expected.rect(), QColor(0, 128, 128));
    dc.setFont(list.font());
    dc.setBackgroundMode(Qt::OpaqueMode);
    dc.setBackground(QColor(0, 128, 128));
    dc.setPen(Qt::black);
    const int y = (34 - metrics.height()) / 2 + metrics.ascent();
    dc.drawText(2, y, Q("  7"));
    dc.drawText(x2 + 4, y, Q("03x15"));
    dc.end();
    for (int x : {nNumber, nHotspot, nHotspot + metrics.horizontalAdvance(Q("03x1"))})
        for (int row = 0; row < 34; ++row)
            QCOMPARE(image.pixel(x, nTop + row), expected.pixel(x, row));
}

// Step 0 with stock 4, wait 10 and move (-3, 2): "  0", the image and "  4,10,-3x 2".
void CListTest::chartItemPixels()
{
    CEditorShell shell;
    QVERIFY(shell.Open(5, 2));
    CChartListBox& list = shell.Chart();
    list.resize(260, 200);
    CChartStep* pStep = shell.Doc().GetChartStep(0);
    pStep->SetStock(shell.Doc().GetStock(4));
    pStep->SetWait(10);
    pStep->SetMove(-3, 2);
    // A step without its stock is an empty item.
    shell.Doc().GetChartStep(1)->SetStock(nullptr);
    const QImage image = Grab(list);
    const QFontMetrics metrics(list.font());
    const int x1 = 3 * metrics.averageCharWidth() + 2;
    const int x2 = x1 + 32;
    const int y = (34 - metrics.height()) / 2 + metrics.ascent();

    QImage expected(image.width(), 34, QImage::Format_RGB32);
    QPainter dc(&expected);
    const QColor grey(192, 192, 192);
    dc.fillRect(expected.rect(), grey);
    dc.setFont(list.font());
    dc.setBackgroundMode(Qt::OpaqueMode);
    dc.setBackground(grey);
    dc.setPen(Qt::black);
    dc.drawText(2, y, Q("  0"));
    dc.drawText(x2 + 2, y, Q("  4,10,-3x 2"));
    dc.end();
    for (int x = 0; x < x1; ++x)
        for (int row = 0; row < 34; ++row)
            QCOMPARE(image.pixel(x, row), expected.pixel(x, row));
    for (int x = x2 + 1; x < image.width(); ++x)
        for (int row = 0; row < 34; ++row)
            QCOMPARE(image.pixel(x, row), expected.pixel(x, row));
    // Stock 4's image: its fifth column is black down to row 4.
    QCOMPARE(QColor(image.pixel(x1 + 1 + 4, 1 + 4)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(x1 + 1 + 4, 1 + 5)), grey);
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(QColor(image.pixel(x, 34 + 10)), grey);
}

QTEST_MAIN(CListTest)
#include "ListTest.moc"
