// The drawing pane of a document window, driven with real mouse and key
// events: strokes and operations on the document's stocks, undo, the lists
// and the preview while drawing, going from stock to stock, the onion skin,
// the clipboard, and the outside editor out of the box.

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>

#include "EditorTestUtil.h"
#include "StockArt.h"
#include "core/formats/StockClipData.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "editor/StockClipboard.h"
#include "editor/StockDrawPane.h"
#include "framework/Resources.h"
#include "preview/AniScreenWnd.h"
#include "stockeditor/StockEditorIds.h"
#include "stockeditor/StockPixelGrid.h"

namespace {

class CDrawShell : public CEditorShell {
public:
    // The pane shown over stock nSelect of nStocks, with nSteps chart steps.
    bool OpenWithPane(int nStocks, int nSteps, int nSelect = 0)
    {
        if (!Open(nStocks, nSteps))
            return false;
        if (nSelect >= 0)
            Click(Stocks(), nSelect);
        Key(Qt::Key_G, Qt::ControlModifier);
        return View()->IsDrawPaneShown();
    }
    CStockDrawPane& Pane() const { return *View()->GetDrawPane(); }
    CStockPixelGrid* Grid() const { return Pane().GetGrid(); }
    QPoint Cell(int x, int y) const { return Grid()->CellRect(x, y).center(); }
    void Drag(std::initializer_list<QPoint> cells, Qt::MouseButton button = Qt::LeftButton)
    {
        auto it = cells.begin();
        QTest::mousePress(Grid(), button, {}, Cell(it->x(), it->y()));
        for (++it; it != cells.end(); ++it)
            QTest::mouseMove(Grid(), Cell(it->x(), it->y()));
        const QPoint last = *(cells.end() - 1);
        QTest::mouseRelease(Grid(), button, {}, Cell(last.x(), last.y()));
        QCoreApplication::processEvents();
    }
    void PaneKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        Grid()->setFocus();
        Key(key, modifiers);
    }
    EStockInk InkAt(int nStock, int x, int y) const
    {
        return GetInk(*Doc().GetStock(nStock), x, y);
    }
    int Steps() const { return Doc().GetHistory().GetStepCount(); }
    // What the user sees: the window's pixels on the screen once every
    // repaint asked for is done (not a fresh rendering of the widget, which
    // would show the new pixels whether or not the widget was repainted).
    static QColor Seen(QWidget* pWidget, const QPoint& pt)
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QWidget* pWindow = pWidget->window();
        const QPoint ptInWindow = pWidget->mapTo(pWindow, pt);
        const QImage image =
            pWindow->screen()
                ->grabWindow(pWindow->winId(), ptInWindow.x(), ptInWindow.y(), 1, 1)
                .toImage();
        return image.isNull() ? QColor() : QColor(image.pixel(0, 0));
    }
};

// The stocks' 304 bytes and hotspots, in pool order.
QByteArray PoolBytes(const CVornakDoc& doc)
{
    QByteArray bytes;
    for (int i = 0; i < doc.GetStockCount(); ++i) {
        const CStock& stock = *doc.GetStock(i);
        bytes.append(reinterpret_cast<const char*>(stock.ImageBlock()), CStock::kImageBlockSize);
        bytes.append(QByteArray::number(stock.GetHotspotX()) + ',' +
                     QByteArray::number(stock.GetHotspotY()) + ';');
    }
    return bytes;
}

QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int Press(QDialog& dialog, int nButton)
{
    QTest::mouseClick(static_cast<CDialog&>(dialog).GetButton(nButton), Qt::LeftButton);
    return dialog.result();
}

} // namespace

class CDrawPaneTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void shownAndHiddenAndRemembered();
    void noStockSelectedDrawsNothing();
    void strokesAndOperationsChangeTheDocumentsStock();
    void undoAndRedoThroughThePane();
    void listsAndPreviewShowTheStrokeAtOnce();
    void pageKeysGoAlongThePoolAndTheChart();
    void onionSkinShowsTheNeighbouringSteps();
    void followsItsStockUnderDeletesMovesAndUndo();
    void copyThenPasteBetweenDocumentsIsExact();
    void pasteTakesOtherImagesThroughTheConversion();
    void pasteRefusesWhatItCannotTake();
    void defaultEditorMissingOpensThePane();
};

void CDrawPaneTest::shownAndHiddenAndRemembered()
{
    CDrawShell shell;
    QVERIFY(shell.Open(3, 0));
    QVERIFY(!shell.View()->IsDrawPaneShown());
    QVERIFY(!shell.IsChecked(Cmd::DrawStockImage));
    const int nWidth = shell.ActiveChild()->width();

    shell.Key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(shell.View()->IsDrawPaneShown());
    QVERIFY(shell.IsChecked(Cmd::DrawStockImage));
    QVERIFY(shell.IsChecked(Cmd::ViewDrawPane));
    // The window makes room for the pane; the lists keep theirs.
    const int nRoom = shell.ActiveChild()->width() - nWidth;
    QVERIFY(nRoom > 200);
    QVERIFY(shell.Stocks().geometry().right() < shell.View()->GetDrawPane()->geometry().left());

    // The View menu's toggle works whichever pane is active.
    shell.ClickInto(shell.ActiveChild()->GetAniboxView());
    QVERIFY(!shell.IsEnabled(Cmd::DrawStockImage));
    QVERIFY(shell.ChooseMenuItem(Cmd::ViewDrawPane));
    QVERIFY(!shell.View()->IsDrawPaneShown());
    QCOMPARE(shell.ActiveChild()->width(), nWidth);
    QVERIFY(shell.ChooseMenuItem(Cmd::ViewDrawPane));
    QVERIFY(shell.View()->IsDrawPaneShown());

    // The bar between the lists and the pane gives the pane more room.
    QWidget* pSizer = shell.View()->findChild<QWidget*>(QStringLiteral("drawPaneSizer"));
    QVERIFY(pSizer && pSizer->isVisible());
    const int nPaneWidth = shell.Pane().width();
    const QPoint ptSizer = pSizer->rect().center();
    QTest::mousePress(pSizer, Qt::LeftButton, {}, ptSizer);
    QTest::mouseMove(pSizer, ptSizer - QPoint(30, 0));
    // The bar has moved with the pointer, which is over its middle again.
    QTest::mouseRelease(pSizer, Qt::LeftButton, {}, ptSizer);
    QCOMPARE(shell.Pane().width(), nPaneWidth + 30);

    // Both are remembered: for windows opened later and for the next run.
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(shell.View()->IsDrawPaneShown());
    QCOMPARE(shell.Pane().width(), nPaneWidth + 30);
    shell.Stop();
    QVERIFY(shell.Start());
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(shell.View()->IsDrawPaneShown());
    QCOMPARE(QSettings().value(QStringLiteral("DrawPane/Width")).toInt(), nPaneWidth + 30);
}

void CDrawPaneTest::noStockSelectedDrawsNothing()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(2, 0, -1));
    QVERIFY(shell.Pane().GetNoStockLabel()->isVisible());
    QVERIFY(!shell.Grid()->isVisible());
    QVERIFY(!shell.IsEnabled(Cmd::ImageClear));
    QTest::mouseClick(shell.Pane().GetNoStockLabel(), Qt::LeftButton);
    QVERIFY(!shell.Doc().IsModified());

    CEditorShell::Click(shell.Stocks(), 1);
    QVERIFY(shell.Grid()->isVisible());
    QVERIFY(!shell.Pane().GetNoStockLabel()->isVisible());
    QCOMPARE(shell.Pane().GetPosition(), 1);
}

void CDrawPaneTest::strokesAndOperationsChangeTheDocumentsStock()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(3, 0, 2));
    // Stock 2 holds a black column of three pixels at x 2.
    shell.Drag({{10, 10}, {13, 10}, {13, 12}});
    for (const QPoint pt : {QPoint(10, 10), QPoint(12, 10), QPoint(13, 12)})
        QCOMPARE(shell.InkAt(2, pt.x(), pt.y()), EStockInk::Black);
    QCOMPARE(shell.InkAt(1, 10, 10), EStockInk::Transparent);
    QVERIFY(shell.Doc().IsModified());
    QCOMPARE(shell.Steps(), 1); // the whole stroke is one step

    // The right button draws with its own ink, transparent.
    shell.Drag({{12, 10}}, Qt::RightButton);
    QCOMPARE(shell.InkAt(2, 12, 10), EStockInk::Transparent);
    QCOMPARE(shell.Steps(), 2);

    // Tools and operations by their keys, while the pane has the focus.
    shell.PaneKey(Qt::Key_E);
    shell.Drag({{0, 20}, {3, 22}});
    QCOMPARE(shell.InkAt(2, 3, 22), EStockInk::Black);
    shell.PaneKey(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(shell.InkAt(2, 4, 22), EStockInk::Black);
    QCOMPARE(shell.InkAt(2, 0, 22), EStockInk::Transparent);
    shell.PaneKey(Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(shell.InkAt(2, 4, 22), EStockInk::White);
    QCOMPARE(shell.Steps(), 5);

    // The hotspot tool moves the document stock's hotspot.
    shell.PaneKey(Qt::Key_H);
    shell.Drag({{20, 25}});
    QCOMPARE(shell.Doc().GetStock(2)->GetHotspot(), (CPoint{20, 25}));
    QCOMPARE(shell.Steps(), 6);
    // A click on the hotspot where it is changes nothing and adds no step.
    shell.Drag({{20, 25}});
    QCOMPARE(shell.Steps(), 6);

    // The bar's buttons send the same commands.
    CToolBar* pBar = shell.Pane().GetToolBar();
    int nClear = -1;
    for (int i = 0; i < pBar->GetCount(); ++i)
        if (pBar->GetItemID(i) == Cmd::ImageClear)
            nClear = i;
    QVERIFY(nClear >= 0);
    shell.m_pApp->OnIdle();
    QTest::mouseClick(pBar->GetItemWidget(nClear), Qt::LeftButton);
    QCOMPARE(ArtOf(*shell.Doc().GetStock(2)), Art({}));
    QCOMPARE(shell.Doc().GetStock(2)->GetHotspot(), (CPoint{20, 25}));
    QCOMPARE(shell.Steps(), 7);
    // Elsewhere the keys keep their use: Delete in the list deletes stocks.
    CEditorShell::Click(shell.Stocks(), 0);
    QTest::keyClick(shell.Stocks().viewport(), Qt::Key_Delete);
    QCOMPARE(shell.Doc().GetStockCount(), 2);
}

// Two strokes and an operation, taken back one by one and brought back,
// with the keys while the pane has the focus.
void CDrawPaneTest::undoAndRedoThroughThePane()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(2, 0, 1));
    std::vector<CArt> states{ArtOf(*shell.Doc().GetStock(1))};
    shell.Drag({{5, 5}, {9, 5}});
    states.push_back(ArtOf(*shell.Doc().GetStock(1)));
    shell.Drag({{5, 6}, {9, 6}});
    states.push_back(ArtOf(*shell.Doc().GetStock(1)));
    shell.PaneKey(Qt::Key_Up, Qt::ControlModifier);
    states.push_back(ArtOf(*shell.Doc().GetStock(1)));
    QCOMPARE(shell.Steps(), 3);
    for (int i = 2; i >= 0; --i) {
        shell.PaneKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ArtOf(*shell.Doc().GetStock(1)), states[size_t(i)]);
        QCOMPARE(ArtOf(shell.Pane().GetDrawing().GetStock()), states[size_t(i)]);
    }
    QVERIFY(!shell.Doc().IsModified());
    for (int i = 1; i <= 3; ++i) {
        shell.PaneKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ArtOf(shell.Pane().GetDrawing().GetStock()), states[size_t(i)]);
    }
    QVERIFY(shell.Pane().GetGrid()->isVisible());
    QCOMPARE(shell.Pane().GetPosition(), 1);
    // A new stroke after an undo drops the step ahead of it.
    shell.PaneKey(Qt::Key_Z, Qt::ControlModifier);
    shell.Drag({{0, 31}});
    QVERIFY(!shell.IsEnabled(Cmd::EditRedo));
    QCOMPARE(shell.Steps(), 3);
}

// A chart of one step on stock 0, playing: the list items and the screen
// show each move of the stroke before the button is let go.
void CDrawPaneTest::listsAndPreviewShowTheStrokeAtOnce()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(2, 1, 0));
    CAniScreenWnd* pScreen = shell.ActiveChild()->GetAniboxView()->GetScreen();
    shell.ClickInto(shell.ActiveChild()->GetAniboxView());
    QVERIFY(shell.Run(Cmd::AniPlay));
    shell.ClickInto(shell.Grid());
    QCOMPARE(pScreen->GetPlayState(), EPlayState::Playing);

    const CAniPlayback& playback = pScreen->GetPlayback();
    const QPoint ptStock(playback.GetX() - shell.Doc().GetStock(0)->GetHotspotX(),
                         playback.GetY() - shell.Doc().GetStock(0)->GetHotspotY());
    const QRect rcItem = shell.Stocks().visualRect(shell.Stocks().model()->index(0, 0));
    const QRect rcStep = shell.Chart().visualRect(shell.Chart().model()->index(0, 0));
    // Pixel (20, 20) of the stock in each: the item's image begins after the number.
    const int nImageX = 3 * QFontMetrics(shell.Stocks().font()).averageCharWidth() + 2 + 1;
    const QPoint ptInItem = rcItem.topLeft() + QPoint(nImageX + 20, 1 + 20);
    const QPoint ptInStep = rcStep.topLeft() + QPoint(nImageX + 20, 1 + 20);
    const QPoint ptOnScreen = ptStock + QPoint(20, 20);
    QCOMPARE(CDrawShell::Seen(shell.Stocks().viewport(), ptInItem),
             QColor(shell.Stocks().m_clrSelectedBack));

    QTest::mousePress(shell.Grid(), Qt::LeftButton, {}, shell.Cell(18, 20));
    QTest::mouseMove(shell.Grid(), shell.Cell(21, 20));
    QCOMPARE(CDrawShell::Seen(shell.Stocks().viewport(), ptInItem), QColor(Qt::black));
    QCOMPARE(CDrawShell::Seen(shell.Chart().viewport(), ptInStep), QColor(Qt::black));
    QCOMPARE(CDrawShell::Seen(pScreen, ptOnScreen), QColor(Qt::black));
    QTest::mouseRelease(shell.Grid(), Qt::LeftButton, {}, shell.Cell(21, 20));
    QCOMPARE(pScreen->GetPlayState(), EPlayState::Playing);
}

void CDrawPaneTest::pageKeysGoAlongThePoolAndTheChart()
{
    CDrawShell shell;
    // Steps show stocks 0 1 2 3 0 1 2 3; step 1 is then moved to show stock 3.
    QVERIFY(shell.OpenWithPane(4, 8, 1));
    shell.Doc().GetChartStep(1)->SetStock(shell.Doc().GetStock(3));
    shell.PaneKey(Qt::Key_PageDown);
    QCOMPARE(shell.Pane().GetPosition(), 2);
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{2});
    shell.PaneKey(Qt::Key_PageDown);
    shell.PaneKey(Qt::Key_PageDown); // the last stock: nothing further
    QCOMPARE(shell.Pane().GetPosition(), 3);
    QTest::mouseClick(shell.Pane().GetStepButton(-1), Qt::LeftButton);
    QCOMPARE(shell.Pane().GetPosition(), 2);

    // Along the chart: stock 2 is step 2's, then step 3 shows stock 3, step 4 stock 0.
    QTest::mouseClick(shell.Pane().GetAlongChartBox(), Qt::LeftButton);
    QVERIFY(shell.Pane().GetAlongChartBox()->isChecked());
    shell.PaneKey(Qt::Key_PageDown);
    QCOMPARE(shell.Pane().GetChartStep(), 3);
    QCOMPARE(shell.Pane().GetPosition(), 3);
    shell.PaneKey(Qt::Key_PageDown);
    QCOMPARE(shell.Pane().GetChartStep(), 4);
    QCOMPARE(shell.Pane().GetPosition(), 0);
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{0});
    QCOMPARE(CEditorShell::Selection(shell.Chart()), std::vector<int>{4});
    // Back over step 1, which shows stock 3 too: the step is kept, not found again.
    for (int i = 0; i < 3; ++i)
        shell.PaneKey(Qt::Key_PageUp);
    QCOMPARE(shell.Pane().GetChartStep(), 1);
    QCOMPARE(shell.Pane().GetPosition(), 3);
    shell.PaneKey(Qt::Key_PageUp);
    shell.PaneKey(Qt::Key_PageUp);
    QCOMPARE(shell.Pane().GetChartStep(), 0);
}

// Stock i has a black column at x i, rows 0 to i: drawing stock 1, with
// step 0 (stock 0) before it and step 2 (stock 2) after.
void CDrawPaneTest::onionSkinShowsTheNeighbouringSteps()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(3, 3, 1));
    const QColor screen =
        CStockPixelGrid::InkColour(*shell.Doc().GetStock(1), EStockInk::Transparent);
    const CArt before = ArtOf(*shell.Doc().GetStock(1));
    auto seen = [&](int x, int y) { return CDrawShell::Seen(shell.Grid(), shell.Cell(x, y)); };
    QCOMPARE(seen(0, 0), screen);

    QTest::mouseClick(shell.Pane().GetOnionBox(0), Qt::LeftButton);
    QCOMPARE(seen(0, 0), CStockPixelGrid::OnionColour(0)); // stock 0, under the transparent pixel
    QCOMPARE(seen(1, 1), QColor(Qt::black));               // the stock's own pixel stays on top
    QCOMPARE(seen(2, 0), screen);
    QTest::mouseClick(shell.Pane().GetOnionBox(1), Qt::LeftButton);
    QCOMPARE(seen(2, 0), CStockPixelGrid::OnionColour(1));
    QCOMPARE(seen(2, 2), CStockPixelGrid::OnionColour(1));
    QCOMPARE(seen(0, 1), screen); // stock 0's column is one pixel long
    // An onion-skin colour is no ink's.
    for (EStockInk ink :
         {EStockInk::Black, EStockInk::White, EStockInk::Transparent, EStockInk::Inverted})
        for (int nWhich : {0, 1})
            QVERIFY(CStockPixelGrid::InkColour(*shell.Doc().GetStock(1), ink) !=
                    CStockPixelGrid::OnionColour(nWhich));
    // Drawing over it changes the stock alone; the skin's pixels never reach it.
    shell.Drag({{5, 5}});
    CArt expected = before;
    expected[5][5] = 'K';
    QCOMPARE(ArtOf(*shell.Doc().GetStock(1)), expected);
    QCOMPARE(ArtOf(*shell.Doc().GetStock(0)), Art({"K"}));
    // Round the chart's end: step 2's neighbours are steps 1 and 0.
    shell.PaneKey(Qt::Key_PageDown);
    QCOMPARE(shell.Pane().OnionStock(0), shell.Doc().GetStock(1));
    QCOMPARE(shell.Pane().OnionStock(1), shell.Doc().GetStock(0));
}

void CDrawPaneTest::followsItsStockUnderDeletesMovesAndUndo()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(4, 0, 3));
    // The stock drawn is deleted: the pane shows what is selected now, or nothing.
    shell.Key(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetStockCount(), 3);
    QCOMPARE(shell.Pane().GetPosition(), shell.Stocks().GetFirstSel());
    QVERIFY(shell.Pane().GetPosition() < 3);
    CEditorShell::Click(shell.Stocks(), 2);
    shell.Run(Cmd::DeleteStock);
    QCOMPARE(shell.Stocks().GetFirstSel(), -1);
    QCOMPARE(shell.Pane().GetPosition(), -1);
    QVERIFY(shell.Pane().GetNoStockLabel()->isVisible());
    const QByteArray bytes = PoolBytes(shell.Doc());
    shell.Drag({{1, 1}, {5, 5}});
    QCOMPARE(PoolBytes(shell.Doc()), bytes);

    // Moved under it by a click on a boundary: the moved stocks are no
    // longer selected, and the pane lets go of the one it showed.
    CEditorShell::Click(shell.Stocks(), 1);
    QCOMPARE(shell.Pane().GetPosition(), 1);
    CEditorShell::ClickBoundary(shell.Stocks(), 0);
    QCOMPARE(shell.StockOrder(), Q("1,0"));
    QCOMPARE(shell.Pane().GetPosition(), -1);
    const QByteArray moved = PoolBytes(shell.Doc());
    shell.Drag({{2, 2}});
    QCOMPARE(PoolBytes(shell.Doc()), moved);

    // Undone under it: the stock at the selection's place is shown, as it is now.
    CEditorShell::Click(shell.Stocks(), 1);
    shell.Run(Cmd::EditUndo);
    QCOMPARE(shell.StockOrder(), Q("0,1"));
    QCOMPARE(shell.Pane().GetPosition(), shell.Stocks().GetFirstSel());
    QCOMPARE(ArtOf(shell.Pane().GetDrawing().GetStock()),
             ArtOf(*shell.Doc().GetStock(shell.Pane().GetPosition())));
    const int nShown = shell.Pane().GetPosition();
    QVERIFY(nShown >= 0);
    shell.Drag({{30, 30}});
    QCOMPARE(shell.InkAt(nShown, 30, 30), EStockInk::Black);
}

void CDrawPaneTest::copyThenPasteBetweenDocumentsIsExact()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(3, 0, 2));
    shell.PaneKey(Qt::Key_H);
    shell.Drag({{7, 9}});
    shell.PaneKey(Qt::Key_P);
    shell.Drag({{3, 3}, {6, 6}});
    CStock& source = *shell.Doc().GetStock(2);
    // A pixel only the record keeps exactly: inverted.
    shell.Pane().GetGrid()->SetInk(0, EStockInk::Inverted);
    shell.Drag({{8, 8}});
    QCOMPARE(GetInk(source, 8, 8), EStockInk::Inverted);
    shell.Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    // Other programs get the image with alpha, inverted as black on white.
    const QImage image = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(image.pixel(4, 4), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(8, 8), qRgb(0, 0, 0));

    // Pasted into a stock of another document, and as a new stock where none is selected.
    shell.Key(Qt::Key_N, Qt::ControlModifier);
    shell.ClickInto(shell.View()->GetToolBar());
    shell.Run(Cmd::NewStock);
    CEditorShell::Click(shell.Stocks(), 0);
    shell.Key(Qt::Key_V, Qt::ControlModifier);
    shell.Stocks().SetSel(-1, false);
    shell.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetStockCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CStock& pasted = *shell.Doc().GetStock(i);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(pasted.ImageBlock()), 304),
                 QByteArray(reinterpret_cast<const char*>(source.ImageBlock()), 304));
        QCOMPARE(pasted.GetHotspot(), (CPoint{7, 9}));
    }
    QCOMPARE(CEditorShell::Selection(shell.Stocks()), std::vector<int>{1});
    QCOMPARE(shell.Pane().GetPosition(), 1);
    QVERIFY(shell.m_platform.m_messages.empty());
    // Ctrl+C in the lists still copies stocks to the chart.
    shell.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(shell.Doc().GetChartCount(), 1);
}

void CDrawPaneTest::pasteTakesOtherImagesThroughTheConversion()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(2, 0, 1));
    const CPoint ptHotspot = shell.Doc().GetStock(1)->GetHotspot();
    // 64 x 64: white left, black right, transparent top rows.
    QImage image(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y,
                           y < 16   ? qRgba(0, 0, 0, 0)
                           : x < 32 ? qRgb(255, 255, 255)
                                    : qRgb(0, 0, 0));
    auto* pData = new QMimeData;
    pData->setData(QStringLiteral("image/png"), PngOf(image));
    QApplication::clipboard()->setMimeData(pData);
    bool bAsked = false;
    shell.OnDialog([&](QDialog& dialog) {
        auto* pQuestion = qobject_cast<CConvertQuestionDialog*>(&dialog);
        bAsked = pQuestion && pQuestion->GetStocks().size() == 1;
        return Press(dialog, IDYES);
    });
    shell.Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(bAsked);
    QVERIFY(shell.m_platform.m_messages.empty());
    QCOMPARE(shell.InkAt(1, 3, 3), EStockInk::Transparent);
    QCOMPARE(shell.InkAt(1, 3, 20), EStockInk::White);
    QCOMPARE(shell.InkAt(1, 20, 20), EStockInk::Black);
    QCOMPARE(shell.Doc().GetStock(1)->GetHotspot(), ptHotspot);
    QCOMPARE(ArtOf(shell.Pane().GetDrawing().GetStock()), ArtOf(*shell.Doc().GetStock(1)));

    // No keeps the stock as it was.
    const QByteArray bytes = PoolBytes(shell.Doc());
    image.fill(Qt::black);
    pData = new QMimeData;
    pData->setImageData(image);
    QApplication::clipboard()->setMimeData(pData);
    shell.OnDialog([](QDialog& dialog) { return Press(dialog, IDNO); });
    shell.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PoolBytes(shell.Doc()), bytes);
}

void CDrawPaneTest::pasteRefusesWhatItCannotTake()
{
    CDrawShell shell;
    QVERIFY(shell.OpenWithPane(2, 0, 1));
    const QByteArray bytes = PoolBytes(shell.Doc());
    QByteArray record = QByteArray(
        reinterpret_cast<const char*>(StockClipData::Encode(*shell.Doc().GetStock(0)).data()),
        int(StockClipData::kRecordSize));
    QByteArray otherVersion = record;
    otherVersion[7] = 2;
    // A PNG claiming 20000 x 20000 pixels: refused from its header.
    QByteArray huge = PngOf(QImage(8, 8, QImage::Format_ARGB32));
    const char abySide[4] = {0, 0, 0x4E, 0x20};
    huge.replace(16, 4, abySide, 4);
    huge.replace(20, 4, abySide, 4);
    QByteArray broken = PngOf(QImage(40, 40, QImage::Format_RGB32));
    broken.truncate(broken.size() / 2);
    struct CCase {
        const char* m_pszFormat;
        QByteArray m_bytes;
        int m_nMessage;
    };
    const CCase cases[] = {
        {StockClipData::kMimeType, otherVersion, Str::ClipboardStockRefused},
        {StockClipData::kMimeType, record.left(100), Str::ClipboardStockRefused},
        {StockClipData::kMimeType, record + "x", Str::ClipboardStockRefused},
        {"image/png", huge, Str::ClipboardImageRefused},
        {"image/png", broken, Str::ClipboardImageRefused},
        {"text/plain", "not an image", Str::ClipboardNoImage},
    };
    for (const CCase& c : cases) {
        auto* pData = new QMimeData;
        pData->setData(QString::fromLatin1(c.m_pszFormat), c.m_bytes);
        QApplication::clipboard()->setMimeData(pData);
        shell.m_platform.m_messages.clear();
        shell.Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shell.m_platform.m_messages.size(), size_t(1));
        const QString strMessage = LoadString(c.m_nMessage);
        QVERIFY2(shell.m_platform.m_messages[0].m_strText.startsWith(
                     strMessage.left(strMessage.indexOf(QLatin1Char('%')))),
                 qPrintable(shell.m_platform.m_messages[0].m_strText));
        QCOMPARE(PoolBytes(shell.Doc()), bytes);
    }
}

// Out of the box the editor's command line is "iconedit.exe", which this
// system does not have: the stock goes to the pane, without a message.
void CDrawPaneTest::defaultEditorMissingOpensThePane()
{
    CDrawShell shell;
    QVERIFY(shell.Open(3, 0));
    QCOMPARE(QString::fromStdString(shell.m_pApp->m_strCursorEditor), Q("iconedit.exe"));
    CEditorShell::Click(shell.Stocks(), 2);
    QTest::mouseDClick(shell.Stocks().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                       CEditorShell::ItemPoint(shell.Stocks(), 2));
    QCoreApplication::processEvents();
    QVERIFY(shell.View()->IsDrawPaneShown());
    QCOMPARE(shell.Pane().GetPosition(), 2);
    QVERIFY(shell.Grid()->hasFocus());
    QVERIFY(shell.m_platform.m_messages.empty());
    QVERIFY(shell.m_platform.m_programs.empty());

    // A command line the user set is tried, and its failure said, as before.
    shell.m_pApp->m_strCursorEditor = "no-such-editor-7q";
    shell.m_platform.m_runProgram = [](const QString&, const QStringList&) {
        return CProgramRun{false, QStringLiteral("No such file")};
    };
    QTest::mouseDClick(shell.Stocks().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                       CEditorShell::ItemPoint(shell.Stocks(), 2));
    QCoreApplication::processEvents();
    QCOMPARE(shell.m_platform.m_programs.size(), size_t(1));
    QCOMPARE(shell.m_platform.m_messages.size(), size_t(1));
    QVERIFY(shell.m_platform.m_messages[0].m_strText.contains(Q("no-such-editor-7q")));
}

QTEST_MAIN(CDrawPaneTest)
#include "DrawPaneTest.moc"
