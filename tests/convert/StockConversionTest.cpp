/*
 * Builds icon and cursor files in memory, passes them through ConvertIconFileBytes and compares
 * the resulting 32 x 32 stock, mostly pixel by pixel, with what the source pattern should give.
 * Single tests cover PNG and bitmap images, scaling, AND masks and dithering. Two parameterised
 * suites cover which directory entry is picked and which files are refused. The patterns are
 * functions of x and y, so the same one can draw the image and work out the expected result.
 */
#include <gtest/gtest.h>

#include "ConvertFixtures.h"
#include "convert/StockConversion.h"

namespace {

// Opaque white left half, black right half, and a band of low alpha at the
// top that must become transparent.
CFixturePixel HalvesWithBand(int x, int y)
{
    uint32_t nColour = x < 16 ? 0xFFFFFF : 0x000000;
    // The two upper bands lie on either side of half alpha: 100 must turn transparent, while 160
    // must count as opaque and keep its colour.
    uint32_t nAlpha = y < 4 ? 100 : y < 8 ? 160 : 255;
    return {nAlpha << 24 | nColour, false};
}

CConvertResult Convert(const Bytes& file, bool bDither = false)
{
    CConvertOptions options;
    options.m_bDither = bDither;
    return ConvertIconFileBytes(file.data(), file.size(), options);
}

TEST(StockConversion, PngIconWrittenByQt)
{
    Bytes file = DirectoryFile(1, {{32, 32, 0, 1, 32, PngOf(ImageOf(32, HalvesWithBand))}});
    CConvertResult result = Convert(file);
    ASSERT_TRUE(result) << result.m_status.m_strReason;
    EXPECT_EQ(MaskArt(*result.m_value), ExpectedArt(HalvesWithBand));
    // In an icon's directory entry the fields that hold a cursor's hotspot are planes and bits,
    // here 1 and 32; they must not come out as a position.
    EXPECT_EQ(result.m_value->GetHotspot(), (CPoint{0, 0})) << "an icon has no hotspot";
    // 32 x 32 pixels at one bit each make 128 bytes, the size of one mask and not of both.
    EXPECT_EQ(result.m_value->GetHeaderImageSize(), 128u);
}

TEST(StockConversion, LargerImagesAreAreaAveragedAndTheHotspotScaled)
{
    // Each pixel of the pattern as a 2 x 2 block: averaging gives it back.
    auto doubled = [](int x, int y) { return HalvesWithBand(x / 2, y / 2); };
    for (bool bPng : {true, false}) {
        Bytes image = bPng ? PngOf(ImageOf(64, doubled)) : TrueColourDib(64, doubled);
        CConvertResult result = Convert(DirectoryFile(2, {{64, 64, 0, 10, 21, image}}));
        ASSERT_TRUE(result) << result.m_status.m_strReason;
        EXPECT_EQ(MaskArt(*result.m_value), ExpectedArt(HalvesWithBand)) << bPng;
        // The hotspot is halved along with the image and rounded down: 21 / 2 gives 10.
        EXPECT_EQ(result.m_value->GetHotspot(), (CPoint{5, 10}));
    }
}

TEST(StockConversion, AveragingMixesTheCoveredPixels)
{
    // Stripes one source pixel wide: 96 -> 32 puts two white and one black
    // (light) or one white and two black (dark) into each target pixel.
    auto stripes = [](int x, int) {
        // Columns repeat as white, white, black, white, black, black. Target column 0 averages the
        // first three to two thirds white and turns white; column 1 averages the next three to one
        // third and turns black. Sampling a single source pixel could not be relied on to give
        // this.
        return CFixturePixel{(x % 6 < 2 || x % 6 == 3) ? 0xFFFFFFFFu : 0xFF000000u, false};
    };
    CConvertResult result =
        Convert(DirectoryFile(1, {{96, 96, 0, 1, 32, TrueColourDib(96, stripes)}}));
    ASSERT_TRUE(result);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(result.m_value->GetPixel(x, 7), (CPixelBits{false, x % 2 == 0})) << x;
}

TEST(StockConversion, AnAndMaskIsKeptWithItsInvertedPixels)
{
    // A 4-bit cursor: greys where AND is 0, black (transparent) and white
    // (inverted) where it is 1.
    auto pixel = [](int x, int y) {
        bool bAnd = y >= 16;
        // Above the AND rows the grey rises from 0 at x = 0 to 248 at x = 31, so the light and
        // dark threshold is crossed within each row.
        uint32_t nGrey = bAnd ? (x < 8 ? 0xFF : 0) : static_cast<uint32_t>(x * 8);
        return CFixturePixel{0xFF000000u | nGrey << 16 | nGrey << 8 | nGrey, bAnd};
    };
    CConvertResult result = Convert(DirectoryFile(2, {{32, 32, 16, 3, 4, FourBitDib(32, pixel)}}));
    ASSERT_TRUE(result) << result.m_status.m_strReason;
    EXPECT_EQ(result.m_value->GetHotspot(), (CPoint{3, 4}));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool bAnd = y >= 16;
            // The 16 greys are multiples of 17, and rounding down to one can change the outcome: x
            // = 16 asks for 128 but gets 119, which is dark, and x = 17 gets 136, the first light
            // one.
            uint32_t nGrey = (pixel(x, y).m_nArgb & 0xFF) / 17 * 17; // the palette's grey
            CPixelBits expected{bAnd, bAnd ? x < 8 : nGrey >= 128};
            ASSERT_EQ(result.m_value->GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST(StockConversion, FloydSteinbergSpreadsAMiddleGrey)
{
    auto grey = [](int, int) { return CFixturePixel{0xFF808080u, false}; };
    Bytes file = DirectoryFile(1, {{32, 32, 0, 1, 32, TrueColourDib(32, grey)}});
    auto countWhite = [](const CStock& stock) {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                n += stock.GetPixel(x, y).m_bXor;
        return n;
    };
    // Grey 128 is just light enough for white, so without dithering all 32 x 32 pixels turn white.
    EXPECT_EQ(countWhite(*Convert(file, false).m_value), 1024);
    int nDithered = countWhite(*Convert(file, true).m_value);
    // Dithering should turn about half of the 1024 pixels white. The bounds allow 51 either side
    // of 512, leaving room for how the error is spread at the edges.
    EXPECT_GT(nDithered, 460);
    EXPECT_LT(nDithered, 564);
}

// Which of several entries is converted: the one expected is solid white,
// all others solid black.
struct ChoiceCase {
    // Also becomes part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* pszName;
    std::vector<std::pair<int, int>> entries; // side, bits (4 or 32)
    size_t nChosen;
};

// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class StockConversionChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StockConversionChoice, PicksTheEntryNearest32x32)
{
    const ChoiceCase& c = GetParam();
    std::vector<CFixtureEntry> entries;
    for (size_t i = 0; i < c.entries.size(); ++i) {
        auto [nSide, nBits] = c.entries[i];
        // Colour marks the chosen entry, so one pixel of the result is enough to tell which was
        // converted.
        bool bWhite = i == c.nChosen;
        auto pixel = [bWhite](int, int) {
            return CFixturePixel{bWhite ? 0xFFFFFFFFu : 0xFF000000u, false};
        };
        Bytes image = nBits == 4 ? FourBitDib(nSide, pixel) : TrueColourDib(nSide, pixel);
        // Colour count, planes and bits are all left at zero, so the directory gives no hint of
        // the depth and it has to come from the image itself. A side of 256 wraps to 0 in the
        // byte, which is how an icon directory writes 256.
        entries.push_back(
            {static_cast<uint8_t>(nSide), static_cast<uint8_t>(nSide), 0, 0, 0, image});
    }
    CConvertResult result = Convert(DirectoryFile(1, entries));
    ASSERT_TRUE(result) << result.m_status.m_strReason;
    EXPECT_EQ(result.m_value->GetPixel(5, 5), (CPixelBits{false, true}));
}

// Size is weighed before depth: a 4-bit image of 32 beats a 32-bit one of 48, and a 4-bit 40 beats
// a 32-bit 24. Depth decides only between equal sizes, and order in the file only when depth is
// equal too.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockConversionChoice,
    ::testing::Values(ChoiceCase{"ExactBeforeLarger", {{48, 32}, {32, 4}, {16, 32}}, 1},
                      ChoiceCase{"MostColoursAmongExact", {{32, 4}, {32, 32}, {32, 4}}, 1},
                      ChoiceCase{"SmallestLarger", {{64, 32}, {16, 32}, {48, 32}, {256, 32}}, 2},
                      ChoiceCase{"LargerBeforeSmaller", {{24, 32}, {40, 4}}, 1},
                      ChoiceCase{"LargestSmaller", {{16, 32}, {24, 4}, {20, 32}}, 1},
                      ChoiceCase{"FirstAmongEquals", {{48, 32}, {48, 32}}, 0}),
    [](const auto& p) { return std::string(p.param.pszName); });

Bytes PngClaiming(uint32_t nWidth, uint32_t nHeight)
{
    Bytes png = PngOf(ImageOf(32, HalvesWithBand));
    for (int i = 0; i < 4; ++i) {
        // Width and height are big-endian at offsets 16 and 20, after the signature and the header
        // chunk's length and type. 100000 is written as 00 01 86 A0. The chunk's CRC stays as it
        // was, so the size has to be judged before the CRC for the expected reason to be given.
        png[16 + static_cast<size_t>(i)] = static_cast<uint8_t>(nWidth >> (24 - 8 * i));
        png[20 + static_cast<size_t>(i)] = static_cast<uint8_t>(nHeight >> (24 - 8 * i));
    }
    return png;
}

struct RefusedCase {
    const char* pszName;
    Bytes file;
    const char* pszReason; // part of the reason given
};

void PrintTo(const RefusedCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class StockConversionRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(StockConversionRefused, GivesAReasonAndNoStock)
{
    CConvertResult result = Convert(GetParam().file);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.m_value, nullptr);
    EXPECT_EQ(result.m_status.m_cause, EFileCause::BadFormat);
    // Only a part is compared, so the wording around it may change.
    EXPECT_NE(result.m_status.m_strReason.find(GetParam().pszReason), std::string::npos)
        << result.m_status.m_strReason;
}

// Takes the file by value, so the caller's bytes keep their length.
Bytes Cut(Bytes file, size_t nSize)
{
    file.resize(nSize);
    return file;
}

// The cuts are counted from the start of the file, whose directory takes 6 + 16 = 22 bytes.
// Cutting at 80 leaves 58 bytes of PNG, and 2000 is less than the 4096 bytes that 32 x 32
// true-colour pixels need. Zero width shares its reason with sizes that are too large.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockConversionRefused,
    ::testing::Values(
        RefusedCase{"NotAnIconFile", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "not a cursor"},
        RefusedCase{"PngClaiming100000Square",
                    DirectoryFile(1, {{0, 0, 0, 1, 32, PngClaiming(100000, 100000)}}),
                    "larger than 1024"},
        RefusedCase{"PngClaimingZeroWidth", DirectoryFile(1, {{0, 0, 0, 1, 32, PngClaiming(0, 32)}}),
                    "larger than 1024"},
        RefusedCase{"PngCutShort",
                    Cut(DirectoryFile(1, {{32, 32, 0, 1, 32, PngOf(ImageOf(32, HalvesWithBand))}}),
                        80),
                    "a PNG image without its end"},
        RefusedCase{"BitsPastTheEnd",
                    Cut(DirectoryFile(1, {{32, 32, 0, 1, 32, TrueColourDib(32, HalvesWithBand)}}),
                        2000),
                    "past the end"},
        RefusedCase{"HugeBitmapHeader",
                    DirectoryFile(1, {{32, 32, 0, 1, 32, [] {
                                           Bytes b = TrueColourDib(32, HalvesWithBand);
                                           // The two low bytes of the bitmap header's width: 32
                                           // becomes 65535, while the directory entry still says
                                           // 32.
                                           b[4] = 0xFF;
                                           b[5] = 0xFF;
                                           return b;
                                       }()}}),
                    "size out of range"},
        RefusedCase{"NoEntries", DirectoryFile(1, {}), "no image"}),
    [](const auto& p) { return std::string(p.param.pszName); });

} // namespace
