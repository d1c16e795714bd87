#pragma once

// Icons drawn as pixel art (the tool-bar pictures, the program's icon).
// At any size and on any screen each pixel of the best-fitting picture
// becomes a whole square of device pixels, never smoothed; and nothing is
// made until the icon is first shown, which keeps start-up short.

#include <QIcon>
#include <QImage>

#include <functional>
#include <vector>

// One picture, scaled by whole numbers.
QIcon PixelArtIcon(const QImage& image);
// Pictures of several sizes, read or drawn when the icon is first shown.
QIcon PixelArtIcon(std::function<std::vector<QImage>()> makePictures);
