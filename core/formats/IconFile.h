#pragma once

#include <cstdint>
#include <string>

#include "core/formats/CursorIconFile.h"

// The icon file (".ico"): its first entry of the stock's size with two
// colours is read; one image is written in the header variant
// "AppStudio/WorkShop" (0) or "IconEdit/ImageEdit" (1).
namespace IconFile {

// The strict reading: every refusal comes back from here with its reason.
CFileStatus Read(const std::string& strPath, uint16_t nWidth, uint16_t nHeight, CStockImage& image);
CFileStatus Write(const std::string& strPath, const CStock& stock, uint16_t nVariant,
                  ELinkRule links = ELinkRule::Follow);

} // namespace IconFile
