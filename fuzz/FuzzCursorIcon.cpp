// A cursor or icon file of any content, read into a stock as the editor
// adds one. A stock that was read writes in every header variant and reads
// back as the same image.

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "ModelCompare.h"
#include "core/document/Stock.h"

namespace {

void CheckRefusal(const CFileStatus& status, const CStock& before, const CStock& after)
{
    FUZZ_CHECK(status.m_cause != EFileCause::Ok);
    FUZZ_CHECK(!status.m_strReason.empty() || status.m_cause != EFileCause::BadFormat);
    FUZZ_CHECK(SameStock(before, after));
}

void CheckCursorRoundTrip(const CStock& stock)
{
    const std::string strOut = FuzzPath("out.cur");
    for (uint16_t nVariant = 0; nVariant < 3; ++nVariant) {
        FUZZ_CHECK(stock.WriteCursorFile(strOut, nVariant));
        CStock again;
        FUZZ_CHECK(again.ReadCursorFile(strOut, 32, 32));
        FUZZ_CHECK(SameStock(stock, again));
    }
}

void CheckIconRoundTrip(const CStock& stock)
{
    const std::string strOut = FuzzPath("out.ico");
    for (uint16_t nVariant = 0; nVariant < 2; ++nVariant) {
        FUZZ_CHECK(stock.WriteIconFile(strOut, nVariant));
        CStock again;
        FUZZ_CHECK(again.ReadIconFile(strOut, 32, 32));
        FUZZ_CHECK(SameStock(stock, again));
    }
}

} // namespace

void FuzzCursorIcon(const uint8_t* pData, size_t nSize)
{
    const std::string strIn = WriteFuzzFile("in.cur", pData, nSize);
    const CStock fresh;

    CStock cursor;
    CFileStatus status = cursor.ReadCursorFile(strIn, 32, 32);
    if (status)
        CheckCursorRoundTrip(cursor);
    else
        CheckRefusal(status, fresh, cursor);

    CStock icon;
    status = icon.ReadIconFile(strIn, 32, 32);
    if (status)
        CheckIconRoundTrip(icon);
    else
        CheckRefusal(status, fresh, icon);
}

POMREL_FUZZ_TARGET(FuzzCursorIcon)
