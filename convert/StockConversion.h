#pragma once

// Conversion of colour cursor and icon images into 32 x 32 monochrome
// stocks, for files the readers refuse: colour entries of any depth, PNG
// entries and other sizes. Decoding is Qt's; the rest is ours.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/document/Stock.h"
#include "core/framework/FileError.h"

struct CConvertOptions {
    bool m_bDither = false; // Floyd-Steinberg instead of a plain threshold
};

// The result of a conversion: the stock, or why there is none (a refusal
// always says why in English).
using CConvertResult = CFileResult<std::unique_ptr<CStock>>;

// Converts the entry nearest 32 x 32 of a cursor or icon file held in
// memory (also the content of an animated cursor's frame). The hotspot is
// the entry's, scaled, for a cursor-type file and (0, 0) otherwise.
CConvertResult ConvertIconFileBytes(const uint8_t* pBytes, size_t nSize,
                                    const CConvertOptions& options);

// The same for a file.
CConvertResult ConvertIconFile(const std::string& strPath, const CConvertOptions& options);
