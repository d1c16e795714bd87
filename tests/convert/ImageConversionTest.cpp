#include <gtest/gtest.h>

#include <QImageWriter>

#include <fstream>

#include "ConvertFixtures.h"
#include "convert/ImageConversion.h"

namespace {

// Opaque white left half, black right half, a transparent band on top.
CFixturePixel HalvesWithBand(int x, int y)
{
    uint32_t nColour = x < 16 ? 0xFFFFFF : 0x000000;
    return {(y < 6 ? 0u : 0xFFu) << 24 | nColour, false};
}

// Two frames of 8 x 8: all black, then all white.
const char kTwoFrameGif[] =
    "47494638396108000800810000000000ffffff00000000000021ff0b4e45545343415045322e3003010000"
    "0021f904000a0000002c000000000800080000080f0001081c48b0a0c18308132a4c18100021f904000a00"
    "00002c000000000800080081ffffff000000000000000000080f0001081c48b0a0c18308132a4c1810003b";

Bytes FromHex(const char* pszHex)
{
    Bytes b;
    for (const char* p = pszHex; p[0] && p[1]; p += 2)
        b.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    return b;
}

void WriteText(const std::string& strPath, const std::string& strText)
{
    std::ofstream(strPath) << strText;
}

std::string Art(const CConvertResult& result)
{
    return result ? MaskArt(*result.m_value) : "refused: " + result.m_status.Describe();
}

// What Qt's image readers decode becomes a stock by the colour conversion,
// whatever the file is called.
TEST(ImageConversion, AnyPictureQtDecodes)
{
    CScratchDir dir;
    const QImage picture = ImageOf(32, HalvesWithBand);
    const std::string strWanted = ExpectedArt(HalvesWithBand);
    for (const char* pszFormat : {"png", "xpm"}) {
        const std::string strPath = dir.Path(std::string("picture.") + pszFormat + ".dat");
        ASSERT_TRUE(picture.save(QString::fromStdString(strPath), pszFormat)) << pszFormat;
        EXPECT_EQ(Art(ConvertStockFile(strPath, {})), strWanted) << pszFormat;
    }
    // A bitmap has no alpha: the band stays, in the colour under it.
    const std::string strBmp = dir.Path("picture.bmp");
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(strBmp)));
    CConvertResult bmp = ConvertStockFile(strBmp, {});
    ASSERT_TRUE(bmp) << bmp.m_status.Describe();
    EXPECT_EQ(bmp.m_value->GetPixel(3, 2), (CPixelBits{false, true}));
    EXPECT_EQ(bmp.m_value->GetPixel(20, 20), (CPixelBits{false, false}));

    // A GIF gives its first frame.
    WriteBytes(dir.Path("two.gif"), FromHex(kTwoFrameGif));
    CConvertResult gif = ConvertStockFile(dir.Path("two.gif"), {});
    ASSERT_TRUE(gif) << gif.m_status.Describe();
    EXPECT_EQ(MaskArt(*gif.m_value), ExpectedArt([](int, int) {
                  return CFixturePixel{0xFF000000, false};
              }));
}

// Drawn by Qt's SVG module (installed by the set-up); a picture that is not
// square is centred on a transparent square, keeping its proportions.
TEST(ImageConversion, SvgAndPicturesThatAreNotSquare)
{
    CScratchDir dir;
    WriteText(dir.Path("wide.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'>"
              "<rect x='0' y='0' width='32' height='32' fill='black'/>"
              "<rect x='32' y='0' width='32' height='32' fill='white'/></svg>");
    auto wide = [](int x, int y) {
        if (y < 8 || y >= 24)
            return CFixturePixel{0, false};
        return CFixturePixel{x < 16 ? 0xFF000000u : 0xFFFFFFFFu, false};
    };
    EXPECT_EQ(Art(ConvertStockFile(dir.Path("wide.svg"), {})), ExpectedArt(wide));
    const std::string strPng = dir.Path("tall.png");
    QImage tall(16, 64, QImage::Format_ARGB32);
    tall.fill(Qt::black);
    ASSERT_TRUE(tall.save(QString::fromStdString(strPng)));
    EXPECT_EQ(Art(ConvertStockFile(strPng, {})), ExpectedArt([](int x, int) {
                  return CFixturePixel{x >= 12 && x < 20 ? 0xFF000000u : 0u, false};
              }));
}

// The conversion's limits: a picture over 1024 x 1024 is refused from its
// header, and what no reader takes is refused with a reason.
TEST(ImageConversion, RefusesLargePicturesAndWhatNoReaderTakes)
{
    CScratchDir dir;
    Bytes png = PngOf(ImageOf(4, HalvesWithBand));
    // The header's width, as a large picture would claim it.
    png[16] = 0;
    png[17] = 0;
    png[18] = 0x04;
    png[19] = 0x01; // 1025
    WriteBytes(dir.Path("large.png"), png);
    CConvertResult large = ConvertStockFile(dir.Path("large.png"), {});
    EXPECT_FALSE(large);
    EXPECT_NE(large.m_status.m_strReason.find("1024"), std::string::npos) << Art(large);
    WriteText(dir.Path("text.txt"), "no picture here\n");
    CConvertResult text = ConvertStockFile(dir.Path("text.txt"), {});
    EXPECT_EQ(text.m_status.m_cause, EFileCause::BadFormat);
    EXPECT_FALSE(text.m_status.m_strReason.empty());
    EXPECT_EQ(ConvertStockFile(dir.Path("missing.png"), {}).m_status.m_cause, EFileCause::NotFound);
}

// X cursor pictures: premultiplied alpha, of any size.
TEST(ImageConversion, PremultipliedPictures)
{
    CArgbImage image;
    image.m_nWidth = 64;
    image.m_nHeight = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            CFixturePixel p = HalvesWithBand(x / 2, y / 2);
            uint32_t nAlpha = p.m_nArgb >> 24;
            image.m_anPixels.push_back(nAlpha == 0 ? 0u : p.m_nArgb);
        }
    CConvertResult result = ConvertArgbImage(image, {});
    EXPECT_EQ(Art(result), ExpectedArt(HalvesWithBand));
    image.m_anPixels.pop_back();
    EXPECT_FALSE(ConvertArgbImage(image, {}));
}

} // namespace
