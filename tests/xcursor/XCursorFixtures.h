/*
 * Helpers shared by the X cursor tests: a sample document to export, and loading and pixel access
 * through libXcursor for checking the result. The X headers define None as a macro, which is
 * removed here so that enumerators of that name still compile in headers included later.
 */
#pragma once

#include <memory>
#include <vector>

#include "TestUtil.h"
#include "core/document/VornakDoc.h"

#include <X11/Xcursor/Xcursor.h>
#undef None

struct CLoadedImagesDeleter {
    void operator()(XcursorImages* p) const { XcursorImagesDestroy(p); }
};
using CLoadedImages = std::unique_ptr<XcursorImages, CLoadedImagesDeleter>;

// Null when libXcursor cannot load the file, so a test has to check the result before using it.
inline CLoadedImages LoadXCursor(const std::string& strPath)
{
    return CLoadedImages(XcursorFilenameLoadAllImages(strPath.c_str()));
}

// Pixels lie row by row without padding; x and y are not checked against the image.
inline uint32_t PixelOf(const XcursorImage& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * image.width + static_cast<size_t>(x)];
}

// Two stocks: the first with black at (1, 1), white at (2, 1) and an
// inverted pixel at (10, 10), hotspot (3, 4); the second all black with
// hotspot (31, 31). Steps: stock 0 wait 0, stock 1 wait 2, stock 0 wait 5.
inline void FillSample(CVornakDoc& doc)
{
    auto pFirst = std::make_unique<CStock>();
    pFirst->SetPixel(1, 1, {false, false});
    pFirst->SetPixel(2, 1, {false, true});
    pFirst->SetPixel(10, 10, {true, true});
    pFirst->SetHotspot(3, 4);
    auto pSecond = std::make_unique<CStock>();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pSecond->SetPixel(x, y, {false, false});
    pSecond->SetHotspot(31, 31);
    doc.InsertStock(-1, std::move(pFirst));
    doc.InsertStock(-1, std::move(pSecond));
    // Only the first pair names its type; the list takes its element type from it.
    for (auto [nStock, nWait] : {std::pair{0, 0}, {1, 2}, {0, 5}}) {
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(doc.GetStock(nStock));
        pStep->SetWait(static_cast<uint8_t>(nWait));
        doc.InsertChartStep(-1, std::move(pStep));
    }
}
