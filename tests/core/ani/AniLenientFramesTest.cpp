/*
 * Imports animations whose frames are laid out like whole cursor files, with all directory entries
 * ahead of the images. Each test writes such a file, reads it into a CAniCursor and asks
 * CheckAniImport; only a model without a problem is turned into a document.
 */
#include <gtest/gtest.h>

#include "IconFileFixtures.h"
#include "TestUtil.h"
#include "core/ani/AniCursor.h"
#include "core/ani/AniFixtures.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"

namespace {

// Frames as other programs write them: a whole cursor file with its
// directory first, here a colour image before the monochrome one.
Bytes TwoImageFrame(int nSeed, uint16_t nHotspotX, uint16_t nHotspotY)
{
    return DirectoryFile(2, {{32, 32, 0, nHotspotX, nHotspotY, TrueColourDib(32, Pattern(nSeed))},
                             {32, 32, 2, nHotspotX, nHotspotY, MonochromeDib(32, Pattern(nSeed))}});
}

TEST(AniLenientFrames, ImportTakesTheMonochromeImageBehindTheDirectory)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.ani"),
               AconFile({Chunk("anih", AnihData(2, 2, 6)), Chunk("seq ", U32s({1, 0})),
                         List("fram", {Chunk("icon", TwoImageFrame(0, 4, 6)),
                                       Chunk("icon", TwoImageFrame(1, 9, 2))})}));
    CAniCursor ani;
    ASSERT_TRUE(ani.Read(dir.Path("a.ani")));
    ASSERT_EQ(ani.m_apFrames.size(), 2u);
    // FindImage must fail here, or the import would pass without ever needing the lenient path.
    EXPECT_LT(ani.m_apFrames[0]->FindImage(32, 32, 1), 0)
        << "the fixture must need the second reading";
    ASSERT_EQ(CheckAniImport(ani), EAniImportProblem::None);

    CVornakDoc doc;
    doc.FromAniCursor(ani);
    ASSERT_EQ(doc.GetStockCount(), 2);
    EXPECT_EQ(doc.GetStock(0)->GetHotspot(), (CPoint{4, 6}));
    EXPECT_EQ(doc.GetStock(1)->GetHotspot(), (CPoint{9, 2}));
    for (int i = 0; i < 2; ++i)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The alpha byte is masked off, so that opaque black, 0xFF000000, does not count
                // as white.
                bool bWhite = (Pattern(i)(x, y).m_nArgb & 0xFFFFFF) != 0;
                ASSERT_EQ(doc.GetStock(i)->GetPixel(x, y), (CPixelBits{false, bWhite}))
                    << i << " " << x << "," << y;
            }
    // The stored sequence is 1, 0, so the first step must show the second frame.
    EXPECT_EQ(doc.FindStock(doc.GetChartStep(0)->GetStock()), 1);
}

TEST(AniLenientFrames, ColourOnlyFramesAreStillRefused)
{
    CScratchDir dir;
    Bytes frame = DirectoryFile(1, {{32, 32, 0, 1, 32, TrueColourDib(32, Pattern(0))}});
    WriteBytes(dir.Path("a.ani"), AconFile({List("fram", {Chunk("icon", frame)})}));
    CAniCursor ani;
    // Reading succeeds although no frame is usable; the refusal comes from the import check.
    ASSERT_TRUE(ani.Read(dir.Path("a.ani")));
    EXPECT_EQ(CheckAniImport(ani), EAniImportProblem::NoMatchingImage);
}

} // namespace
