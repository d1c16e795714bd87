/*
 * Packs a stock into a record of fixed size and unpacks it again. The record starts with a magic,
 * a version, the block size and the hotspot, and the image block follows at kHeaderSize. Encode
 * and Decode share the offsets below, so a layout change must be made in both directions at once.
 */
#include "core/formats/StockClipData.h"

#include <cstring>
#include <string>

#include "core/framework/Endian.h"

namespace StockClipData {

namespace {

// Listed as characters to avoid a terminating zero: sizeof is 7, and the version byte follows
// directly at offset 7.
constexpr char kMagic[7] = {'P', 'o', 'm', 'r', 'S', 't', 'k'};
constexpr size_t kVersionOffset = 7;
constexpr size_t kBlockSizeOffset = 8;
constexpr size_t kHotspotOffset = 10;

} // namespace

std::vector<uint8_t> Encode(const CStock& stock)
{
    std::vector<uint8_t> record(kRecordSize);
    std::memcpy(record.data(), kMagic, sizeof kMagic);
    record[kVersionOffset] = kVersion;
    LittleEndian::Store16(&record[kBlockSizeOffset], CStock::kImageBlockSize);
    // A negative hotspot keeps its bit pattern: -1 is stored as 0xFFFF, and Decode's cast turns it
    // back into -1.
    LittleEndian::Store16(&record[kHotspotOffset], static_cast<uint16_t>(stock.GetHotspotX()));
    LittleEndian::Store16(&record[kHotspotOffset + 2], static_cast<uint16_t>(stock.GetHotspotY()));
    std::memcpy(&record[kHeaderSize], stock.ImageBlock(), CStock::kImageBlockSize);
    return record;
}

CFileStatus Decode(const uint8_t* pBytes, size_t nSize, CStock& stock)
{
    // The null and length tests must come before memcmp, and they also cover the header fields
    // read below.
    if (!pBytes || nSize < kHeaderSize || std::memcmp(pBytes, kMagic, sizeof kMagic) != 0)
        return CFileStatus::Fail(EFileCause::BadFormat, "not a stock of this program");
    if (pBytes[kVersionOffset] != kVersion)
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 "record version " + std::to_string(pBytes[kVersionOffset]) +
                                     " where " + std::to_string(kVersion) + " is read");
    const uint16_t nBlockSize = LittleEndian::Load16(pBytes + kBlockSizeOffset);
    // The total must match exactly, so both cut-off records and records with trailing bytes are
    // refused.
    if (nBlockSize != CStock::kImageBlockSize || nSize != kRecordSize)
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 std::to_string(nSize) + " bytes with a block of " +
                                     std::to_string(nBlockSize) + " where " +
                                     std::to_string(kRecordSize) + " with " +
                                     std::to_string(CStock::kImageBlockSize) + " are required");
    // The stock is first touched here, after every check, so a refused record leaves it unchanged.
    stock.SetImageBlock(pBytes + kHeaderSize);
    stock.SetHotspot(static_cast<int16_t>(LittleEndian::Load16(pBytes + kHotspotOffset)),
                     static_cast<int16_t>(LittleEndian::Load16(pBytes + kHotspotOffset + 2)));
    return CFileStatus::Ok();
}

} // namespace StockClipData
