#include <gtest/gtest.h>

#include <algorithm>

#include "ConvertFixtures.h"
#include "convert/PngImageData.h"
#include "convert/StockConversion.h"

namespace {

CFixturePixel Diagonal(int x, int y)
{
    return {x < y ? 0xFFFFFFFFu : 0xFF000000u, false};
}

struct BoundCase {
    const char* pszName;
    uint32_t nWidth, nHeight;
    int nBitsPerPixel;
    bool bInterlaced;
    size_t nBound;
};

void PrintTo(const BoundCase& c, std::ostream* pOut)
{
    *pOut << c.nWidth << " x " << c.nHeight << ", " << c.nBitsPerPixel << " bits"
          << (c.bInterlaced ? ", interlaced" : "");
}

class PngImageDataBoundOf : public ::testing::TestWithParam<BoundCase> {};

TEST_P(PngImageDataBoundOf, IsTheRowsAndTheirFilterBytes)
{
    const BoundCase& c = GetParam();
    EXPECT_EQ(PngImageDataBound(c.nWidth, c.nHeight, c.nBitsPerPixel, c.bInterlaced), c.nBound);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PngImageDataBoundOf,
    ::testing::Values(BoundCase{"Grey1024", 1024, 1024, 8, false, 1024 * 1025},
                      BoundCase{"Rgba256", 256, 256, 32, false, 256 * (1 + 1024)},
                      // 9 bits make two bytes a row.
                      BoundCase{"OneBitNineWide", 9, 2, 1, false, 2 * 3},
                      BoundCase{"Rgba16Bit1024", 1024, 1024, 64, false, 1024 * (1 + 8192)},
                      // Adam7 on 3 x 2 RGBA: passes 1, 4 and 6 hold one pixel
                      // each, pass 7 the second row of three.
                      BoundCase{"InterlacedRgba3x2", 3, 2, 32, true, 3 * (1 + 4) + (1 + 12)},
                      BoundCase{"InterlacedOnePixel", 1, 1, 8, true, 2}),
    [](const auto& p) { return std::string(p.param.pszName); });

// The bomb is refused after inflating no more than its rows; the same
// entries are decoded once, so that a file of eight of them costs one.
TEST(PngImageData, ABombIsRefusedAsBrokenOnceItsRowsAreFull)
{
    Bytes png = PngBomb(64 * 1024);
    CPngCheck check = CheckPngImageData(png.data(), png.size(), 1024, 1024, 8);
    EXPECT_FALSE(check);
    EXPECT_EQ(check.m_strReason, "PNG image data that inflates past its rows");

    Bytes file = PngBombIcon(265 * 1024);
    CConvertResult result = ConvertIconFileBytes(file.data(), file.size(), {});
    EXPECT_FALSE(result);
    EXPECT_EQ(result.m_status.m_cause, EFileCause::BadFormat);
    EXPECT_EQ(result.m_status.m_strReason, "PNG image data that inflates past its rows");
}

TEST(PngImageData, AnHonestPngIsTakenUpToItsEnd)
{
    Bytes png = PngOf(ImageOf(64, Diagonal));
    Bytes trailing = png;
    trailing.insert(trailing.end(), 100, 0xAB);
    for (const Bytes* pBytes : {&png, &trailing}) {
        CPngCheck check = CheckPngImageData(pBytes->data(), pBytes->size(), 64, 64, 32);
        ASSERT_TRUE(check) << check.m_strReason;
        EXPECT_EQ(check.m_nLength, png.size());
    }
}

TEST(PngImageData, BrokenStructureIsRefused)
{
    Bytes png = PngOf(ImageOf(32, Diagonal));
    // The header claims a quarter of the rows the data fills.
    EXPECT_FALSE(CheckPngImageData(png.data(), png.size(), 32, 8, 32));
    // Cut before IEND.
    EXPECT_EQ(CheckPngImageData(png.data(), png.size() - 12, 32, 32, 32).m_strReason,
              "a PNG image without its end");
    // A chunk claiming more than there is.
    Bytes longChunk = png;
    longChunk[33] = 0x7F;
    EXPECT_EQ(CheckPngImageData(longChunk.data(), longChunk.size(), 32, 32, 32).m_strReason,
              "a PNG chunk that runs past the image");
    // A critical chunk whose CRC is wrong: found before any decoding, here
    // of the largest image an entry may hold.
    Bytes badEnd = ZeroPng(1024, true);
    EXPECT_EQ(CheckPngImageData(badEnd.data(), badEnd.size(), 1024, 1024, 64).m_strReason,
              "a PNG chunk whose CRC is wrong");
    Bytes goodEnd = ZeroPng(1024, false);
    EXPECT_TRUE(CheckPngImageData(goodEnd.data(), goodEnd.size(), 1024, 1024, 64));
    // Garbage in the image data, under a right CRC.
    Bytes garbage = png;
    const char szIdat[] = "IDAT";
    auto itType = std::search(garbage.begin(), garbage.end(), szIdat, szIdat + 4);
    const size_t nLength = (size_t{itType[-4]} << 24) | (size_t{itType[-3]} << 16) |
                           (size_t{itType[-2]} << 8) | itType[-1];
    for (auto it = itType + 4; it != itType + 4 + 16; ++it)
        *it ^= 0x5A;
    Bytes crc;
    PutU32Big(crc, static_cast<uint32_t>(crc32(0, &*itType, static_cast<uInt>(4 + nLength))));
    std::copy(crc.begin(), crc.end(), itType + 4 + static_cast<std::ptrdiff_t>(nLength));
    EXPECT_EQ(CheckPngImageData(garbage.data(), garbage.size(), 32, 32, 32).m_strReason,
              "broken PNG image data");
}

// Qt's reader sees the entry's own bytes: a stored size that cuts the PNG
// short is not made whole by what follows it in the file.
TEST(PngImageData, TheDecoderGetsOnlyTheEntrysOwnBytes)
{
    Bytes png = PngOf(ImageOf(32, Diagonal));
    Bytes file = DirectoryFile(1, {{32, 32, 0, 1, 32, png}});
    ASSERT_TRUE(ConvertIconFileBytes(file.data(), file.size(), {}));
    Bytes cut;
    PutU32(cut, static_cast<uint32_t>(png.size() - 12));
    std::copy(cut.begin(), cut.end(), file.begin() + 6 + 8); // the entry's bytes in image
    CConvertResult result = ConvertIconFileBytes(file.data(), file.size(), {});
    EXPECT_FALSE(result);
    EXPECT_EQ(result.m_status.m_strReason, "a PNG image without its end");
}

// Eight entries on one broken image do not use up the tries, whether their
// sizes are the same or differ only past the image's end: the honest entry
// ranked after them is still found.
TEST(PngImageData, EntriesSharingAnImageAreTriedOnce)
{
    Bytes bomb = PngBomb(16 * 1024);
    Bytes honest = PngOf(ImageOf(16, Diagonal));
    for (bool bSizesDiffer : {false, true}) {
        Bytes file;
        PutU16(file, 0);
        PutU16(file, 1);
        PutU16(file, 9);
        const uint32_t nData = 6 + 16 * 9;
        const uint32_t nHonestAt = nData + static_cast<uint32_t>(bomb.size()) + 8;
        for (uint32_t i = 0; i < 9; ++i) {
            bool bHonest = i == 8;
            file.insert(file.end(), {0, 0, 0, 0, 1, 0, 32, 0});
            PutU32(file, static_cast<uint32_t>(bHonest ? honest.size() : bomb.size()) +
                             (bSizesDiffer && !bHonest ? i : 0));
            PutU32(file, bHonest ? nHonestAt : nData);
        }
        file.insert(file.end(), bomb.begin(), bomb.end());
        file.insert(file.end(), 8, 0);
        file.insert(file.end(), honest.begin(), honest.end());
        CConvertResult result = ConvertIconFileBytes(file.data(), file.size(), {});
        ASSERT_TRUE(result) << result.m_status.m_strReason << " " << bSizesDiffer;
        EXPECT_EQ(result.m_value->GetPixel(0, 31), (CPixelBits{false, true}));
    }
}

} // namespace
