#pragma once

// What an update of a document's views says has changed. Zero stands for
// any change: the views read everything again.

namespace UpdateHint {

// Only the pixels or the hotspot of one stock changed, nothing else: the
// views repaint what shows that stock.
constexpr long kStockImage = 0x10000;
constexpr long kStockImageLast = kStockImage + 0xFFFF;

constexpr long StockImage(int nPos)
{
    return kStockImage + nPos;
}

// The stock of a kStockImage hint, or -1 for any other hint.
constexpr int StockOf(long lHint)
{
    return lHint >= kStockImage && lHint <= kStockImageLast ? static_cast<int>(lHint - kStockImage)
                                                            : -1;
}

} // namespace UpdateHint
