// A stock read from and written to cursor (.cur) and icon (.ico) files; the
// formats themselves are CursorFile and IconFile.

#include "core/document/Stock.h"
#include "core/formats/CursorFile.h"
#include "core/formats/IconFile.h"
#include "core/formats/LenientStockReading.h"

namespace {

// A stock read from a file keeps the file's header and palette, with the
// image size of its XOR bits.
void Apply(CStock& stock, const CStockImage& image)
{
    stock.SetImageBlock(image.m_abBlock.data());
    stock.SetHeaderImageSize(CStock::kMaskSize);
    stock.SetHotspot(image.m_nHotspotX, image.m_nHotspotY);
}

// A file the strict reading refuses for its content gets the second
// reading; when that finds nothing either, the strict reading's reason
// stays, as it says best what is wrong with the file.
void ReadAgainLeniently(const std::string& strPath, uint16_t nWidth, uint16_t nHeight,
                        bool bCursorReader, CStock& stock, CFileStatus& status)
{
    if (status.m_cause != EFileCause::BadFormat)
        return;
    if (ReadStockLeniently(strPath, nWidth, nHeight, bCursorReader, stock))
        status = CFileStatus::Ok();
}

} // namespace

CFileStatus CStock::ReadCursorFile(const std::string& strPath, uint16_t nWidth, uint16_t nHeight)
{
    CStockImage image;
    CFileStatus status = CursorFile::Read(strPath, nWidth, nHeight, image);
    if (status)
        Apply(*this, image);
    else
        ReadAgainLeniently(strPath, nWidth, nHeight, true, *this, status);
    return status;
}

CFileStatus CStock::ReadIconFile(const std::string& strPath, uint16_t nWidth, uint16_t nHeight)
{
    CStockImage image;
    CFileStatus status = IconFile::Read(strPath, nWidth, nHeight, image);
    if (status)
        Apply(*this, image);
    else
        ReadAgainLeniently(strPath, nWidth, nHeight, false, *this, status);
    return status;
}

CFileStatus CStock::WriteCursorFile(const std::string& strPath, uint16_t nVariant,
                                    ELinkRule links) const
{
    return CursorFile::Write(strPath, *this, nVariant, links);
}

CFileStatus CStock::WriteIconFile(const std::string& strPath, uint16_t nVariant,
                                  ELinkRule links) const
{
    return IconFile::Write(strPath, *this, nVariant, links);
}
