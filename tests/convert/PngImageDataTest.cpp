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
    // Garbage in the image data.
    Bytes garbage = png;
    const char szIdat[] = "IDAT";
    auto itData = std::search(garbage.begin(), garbage.end(), szIdat, szIdat + 4) + 4;
    for (auto it = itData; it != itData + 16; ++it)
        *it ^= 0x5A;
    EXPECT_FALSE(CheckPngImageData(garbage.data(), garbage.size(), 32, 32, 32));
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

// Eight entries on one broken image do not use up the tries: the honest
// entry ranked after them is still found.
TEST(PngImageData, EntriesSharingAnImageAreTriedOnce)
{
    Bytes bomb = PngBomb(16 * 1024);
    Bytes honest = PngOf(ImageOf(16, Diagonal));
    Bytes file;
    PutU16(file, 0);
    PutU16(file, 1);
    PutU16(file, 9);
    const uint32_t nData = 6 + 16 * 9;
    for (int i = 0; i < 9; ++i) {
        bool bHonest = i == 8;
        file.insert(file.end(), {0, 0, 0, 0, 1, 0, 32, 0});
        PutU32(file, static_cast<uint32_t>(bHonest ? honest.size() : bomb.size()));
        PutU32(file, bHonest ? nData + static_cast<uint32_t>(bomb.size()) : nData);
    }
    file.insert(file.end(), bomb.begin(), bomb.end());
    file.insert(file.end(), honest.begin(), honest.end());
    CConvertResult result = ConvertIconFileBytes(file.data(), file.size(), {});
    ASSERT_TRUE(result) << result.m_status.m_strReason;
    EXPECT_EQ(result.m_value->GetPixel(0, 31), (CPixelBits{false, true}));
}

} // namespace
