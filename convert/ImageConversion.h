#pragma once

// The colour conversion for pictures that are no cursor or icon files:
// image files that Qt's image readers decode (PNG, BMP, GIF's first frame,
// XPM, JPEG, SVG through Qt's SVG module, ...) and the pictures of X cursor
// files. The same limits as for icon entries hold: a file over 64 MiB is
// not read, and a picture over 1024 x 1024 pixels is refused from its
// header before it is decoded. A picture that is not square is centred on
// a transparent square first, so that it keeps its proportions.

#include <string>

#include "convert/StockConversion.h"
#include "core/document/PointerFrames.h"

// A picture with premultiplied alpha, as X cursor files hold them.
CConvertResult ConvertArgbImage(const CArgbImage& image, const CConvertOptions& options);

// A file the stock readers refused, by its content whatever its name: a
// cursor or icon file as ConvertIconFile converts it, anything else as an
// image file.
CConvertResult ConvertStockFile(const std::string& strPath, const CConvertOptions& options);
