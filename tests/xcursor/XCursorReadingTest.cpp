/*
 * Tests the way from an X cursor file back to a document: finding a cursor in a theme, reading the
 * frames of one nominal size, and filling a document from them. Files come from the exporter for
 * the round trip, and from HandFile where a case needs sizes or damage the exporter would not
 * write. The theme cases depend on libXcursor's library path, which is state of the whole process,
 * so they cannot share a process with each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "XCursorFixtures.h"
#include "convert/ImageConversion.h"
#include "core/framework/Numeric.h"
#include "xcursor/XCursorFile.h"
#include "xcursor/XCursorReading.h"

namespace fs = std::filesystem;

namespace {

// An X cursor file by hand: each image (nominal size, width, height) with
// pixels of one colour, at the positions its table of contents gives.
struct CHandImage {
    uint32_t nSize, nWidth, nHeight;
};

// Builds the file in three parts: a 16-byte header, 12 bytes of contents for each image, then the
// images. One 2 x 2 image starts at 16 + 12 = 28 and takes 36 + 4 * 4 = 52 bytes, 80 in all. With
// bCutLastPixels the last pixel is missing while the header still claims it.
Bytes HandFile(const std::vector<CHandImage>& images, bool bCutLastPixels = false)
{
    Bytes b = {'X', 'c', 'u', 'r'};
    PutU32(b, 16);
    PutU32(b, 0x10000);
    PutU32(b, static_cast<uint32_t>(images.size()));
    // Positions are worked out before any image is written, so this sum has to match what the
    // second loop writes: nine 4-byte fields, then 4 bytes a pixel.
    uint32_t nAt = 16 + 12 * static_cast<uint32_t>(images.size());
    for (const CHandImage& image : images) {
        PutU32(b, 0xFFFD0002);
        PutU32(b, image.nSize);
        PutU32(b, nAt);
        nAt += 36 + 4 * image.nWidth * image.nHeight;
    }
    for (const CHandImage& image : images) {
        for (uint32_t n :
             {36u, 0xFFFD0002u, image.nSize, 1u, image.nWidth, image.nHeight, 0u, 0u, 50u})
            PutU32(b, n);
        for (uint32_t i = 0; i < image.nWidth * image.nHeight; ++i)
            PutU32(b, 0xFF000000);
    }
    if (bCutLastPixels)
        b.resize(b.size() - 4);
    return b;
}

// Reads from memory, so a damaged file needs no scratch folder.
CFileResult<std::vector<CPointerFrame>> Read(const Bytes& file, int nSize = 32)
{
    return ReadXCursorBytes(file.data(), file.size(), nSize);
}

// Stocks without inverted pixels, hotspots odd and even, and waits.
void FillRoundTrip(CVornakDoc& doc)
{
    // Inverted pixels are left out because they are exported as outlined black and could not come
    // back. A wait of 0 is left out as well: it is written as 100 ms, just like a wait of 1.
    const int anHotspots[][2] = {{0, 0}, {15, 16}, {31, 7}};
    for (int i = 0; i < 3; ++i) {
        auto pStock = std::make_unique<CStock>();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x + y * i) % 5 < 3)
                    pStock->SetPixel(x, y, {false, (x / 3 + y) % 2 == 1});
        pStock->SetHotspot(static_cast<int16_t>(anHotspots[i][0]),
                           static_cast<int16_t>(anHotspots[i][1]));
        doc.InsertStock(-1, std::move(pStock));
    }
    // The stocks are first used in the order 0, 1, 2, so stocks made in order of first use get the
    // same indexes again. Stocks 0 and 1 return later to show that a repeated image is shared.
    for (auto [nStock, nWait] : {std::pair{0, 1}, {1, 3}, {0, 1}, {2, 255}, {1, 2}}) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(nStock));
        pStep->SetWait(static_cast<uint8_t>(nWait));
        doc.InsertChartStep(-1, std::move(pStep));
    }
}

// Drops the reason for a failure; the caller only sees that no stock came back.
std::unique_ptr<CStock> Converted(const CArgbImage& image)
{
    return std::move(ConvertArgbImage(image, {}).m_value);
}

// Our own export read back, at each size written: the same stocks (one per
// different image), hotspots and waits, and nothing to say about timing.
TEST(XCursorReading, OurOwnExportComesBackTheSame)
{
    CScratchDir dir;
    CVornakDoc doc;
    FillRoundTrip(doc);
    CXCursorOptions options;
    options.m_anSizes = {32, 48, 64, 96};
    ASSERT_TRUE(WriteXCursorFile(doc, dir.Path("a"), options));
    for (int nSize : options.m_anSizes) {
        SCOPED_TRACE(nSize);
        auto frames = ReadXCursorFile(dir.Path("a"), nSize);
        ASSERT_TRUE(frames) << frames.m_status.Describe();
        // One frame for each step at the size asked for; the other sizes in the file are left out.
        ASSERT_EQ(frames.m_value.size(), 5u);
        EXPECT_EQ(frames.m_value[0].m_image.m_nWidth, nSize);
        CVornakDoc back;
        auto rounding = FillFromPointerFrames(back, frames.m_value, Converted);
        ASSERT_TRUE(rounding);
        // The delays written are whole multiples of 100 ms, so they turn back into waits exactly.
        EXPECT_FALSE(rounding->IsRounded());
        ASSERT_EQ(back.GetStockCount(), 3);
        for (int i = 0; i < 3; ++i) {
            // Checked at 48 too, where the pixels are not compared: hotspot 15 is written as 23
            // and has to come back as 15.
            EXPECT_EQ(back.GetStock(i)->GetHotspot(), doc.GetStock(i)->GetHotspot()) << i;
            // Whole multiples of 32 scale back without a pixel changed.
            if (nSize % 32 != 0)
                continue;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    ASSERT_EQ(back.GetStock(i)->GetPixel(x, y), doc.GetStock(i)->GetPixel(x, y))
                        << i << " at " << x << "," << y;
                }
        }
        ASSERT_EQ(back.GetChartCount(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(back.GetChartStep(i)->GetWait(), doc.GetChartStep(i)->GetWait()) << i;
            // Compares indexes, since the stocks of the two documents are different objects.
            EXPECT_EQ(back.FindStock(back.GetChartStep(i)->GetStock()),
                      doc.FindStock(doc.GetChartStep(i)->GetStock()))
                << i;
        }
    }
}

TEST(XCursorReading, TakesTheNominalSizeNearestTheOneAskedFor)
{
    // Each image is as wide as its nominal size, so the width read shows which size was taken.
    // Size 48 appears twice, with 32 between, and both of its images must be found.
    Bytes file = HandFile({{24, 24, 24}, {48, 48, 48}, {32, 32, 32}, {48, 48, 48}, {96, 96, 96}});
    struct {
        int nAsked, nTaken;
        size_t nImages;
    } const table[] = {{32, 32, 1}, {40, 48, 2}, {27, 24, 1},
                       {1, 24, 1},  {80, 96, 1}, {1024, 96, 1}};
    for (const auto& row : table) {
        auto frames = Read(file, row.nAsked);
        ASSERT_TRUE(frames) << row.nAsked << ": " << frames.m_status.Describe();
        EXPECT_EQ(frames.m_value.size(), row.nImages) << row.nAsked;
        EXPECT_EQ(frames.m_value[0].m_image.m_nWidth, row.nTaken) << row.nAsked;
        // The delay is passed on in milliseconds as the file has it; rounding to waits comes
        // later, when a document is filled.
        EXPECT_EQ(frames.m_value[0].m_nDelayMs, 50u);
    }
}

// Hostile files are refused from their own bytes, before libXcursor
// decodes (or allocates) anything.
TEST(XCursorReading, RefusesWhatBreaksTheBounds)
{
    std::vector<CHandImage> many(257, CHandImage{32, 1, 1});
    Bytes bigToc = HandFile({{32, 2, 2}});
    // 255 entries would need 16 + 255 * 12 = 3076 bytes, and the file has 80.
    bigToc[12] = 0xFF; // 255 entries claimed, the file too short for them
    Bytes wrongType = HandFile({{32, 2, 2}});
    // The image starts at 28 and its type is the second field, at 32. Sizes and positions still
    // fit, so this one gets past the bounds and is refused by libXcursor itself.
    wrongType[16 + 12 + 4] = 0x01; // the image's own type is not that of its entry
    struct {
        const char* pszCase;
        Bytes file;
        const char* pszReason;
    } const cases[] = {
        {"wide", HandFile({{32, 1025, 1}}), "1024"},
        {"high", HandFile({{32, 1, 1025}}), "1024"},
        {"empty", HandFile({{32, 0, 4}}), "1024"},
        {"cut", HandFile({{32, 4, 4}}, true), "past the end"},
        {"too many", HandFile(many), "256"},
        {"toc", bigToc, "table of contents"},
        {"no images", HandFile({}), "no images"},
        {"not X cursor", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'C', 'O', 'N', 0, 0, 0, 0},
         "not an X cursor"},
        {"libXcursor", wrongType, "libXcursor"},
    };
    for (const auto& c : cases) {
        auto frames = Read(c.file);
        EXPECT_FALSE(frames) << c.pszCase;
        EXPECT_EQ(frames.m_status.m_cause, EFileCause::BadFormat) << c.pszCase;
        // The cause is the same for every case, so the text shows which check refused the file.
        EXPECT_NE(frames.m_status.m_strReason.find(c.pszReason), std::string::npos)
            << c.pszCase << ": " << frames.m_status.m_strReason;
    }
    // The limits themselves are still accepted: 256 images, and a width of 1024.
    std::vector<CHandImage> most(256, CHandImage{32, 1, 1});
    EXPECT_TRUE(Read(HandFile(most)));
    EXPECT_TRUE(Read(HandFile({{32, 1024, 1}})));

    // A file over 64 MiB is not read at all (a sparse file costs nothing).
    CScratchDir dir;
    Bytes header = HandFile({{32, 1, 1}});
    WriteBytes(dir.Path("huge"), header);
    fs::resize_file(dir.Path("huge"), kMaxXCursorFileSize + 1);
    auto huge = ReadXCursorFile(dir.Path("huge"));
    EXPECT_NE(huge.m_status.m_strReason.find("64 MiB"), std::string::npos);
    // Telling the kind of a file does not depend on the size limit.
    EXPECT_TRUE(IsXCursorFile(dir.Path("huge")));
    EXPECT_EQ(ReadXCursorFile(dir.Path("none")).m_status.m_cause, EFileCause::NotFound);
}

void WriteText(const std::string& strPath, const std::string& strText)
{
    // The stream creates the file but not its folders.
    fs::create_directories(fs::path(strPath).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before anything looks for it.
    std::ofstream(strPath) << strText;
}

// Where libXcursor looks: its library path, the theme, then the theme it
// inherits, the first one named.
TEST(XCursorReading, FindsACursorOfATheme)
{
    CScratchDir dir;
    WriteText(dir.Path("one/Child/index.theme"), "[Icon Theme]\nInherits = Parent, Other\n");
    WriteText(dir.Path("two/Parent/cursors/watch"), "x");
    // Parent inherits Child in turn, so the search for a name that is in neither has to end in
    // spite of the circle.
    WriteText(dir.Path("two/Parent/index.theme"), "[Icon Theme]\nInherits=Child\n");
    WriteText(dir.Path("one/Other/cursors/arrow"), "x");
    ::setenv("XCURSOR_PATH", (dir.Path("one") + ":" + dir.Path("two")).c_str(), 1);
    auto found = FindThemeCursor("Child", "watch");
    ASSERT_TRUE(found) << found.m_status.Describe();
    // Child has no cursors of its own, and its parent lies in the other folder of the path.
    EXPECT_EQ(found.m_value, dir.Path("two/Parent/cursors/watch"));
    EXPECT_EQ(FindThemeCursor("Child", "arrow").m_status.m_cause, EFileCause::NotFound)
        << "only the first inherited theme";
    EXPECT_EQ(FindThemeCursor("Child", "nothing").m_status.m_cause, EFileCause::NotFound);
    // Names that climb out of their folder are refused. Joined to the path as they stand, both
    // this one and the theme below would reach files that exist.
    EXPECT_EQ(FindThemeCursor("Child", "../index.theme").m_status.m_cause, EFileCause::InvalidName);
    EXPECT_FALSE(FindThemeCursor("../two/Parent", "watch"));
}

// An installed theme, as the set-up installs it. (libXcursor keeps the
// first library path it was asked for: this test runs on its own.)
TEST(XCursorReading, ReadsAnInstalledThemesCursor)
{
    auto found = FindThemeCursor("Adwaita", "watch");
    ASSERT_TRUE(found) << found.m_status.Describe();
    auto frames = ReadXCursorFile(found.m_value);
    ASSERT_TRUE(frames) << frames.m_status.Describe();
    // More than one frame: this cursor is animated.
    EXPECT_GT(frames.m_value.size(), 1u);
    EXPECT_EQ(frames.m_value[0].m_image.m_nWidth, 32);
}

} // namespace
