/*
 * Drives a CStockEditModel through strokes, whole-image operations, undo and redo, and checks the
 * image, the hotspot, the history and the modified state. Each CModelFixture writes a real file
 * into a scratch directory and opens it, because the file's kind decides whether the hotspot tool
 * works and its content is what IsModified is measured against. Strokes go from BeginStroke
 * through ContinueStroke to EndStroke or CancelStroke, while operations such as Shift are complete
 * in one call.
 */
#include <gtest/gtest.h>

#include "StockArt.h"
#include "TestUtil.h"
#include "core/stockedit/StockEditModel.h"

namespace {

// One pixel of ink c on a transparent image.
CArt Placed(int x, int y, char c = 'K')
{
    CArt art = Art({});
    art[y][x] = c;
    return art;
}

// A model over a cursor file (or an icon file) with a new stock in it.
class CModelFixture {
public:
    explicit CModelFixture(bool bCursor = true)
    {
        CStock stock;
        // A cursor file keeps this hotspot. An icon file has no place for one, so the icon fixture
        // opens with (0, 0).
        stock.SetHotspot(2, 3);
        m_strPath = m_dir.Path(bCursor ? "a.cur" : "a.ico");
        const bool bWritten = static_cast<bool>(bCursor ? stock.WriteCursorFile(m_strPath, 0)
                                                        : stock.WriteIconFile(m_strPath, 0));
        // A fatal assertion cannot be used in a constructor, so a failed setup is only recorded
        // and the test body still runs.
        if (!bWritten || !m_model.Open(m_strPath))
            ADD_FAILURE() << "fixture";
        // Set after Open, so m_nChanges counts only what the test does. The callback holds this,
        // so the fixture must not be copied or moved.
        m_model.m_onChanged = [this] { ++m_nChanges; };
    }
    void Stroke(EStockTool tool, EStockInk ink, std::initializer_list<std::pair<int, int>> points)
    {
        auto it = points.begin();
        m_model.BeginStroke(tool, ink, it->first, it->second);
        for (++it; it != points.end(); ++it)
            m_model.ContinueStroke(it->first, it->second);
        m_model.EndStroke();
    }
    // Counts the steps by undoing to the very start, then redoes the same number, so the model
    // ends at the state it was found in. After two strokes that is two undos and two redos.
    int UndoDepth()
    {
        int n = 0;
        while (m_model.CanUndo()) {
            m_model.Undo();
            ++n;
        }
        for (int i = 0; i < n; ++i)
            m_model.Redo();
        return n;
    }

    CScratchDir m_dir;
    std::string m_strPath;
    CStockEditModel m_model;
    int m_nChanges = 0;
};

TEST(StockEditModel, PencilStrokeJoinsItsPointsAndIsOneChange)
{
    CModelFixture f;
    // Two segments sharing the corner (4, 0): five pixels across and two more down.
    f.Stroke(EStockTool::Pencil, EStockInk::Black, {{0, 0}, {4, 0}, {4, 2}});
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), Art({"KKKKK", "....K", "....K"}));
    EXPECT_EQ(f.UndoDepth(), 1);
    EXPECT_TRUE(f.m_model.IsModified());
}

TEST(StockEditModel, ShapesFollowTheStrokeAndKeepOnlyTheLastOne)
{
    struct {
        EStockTool tool;
        CArt expected;
    } const cases[] = {
        {EStockTool::Line, Art({"WWWW"})},
        {EStockTool::Rectangle, Art({"WWWW", "W..W", "WWWW"})},
        {EStockTool::FilledRectangle, Art({"WWWW", "WWWW", "WWWW"})},
    };
    for (const auto& c : cases) {
        CModelFixture f;
        // Out to (6, 5) and back: nothing of the larger shape may stay.
        f.m_model.BeginStroke(c.tool, EStockInk::White, 0, 0);
        f.m_model.ContinueStroke(6, 5);
        // (6, 5) is an end or a corner of each shape, so this proves that the larger one was
        // really drawn before it is taken back.
        EXPECT_EQ(f.m_model.GetInk(6, 5), EStockInk::White);
        // The line ends at (3, 0) and the boxes at (3, 2), which makes them 4 columns by 3 rows.
        f.m_model.ContinueStroke(3, c.tool == EStockTool::Line ? 0 : 2);
        f.m_model.EndStroke();
        EXPECT_EQ(ArtOf(f.m_model.GetStock()), c.expected);
        EXPECT_EQ(f.UndoDepth(), 1);
    }
}

TEST(StockEditModel, FillToolFillsOnceAtThePress)
{
    CModelFixture f;
    f.Stroke(EStockTool::FilledRectangle, EStockInk::Black, {{0, 0}, {2, 2}});
    // The move to (10, 10) lies on the transparent outside. If moves filled too, the rest of the
    // image would turn inverted.
    f.Stroke(EStockTool::Fill, EStockInk::Inverted, {{1, 1}, {10, 10}});
    CArt expected(CStock::kSide, std::string(CStock::kSide, '.'));
    for (int y = 0; y < 3; ++y)
        expected[y].replace(0, 3, "III");
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), expected);
    // The same ink again changes nothing and adds no undo step.
    f.Stroke(EStockTool::Fill, EStockInk::Inverted, {{1, 1}});
    // The two steps are the rectangle and the first fill.
    EXPECT_EQ(f.UndoDepth(), 2);
}

TEST(StockEditModel, HotspotToolOnCursorFilesOnly)
{
    CModelFixture cursor;
    // Each coordinate is limited on its own: 40 becomes 31 and -3 becomes 0.
    cursor.Stroke(EStockTool::Hotspot, EStockInk::Black, {{5, 6}, {40, -3}});
    EXPECT_EQ(cursor.m_model.GetStock().GetHotspot(), (CPoint{31, 0}));
    EXPECT_EQ(ArtOf(cursor.m_model.GetStock()), Art({}));
    cursor.m_model.Undo();
    EXPECT_EQ(cursor.m_model.GetStock().GetHotspot(), (CPoint{2, 3}));
    // The undo brings back the hotspot the file holds, so there is nothing left to save.
    EXPECT_FALSE(cursor.m_model.IsModified());

    CModelFixture icon(false);
    icon.Stroke(EStockTool::Hotspot, EStockInk::Black, {{5, 6}});
    EXPECT_EQ(icon.m_model.GetStock().GetHotspot(), (CPoint{0, 0}));
    EXPECT_FALSE(icon.m_model.CanUndo());
}

TEST(StockEditModel, StrokeStartingOutsideTheImageDrawsNothing)
{
    CModelFixture f;
    // The press at x = -1 refuses the whole stroke, so the later point (3, 5) is not drawn
    // although it lies inside the image.
    f.Stroke(EStockTool::Pencil, EStockInk::Black, {{-1, 5}, {3, 5}});
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), Art({}));
    EXPECT_FALSE(f.m_model.CanUndo());
    EXPECT_EQ(f.m_nChanges, 0);
}

TEST(StockEditModel, CancelledStrokeLeavesNoTrace)
{
    CModelFixture f;
    f.m_model.BeginStroke(EStockTool::Line, EStockInk::Black, 0, 0);
    f.m_model.ContinueStroke(9, 9);
    // The line to (9, 9) is already in the image here, so cancelling has to restore the pixels and
    // not just skip the undo step.
    f.m_model.CancelStroke();
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), Art({}));
    EXPECT_FALSE(f.m_model.CanUndo());
    EXPECT_FALSE(f.m_model.IsModified());
}

TEST(StockEditModel, UndoAndRedoWalkEveryChange)
{
    CModelFixture f;
    // The pixel goes from (0, 0) to (31, 0) by the flip and to (31, 1) by the shift, so each of
    // the three steps has its own image to check.
    f.Stroke(EStockTool::Pencil, EStockInk::Black, {{0, 0}});
    f.m_model.FlipHorizontal();
    f.m_model.Shift(0, 1);
    const CArt after = ArtOf(f.m_model.GetStock());
    EXPECT_EQ(after, Placed(31, 1));

    f.m_model.Undo();
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), Placed(31, 0));
    f.m_model.Undo();
    f.m_model.Undo();
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), Art({}));
    EXPECT_FALSE(f.m_model.CanUndo());
    // Back at what the file holds: nothing to save.
    EXPECT_FALSE(f.m_model.IsModified());

    f.m_model.Redo();
    f.m_model.Redo();
    f.m_model.Redo();
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), after);
    EXPECT_FALSE(f.m_model.CanRedo());

    // A new change after undo drops what could be redone.
    f.m_model.Undo();
    // The undo took back the shift, so the pixel is at (31, 0) again. Inverting turns it white
    // there, and the shift can no longer be redone.
    f.m_model.InvertBlackWhite();
    EXPECT_FALSE(f.m_model.CanRedo());
    EXPECT_EQ(ArtOf(f.m_model.GetStock()), Placed(31, 0, 'W'));
}

TEST(StockEditModel, OperationThatChangesNothingIsNoUndoStep)
{
    CModelFixture f;
    // A blank image is its own result for all three operations: inverting leaves transparent
    // pixels as they are. The callback must stay silent too.
    f.m_model.Clear();
    f.m_model.FlipVertical();
    f.m_model.InvertBlackWhite();
    EXPECT_FALSE(f.m_model.CanUndo());
    EXPECT_EQ(f.m_nChanges, 0);
}

} // namespace
