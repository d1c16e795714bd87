/*
 * Reads a two-colour image from an icon file that may hold several, and writes files of one image.
 * ReadIcon runs inside ReadImageWith, walks the directory to the first suitable entry and then
 * loads that entry's block. Writing differs from the cursor case only in the type and the variants
 * handed to WriteOneImage.
 */
#include "core/formats/IconFile.h"

#include "core/framework/File.h"

using namespace CursorIconFile;

namespace {

std::string Text(uint64_t n)
{
    return std::to_string(n);
}

CFileStatus ReadIcon(CFile& file, uint16_t nWidth, uint16_t nHeight, CStockImage& image)
{
    uint16_t nImageCount = 0;
    CFileStatus status = ReadFileHeader(file, kTypeIcon, nImageCount);
    if (!status)
        return status;
    CDirEntry entry;
    bool bFound = false;
    // Stopping at the first match leaves it in entry for the code below. Later entries are not
    // read, so a directory cut short after the match goes unnoticed, while one cut short before it
    // fails. With a count of 0 the loop is skipped and the search fails.
    for (uint16_t i = 0; i < nImageCount && !bFound; ++i) {
        if (!(status = ReadEntry(file, entry)))
            return status;
        bFound = entry.m_nWidth == nWidth && entry.m_nHeight == nHeight &&
                 entry.m_nColourCount == 2 && entry.m_nReserved == 0;
    }
    if (!bFound)
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 "no " + Text(nWidth) + " x " + Text(nHeight) +
                                     " entry with colour count 2 among " + Text(nImageCount) +
                                     (nImageCount == 1 ? " image" : " images"));
    if (!(status = ReadImageAt(file, entry.m_nImageOffset, image)))
        return status;
    uint32_t nMask = MaskSizeFor(nWidth, nHeight);
    uint32_t nImageSize = ImageSizeField(image);
    // For 32 x 32 either 128 or 256 is accepted. A wrong value ends the reading; the search does
    // not go on to another entry.
    if (nImageSize != nMask && nImageSize != 2 * nMask)
        return CFileStatus::Fail(EFileCause::BadFormat, "image size field " + Text(nImageSize) +
                                                            " where " + Text(nMask) + " or " +
                                                            Text(2 * nMask) + " is required");
    // Icon entries hold planes and bit count in the hotspot's place, so those values must not be
    // carried over.
    image.m_nHotspotX = 0;
    image.m_nHotspotY = 0;
    return CFileStatus::Ok();
}

CHeaderVariant VariantOf(uint16_t nVariant)
{
    // A stock header size of 128 is written as 256 for variant 1 and as 128 for any other number.
    // Both use colour count 2, which ReadIcon requires.
    return nVariant == 1 ? CHeaderVariant{2, 2}  // IconEdit/ImageEdit
                         : CHeaderVariant{2, 1}; // AppStudio/WorkShop
}

} // namespace

namespace IconFile {

CFileStatus Read(const std::string& strPath, uint16_t nWidth, uint16_t nHeight, CStockImage& image)
{
    return ReadImageWith(strPath, nWidth, nHeight, image, ReadIcon);
}

CFileStatus Write(const std::string& strPath, const CStock& stock, uint16_t nVariant,
                  ELinkRule links)
{
    return WriteOneImage(strPath, stock, kTypeIcon, VariantOf(nVariant), links);
}

} // namespace IconFile
