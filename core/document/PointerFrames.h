#pragma once

// A document made from the images of an animated pointer as desktops keep
// them (X cursor files): pictures with alpha, each with its hotspot and
// delay. Turning a picture into a stock is the colour conversion's work,
// handed in by the caller.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/document/TimingRounding.h"

class CStock;
class CVornakDoc;

// Pixels 0xAARRGGBB with premultiplied alpha, row by row from the top.
struct CArgbImage {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_anPixels;
    bool operator==(const CArgbImage&) const = default;
};

struct CPointerFrame {
    CArgbImage m_image;
    int m_nHotspotX = 0; // in the image's pixels
    int m_nHotspotY = 0;
    uint32_t m_nDelayMs = 0;
    bool operator==(const CPointerFrame&) const = default;
};

// A 32 x 32 stock from a picture of any size, or nullptr when it cannot be made.
using CStockFromImage = std::function<std::unique_ptr<CStock>(const CArgbImage&)>;

// The wait of a delay: the nearest whole number of 100 ms ticks, at least 1
// and at most 255.
uint8_t WaitOfDelay(uint32_t nDelayMs);

// Fills an empty document: one stock for each different frame (picture and
// hotspot) in the order they first come, with the hotspot moved to 32 x 32
// by the pixel centre; one chart step per frame in order, its wait from the
// delay. Gives what the waits changed in the timing (nothing for a single
// frame, whose delay is never seen), or nothing at all (and a
// document left empty) when a stock cannot be made. At most 256 frames are
// taken; the caller refuses more.
std::optional<CTimingRounding> FillFromPointerFrames(CVornakDoc& doc,
                                                     const std::vector<CPointerFrame>& frames,
                                                     const CStockFromImage& makeStock);
