// A cursor or icon file of any content (also an animated cursor's frame)
// converted into a monochrome stock, with and without dithering. A
// converted stock is a plain 32 x 32 stock: its hotspot lies inside it and
// it writes as a cursor that the strict reading takes back unchanged.

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "ModelCompare.h"
#include "convert/StockConversion.h"

namespace {

void CheckConverted(const CStock& stock)
{
    FUZZ_CHECK(stock.GetWidth() == CStock::kSide && stock.GetHeight() == CStock::kSide);
    FUZZ_CHECK(stock.GetHotspotX() >= 0 && stock.GetHotspotX() < CStock::kSide);
    FUZZ_CHECK(stock.GetHotspotY() >= 0 && stock.GetHotspotY() < CStock::kSide);
    const std::string strOut = FuzzPath("converted.cur");
    FUZZ_CHECK(stock.WriteCursorFile(strOut, 0));
    CStock again;
    FUZZ_CHECK(again.ReadCursorFile(strOut, 32, 32));
    FUZZ_CHECK(SameStock(stock, again));
}

} // namespace

void FuzzConvert(const uint8_t* pData, size_t nSize)
{
    for (bool bDither : {false, true}) {
        CConvertOptions options;
        options.m_bDither = bDither;
        CConvertResult result = ConvertIconFileBytes(pData, nSize, options);
        if (result) {
            FUZZ_CHECK(result.m_value != nullptr);
            CheckConverted(*result.m_value);
        } else {
            FUZZ_CHECK(!result.m_status.m_strReason.empty());
        }
    }
}

POMREL_FUZZ_TARGET(FuzzConvert)
