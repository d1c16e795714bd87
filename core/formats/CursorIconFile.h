#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/document/Stock.h"
#include "core/framework/FileError.h"

class CFile;

// What a cursor or icon reader gives a stock: the 304-byte image block and
// the hotspot.
struct CStockImage {
    std::array<uint8_t, CStock::kImageBlockSize> m_abBlock{};
    int16_t m_nHotspotX = 0;
    int16_t m_nHotspotY = 0;
};

// What cursor (".cur") and icon (".ico") files share: the 6-byte file
// header, the 16-byte directory entries and the one-image file we write.
// Every reading of the directory (the strict readers, the second reading,
// the file kind, the tool's description) decodes it here.
namespace CursorIconFile {

constexpr size_t kFileHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr size_t kFileSize = kFileHeaderSize + kEntrySize + CStock::kImageBlockSize;
constexpr uint16_t kTypeIcon = 1;
constexpr uint16_t kTypeCursor = 2;

// The file header: reserved, resource type, number of directory entries.
struct CFileHeader {
    uint16_t m_nReserved = 0;
    uint16_t m_nType = 0;
    uint16_t m_nImageCount = 0;

    // A cursor or icon file's: reserved 0, type 1 or 2.
    bool IsCursorOrIcon() const
    {
        return m_nReserved == 0 && (m_nType == kTypeIcon || m_nType == kTypeCursor);
    }
};

// One directory entry. Cursor files keep the hotspot where icon files keep
// planes and bit count. A width or height of 0 stands for 256.
struct CDirEntry {
    uint8_t m_nWidth = 0;
    uint8_t m_nHeight = 0;
    uint8_t m_nColourCount = 0;
    uint8_t m_nReserved = 0;
    uint16_t m_nHotspotX = 0;
    uint16_t m_nHotspotY = 0;
    uint32_t m_nBytesInImage = 0;
    uint32_t m_nImageOffset = 0;

    bool operator==(const CDirEntry&) const = default;
};

// The header from kFileHeaderSize bytes, an entry from kEntrySize bytes.
CFileHeader ParseFileHeader(const uint8_t* p);
CDirEntry ParseEntry(const uint8_t* p);

// What a header variant writes differently from the others.
struct CHeaderVariant {
    uint8_t m_nColourCount;
    uint32_t m_nImageSizeFactor;
};

// Bytes of one mask of an image of that size.
uint32_t MaskSizeFor(uint16_t nWidth, uint16_t nHeight);

// Opens the file and runs the reader on it; I/O failures become the status.
// Sizes other than the stock's 32 x 32 are refused before the file is opened.
// The image changes only when the reader succeeds.
using CImageReader = CFileStatus (*)(CFile&, uint16_t nWidth, uint16_t nHeight, CStockImage&);
CFileStatus ReadImageWith(const std::string& strPath, uint16_t nWidth, uint16_t nHeight,
                          CStockImage& image, CImageReader read);

// The 6-byte header; nType is 1 for icons and 2 for cursors. Gives the
// image count.
CFileStatus ReadFileHeader(CFile& file, uint16_t nType, uint16_t& nImageCount);
CFileStatus ReadEntry(CFile& file, CDirEntry& entry);
// The image block must lie wholly inside the file.
CFileStatus ReadImageAt(CFile& file, uint32_t nOffset, CStockImage& image);
uint32_t ImageSizeField(const CStockImage& image);

// Writes the stock as a file of one image: type 1 or 2, the variant's colour
// count and image size, the hotspot in a cursor's entry.
CFileStatus WriteOneImage(const std::string& strPath, const CStock& stock, uint16_t nType,
                          CHeaderVariant variant, ELinkRule links = ELinkRule::Follow);

} // namespace CursorIconFile
