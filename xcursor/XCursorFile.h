#pragma once

// Export of a document as an X cursor file, the pointer format of this
// desktop, written by libXcursor.

#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/File.h"
#include "core/framework/FileError.h"

class CStock;
class CVornakDoc;

// The pixels of a stock for X, ARGB row by row from the top, as the lists
// draw them: a pixel that hides the background takes its colour, one that
// leaves it as it is is transparent. X cannot invert the screen under a
// pointer, so a pixel whose colour depends on the background (an inverted
// one) becomes black with a white one-pixel outline around it, visible on
// every background.
std::vector<uint32_t> StockPixels(const CStock& stock);

// The same scaled to nSide pixels by nearest neighbour. The hotspot goes to
// the pixel under the centre of the stock's hotspot pixel (ScalePixelPosition),
// which shows that pixel at every size.
std::vector<uint32_t> ScalePixels(const std::vector<uint32_t>& anPixels, int nSide);

// The delay of a chart step in milliseconds: wait x 100 ms, a wait of 0
// shown for 100 ms as the preview does.
uint32_t XCursorDelay(uint8_t nWait);

// The pointer sizes written: the stock's own and the larger ones desktops
// ask for, up to that of high-density themes.
inline constexpr int kXCursorSizes[] = {32, 48, 64, 96};
bool IsXCursorSize(int nSide);

struct CXCursorOptions {
    std::vector<int> m_anSizes{32}; // each one of kXCursorSizes
};

// Writes one image per chart step in chart order for each size, replacing
// the file at strPath only when all of it was written. A document without
// chart steps is refused. A link at strPath is followed or replaced as
// links says.
CFileStatus WriteXCursorFile(const CVornakDoc& doc, const std::string& strPath,
                             const CXCursorOptions& options = {},
                             ELinkRule links = ELinkRule::Follow);
