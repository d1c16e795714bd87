#pragma once

// Conversion of the frames of an animated cursor that hold no 32 x 32
// monochrome image, so that the import can take them. Rates and the
// sequence are left as they are.

#include <string>

#include "convert/StockConversion.h"

class CAniCursor;

struct CAniFramesConversion {
    bool m_bOk = true;
    int m_nConverted = 0;    // frames replaced by a converted one
    std::string m_strReason; // which frame failed and why
};

// Replaces every frame without such an image by a one-image cursor frame
// holding its conversion. On failure the model is left as it was.
CAniFramesConversion ConvertAniFrames(CAniCursor& ani, const CConvertOptions& options);
