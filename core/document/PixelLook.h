#pragma once

// How a stock's pixel looks as the lists draw it: the AND mask through its
// palette colour takes from the background, then the XOR image through its
// palette colour inverts what is left. With the usual black and white
// palette that gives black, white, the background and its inverse; another
// palette gives other colours, and the renderings outside the lists follow
// it the same way.

#include <cstdint>

#include "core/document/Stock.h"

// The colour (0xRRGGBB) a pixel with these bits shows over rgbBackground:
// (background AND colour[AND bit]) XOR colour[XOR bit].
uint32_t DrawnColour(const CStock& stock, CPixelBits bits, uint32_t rgbBackground);

enum class EPixelLook {
    Opaque,   // the same colour on every background
    Clear,    // the background as it is
    Changing, // a colour that depends on the background (an inverted pixel)
};

EPixelLook LookOf(const CStock& stock, CPixelBits bits);
