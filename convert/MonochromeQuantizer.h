#pragma once

// Turning decoded pixels of any size into the 32 x 32 AND and XOR masks of
// a stock: area averaging, then transparency and black or white.

#include "convert/IconEntryDecoder.h"
#include "convert/StockConversion.h"

// Fills the stock's masks from the decoded entry. Under half alpha a pixel
// becomes transparent (AND 1, XOR 0); the others become black or white by
// luminance. An image with an AND mask keeps it (scaled when its size is
// not 32 x 32), so that its inverted pixels stay inverted.
void QuantizeToStock(const CDecodedEntry& decoded, const CConvertOptions& options, CStock& stock);
