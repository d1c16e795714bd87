#include "core/formats/LenientStockReading.h"

#include <cstring>

#include "core/framework/File.h"

using namespace LittleEndian;

namespace {

// Far beyond the largest real icon file; it keeps a mistaken file of
// gigabytes from being loaded into memory.
constexpr uint64_t kMaxFileSize = 64u * 1024 * 1024;

// Offsets of the bitmap header fields.
constexpr size_t kHeaderSizeField = 0;
constexpr size_t kWidthField = 4;
constexpr size_t kHeightField = 8;
constexpr size_t kBitCountField = 14;
constexpr size_t kCompressionField = 16;
constexpr size_t kColoursUsedField = 32;

// The resource type and the number of entries that fit in the bytes, or
// false when the bytes do not start like a cursor or icon file.
bool ParseHeader(const uint8_t* pBytes, size_t nSize, uint16_t& nType, size_t& nCount)
{
    if (nSize < CursorIconFile::kFileHeaderSize)
        return false;
    const CursorIconFile::CFileHeader header = CursorIconFile::ParseFileHeader(pBytes);
    if (!header.IsCursorOrIcon())
        return false;
    nType = header.m_nType;
    nCount = header.m_nImageCount;
    size_t nFitting = (nSize - CursorIconFile::kFileHeaderSize) / CursorIconFile::kEntrySize;
    if (nCount > nFitting)
        nCount = nFitting;
    return true;
}

// Entry i of a directory ParseHeader accepted; false when its image does
// not start inside the bytes.
bool ParseEntry(const uint8_t* pBytes, size_t nSize, size_t i, CIconEntryView& entry)
{
    const uint8_t* p = pBytes + CursorIconFile::kFileHeaderSize + i * CursorIconFile::kEntrySize;
    static_cast<CursorIconFile::CDirEntry&>(entry) = CursorIconFile::ParseEntry(p);
    if (entry.m_nImageOffset >= nSize)
        return false;
    entry.m_pImage = pBytes + entry.m_nImageOffset;
    entry.m_nAvailable = nSize - entry.m_nImageOffset;
    entry.m_nImageSize =
        entry.m_nBytesInImage < entry.m_nAvailable ? entry.m_nBytesInImage : entry.m_nAvailable;
    return true;
}

} // namespace

bool CIconDirectoryView::Parse(const uint8_t* pBytes, size_t nSize)
{
    m_entries.clear();
    m_nResourceType = 0;
    size_t nCount = 0;
    if (!ParseHeader(pBytes, nSize, m_nResourceType, nCount)) {
        m_nResourceType = 0;
        return false;
    }
    m_entries.reserve(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        CIconEntryView entry;
        if (ParseEntry(pBytes, nSize, i, entry))
            m_entries.push_back(entry);
    }
    return true;
}

bool IsMonochromeStockImage(const CIconEntryView& entry)
{
    // The stored colour count and sizes are often wrong in files made by
    // other programs; what counts is the bitmap itself and that its whole
    // block lies in the file.
    const uint8_t* p = entry.m_pImage;
    if (p == nullptr || entry.m_nAvailable < CStock::kImageBlockSize)
        return false;
    int32_t nStoredHeight = static_cast<int32_t>(Load32(p + kHeightField));
    uint32_t nColoursUsed = Load32(p + kColoursUsedField);
    return Load32(p + kHeaderSizeField) == CStock::kHeaderSize &&
           Load32(p + kWidthField) == CStock::kSide && nStoredHeight / 2 == CStock::kSide &&
           Load16(p + kBitCountField) == 1 && Load32(p + kCompressionField) == 0 &&
           (nColoursUsed == 0 || nColoursUsed == 2);
}

bool FindMonochromeImage(const uint8_t* pBytes, size_t nSize, CMonochromeImage& image)
{
    // Entry by entry, without a list of them: a directory of many entries
    // costs no memory beyond the bytes themselves.
    uint16_t nType = 0;
    size_t nCount = 0;
    if (!ParseHeader(pBytes, nSize, nType, nCount))
        return false;
    for (size_t i = 0; i < nCount; ++i) {
        CIconEntryView entry;
        if (!ParseEntry(pBytes, nSize, i, entry) || !IsMonochromeStockImage(entry))
            continue;
        std::memcpy(image.m_abBlock.data(), entry.m_pImage, image.m_abBlock.size());
        image.m_bCursor = nType == CursorIconFile::kTypeCursor;
        image.m_nEntryHotspotX = entry.m_nHotspotX;
        image.m_nEntryHotspotY = entry.m_nHotspotY;
        return true;
    }
    return false;
}

CFileStatus ReadIconFileBytes(const std::string& strPath, std::vector<uint8_t>& abyBytes)
{
    CFile file;
    if (EFileCause cause = file.Open(strPath); cause != EFileCause::Ok)
        return CFileStatus::Fail(cause);
    if (file.GetLength() > kMaxFileSize)
        return CFileStatus::Fail(EFileCause::BadFormat);
    try {
        abyBytes.resize(static_cast<size_t>(file.GetLength()));
        abyBytes.resize(file.Read(abyBytes.data(), abyBytes.size()));
    } catch (const CFileException& e) {
        return CFileStatus::Fail(e.m_cause);
    }
    return CFileStatus::Ok();
}

CFileStatus ReadStockLeniently(const std::string& strPath, uint16_t nWidth, uint16_t nHeight,
                               bool bCursorReader, CStock& stock)
{
    if (nWidth != CStock::kSide || nHeight != CStock::kSide)
        return CFileStatus::Fail(EFileCause::BadFormat);
    std::vector<uint8_t> abyBytes;
    if (CFileStatus status = ReadIconFileBytes(strPath, abyBytes); !status)
        return status;
    CMonochromeImage image;
    if (!FindMonochromeImage(abyBytes.data(), abyBytes.size(), image))
        return CFileStatus::Fail(EFileCause::BadFormat);
    stock.SetImageBlock(image.m_abBlock.data());
    stock.SetHeaderImageSize(CStock::kMaskSize);
    if (bCursorReader && image.m_bCursor)
        stock.SetHotspot(static_cast<int16_t>(image.m_nEntryHotspotX),
                         static_cast<int16_t>(image.m_nEntryHotspotY));
    else
        stock.SetHotspot(0, 0);
    return CFileStatus::Ok();
}
