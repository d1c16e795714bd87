#pragma once

// How a stock comes into a document, new and empty, read from a cursor or
// icon file, or converted from one: it takes the hotspot of the defaults
// dialog, not the file's.

#include <QString>

#include <cstdint>
#include <memory>

#include "core/framework/FileError.h"

class CStock;

void SetDefaultHotspot(CStock& stock);

// A stock of that size read from a cursor file (bCursor) or an icon file,
// with the default hotspot. pStock is left alone when the file is refused.
CFileStatus ReadNewStock(const QString& strPath, bool bCursor, uint16_t nWidth, uint16_t nHeight,
                         std::unique_ptr<CStock>& pStock);
