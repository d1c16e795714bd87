/*
 * Tells a cursor file from an icon file, and which variant it is, by reading the content and not
 * the name. Both public functions go through WithFile, which opens the file, reads the six-byte
 * header and hands its type and image count to a lambda. The detectors read on from where that
 * header ended, so they rely on nothing having moved the file position in between. A file that
 * can't be opened, read or recognised gives an empty optional.
 */
#include "stockeditor/StockFileKind.h"

#include "document/Stock.h"
#include "framework/core/Endian.h"
#include "framework/core/File.h"

using namespace LittleEndian;

namespace {

constexpr size_t kFileHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kTypeIcon = 1;
constexpr uint16_t kTypeCursor = 2;
constexpr uint32_t kMaskSize = CStock::kMaskSize;

struct CEntry {
    uint8_t m_nWidth;
    uint8_t m_nHeight;
    uint8_t m_nColourCount;
    uint8_t m_nReserved;
    uint32_t m_nImageOffset;
};

bool ReadEntry(CFile& file, CEntry& entry)
{
    uint8_t ab[kEntrySize];
    if (!file.ReadExact(ab, sizeof ab))
        return false;
    // Bytes 4 to 11 of the entry are not kept; the image offset is its last four bytes, 12 to 15.
    entry = {ab[0], ab[1], ab[2], ab[3], Load32(ab + 12)};
    return true;
}

// The image size field of the bitmap header at the entry's image.
std::optional<uint32_t> HeaderImageSize(CFile& file, const CEntry& entry)
{
    // Added in 64 bits: an offset of 0xFFFFFFFF would wrap in 32 bits and pass the length check
    // below.
    uint64_t nField = uint64_t{entry.m_nImageOffset} + CStock::kHeaderImageSizeOffset;
    if (nField + 4 > file.GetLength())
        return std::nullopt;
    // This leaves the directory, so no further entry can be read in sequence afterwards. Both
    // callers return once they have the size.
    file.Seek(nField);
    uint8_t ab[4];
    if (!file.ReadExact(ab, sizeof ab))
        return std::nullopt;
    return Load32(ab);
}

bool IsMonoEntry(const CEntry& entry)
{
    return entry.m_nWidth == CStock::kSide && entry.m_nHeight == CStock::kSide &&
           entry.m_nColourCount == 2 && entry.m_nReserved == 0;
}

std::optional<CStockFileKind> DetectCursor(CFile& file, uint16_t nImageCount)
{
    CEntry entry{};
    if (!ReadEntry(file, entry))
        return std::nullopt;
    std::optional<uint32_t> nImageSize = HeaderImageSize(file, entry);
    if (!nImageSize)
        return std::nullopt;
    CStockFileKind kind{true, 0, nImageCount};
    // Two colours decide first, whatever the image size; a size of two masks counts only for other
    // colour counts, and the rest stay variant 0.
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
        CEntry entry{};
        if (!ReadEntry(file, entry))
            return std::nullopt;
        if (!IsMonoEntry(entry))
            continue;
        // The first matching entry settles the result: if its image header can't be read, later
        // entries are not tried.
        std::optional<uint32_t> nImageSize = HeaderImageSize(file, entry);
        if (!nImageSize)
            return std::nullopt;
        return CStockFileKind{false, uint16_t(*nImageSize == 2 * kMaskSize ? 1 : 0), nImageCount};
    }
    return std::nullopt;
}

template <typename TRead> auto WithFile(const std::string& strPath, TRead read)
{
    // The result takes the callable's own return type and starts empty, which is what an early
    // return or a caught exception hands back.
    decltype(read(std::declval<CFile&>(), uint16_t{}, uint16_t{})) result{};
    CFile file;
    if (file.Open(strPath) != EFileCause::None)
        return result;
    try {
        uint8_t ab[kFileHeaderSize];
        if (!file.ReadExact(ab, sizeof ab) || Load16(ab) != 0)
            return result;
        result = read(file, Load16(ab + 2), Load16(ab + 4));
    } catch (const CFileException&) {
    }
    return result;
}

} // namespace

std::optional<bool> IsCursorFileByContent(const std::string& strPath)
{
    return WithFile(strPath, [](CFile&, uint16_t nType, uint16_t) -> std::optional<bool> {
        if (nType == kTypeCursor || nType == kTypeIcon)
            return nType == kTypeCursor;
        return std::nullopt;
    });
}

std::optional<CStockFileKind> DetectStockFileKind(const std::string& strPath)
{
    return WithFile(
        strPath,
        [](CFile& file, uint16_t nType, uint16_t nImageCount) -> std::optional<CStockFileKind> {
            if (nType == kTypeCursor)
                return DetectCursor(file, nImageCount);
            if (nType == kTypeIcon)
                return DetectIcon(file, nImageCount);
            return std::nullopt;
        });
}
