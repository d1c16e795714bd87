#pragma once

// A stock as a monochrome pointer: each pixel black, white or clear. A pixel
// that leaves the background as it is stays clear; every other one takes the
// colour the preview draws for it (by the stock's palette) on the current
// background, as black or white, whichever is nearer. So a pixel that
// inverts what lies below, which a monochrome pointer here cannot show,
// looks as it does in the preview.

#include <array>
#include <cstddef>

#include "core/playback/AniPlayback.h"

class CStock;

struct CPointerImage {
    static constexpr int kSide = 32;
    // Row by row from the top; a pixel is black only where it is also opaque.
    std::array<bool, kSide * kSide> m_abOpaque{};
    std::array<bool, kSide * kSide> m_abBlack{};
    int m_nHotspotX = 0;
    int m_nHotspotY = 0;

    bool IsOpaque(int x, int y) const { return m_abOpaque[static_cast<size_t>(y * kSide + x)]; }
    bool IsBlack(int x, int y) const { return m_abBlack[static_cast<size_t>(y * kSide + x)]; }
    bool operator==(const CPointerImage&) const = default;
};

CPointerImage MakePointerImage(const CStock& stock, CBackgroundColour background);
