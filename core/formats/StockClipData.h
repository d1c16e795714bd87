#pragma once

// Our own clipboard record of one stock, so that a paste into a document
// (of this run or of another) is exact: a magic, the record's version, the
// hotspot and the 304-byte image block as the document file holds it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/document/Stock.h"
#include "core/framework/FileError.h"

namespace StockClipData {

// The clipboard's name for the record.
inline constexpr char kMimeType[] = "application/x-pomrel-stock";
inline constexpr uint8_t kVersion = 1;
// Magic (7 bytes), version, block size, hotspot x and y, the block.
inline constexpr size_t kHeaderSize = 7 + 1 + 2 + 2 + 2;
inline constexpr size_t kRecordSize = kHeaderSize + CStock::kImageBlockSize;

std::vector<uint8_t> Encode(const CStock& stock);
// Takes the image block and hotspot of a record; anything else (another
// version, another size, foreign bytes) is refused and the stock keeps
// what it held. Never reads past nSize bytes.
CFileStatus Decode(const uint8_t* pBytes, size_t nSize, CStock& stock);

} // namespace StockClipData
