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

// Runs read on the file after its 6-byte header, with the type and image count.
template <typename TResult, typename TRead>
std::optional<TResult> WithFile(const std::string& strPath, TRead read)
{
    CFile file;
    if (file.Open(strPath) != EFileCause::Ok)
        return std::nullopt;
    try {
        uint8_t ab[kFileHeaderSize];
        if (!file.ReadExact(ab, sizeof ab) || Load16(ab) != 0)
            return std::nullopt;
        return read(file, Load16(ab + 2), Load16(ab + 4));
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<bool> IsCursorFileByContent(const std::string& strPath)
{
    return WithFile<bool>(strPath, [](CFile&, uint16_t nType, uint16_t) -> std::optional<bool> {
        if (nType == kTypeCursor || nType == kTypeIcon)
            return nType == kTypeCursor;
        return std::nullopt;
    });
}

std::optional<CStockFileKind> DetectStockFileKind(const std::string& strPath)
{
    return WithFile<CStockFileKind>(
        strPath,
        [](CFile& file, uint16_t nType, uint16_t nImageCount) -> std::optional<CStockFileKind> {
            if (nType == kTypeCursor)
                return DetectCursor(file, nImageCount);
            if (nType == kTypeIcon)
                return DetectIcon(file, nImageCount);
            return std::nullopt;
        });
}
