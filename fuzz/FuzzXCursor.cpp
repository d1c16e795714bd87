// An X cursor file of any content read as the editor reads one: through
// libXcursor at the nominal sizes asked for most, then converted into a
// document. What comes through keeps the bounds (at most 256 images, none
// over 1024 x 1024, hotspots inside), and the document is one the editor
// can hold: stocks with hotspots inside them and waits of at least 1.

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "convert/ImageConversion.h"
#include "core/document/VornakDoc.h"
#include "xcursor/XCursorReading.h"

namespace {

void CheckFrames(const std::vector<CPointerFrame>& frames)
{
    FUZZ_CHECK(!frames.empty() && frames.size() <= kMaxXCursorImages);
    for (const CPointerFrame& frame : frames) {
        const CArgbImage& image = frame.m_image;
        FUZZ_CHECK(image.m_nWidth > 0 && image.m_nWidth <= kMaxXCursorSide);
        FUZZ_CHECK(image.m_nHeight > 0 && image.m_nHeight <= kMaxXCursorSide);
        FUZZ_CHECK(image.m_anPixels.size() == size_t(image.m_nWidth) * size_t(image.m_nHeight));
        FUZZ_CHECK(frame.m_nHotspotX >= 0 && frame.m_nHotspotX < image.m_nWidth);
        FUZZ_CHECK(frame.m_nHotspotY >= 0 && frame.m_nHotspotY < image.m_nHeight);
    }
}

void CheckDocument(const CVornakDoc& doc, size_t nFrames)
{
    FUZZ_CHECK(doc.GetChartCount() == static_cast<int>(nFrames));
    FUZZ_CHECK(doc.GetStockCount() >= 1 && doc.GetStockCount() <= doc.GetChartCount());
    for (int i = 0; i < doc.GetStockCount(); ++i) {
        const CStock& stock = *doc.GetStock(i);
        FUZZ_CHECK(stock.GetHotspotX() >= 0 && stock.GetHotspotX() < CStock::kSide);
        FUZZ_CHECK(stock.GetHotspotY() >= 0 && stock.GetHotspotY() < CStock::kSide);
    }
    for (int i = 0; i < doc.GetChartCount(); ++i)
        FUZZ_CHECK(doc.GetChartStep(i)->GetWait() >= 1);
}

} // namespace

void FuzzXCursor(const uint8_t* pData, size_t nSize)
{
    for (int nNominal : {32, 48}) {
        auto frames = ReadXCursorBytes(pData, nSize, nNominal);
        if (!frames) {
            FUZZ_CHECK(!frames.m_status.m_strReason.empty());
            continue;
        }
        CheckFrames(frames.m_value);
        CVornakDoc doc;
        auto rounding = FillFromPointerFrames(doc, frames.m_value, [](const CArgbImage& image) {
            return std::move(ConvertArgbImage(image, {}).m_value);
        });
        FUZZ_CHECK(rounding.has_value());
        CheckDocument(doc, frames.m_value.size());
    }
}

POMREL_FUZZ_TARGET(FuzzXCursor)
