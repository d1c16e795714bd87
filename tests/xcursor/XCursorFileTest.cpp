#include <gtest/gtest.h>

#include "FaultyFileSystem.h"
#include "XCursorFixtures.h"
#include "xcursor/XCursorFile.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kClear = 0;

TEST(XCursorFile, OneImagePerChartStepWithHotspotAndDelay)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a")));
    CLoadedImages pImages = LoadXCursor(dir.Path("a"));
    ASSERT_TRUE(pImages);
    ASSERT_EQ(pImages->nimage, 3);
    const uint32_t anDelays[] = {100, 200, 500};
    const uint32_t anHotX[] = {3, 31, 3};
    const uint32_t anHotY[] = {4, 31, 4};
    for (int i = 0; i < 3; ++i) {
        const XcursorImage& image = *pImages->images[i];
        EXPECT_EQ(image.size, 32u);
        EXPECT_EQ(image.width, 32u);
        EXPECT_EQ(image.height, 32u);
        EXPECT_EQ(image.xhot, anHotX[i]) << i;
        EXPECT_EQ(image.yhot, anHotY[i]) << i;
        EXPECT_EQ(image.delay, anDelays[i]) << i;
    }
    EXPECT_EQ(PixelOf(*pImages->images[1], 17, 5), kBlack);
}

TEST(XCursorFile, PixelsFromTheMasksWithInvertedPixelsOutlined)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a")));
    CLoadedImages pImages = LoadXCursor(dir.Path("a"));
    ASSERT_TRUE(pImages);
    const XcursorImage& image = *pImages->images[0];
    EXPECT_EQ(PixelOf(image, 1, 1), kBlack);
    EXPECT_EQ(PixelOf(image, 2, 1), kWhite);
    EXPECT_EQ(PixelOf(image, 0, 0), kClear);
    EXPECT_EQ(PixelOf(image, 10, 10), kBlack) << "the inverted pixel";
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) {
                EXPECT_EQ(PixelOf(image, 10 + dx, 10 + dy), kWhite) << dx << "," << dy;
            }
    EXPECT_EQ(PixelOf(image, 12, 10), kClear);
    EXPECT_EQ(PixelOf(image, 10, 8), kClear);
}

TEST(XCursorFile, LargerSizesScaleByNearestNeighbour)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillSample(doc);
    CXCursorOptions options;
    options.m_anSizes = {32, 48, 64};
    ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a"), options));
    CLoadedImages pImages = LoadXCursor(dir.Path("a"));
    ASSERT_TRUE(pImages);
    ASSERT_EQ(pImages->nimage, 9);
    for (int i = 0; i < 9; ++i) {
        uint32_t nSide = i < 3 ? 32 : i < 6 ? 48 : 64;
        EXPECT_EQ(pImages->images[i]->size, nSide) << i;
        EXPECT_EQ(pImages->images[i]->width, nSide) << i;
    }
    const XcursorImage& big = *pImages->images[6];
    EXPECT_EQ(big.xhot, 6u);
    EXPECT_EQ(big.yhot, 8u);
    EXPECT_EQ(pImages->images[7]->xhot, 62u) << "the top left of the scaled hotspot pixel";
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            EXPECT_EQ(PixelOf(big, x, y), kBlack);
    EXPECT_EQ(PixelOf(big, 4, 2), kWhite);
    EXPECT_EQ(PixelOf(big, 1, 1), kClear);
    const XcursorImage& middle = *pImages->images[3];
    EXPECT_EQ(middle.xhot, 4u); // 3 * 48 / 32
    EXPECT_EQ(middle.yhot, 6u);
}

TEST(XCursorFile, RefusalsLeaveNoFile)
{
    CScratchDir dir;
    CVornakDoc empty;
    CFileStatus status = WriteXCursorFile(empty, dir.Path("a"));
    EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
    EXPECT_NE(status.m_strReason.find("no chart steps"), std::string::npos);
    CVornakDoc doc;
    FillSample(doc);
    CXCursorOptions options;
    options.m_anSizes = {32, 40};
    EXPECT_EQ(WriteXCursorFile(doc, dir.Path("a"), options).m_cause, EFileCause::BadFormat);
    EXPECT_EQ(WriteXCursorFile(doc, dir.Path("none/a")).m_cause, EFileCause::NotFound);
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(XCursorFile, AFailedWriteKeepsTheOldFileWhole)
{
    CScratchDir dir;
    const Bytes old = {1, 2, 3};
    WriteBytes(dir.Path("a"), old);
    CVornakDoc doc;
    FillSample(doc);
    for (int nWay = 0; nWay < 2; ++nWay) {
        CFaultyFileSystem fs;
        if (nWay == 0) {
            fs.m_nWriteErrno = ENOSPC;
            fs.m_nWritesBeforeFault = 100;
        } else {
            fs.m_nRenameErrno = EACCES;
        }
        CFileSystemOverride use(&fs);
        EXPECT_FALSE(WriteXCursorFile(doc, dir.Path("a"))) << nWay;
    }
    EXPECT_EQ(ReadBytes(dir.Path("a")), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a"});
}

TEST(XCursorFile, DelayOfAWait)
{
    EXPECT_EQ(XCursorDelay(0), 100u);
    EXPECT_EQ(XCursorDelay(1), 100u);
    EXPECT_EQ(XCursorDelay(255), 25500u);
}

} // namespace
