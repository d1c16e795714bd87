#pragma once

// Conversion of the frames of an animated cursor that hold no 32 x 32
// monochrome image, so that the import can take them. Rates and the
// sequence are left as they are.

#include <cstdint>
#include <memory>
#include <vector>

#include "convert/StockConversion.h"

class CAniCursor;

// The frames that hold no 32 x 32 monochrome image, in order: their places
// and copies of their contents, which a worker thread can convert while the
// model stays with its owner.
struct CFramesToConvert {
    std::vector<size_t> m_anPositions;
    std::vector<std::vector<uint8_t>> m_contents; // empty for a missing frame
};
CFramesToConvert FramesToConvert(const CAniCursor& ani);

using CConvertedStocks = std::vector<std::unique_ptr<CStock>>;

// Converts them in order; the first that cannot be converted ends it, and
// the reason says which frame failed and why.
CFileResult<CConvertedStocks> ConvertFrames(const CFramesToConvert& frames,
                                            const CConvertOptions& options);

// Puts a one-image cursor frame of each stock in the place of its frame.
void PutConvertedFrames(CAniCursor& ani, const std::vector<size_t>& anPositions,
                        const CConvertedStocks& stocks);

// Replaces every frame without such an image by a one-image cursor frame
// holding its conversion, and gives the number of frames replaced. On
// failure the model is left as it was and the reason says which frame
// failed and why.
CFileResult<int> ConvertAniFrames(CAniCursor& ani, const CConvertOptions& options);
