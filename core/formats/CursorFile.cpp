/*
 * Reads and writes cursor files that hold exactly one two-colour image. Reading passes ReadCursor
 * to ReadImageWith, which opens the file, calls it and hands the image on only if every check
 * passes. ReadCursor takes the file in stored order: header, directory entry, then the block the
 * entry points at. Writing turns the variant number into a colour count and a size factor and
 * leaves the layout to WriteOneImage.
 */
#include "core/formats/CursorFile.h"

#include "core/framework/File.h"

using namespace CursorIconFile;

namespace {

std::string Text(uint64_t n)
{
    return std::to_string(n);
}

CFileStatus CheckEntry(const CDirEntry& entry, uint16_t nWidth, uint16_t nHeight)
{
    // The stored bytes are compared as they stand, so a stored 0 is refused here and not taken as
    // 256.
    if (entry.m_nWidth != nWidth || entry.m_nHeight != nHeight)
        return CFileStatus::Fail(EFileCause::BadFormat, "image of " + Text(entry.m_nWidth) + " x " +
                                                            Text(entry.m_nHeight) + " where " +
                                                            Text(nWidth) + " x " + Text(nHeight) +
                                                            " is required");
    if (entry.m_nColourCount != 0 && entry.m_nColourCount != 2)
        return CFileStatus::Fail(EFileCause::BadFormat, "colour count " +
                                                            Text(entry.m_nColourCount) +
                                                            " where 0 or 2 is required");
    if (entry.m_nReserved != 0)
        return CFileStatus::Fail(EFileCause::BadFormat, "reserved entry byte " +
                                                            Text(entry.m_nReserved) +
                                                            " where 0 is required");
    // For 32 x 32 this is 48 + 2 * 128 = 304, the size of the block ReadImageAt will load.
    uint32_t nBytes = 48 + 2 * MaskSizeFor(nWidth, nHeight);
    if (entry.m_nBytesInImage != nBytes)
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 "bytes-in-image field " + Text(entry.m_nBytesInImage) + " where " +
                                     Text(nBytes) + " is required");
    return CFileStatus::Ok();
}

// Colour count 0 allows the XOR size or both masks; colour count 2 wants
// the size a 4-bit image would have, as the variant that writes it does.
CFileStatus CheckImageSize(uint32_t nImageSize, uint8_t nColourCount, uint16_t nWidth,
                           uint16_t nHeight)
{
    // At 32 x 32 a mask is 128 bytes, so colour count 0 accepts 128 or 256.
    uint32_t nMask = MaskSizeFor(nWidth, nHeight);
    if (nColourCount == 0) {
        if (nImageSize == nMask || nImageSize == 2 * nMask)
            return CFileStatus::Ok();
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 "image size field " + Text(nImageSize) + " where " + Text(nMask) +
                                     " or " + Text(2 * nMask) + " is required with colour count 0");
    }
    // Half a byte per pixel: 32 * 32 / 2 = 512. CheckEntry has already limited the colour count to
    // 0 or 2, so this branch handles 2.
    uint32_t nRequired = uint32_t{nWidth} * nHeight / 2;
    if (nImageSize == nRequired)
        return CFileStatus::Ok();
    return CFileStatus::Fail(EFileCause::BadFormat,
                             "image size field " + Text(nImageSize) + " where " + Text(nRequired) +
                                 " is required with colour count " + Text(nColourCount));
}

CFileStatus ReadCursor(CFile& file, uint16_t nWidth, uint16_t nHeight, CStockImage& image)
{
    uint16_t nImageCount = 0;
    CFileStatus status = ReadFileHeader(file, kTypeCursor, nImageCount);
    if (!status)
        return status;
    if (nImageCount != 1)
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 Text(nImageCount) + (nImageCount == 1 ? " image" : " images") +
                                     " where 1 is required");
    CDirEntry entry;
    // The order matters: ReadEntry continues where the header ended, and the offset is used only
    // once CheckEntry has accepted the entry.
    if (!(status = ReadEntry(file, entry)) || !(status = CheckEntry(entry, nWidth, nHeight)) ||
        !(status = ReadImageAt(file, entry.m_nImageOffset, image)))
        return status;
    status = CheckImageSize(ImageSizeField(image), entry.m_nColourCount, nWidth, nHeight);
    // The hotspot is stored unsigned but held signed, so 0xFFFF becomes -1. It is set even if the
    // size check failed, which does no harm because ReadImageWith then drops the whole image.
    image.m_nHotspotX = static_cast<int16_t>(entry.m_nHotspotX);
    image.m_nHotspotY = static_cast<int16_t>(entry.m_nHotspotY);
    return status;
}

// With a stock header size of 128, the factors give 256 for variant 1, 512 for variant 2 and 128
// otherwise. Each matches what CheckImageSize accepts for the colour count beside it. Unknown
// numbers get the default variant.
CHeaderVariant VariantOf(uint16_t nVariant)
{
    switch (nVariant) {
    case 1:
        return {0, 2}; // ImageEdit
    case 2:
        return {2, 4}; // WorkShop
    default:
        return {0, 1}; // AppStudio
    }
}

} // namespace

namespace CursorFile {

CFileStatus Read(const std::string& strPath, uint16_t nWidth, uint16_t nHeight, CStockImage& image)
{
    return ReadImageWith(strPath, nWidth, nHeight, image, ReadCursor);
}

CFileStatus Write(const std::string& strPath, const CStock& stock, uint16_t nVariant,
                  ELinkRule links)
{
    return WriteOneImage(strPath, stock, kTypeCursor, VariantOf(nVariant), links);
}

} // namespace CursorFile
