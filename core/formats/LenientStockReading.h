#pragma once

// The second reading of cursor and icon files: when the strict reading
// refuses a file, any 32 x 32 image of 1 bit per pixel among its entries
// will do. The directory view here is shared with the conversion of colour
// images, so that both keep to the same bounds: nothing is read outside the
// bytes given, and nothing is allocated beyond their size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/document/Stock.h"
#include "core/formats/CursorIconFile.h"
#include "core/framework/FileError.h"

// One directory entry of a cursor or icon file, with the part of its image
// that really lies in the file.
struct CIconEntryView : CursorIconFile::CDirEntry {
    const uint8_t* m_pImage = nullptr; // inside the bytes given
    size_t m_nAvailable = 0;           // bytes from the image to the end of the file
    size_t m_nImageSize = 0;           // the stored size, cut to what is available
};

// The directory of a cursor or icon file held in memory (also the content
// of an animated cursor's frame).
class CIconDirectoryView {
public:
    // False when the bytes do not start like a cursor or icon file. Only
    // the entries that fit in the bytes are kept, and of those only the
    // ones whose image starts inside them.
    bool Parse(const uint8_t* pBytes, size_t nSize);

    uint16_t GetResourceType() const { return m_nResourceType; }
    bool IsCursor() const { return m_nResourceType == CursorIconFile::kTypeCursor; }
    const std::vector<CIconEntryView>& GetEntries() const { return m_entries; }

private:
    uint16_t m_nResourceType = 0;
    std::vector<CIconEntryView> m_entries;
};

// A 32 x 32 image of 1 bit per pixel found by the second reading.
struct CMonochromeImage {
    std::array<uint8_t, CStock::kImageBlockSize> m_abBlock{}; // as stored
    bool m_bCursor = false;                                   // the file's resource type is cursor
    uint16_t m_nEntryHotspotX = 0;
    uint16_t m_nEntryHotspotY = 0;
};

// Whether an entry's image is a bitmap of 32 x 32 pixels with 1 bit per
// pixel and two palette entries, wholly inside the bytes.
bool IsMonochromeStockImage(const CIconEntryView& entry);

// The first such image among all entries, whatever their colour count and
// size fields say.
bool FindMonochromeImage(const uint8_t* pBytes, size_t nSize, CMonochromeImage& image);

// Reads a whole cursor or icon file; a file larger than any such file can
// sensibly be is refused as BadFormat before anything is allocated.
CFileStatus ReadIconFileBytes(const std::string& strPath, std::vector<uint8_t>& abyBytes);

// The second reading of a file the strict reading refused. On success the
// stock takes the image block as stored with the header's image size set
// to 128; the cursor reader takes the entry's hotspot from a file whose
// resource type is cursor, and (0, 0) otherwise, as icon files hold none.
// On failure the stock is unchanged.
CFileStatus ReadStockLeniently(const std::string& strPath, uint16_t nWidth, uint16_t nHeight,
                               bool bCursorReader, CStock& stock);
