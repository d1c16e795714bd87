#pragma once

// Conversion of the frames of an animated cursor that hold no 32 x 32
// monochrome image, so that the import can take them. Rates and the
// sequence are left as they are.

#include "convert/StockConversion.h"

class CAniCursor;

// Replaces every frame without such an image by a one-image cursor frame
// holding its conversion, and gives the number of frames replaced. On
// failure the model is left as it was and the reason says which frame
// failed and why.
CFileResult<int> ConvertAniFrames(CAniCursor& ani, const CConvertOptions& options);
