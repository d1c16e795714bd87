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

// The pixels of a stock for X, ARGB row by row from the top: black and
// white as they are, transparent where AND is 1 and XOR 0. X cannot invert
// the screen under a pointer, so inverted pixels become black with a
// white one-pixel outline around them, visible on every background.
std::vector<uint32_t> StockPixels(const CStock& stock);

// The same scaled to nSide pixels by nearest neighbour.
std::vector<uint32_t> ScalePixels(const std::vector<uint32_t>& anPixels, int nSide);

// The delay of a chart step in milliseconds: wait x 100 ms, a wait of 0
// shown for 100 ms as the preview does.
uint32_t XCursorDelay(uint8_t nWait);

struct CXCursorOptions {
    std::vector<int> m_anSizes{32}; // each of 32, 48 and 64
};

// Writes one image per chart step in chart order for each size, replacing
// the file at strPath only when all of it was written. A document without
// chart steps is refused. A link at strPath is followed or replaced as
// links says.
CFileStatus WriteXCursorFile(const CVornakDoc& doc, const std::string& strPath,
                             const CXCursorOptions& options = {},
                             ELinkRule links = ELinkRule::Follow);
