#pragma once

#include <cstdint>
#include <string>

#include "core/formats/CursorIconFile.h"

// The cursor file (".cur") with exactly one image of the stock's size and
// 1 bit per pixel, written in the header variant "AppStudio" (0),
// "ImageEdit" (1) or "WorkShop" (2).
namespace CursorFile {

// The strict reading: every refusal comes back from here with its reason.
CFileStatus Read(const std::string& strPath, uint16_t nWidth, uint16_t nHeight, CStockImage& image);
CFileStatus Write(const std::string& strPath, const CStock& stock, uint16_t nVariant,
                  ELinkRule links = ELinkRule::Follow);

} // namespace CursorFile
