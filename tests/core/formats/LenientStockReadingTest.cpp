/*
 * Reads cursor and icon files that depart from the plain layout, and checks that a 32x32
 * monochrome image is found in them or that the stock is left untouched. Files are built in memory
 * by the fixtures, written to a scratch folder, and read back through CStock's cursor and icon
 * readers. Each image carries a numbered pattern, so ShowsPattern tells which entry was taken. The
 * refusals start from a valid one-entry cursor with a few bytes changed or cut off, or from files
 * without a usable entry. The last test parses a directory directly from bytes.
 */
#include <gtest/gtest.h>

#include "IconFileFixtures.h"
#include "TestUtil.h"
#include "core/document/Stock.h"
#include "core/formats/LenientStockReading.h"

namespace {

// Whether the stock shows the fixture's pattern (all opaque).
bool ShowsPattern(const CStock& stock, const PixelAt& pixel)
{
    // Fixed at 32x32, so the pattern passed in must cover that size.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The mask drops the alpha byte: 0xFF000000 is black and 0xFFFFFFFF white. Any colour
            // other than black counts as white.
            bool bWhite = (pixel(x, y).m_nArgb & 0xFFFFFF) != 0;
            if (stock.GetPixel(x, y) != CPixelBits{false, bWhite})
                return false;
        }
    return true;
}

TEST(LenientStockReading, TakesACursorLaidOutAsIcoutilsWritesIt)
{
    // Colour count 2 with image size 128 (and two colours used): the strict
    // reading wants 512 with that colour count.
    CScratchDir dir;
    WriteBytes(dir.Path("a.cur"),
               DirectoryFile(2, {{32, 32, 2, 5, 9, MonochromeDib(32, Pattern(0), 128, 2)}}));
    CStock stock;
    ASSERT_TRUE(stock.ReadCursorFile(dir.Path("a.cur"), 32, 32));
    EXPECT_EQ(stock.GetHotspot(), (CPoint{5, 9}));
    // The stock keeps the file's own 128 here and doesn't replace it with 512.
    EXPECT_EQ(stock.GetHeaderImageSize(), 128u);
    EXPECT_TRUE(ShowsPattern(stock, Pattern(0)));
}

TEST(LenientStockReading, TakesThe32x32EntryOfAThreeSizeCursor)
{
    CScratchDir dir;
    // Every entry has its own pattern and hotspot, so taking the wrong size, or the right image
    // with another entry's hotspot, would be seen.
    WriteBytes(dir.Path("a.cur"),
               DirectoryFile(2, {{16, 16, 2, 1, 1, MonochromeDib(16, Pattern(0))},
                                 {32, 32, 2, 7, 8, MonochromeDib(32, Pattern(1))},
                                 {48, 48, 2, 20, 20, MonochromeDib(48, Pattern(2))}}));
    // The same type 2 file goes through both readers, so the icon reader must accept a cursor file
    // too.
    for (bool bCursor : {true, false}) {
        CStock stock;
        ASSERT_TRUE(bCursor ? stock.ReadCursorFile(dir.Path("a.cur"), 32, 32)
                            : stock.ReadIconFile(dir.Path("a.cur"), 32, 32));
        // As with the plain readers, only the cursor reader takes a hotspot.
        EXPECT_EQ(stock.GetHotspot(), bCursor ? (CPoint{7, 8}) : (CPoint{0, 0}));
        EXPECT_TRUE(ShowsPattern(stock, Pattern(1)));
    }
}

TEST(LenientStockReading, PassesOverColourEntriesToTheMonochromeOne)
{
    CScratchDir dir;
    // The true colour entry comes first and also has the wanted size, so a reader that stopped at
    // the first 32x32 entry would fail here.
    WriteBytes(dir.Path("a.ico"),
               DirectoryFile(1, {{32, 32, 0, 1, 32, TrueColourDib(32, Pattern(0))},
                                 {32, 32, 2, 1, 1, MonochromeDib(32, Pattern(2))}}));
    CStock stock;
    // Set beforehand so that (0, 0) after the read proves the icon reader resets the hotspot.
    stock.SetHotspot(3, 3);
    ASSERT_TRUE(stock.ReadIconFile(dir.Path("a.ico"), 32, 32));
    EXPECT_EQ(stock.GetHotspot(), (CPoint{0, 0}));
    EXPECT_TRUE(ShowsPattern(stock, Pattern(2)));
}

struct RefusedCase {
    const char* pszName;
    Bytes file;
};

// Found by GoogleTest when it reports a parameter; it shows the case's name in place of the file's
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

// Works on its own copy and overwrites without growing it, so the offset plus the new bytes must
// lie inside the file. For example, {0x00, 0x10} at 18 changes the first entry's image offset from
// 22 to 0x1000 = 4096, far past the end.
Bytes Patched(Bytes file, size_t nOffset, std::initializer_list<uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(nOffset));
    return file;
}

// The file is 326 bytes long: 6 of header, 16 for the entry and 304 of image. Cutting it to 325
// therefore takes away just the image's last byte.
Bytes OneMonochromeCursor()
{
    return DirectoryFile(2, {{32, 32, 2, 0, 0, MonochromeDib(32, Pattern(0))}});
}

Bytes Cut(Bytes file, size_t nSize)
{
    file.resize(nSize);
    return file;
}

// The image starts at 22; its header fields at 22 + their offset.
const std::vector<RefusedCase> kRefused = {
    {"OnlyFourBit", DirectoryFile(1, {{32, 32, 16, 1, 4, FourBitDib(32, Pattern(0))}})},
    {"OnlyTrueColour", DirectoryFile(1, {{32, 32, 0, 1, 32, TrueColourDib(32, Pattern(0))}})},
    {"Only48x48", DirectoryFile(2, {{48, 48, 2, 0, 0, MonochromeDib(48, Pattern(0))}})},
    {"ImageCutByOneByte", Cut(OneMonochromeCursor(), 325)},
    {"OffsetBeyondTheFile", Patched(OneMonochromeCursor(), 18, {0x00, 0x10})},
    {"LargerHeader", Patched(OneMonochromeCursor(), 22, {108})},
    {"Compressed", Patched(OneMonochromeCursor(), 22 + 16, {1})},
    {"OneColourUsed", Patched(OneMonochromeCursor(), 22 + 32, {1})},
    {"HeightNotDoubled", Patched(OneMonochromeCursor(), 22 + 8, {32})},
    {"UnknownResourceType", Patched(OneMonochromeCursor(), 2, {3})},
    {"ReservedWord", Patched(OneMonochromeCursor(), 0, {1})},
    {"CountOf65535WithNoEntries", {0, 0, 2, 0, 0xFF, 0xFF}},
};

class LenientStockReadingRefused : public ::testing::TestWithParam<RefusedCase> {};

// Runs each refused file through both readers. A refusal must give BadFormat and change neither
// the image block nor the hotspot, so the readers may not store anything before the whole file is
// accepted.
TEST_P(LenientStockReadingRefused, LeavesTheStockAsItWas)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.cur"), GetParam().file);
    for (bool bCursor : {true, false}) {
        CStock stock;
        // A hotspot other than (0, 0), since the icon reader's reset would otherwise go unnoticed.
        stock.SetHotspot(9, 9);
        Bytes before(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
        CFileStatus status = bCursor ? stock.ReadCursorFile(dir.Path("a.cur"), 32, 32)
                                     : stock.ReadIconFile(dir.Path("a.cur"), 32, 32);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.m_cause, EFileCause::BadFormat);
        EXPECT_EQ(Bytes(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize), before);
        EXPECT_EQ(stock.GetHotspot(), (CPoint{9, 9}));
    }
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, LenientStockReadingRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& p) { return std::string(p.param.pszName); });

TEST(LenientStockReading, DirectoryKeepsOnlyEntriesInsideTheBytes)
{
    // 65,535 entries claimed (what follows the two real ones is read as
    // entries too), the second pointing far beyond the file.
    Bytes file = DirectoryFile(1, {{32, 32, 2, 0, 0, MonochromeDib(32, Pattern(0))},
                                   {32, 32, 2, 0, 0, MonochromeDib(32, Pattern(1))}});
    file[4] = file[5] = 0xFF;
    // Byte 15 of the second entry, after the 6-byte header and the first entry: the top byte of
    // its little-endian image offset.
    file[6 + 16 + 15] = 0x7F;
    CIconDirectoryView directory;
    ASSERT_TRUE(directory.Parse(file.data(), file.size()));
    const auto& entries = directory.GetEntries();
    ASSERT_FALSE(entries.empty());
    // No more entries can be kept than whole 16-byte ones fit behind the header, whatever the
    // count field claims.
    EXPECT_LE(entries.size(), (file.size() - 6) / 16);
    EXPECT_EQ(entries[0].m_nImageOffset, 38u);
    EXPECT_EQ(entries[0].m_nImageSize, 304u);
    for (const CIconEntryView& entry : entries) {
        EXPECT_LT(entry.m_nImageOffset, file.size());
        EXPECT_EQ(entry.m_nAvailable, file.size() - entry.m_nImageOffset);
        EXPECT_LE(entry.m_nImageSize, entry.m_nAvailable);
        // The entry with the changed offset is known by its top byte, because its place in the
        // list can't be told once others are dropped.
        EXPECT_NE(entry.m_nImageOffset & 0xFF000000u, 0x7F000000u);
    }
}

} // namespace
