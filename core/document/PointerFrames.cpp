/*
 * Turns pointer frames into stocks and chart steps. Each frame is matched against the frames that
 * already gave a stock; a new picture is converted and added to the pool, then a step pointing to
 * its stock is appended. Frames A, B, A thus give two stocks and three steps.
 */
#include "core/document/PointerFrames.h"

#include <algorithm>

#include "core/document/VornakDoc.h"
#include "core/framework/Numeric.h"

namespace {

constexpr uint32_t kMillisecondsPerWait = 100;
constexpr uint32_t kMaxWait = 255;

// The delay is left out, so frames that differ only in delay share a stock and keep their own
// waits.
bool IsSamePicture(const CPointerFrame& a, const CPointerFrame& b)
{
    return a.m_nHotspotX == b.m_nHotspotX && a.m_nHotspotY == b.m_nHotspotY &&
           a.m_image == b.m_image;
}

void Empty(CVornakDoc& doc)
{
    // Steps go before the stocks they point to, each from the end.
    while (doc.GetChartCount() > 0)
        doc.DeleteChartStep(doc.GetChartCount() - 1);
    while (doc.GetStockCount() > 0)
        doc.DeleteStock(doc.GetStockCount() - 1);
}

} // namespace

uint8_t WaitOfDelay(uint32_t nDelayMs)
{
    // Rounds halves up: 149 ms gives 1 and 150 ms gives 2. Testing the remainder avoids adding 50
    // to the delay, which could overflow. The clamp then turns 0 into 1 and 300 into 255.
    uint32_t nWait = nDelayMs / kMillisecondsPerWait + (nDelayMs % kMillisecondsPerWait >= 50);
    return static_cast<uint8_t>(std::clamp<uint32_t>(nWait, 1, kMaxWait));
}

std::optional<CTimingRounding> FillFromPointerFrames(CVornakDoc& doc,
                                                     const std::vector<CPointerFrame>& frames,
                                                     const CStockFromImage& makeStock)
{
    CTimingRounding rounding;
    std::vector<size_t> firstOfStock; // the frame each stock was made from
    size_t nFrames = std::min(frames.size(), static_cast<size_t>(CVornakDoc::kMaxChartSteps));
    for (size_t i = 0; i < nFrames; ++i) {
        const CPointerFrame& frame = frames[i];
        auto it = std::find_if(firstOfStock.begin(), firstOfStock.end(),
                               [&](size_t n) { return IsSamePicture(frames[n], frame); });
        if (it == firstOfStock.end()) {
            std::unique_ptr<CStock> pStock = makeStock(frame.m_image);
            if (!pStock) {
                Empty(doc);
                return std::nullopt;
            }
            pStock->SetHotspot(static_cast<int16_t>(ScalePixelPosition(
                                   frame.m_nHotspotX, frame.m_image.m_nWidth, CStock::kSide)),
                               static_cast<int16_t>(ScalePixelPosition(
                                   frame.m_nHotspotY, frame.m_image.m_nHeight, CStock::kSide)));
            doc.InsertStock(-1, std::move(pStock));
            // Entry n has to describe the stock at pool position n, because the step below finds
            // its stock by this index; that holds only if the document started empty.
            it = firstOfStock.insert(firstOfStock.end(), i);
        }
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(static_cast<int>(it - firstOfStock.begin())));
        pStep->SetWait(WaitOfDelay(frame.m_nDelayMs));
        // The delay of a pointer's only image is never seen.
        if (nFrames > 1)
            rounding.Add(frame.m_nDelayMs, pStep->GetWait());
        doc.InsertChartStep(-1, std::move(pStep));
    }
    return rounding;
}
