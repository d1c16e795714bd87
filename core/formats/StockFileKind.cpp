/*
 * Works out which kind and variant of cursor or icon file a path leads to, from the file header,
 * the directory entries and one image's size field. DetectStockFileKind checks the header and
 * passes the open file on to DetectCursor or DetectIcon, which go on reading entries from where
 * the header ended. Nothing is returned when the file cannot be opened, read or recognised.
 */
#include "core/formats/StockFileKind.h"

#include "core/formats/CursorIconFile.h"
#include "core/framework/Endian.h"
#include "core/framework/File.h"

using namespace LittleEndian;
using namespace CursorIconFile;

namespace {

constexpr uint32_t kMaskSize = CStock::kMaskSize;

bool IsMonoEntry(const CDirEntry& entry)
{
    return entry.m_nWidth == CStock::kSide && entry.m_nHeight == CStock::kSide &&
           entry.m_nColourCount == 2 && entry.m_nReserved == 0;
}

// Follows the entry's offset to the image itself, so the file position is no longer in the
// directory afterwards. Callers read no further entry after it.
std::optional<uint32_t> ImageSizeAt(CFile& file, const CDirEntry& entry)
{
    CStockImage image;
    if (!ReadImageAt(file, entry.m_nImageOffset, image))
        return std::nullopt;
    return ImageSizeField(image);
}

// The colour count tells WorkShop; of the other two, the image size.
std::optional<CStockFileKind> DetectCursor(CFile& file, uint16_t nImageCount)
{
    CDirEntry entry;
    if (!ReadEntry(file, entry))
        return std::nullopt;
    std::optional<uint32_t> nImageSize = ImageSizeAt(file, entry);
    if (!nImageSize)
        return std::nullopt;
    CStockFileKind kind{true, 0, nImageCount};
    // The colour count is tested first and wins: an entry with two colours gives 2 even if its
    // image size is 2 * kMaskSize.
    if (entry.m_nColourCount == 2)
        kind.m_nVariant = 2;
    else if (*nImageSize == 2 * kMaskSize)
        kind.m_nVariant = 1;
    return kind;
}

// The icon reader takes the first 32 x 32 entry with two colours.
std::optional<CStockFileKind> DetectIcon(CFile& file, uint16_t nImageCount)
{
    for (uint16_t i = 0; i < nImageCount; ++i) {
        CDirEntry entry;
        if (!ReadEntry(file, entry))
            return std::nullopt;
        if (!IsMonoEntry(entry))
            continue;
        std::optional<uint32_t> nImageSize = ImageSizeAt(file, entry);
        if (!nImageSize)
            return std::nullopt;
        return CStockFileKind{false, uint16_t(*nImageSize == 2 * kMaskSize ? 1 : 0), nImageCount};
    }
    // Taken by the second reading, which looks past the directory's fields.
    return CStockFileKind{false, 0, nImageCount};
}

} // namespace

std::optional<CStockFileKind> DetectStockFileKind(const std::string& strPath)
{
    CFile file;
    if (file.Open(strPath) != EFileCause::Ok)
        return std::nullopt;
    // Short reads show as false results, but a failing read or seek throws; both must end as
    // nothing found.
    try {
        uint8_t ab[kFileHeaderSize];
        if (!file.ReadExact(ab, sizeof ab))
            return std::nullopt;
        const CFileHeader header = ParseFileHeader(ab);
        if (!header.IsCursorOrIcon())
            return std::nullopt;
        return header.m_nType == kTypeCursor ? DetectCursor(file, header.m_nImageCount)
                                             : DetectIcon(file, header.m_nImageCount);
    } catch (const CFileException&) {
        return std::nullopt;
    }
}
