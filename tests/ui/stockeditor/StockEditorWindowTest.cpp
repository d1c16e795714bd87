// The stock editor's window driven as a user drives it: strokes on the
// grid, the ink swatches, keys, tool-bar buttons, the previews, and the
// question when it closes with changes.

#include <QAction>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "FakePlatform.h"
#include "FaultyFileSystem.h"
#include "StockArt.h"
#include "TestUtil.h"
#include "app/StockEditorStart.h"
#include "framework/Help.h"
#include "framework/ToolBar.h"
#include "stockeditor/StockEditorApp.h"
#include "stockeditor/StockEditorFrame.h"
#include "stockeditor/StockEditorIds.h"
#include "stockeditor/StockInkPalette.h"
#include "stockeditor/StockPixelGrid.h"
#include "stockeditor/StockPreviewPane.h"

namespace {

using FileTime = std::filesystem::file_time_type;

// An editor window over a file of its own, shown and active.
class CEditor {
public:
    CFakePlatform m_platform;
    CScratchDir m_dir;
    std::string m_strPath;
    // Declared after the platform and the folder, so the window is destroyed first, while both
    // still exist.
    std::unique_ptr<CStockEditorFrame> m_pFrame;

    // Writes the stock to a file, then opens the window on it. A constructor cannot end the test,
    // so failures are gathered in m_bReady, and each test checks IsReady before it goes on.
    explicit CEditor(bool bCursor = true, const CStock& stock = MarkedStock())
    {
        m_strPath = m_dir.Path(bCursor ? "pointer.cur" : "pointer.ico");
        const bool bWritten = static_cast<bool>(bCursor ? stock.WriteCursorFile(m_strPath, 1)
                                                        : stock.WriteIconFile(m_strPath, 1));
        // An old time, so that any rewrite shows.
        std::filesystem::last_write_time(m_strPath,
                                         FileTime::clock::now() - std::chrono::hours(48));
        m_pFrame = std::make_unique<CStockEditorFrame>();
        // The steps stop at the first that fails: a file not written is not opened.
        m_bReady =
            bWritten && m_pFrame->Create() && m_pFrame->OpenFile(QString::fromStdString(m_strPath));
        m_pFrame->show();
        m_pFrame->activateWindow();
        // Waits even though the window is shown already, because keys and shortcuts need the
        // active window.
        m_bReady = m_bReady && QTest::qWaitForWindowActive(m_pFrame.get());
    }

    // Black at (0, 0), white at (1, 0), the rest transparent, hotspot at (2, 3). The two pixels
    // differ, so a flip or a turn shows.
    static CStock MarkedStock()
    {
        CStock stock = StockOf(Art({"KW"}));
        stock.SetHotspot(2, 3);
        return stock;
    }

    bool IsReady() const { return m_bReady; }
    CStockEditModel& Model() { return m_pFrame->GetModel(); }
    CStockPixelGrid* Grid() { return m_pFrame->GetGrid(); }
    QPoint Cell(int x, int y) { return Grid()->CellRect(x, y).center(); }

    // Presses on the first cell, moves over the others in turn and releases on the last. One cell
    // makes a plain click; the list must not be empty.
    void Drag(Qt::MouseButton button, std::initializer_list<QPoint> cells)
    {
        auto it = cells.begin();
        // Cells are turned into points at each step, so they fit the current zoom.
        QTest::mousePress(Grid(), button, {}, Cell(it->x(), it->y()));
        for (++it; it != cells.end(); ++it)
            QTest::mouseMove(Grid(), Cell(it->x(), it->y()));
        const QPoint last = *(cells.end() - 1);
        QTest::mouseRelease(Grid(), button, {}, Cell(last.x(), last.y()));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(Grid(), key, modifiers);
    }
    QAction* Action(int nID) { return m_pFrame->GetCommandAction(nID); }
    // Looks the button up by its command. If the bar has no such button nothing is clicked, and
    // the caller's check of the picture fails.
    void ClickToolButton(int nID)
    {
        CToolBar* pBar = m_pFrame->GetToolBar();
        for (int i = 0; i < pBar->GetCount(); ++i)
            if (pBar->GetItemID(i) == nID)
                QTest::mouseClick(pBar->GetItemWidget(i), Qt::LeftButton);
    }
    void ClickSwatch(EStockInk ink, Qt::MouseButton button)
    {
        CStockInkPalette* pPalette = m_pFrame->GetInkPalette();
        QTest::mouseClick(pPalette, button, {}, pPalette->SwatchRect(ink).center());
    }
    // The constructor sets the file's time two days back, so a save shows here even if it writes
    // the same bytes.
    FileTime ModifiedTime() const { return std::filesystem::last_write_time(m_strPath); }

private:
    bool m_bReady = false;
};

} // namespace

class CStockEditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void strokesPaintWithEachButtonsInk();
    void keysChooseToolsAndUndo();
    void toolBarAndShortcutOperations();
    void zoomWithKeysAndWheel();
    void gridRepaintsEveryChangedCell();
    void hotspotOnlyForCursorFiles();
    void previewsShowEachBackground();
    void theGridFollowsThePalette();
    void closing_data();
    void closing();
    void failedSaveIsReported();
    void savingAnIconOfSeveralImagesAsksFirst();
    void programOpensOnlyItsWindow();
    void linkPlantedWhileOpen_data();
    void linkPlantedWhileOpen();
};

void CStockEditorWindowTest::strokesPaintWithEachButtonsInk()
{
    CEditor editor;
    QVERIFY(editor.IsReady());
    // Left: black, right: transparent to start with.
    editor.Drag(Qt::LeftButton, {{1, 2}, {4, 2}, {4, 4}});
    // Transparent over the black pixel at (0, 0) clears it, so row 0 starts with a dot.
    editor.Drag(Qt::RightButton, {{0, 0}});
    QCOMPARE(ArtOf(editor.Model().GetStock()), Art({".W", "", ".KKKK", "....K", "....K"}));

    // Each button has an ink of its own; choosing one leaves the other as it was.
    editor.ClickSwatch(EStockInk::White, Qt::LeftButton);
    editor.ClickSwatch(EStockInk::Inverted, Qt::RightButton);
    editor.Drag(Qt::LeftButton, {{10, 10}});
    editor.Drag(Qt::RightButton, {{11, 10}});
    QCOMPARE(editor.Model().GetInk(10, 10), EStockInk::White);
    QCOMPARE(editor.Model().GetInk(11, 10), EStockInk::Inverted);
    QVERIFY(editor.m_pFrame->isWindowModified());

    // A drag that leaves the grid draws up to its edge and goes on outside.
    QTest::mousePress(editor.Grid(), Qt::LeftButton, {}, editor.Cell(30, 20));
    // Five cells to the right of column 30 is column 35, past the last one, 31. The stroke is
    // still drawn up to column 31, in the white chosen above.
    QTest::mouseMove(editor.Grid(), editor.Cell(30, 20) + QPoint(editor.Grid()->GetZoom() * 5, 0));
    QTest::mouseRelease(editor.Grid(), Qt::LeftButton, {},
                        editor.Cell(30, 20) + QPoint(editor.Grid()->GetZoom() * 5, 0));
    QCOMPARE(editor.Model().GetInk(31, 20), EStockInk::White);
}

void CStockEditorWindowTest::keysChooseToolsAndUndo()
{
    CEditor editor;
    QVERIFY(editor.IsReady());
    editor.Key(Qt::Key_L);
    QVERIFY(editor.Action(Cmd::ToolLine)->isChecked());
    QVERIFY(!editor.Action(Cmd::ToolPencil)->isChecked());
    // The line runs from the press to where the button is let go. The stop at (9, 9) is only
    // passed on the way, so the result is columns 0 to 5 of row 5 and (9, 9) stays clear.
    editor.Drag(Qt::LeftButton, {{0, 5}, {9, 9}, {5, 5}});
    QCOMPARE(ArtOf(editor.Model().GetStock())[5], std::string(6, 'K') + std::string(26, '.'));
    QCOMPARE(editor.Model().GetInk(9, 9), EStockInk::Transparent);
    // The fill blackens the background round the picture, not its white pixel.
    editor.Key(Qt::Key_F);
    // The filled area reaches both the first and the last row, since the short line does not
    // divide the background.
    editor.Drag(Qt::LeftButton, {{20, 20}});
    const CArt lineThenFill = ArtOf(editor.Model().GetStock());
    QCOMPARE(lineThenFill[0], "KW" + std::string(30, 'K'));
    QCOMPARE(lineThenFill[31], std::string(32, 'K'));

    // Takes back the fill alone: row 6, just below the line, is clear again.
    editor.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ArtOf(editor.Model().GetStock())[6].substr(0, 10), std::string(10, '.'));
    editor.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ArtOf(editor.Model().GetStock()), ArtOf(CEditor::MarkedStock()));
    QVERIFY(!editor.Action(Cmd::StockUndo)->isEnabled());
    // Back at the state that was opened, so there is nothing to save.
    QVERIFY(!editor.m_pFrame->isWindowModified());
    editor.Key(Qt::Key_Y, Qt::ControlModifier);
    editor.Key(Qt::Key_Y, Qt::ControlModifier);
    // Two redos bring back both steps in their order.
    QCOMPARE(ArtOf(editor.Model().GetStock()), lineThenFill);
    QVERIFY(!editor.Action(Cmd::StockRedo)->isEnabled());

    // Escape during a stroke takes it back.
    editor.Key(Qt::Key_R);
    // The right button's ink is transparent and the picture is black here by now, so the
    // unfinished stroke shows at (15, 15).
    QTest::mousePress(editor.Grid(), Qt::RightButton, {}, editor.Cell(12, 12));
    QTest::mouseMove(editor.Grid(), editor.Cell(15, 15));
    QCOMPARE(editor.Model().GetInk(15, 15), EStockInk::Transparent);
    editor.Key(Qt::Key_Escape);
    // The button is still down when Escape is pressed; letting it go must not finish the stroke
    // after all.
    QTest::mouseRelease(editor.Grid(), Qt::RightButton, {}, editor.Cell(15, 15));
    QCOMPARE(ArtOf(editor.Model().GetStock()), lineThenFill);
}

// Each step starts from the result of the one before, so the checks follow the two marked pixels
// round the picture.
void CStockEditorWindowTest::toolBarAndShortcutOperations()
{
    CEditor editor;
    QVERIFY(editor.IsReady());
    editor.ClickToolButton(Cmd::ImageFlipHorizontal);
    // Column 0 goes to 31 and column 1 to 30, so the pair is reversed at the right edge.
    QCOMPARE(ArtOf(editor.Model().GetStock())[0].substr(30), std::string("WK"));
    // Black moves from column 31 to 0 and white from 30 to 31.
    editor.Key(Qt::Key_Right, Qt::ControlModifier); // wraps round to the left edge
    QCOMPARE(ArtOf(editor.Model().GetStock())[0].substr(0, 1), std::string("K"));
    QCOMPARE(ArtOf(editor.Model().GetStock())[0].substr(31), std::string("W"));
    editor.Key(Qt::Key_I, Qt::ControlModifier);
    // The black pixel that came round to the corner is now white.
    QCOMPARE(editor.Model().GetInk(0, 0), EStockInk::White);
    editor.ClickToolButton(Cmd::ImageRotateClockwise);
    // A clockwise turn takes (0, 0) to (31, 0). The pixel that was there before is black after the
    // inversion, so white proves the turn.
    QCOMPARE(editor.Model().GetInk(31, 0), EStockInk::White);
    editor.Key(Qt::Key_Delete);
    QCOMPARE(ArtOf(editor.Model().GetStock()), Art({}));
    // Each was one step.
    for (int i = 0; i < 5; ++i)
        editor.ClickToolButton(Cmd::StockUndo);
    // Five undos for five operations: flip, shift, invert, turn and clear.
    QCOMPARE(ArtOf(editor.Model().GetStock()), ArtOf(CEditor::MarkedStock()));
}

void CStockEditorWindowTest::zoomWithKeysAndWheel()
{
    CEditor editor;
    QVERIFY(editor.IsReady());
    CStockPixelGrid* pGrid = editor.Grid();
    QCOMPARE(pGrid->GetZoom(), 12);
    editor.Key(Qt::Key_Plus);
    editor.Key(Qt::Key_Plus);
    editor.Key(Qt::Key_Plus);
    // The keys stop at the largest zoom, and the command is disabled there.
    QCOMPARE(pGrid->GetZoom(), CStockPixelGrid::s_nMaxZoom);
    QVERIFY(!editor.Action(Cmd::ZoomIn)->isEnabled());
    // 32 cells of 16 pixels and one more pixel, 513 each way.
    QCOMPARE(pGrid->size(), QSize(32 * 16 + 1, 32 * 16 + 1));
    for (int i = 0; i < 8; ++i)
        editor.Key(Qt::Key_Minus);
    QCOMPARE(pGrid->GetZoom(), CStockPixelGrid::s_nMinZoom);
    QVERIFY(!editor.Action(Cmd::ZoomOut)->isEnabled());

    // One notch away from the user, given as an angle with no pixel distance.
    QWheelEvent wheel(QPointF(5, 5), pGrid->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent rather than posted: the event lives on the stack and must be handled before the next
    // line.
    QApplication::sendEvent(pGrid, &wheel);
    QCOMPARE(pGrid->GetZoom(), 6);
    // The cells follow the zoom.
    editor.Drag(Qt::LeftButton, {{20, 3}});
    // The click was aimed with the new cell size, so it hits only if drawing uses the same size.
    QCOMPARE(editor.Model().GetInk(20, 3), EStockInk::Black);
}

// Collects what a widget repaints.
class CPaintRecorder : public QObject {
public:
    // Watches from outside as an event filter, so the grid needs no hook for the test. It adds
    // regions up until someone resets m_painted.
    explicit CPaintRecorder(QWidget* pWidget) { pWidget->installEventFilter(this); }
    QRegion m_painted;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            m_painted |= static_cast<QPaintEvent*>(pEvent)->region();
        // False passes the event on, so the widget still paints.
        return false;
    }
};

// The grid repaints only the cells a change touched: every cell that
// changed, and the old and new hotspot, must be among them.
void CStockEditorWindowTest::gridRepaintsEveryChangedCell()
{
    CEditor editor;
    QVERIFY(editor.IsReady());
    CStockPixelGrid* pGrid = editor.Grid();
    CPaintRecorder recorder(pGrid);
    // Lets the paints of the newly shown window pass, or they would count as the first change's.
    QCoreApplication::processEvents();
    int nChecked = 0;
    // Makes a change and compares the stock before and after. Every cell that differs must lie in
    // the region painted in between.
    auto check = [&](const std::function<void()>& change) {
        // A copy, as the model's own stock is about to change; the one taken afterwards can be a
        // reference.
        const CStock before = editor.Model().GetStock();
        recorder.m_painted = QRegion();
        change();
        // A widget's update request is painted from the event loop, so the region is complete only
        // after this.
        QCoreApplication::processEvents();
        const CStock& after = editor.Model().GetStock();
        for (int y = 0; y < CStock::kSide; ++y)
            for (int x = 0; x < CStock::kSide; ++x)
                if (!(before.GetPixel(x, y) == after.GetPixel(x, y))) {
                    QVERIFY2(recorder.m_painted.contains(pGrid->CellRect(x, y)),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    ++nChecked;
                }
        if (before.GetHotspot() != after.GetHotspot()) {
            // The old cell must lose the mark and the new one gain it, even when the pixels under
            // them stay the same.
            QVERIFY(recorder.m_painted.contains(
                pGrid->CellRect(before.GetHotspotX(), before.GetHotspotY())));
            QVERIFY(recorder.m_painted.contains(
                pGrid->CellRect(after.GetHotspotX(), after.GetHotspotY())));
        }
    };
    check([&] { editor.Drag(Qt::LeftButton, {{3, 3}, {20, 9}, {30, 30}}); });
    // The drag goes far out and back again, so the cells touched on the way are more than those
    // changed at the end.
    check([&] {
        editor.Key(Qt::Key_R);
        editor.Drag(Qt::RightButton, {{0, 0}, {25, 25}, {5, 5}});
    });
    check([&] {
        editor.Key(Qt::Key_H);
        editor.Drag(Qt::LeftButton, {{9, 9}, {12, 14}});
    });
    // A shift changes cells that the mouse was nowhere near.
    check([&] { editor.Key(Qt::Key_Right, Qt::ControlModifier); });
    // Two undos in one check: their repaints have to add up to all the cells between the two
    // states.
    check([&] {
        editor.Key(Qt::Key_Z, Qt::ControlModifier);
        editor.Key(Qt::Key_Z, Qt::ControlModifier);
    });
    // Without this the checks could pass because nothing had changed at all.
    QVERIFY(nChecked > 100);
    // A single pixel repaints its own cell, not the grid.
    check([&] { editor.Drag(Qt::LeftButton, {{16, 16}}); });
    // The recorder was reset for the last check, so it holds that click's region alone, and the
    // far corner must not be in it.
    QVERIFY(!recorder.m_painted.contains(pGrid->CellRect(0, 31)));
}

void CStockEditorWindowTest::hotspotOnlyForCursorFiles()
{
    CEditor cursor;
    QVERIFY(cursor.IsReady());
    cursor.Key(Qt::Key_H);
    cursor.Drag(Qt::LeftButton, {{7, 9}});
    QCOMPARE(cursor.Model().GetStock().GetHotspot(), (CPoint{7, 9}));
    const QImage grid = cursor.Grid()->grab().toImage();
    // The centre of the hotspot's cell is marked red on the grid.
    QCOMPARE(grid.pixelColor(cursor.Cell(7, 9)), QColor(255, 0, 0));
    // The cell the hotspot has left shows its plain ink again, so the old mark is gone.
    QCOMPARE(grid.pixelColor(cursor.Cell(2, 3)),
             CStockPixelGrid::InkColour(cursor.Model().GetStock(), EStockInk::Transparent));

    CEditor icon(false);
    QVERIFY(icon.IsReady());
    QVERIFY(!icon.Action(Cmd::ToolHotspot)->isEnabled());
    // The key belongs to a disabled command, so the pencil stays the chosen tool.
    icon.Key(Qt::Key_H);
    QVERIFY(icon.Action(Cmd::ToolPencil)->isChecked());
    // No hotspot is marked on an icon's grid.
    const QImage iconGrid = icon.Grid()->grab().toImage();
    // The black pixel in the corner shows as plain black, with no red mark over it.
    QCOMPARE(iconGrid.pixelColor(icon.Cell(0, 0)), QColor(0, 0, 0));
}

// A stock with colour 0 white and colour 1 black, as some files have it:
// each cell shows what the lists draw over the grid's screen, so the black
// bits invert the screen, the white ones leave it, the clear ones are white
// and the inverting ones black.
void CStockEditorWindowTest::theGridFollowsThePalette()
{
    // One pixel of each ink, in columns 0 to 3 of row 0, in the order the colours are checked
    // below.
    CStock stock = StockOf(Art({"KWI."}));
    uint8_t abBlock[CStock::kImageBlockSize];
    stock.GetImageBlock(abBlock);
    // Exchanges the first two palette entries, four bytes each, and leaves the pixel bits alone.
    // The same bits now mean other colours.
    for (size_t i = 0; i < 4; ++i)
        std::swap(abBlock[CStock::kPaletteOffset + i], abBlock[CStock::kPaletteOffset + 4 + i]);
    stock.SetImageBlock(abBlock);
    // Away from row 0, so the red mark does not cover a cell that is checked.
    stock.SetHotspot(20, 20);
    CEditor editor(true, stock);
    QVERIFY(editor.IsReady());
    const QImage grid = editor.Grid()->grab().toImage();
    // The inverse of the screen colour (0, 128, 128): 255 - 0 = 255 and 255 - 128 = 127.
    QCOMPARE(grid.pixelColor(editor.Cell(0, 0)), QColor(255, 127, 127));
    // These bits leave the screen as it is, so its own colour shows through.
    QCOMPARE(grid.pixelColor(editor.Cell(1, 0)), QColor(0, 128, 128));
    QCOMPARE(grid.pixelColor(editor.Cell(2, 0)), QColor(0, 0, 0));
    QCOMPARE(grid.pixelColor(editor.Cell(3, 0)), QColor(255, 255, 255));
}

void CStockEditorWindowTest::previewsShowEachBackground()
{
    CStock stock = StockOf(Art({"KWI."}));
    // Clear of the four pixels in row 0, so that its mark can be checked separately.
    stock.SetHotspot(5, 5);
    CEditor editor(true, stock);
    QVERIFY(editor.IsReady());
    const QImage preview = editor.m_pFrame->GetPreview()->grab().toImage();
    // The stock is drawn at its real size in the middle of a larger tile; this is the margin on
    // each side.
    const int nInset = (CStockPreviewPane::s_nTile - CStock::kSide) / 2;
    for (int i = 0; i < 4; ++i) {
        const QColor back = CStockPreviewPane::BackgroundColour(i);
        const QPoint origin = CStockPreviewPane::TileRect(i).topLeft() + QPoint(nInset, nInset);
        // What an inverting pixel must show depends on the tile, so it is worked out from that
        // tile's background.
        const QColor inverse(255 - back.red(), 255 - back.green(), 255 - back.blue());
        QCOMPARE(preview.pixelColor(origin), QColor(0, 0, 0));
        QCOMPARE(preview.pixelColor(origin + QPoint(1, 0)), QColor(255, 255, 255));
        QCOMPARE(preview.pixelColor(origin + QPoint(2, 0)), inverse);
        // A transparent pixel lets the background through.
        QCOMPARE(preview.pixelColor(origin + QPoint(3, 0)), back);
        QCOMPARE(preview.pixelColor(origin + QPoint(5, 5)), QColor(255, 0, 0));
    }
    // The previews follow every change.
    editor.Drag(Qt::LeftButton, {{3, 0}});
    const QImage after = editor.m_pFrame->GetPreview()->grab().toImage();
    // The cell just drawn was transparent before and showed the tile's background; now it is
    // black.
    QCOMPARE(
        after.pixelColor(CStockPreviewPane::TileRect(1).topLeft() + QPoint(nInset + 3, nInset)),
        QColor(0, 0, 0));
}

// asked, closed and written are separate because the answers part them: cancel asks but does not
// close, and don't save closes but does not write.
void CStockEditorWindowTest::closing_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    // With no question asked, the answer 0 is never handed over.
    QTest::newRow("unchanged closes at once") << false << 0 << false << true << false;
    QTest::newRow("don't save") << true << int(IDNO) << true << true << false;
    QTest::newRow("cancel stays open") << true << int(IDCANCEL) << true << false << false;
    QTest::newRow("save") << true << int(IDYES) << true << true << true;
}

void CStockEditorWindowTest::closing()
{
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    CEditor editor;
    QVERIFY(editor.IsReady());
    const Bytes original = ReadBytes(editor.m_strPath);
    const FileTime before = editor.ModifiedTime();
    if (change)
        editor.Drag(Qt::LeftButton, {{31, 31}});
    // Queued before the close command, which asks its question at once.
    if (asked)
        editor.m_platform.m_messageAnswers.push_back(answer);

    editor.Action(Cmd::StockClose)->trigger();

    QCOMPARE(editor.m_platform.m_messages.size(), size_t(asked ? 1 : 0));
    if (asked) {
        QCOMPARE(editor.m_platform.m_messages[0].m_strText,
                 QStringLiteral("pointer.cur への変更を保存しますか？"));
        QCOMPARE(editor.m_platform.m_messages[0].m_buttons, EMessageButtons::SaveDiscardCancel);
    }
    QCOMPARE(!editor.m_pFrame->isVisible(), closed);
    // The time is compared as well as the bytes, so a needless rewrite with the same contents
    // would be noticed.
    QCOMPARE(editor.ModifiedTime() != before, written);
    if (written) {
        // The expected file is written from a stock changed in code, by the same writer and with
        // the same argument as the original, so the two can be compared byte for byte.
        CStock expected = CEditor::MarkedStock();
        SetInk(expected, 31, 31, EStockInk::Black);
        QVERIFY(expected.WriteCursorFile(editor.m_dir.Path("expected.cur"), 1));
        QCOMPARE(ReadBytes(editor.m_strPath), ReadBytes(editor.m_dir.Path("expected.cur")));
    } else {
        QCOMPARE(ReadBytes(editor.m_strPath), original);
    }
}

void CStockEditorWindowTest::failedSaveIsReported()
{
    CEditor editor;
    QVERIFY(editor.IsReady());
    const Bytes original = ReadBytes(editor.m_strPath);
    editor.Drag(Qt::LeftButton, {{31, 31}});
    CFaultyFileSystem disk;
    disk.m_nWriteErrno = ENOSPC;
    {
        // The full disk lasts for this block only; the save after it meets the normal file system
        // again.
        CFileSystemOverride full(&disk);
        editor.Key(Qt::Key_S, Qt::ControlModifier);
    }
    QCOMPARE(editor.m_platform.m_messages.size(), size_t(1));
    QCOMPARE(editor.m_platform.m_messages[0].m_icon, EMessageIcon::Exclamation);
    // A save that fails must leave the old file whole, not cut short.
    QCOMPARE(ReadBytes(editor.m_strPath), original);
    // Still marked as changed, so the drawing is not lost by closing without a question.
    QVERIFY(editor.m_pFrame->isWindowModified());

    // Once there is room again, Ctrl+S saves.
    editor.Key(Qt::Key_S, Qt::ControlModifier);
    // The count is still the one message of the failed save: a good save says nothing.
    QCOMPARE(editor.m_platform.m_messages.size(), size_t(1));
    QVERIFY(!editor.m_pFrame->isWindowModified());
    QVERIFY(ReadBytes(editor.m_strPath) != original);
}

// Only the image the editor shows is written back: the others would be lost.
void CStockEditorWindowTest::savingAnIconOfSeveralImagesAsksFirst()
{
    CEditor editor(false);
    QVERIFY(editor.IsReady());
    // The same file with a second, 16-colour entry before the one it reads.
    Bytes one = ReadBytes(editor.m_strPath);
    // Takes the file apart: 6 bytes of header, one entry of 16 bytes, and the image from byte 22
    // on.
    Bytes two(one.begin(), one.begin() + 6);
    // The number of images in the header.
    two[4] = 2;
    Bytes entry(one.begin() + 6, one.begin() + 22);
    // With two entries the image starts at 6 + 2 * 16 = 38 instead of 22. Both entries point to
    // it.
    entry[12] = 38;
    Bytes other = entry;
    // The colour count, which makes this the entry the editor passes over.
    other[2] = 16;
    two.insert(two.end(), other.begin(), other.end());
    two.insert(two.end(), entry.begin(), entry.end());
    two.insert(two.end(), one.begin() + 22, one.end());
    WriteBytes(editor.m_strPath, two);
    // Opened again, so that the editor learns how many images the file has now.
    QVERIFY(editor.m_pFrame->OpenFile(QString::fromStdString(editor.m_strPath)));
    editor.Drag(Qt::LeftButton, {{31, 31}});

    editor.m_platform.m_messageAnswers.push_back(IDCANCEL);
    editor.Key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor.m_platform.m_messages.size(), size_t(1));
    QVERIFY(editor.m_platform.m_messages[0].m_strText.contains(QStringLiteral("画像が 2 個")));
    QCOMPARE(editor.m_platform.m_messages[0].m_buttons, EMessageButtons::OkCancel);
    // Cancelled, the save must not touch the file.
    QCOMPARE(ReadBytes(editor.m_strPath), two);

    editor.m_platform.m_messageAnswers.push_back(IDOK);
    editor.Key(Qt::Key_S, Qt::ControlModifier);
    // One image left: 6 + 16 bytes of header and entry and 304 of image. The file with two entries
    // was 16 bytes longer.
    QCOMPARE(ReadBytes(editor.m_strPath).size(), size_t(326));
    QVERIFY(!editor.m_pFrame->isWindowModified());
    // The file now holds one image: no more questions.
    editor.Drag(Qt::LeftButton, {{30, 31}});
    editor.Key(Qt::Key_S, Qt::ControlModifier);
    // Both messages come from the two earlier saves; this one added none.
    QCOMPARE(editor.m_platform.m_messages.size(), size_t(2));
    QVERIFY(!editor.m_pFrame->isWindowModified());
}

void CStockEditorWindowTest::programOpensOnlyItsWindow()
{
    CFakePlatform platform;
    CScratchDir dir;
    // No file and two files are both wrong usage; the program takes exactly one.
    QCOMPARE(RunStockEditor({}), int(CStockEditorApp::ExitUsage));
    QCOMPARE(RunStockEditor({QStringLiteral("a.cur"), QStringLiteral("b.cur")}),
             int(CStockEditorApp::ExitUsage));

    // A file that is not a cursor: told why, and the status says so.
    WriteBytes(dir.Path("notes.cur"), Bytes{'n', 'o', 't', 'e', 's'});
    QCOMPARE(RunStockEditor({QString::fromStdString(dir.Path("notes.cur"))}),
             int(CStockEditorApp::ExitCannotOpen));
    // The count also shows that the two wrong calls before it brought up no message.
    QCOMPARE(platform.m_messages.size(), size_t(1));
    QVERIFY(platform.m_messages[0].m_strText.contains(QStringLiteral("ｽﾄｯｸとして開けません")));
    QCOMPARE(RunStockEditor({QString::fromStdString(dir.Path("missing.cur"))}),
             int(CStockEditorApp::ExitCannotOpen));
    QVERIFY(platform.m_messages[1].m_strText.contains(QStringLiteral("見つかりません")));

    // A good one: the editor's window is the only one.
    QVERIFY(CEditor::MarkedStock().WriteIconFile(dir.Path("good.ico"), 0));
    CStockEditorApp app(CStockEditorCommand{QString::fromStdString(dir.Path("good.ico"))});
    // Started without its event loop, so the test can look at the windows and go on by itself.
    QVERIFY(app.InitInstance());
    QVERIFY(app.GetEditorFrame()->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Hidden top-level widgets may exist; only visible ones count.
    QCOMPARE(
        std::count_if(windows.begin(), windows.end(), [](QWidget* p) { return p->isVisible(); }),
        1);
    // F1 shows the editor's own help.
    app.GetEditorFrame()->activateWindow();
    // The key has to reach the active window for its help shortcut to work.
    QVERIFY(QTest::qWaitForWindowActive(app.GetEditorFrame()));
    QTest::keyClick(app.GetEditorFrame()->GetGrid(), Qt::Key_F1);
    QVERIFY(app.GetHelpWindow());
    QCOMPARE(app.GetHelpWindow()->GetTopic(), HelpCtx::StockEditor);
    QVERIFY(app.GetHelpWindow()->GetTopicHtml().contains(QStringLiteral("ﾎｯﾄｽﾎﾟｯﾄは元のまま")));
    app.CloseHelp();
    app.GetEditorFrame()->close();
}

// The flag is the one the main program sets when it hands over a temporary file.
void CStockEditorWindowTest::linkPlantedWhileOpen_data()
{
    QTest::addColumn<bool>("bRoundTrip");
    QTest::newRow("round trip: the link is replaced") << true;
    QTest::newRow("own file: the user's link is written through") << false;
}

// While the editor has the file open, its name becomes a link to another
// file. Started for a round trip, Ctrl+S puts the stock in the link's place
// and leaves the other file alone; on the user's own file it writes
// through the link as every save of theirs does.
void CStockEditorWindowTest::linkPlantedWhileOpen()
{
    QFETCH(bool, bRoundTrip);
    CFakePlatform platform;
    CScratchDir dir;
    QVERIFY(CEditor::MarkedStock().WriteCursorFile(dir.Path("edit.cur"), 1));
    const Bytes other = {'o', 't', 'h', 'e', 'r'};
    WriteBytes(dir.Path("other"), other);
    // The application is built from the command, so the flag takes the same way to the model as in
    // the real program.
    CStockEditorApp app(
        CStockEditorCommand{QString::fromStdString(dir.Path("edit.cur")), bRoundTrip});
    QVERIFY(app.InitInstance());
    CStockEditorFrame& frame = *app.GetEditorFrame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    // Done after the file was opened and before it is saved, so the save is what meets the link.
    std::filesystem::remove(dir.Path("edit.cur"));
    std::filesystem::create_symlink(dir.Path("other"), dir.Path("edit.cur"));
    CStockPixelGrid* pGrid = frame.GetGrid();
    QTest::mouseClick(pGrid, Qt::LeftButton, {}, pGrid->CellRect(10, 10).center());
    QVERIFY(frame.GetModel().IsModified());
    QTest::keyClick(pGrid, Qt::Key_S, Qt::ControlModifier);
    // Both ways of saving succeed without a word.
    QVERIFY(platform.m_messages.empty());

    // After a round trip the name is a plain file again; on the user's own file the link is still
    // there.
    QCOMPARE(std::filesystem::is_symlink(dir.Path("edit.cur")), !bRoundTrip);
    // The other file keeps its bytes in the round trip and receives the stock in the other case.
    QCOMPARE(ReadBytes(dir.Path("other")) == other, bRoundTrip);
    CStock saved;
    // Reading follows a link, so the saved stock is found under this name in both cases.
    QVERIFY(saved.ReadCursorFile(dir.Path("edit.cur"), 32, 32));
    QCOMPARE(saved.GetPixel(10, 10), (CPixelBits{false, false}));
    frame.close();
}

QTEST_MAIN(CStockEditorWindowTest)
#include "StockEditorWindowTest.moc"
