/*
 * Drives a CDocStockDrawing over a live document and checks three results together: the pixels in
 * the document's own stock, the undo history and the hints its views receive. Each test builds a
 * CDrawingFixture, sends strokes or whole-image operations through m_drawing and reads the outcome
 * back, chiefly from m_doc. A stroke is BeginStroke, any number of ContinueStroke calls, then
 * EndStroke to keep it or CancelStroke to drop it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StockArt.h"
#include "core/document/UpdateHint.h"
#include "core/document/VornakDoc.h"
#include "core/stockedit/DocStockDrawing.h"

namespace {

// What the document told its views, in order.
class CHintRecorder : public IDocumentView {
public:
    void OnDocumentUpdate(IDocumentView*, long lHint) override { m_hints.push_back(lHint); }
    int Count(long lHint) const
    {
        int n = 0;
        for (long l : m_hints)
            n += l == lHint ? 1 : 0;
        return n;
    }
    std::vector<long> m_hints;
};

// Three blank stocks with hotspots (i, i), the drawing on stock 1.
class CDrawingFixture {
public:
    CDrawingFixture()
    {
        for (int i = 0; i < 3; ++i) {
            auto pStock = std::make_unique<CStock>();
            pStock->SetHotspot(static_cast<int16_t>(i), static_cast<int16_t>(i));
            m_doc.InsertStock(-1, std::move(pStock));
        }
        // Added after the inserts, so m_hints holds nothing from the setup. Tests compare the
        // whole list and take Count(0) as the number of edits.
        m_doc.AddView(&m_views);
        m_drawing.Show(&m_doc, 1);
    }
    // m_views is destroyed before m_doc, so it has to be taken off here or the document would be
    // left with a pointer to a dead view.
    ~CDrawingFixture() { m_doc.RemoveView(&m_views); }

    // Presses at the first point, moves through the others and releases. The list needs at least
    // one point, because begin() is read without a check for an empty list.
    void Stroke(EStockTool tool, EStockInk ink, std::initializer_list<std::pair<int, int>> points)
    {
        auto it = points.begin();
        m_drawing.BeginStroke(tool, ink, it->first, it->second);
        for (++it; it != points.end(); ++it)
            m_drawing.ContinueStroke(it->first, it->second);
        m_drawing.EndStroke();
    }
    CArt DocArt(int nPos = 1) const { return ArtOf(*m_doc.GetStock(nPos)); }
    int Steps() const { return m_doc.GetHistory().GetStepCount(); }

    // Declared first so that it is destroyed last: m_drawing was handed its address by Show.
    CVornakDoc m_doc;
    CHintRecorder m_views;
    CDocStockDrawing m_drawing;
};

TEST(DocStockDrawing, EachMoveReachesTheDocumentAndTheStrokeIsOneEdit)
{
    CDrawingFixture f;
    f.m_drawing.BeginStroke(EStockTool::Pencil, EStockInk::Black, 0, 0);
    EXPECT_EQ(f.DocArt(), Art({"K"}));
    f.m_drawing.ContinueStroke(3, 0);
    // The move from (0, 0) to (3, 0) also inks columns 1 and 2, so fast mouse moves leave no gaps.
    EXPECT_EQ(f.DocArt(), Art({"KKKK"}));
    // While drawing, the views hear of this stock's image only.
    EXPECT_EQ(f.m_views.m_hints,
              (std::vector<long>{UpdateHint::StockImage(1), UpdateHint::StockImage(1)}));
    EXPECT_FALSE(f.m_doc.IsModified());
    EXPECT_FALSE(f.m_doc.CanUndo()); // not in the middle of a stroke
    f.m_drawing.EndStroke();

    EXPECT_TRUE(f.m_doc.IsModified());
    EXPECT_EQ(f.Steps(), 1);
    // Hint 0 comes once, when the stroke ends; the two moves before it sent only StockImage(1).
    EXPECT_EQ(f.m_views.Count(0), 1);
    EXPECT_EQ(f.DocArt(0), Art({})); // the neighbours are untouched
    EXPECT_EQ(f.DocArt(2), Art({}));
    ASSERT_TRUE(f.m_doc.Undo());
    EXPECT_EQ(f.DocArt(), Art({}));
    EXPECT_FALSE(f.m_doc.IsModified());
    // Undo went through the document, so the drawing has to reload before its own GetStock() is
    // compared.
    f.m_drawing.Reload();
    EXPECT_EQ(ArtOf(f.m_drawing.GetStock()), Art({}));
    ASSERT_TRUE(f.m_doc.Redo());
    EXPECT_EQ(f.DocArt(), Art({"KKKK"}));
}

TEST(DocStockDrawing, StrokesAndOperationsThatChangeNothingAreNoEdit)
{
    CDrawingFixture f;
    f.Stroke(EStockTool::Pencil, EStockInk::Transparent, {{0, 0}, {5, 5}});
    f.m_drawing.FlipHorizontal(); // a blank image flips into itself
    // This line is drawn before it is cancelled, so the cancel has to bring the blank pixels back
    // as well as record no step.
    f.m_drawing.BeginStroke(EStockTool::Line, EStockInk::Black, 0, 0);
    f.m_drawing.ContinueStroke(9, 9);
    f.m_drawing.CancelStroke();

    EXPECT_EQ(f.DocArt(), Art({}));
    EXPECT_FALSE(f.m_doc.IsModified());
    EXPECT_EQ(f.Steps(), 0);
    EXPECT_EQ(f.m_views.Count(0), 0);
}

TEST(DocStockDrawing, OperationsAndTheHotspotToolChangeTheDocumentsStock)
{
    CDrawingFixture f;
    f.Stroke(EStockTool::Pencil, EStockInk::White, {{0, 0}});
    f.m_drawing.Shift(1, 0);
    EXPECT_EQ(f.DocArt(), Art({".W"}));
    // The hotspot is held inside the image: x = 40 becomes 31, while y = 9 is kept. The ink plays
    // no part, as the pixels stay \".W\".
    f.Stroke(EStockTool::Hotspot, EStockInk::Black, {{7, 8}, {40, 9}});
    EXPECT_EQ(f.m_doc.GetStock(1)->GetHotspot(), (CPoint{31, 9}));
    // One step each: the stroke, the shift, the hotspot.
    EXPECT_EQ(f.Steps(), 3);
    EXPECT_EQ(f.m_views.Count(0), 3);
    // Takes back the hotspot step alone: (31, 9) returns to the fixture's (1, 1), and the shifted
    // pixel stays.
    ASSERT_TRUE(f.m_doc.Undo());
    EXPECT_EQ(f.m_doc.GetStock(1)->GetHotspot(), (CPoint{1, 1}));
    EXPECT_EQ(f.DocArt(), Art({".W"}));
}

TEST(DocStockDrawing, APositionThatNamesNoStockDrawsNothing)
{
    CDrawingFixture f;
    // With three stocks the valid positions are 0 to 2, so these are one below, the first past the
    // end and one far past it.
    for (int nPos : {-1, 3, 300}) {
        f.m_drawing.Show(&f.m_doc, nPos);
        EXPECT_FALSE(f.m_drawing.HasStock());
        f.Stroke(EStockTool::Pencil, EStockInk::Black, {{0, 0}, {9, 0}});
        f.m_drawing.Clear();
        f.m_drawing.InvertBlackWhite();
    }
    f.m_drawing.Show(nullptr, 0);
    f.Stroke(EStockTool::Pencil, EStockInk::Black, {{0, 0}});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.DocArt(i), Art({}));
    EXPECT_TRUE(f.m_views.m_hints.empty());
}

TEST(DocStockDrawing, ReloadFollowsTheDocumentAndLetsGoOfAStockThatIsGone)
{
    CDrawingFixture f;
    // Changed straight in the document, so the drawing learns of it only through Reload.
    f.m_doc.GetStock(1)->SetPixel(2, 0, BitsOfInk(EStockInk::Inverted));
    f.m_drawing.Reload();
    EXPECT_EQ(ArtOf(f.m_drawing.GetStock()), Art({"..I"}));

    // Both go, so that position 1 names nothing. Deleting stock 1 alone would move stock 2 into
    // its place.
    f.m_doc.DeleteStock(2);
    f.m_doc.DeleteStock(1);
    f.m_drawing.Reload();
    EXPECT_FALSE(f.m_drawing.HasStock());
    f.Stroke(EStockTool::Pencil, EStockInk::Black, {{0, 0}});
    EXPECT_EQ(f.DocArt(0), Art({}));
}

TEST(DocStockDrawing, AStrokeInProgressEndsBeforeAnotherStockIsShown)
{
    CDrawingFixture f;
    f.m_drawing.BeginStroke(EStockTool::Pencil, EStockInk::Black, 1, 1);
    // There is no EndStroke before this: Show has to finish the stroke itself, keeping the pixel
    // in stock 1 as an edit.
    f.m_drawing.Show(&f.m_doc, 2);
    EXPECT_FALSE(f.m_drawing.IsStroking());
    EXPECT_TRUE(f.m_doc.IsModified());
    EXPECT_EQ(f.DocArt(1), Art({"", ".K"}));
    f.Stroke(EStockTool::Pencil, EStockInk::Black, {{0, 0}});
    EXPECT_EQ(f.DocArt(2), Art({"K"}));
    EXPECT_EQ(f.DocArt(1), Art({"", ".K"}));
}

} // namespace
