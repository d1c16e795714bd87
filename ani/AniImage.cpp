/*
 * Holds one image of a frame as a 16-byte entry and a block made of an info header and the pixel
 * data after it. The bit count in that header decides the block's size, and pixel data is kept for
 * 1-bit and 4-bit images alone. Read and Write handle entry, header and data in that order from
 * wherever the stream stands, so the images of a frame follow one another without any seeking.
 */
#include "ani/AniImage.h"

#include <array>
#include <cstring>

#include "ani/RiffReader.h"
#include "ani/RiffWriter.h"

namespace {

size_t BlockSizeFor(int nBitCount)
{
    switch (nBitCount) {
    case 1:
        return CAniImage::s_nBlockSize1Bit;
    case 4:
        return CAniImage::s_nBlockSize4Bit;
    default:
        return 0;
    }
}

// How much of the block is written: all of it for the two kinds held,
// only the header otherwise.
size_t WrittenSizeFor(int nBitCount)
{
    size_t nSize = BlockSizeFor(nBitCount);
    return nSize != 0 ? nSize : CAniImage::s_nInfoHeaderSize;
}

std::array<uint8_t, CAniImage::s_nEntrySize> StoreEntry(const CAniDirEntry& entry)
{
    std::array<uint8_t, CAniImage::s_nEntrySize> ab{};
    ab[0] = entry.m_nWidth;
    ab[1] = entry.m_nHeight;
    ab[2] = entry.m_nColorCount;
    ab[3] = entry.m_nReserved;
    // Low byte first, as LoadEntry expects: a hotspot of 0x0120 is stored as 20 01. Shifting gives
    // the same bytes whatever the machine's own byte order.
    for (int i = 0; i < 2; ++i) {
        ab[4 + i] = static_cast<uint8_t>(entry.m_nHotspotX >> (8 * i));
        ab[6 + i] = static_cast<uint8_t>(entry.m_nHotspotY >> (8 * i));
    }
    for (int i = 0; i < 4; ++i) {
        ab[8 + i] = static_cast<uint8_t>(entry.m_nBytesInImage >> (8 * i));
        ab[12 + i] = static_cast<uint8_t>(entry.m_nImageOffset >> (8 * i));
    }
    return ab;
}

CAniDirEntry LoadEntry(const uint8_t* p)
{
    CAniDirEntry entry;
    entry.m_nWidth = p[0];
    entry.m_nHeight = p[1];
    entry.m_nColorCount = p[2];
    entry.m_nReserved = p[3];
    entry.m_nHotspotX = LittleEndian::Load16(p + 4);
    entry.m_nHotspotY = LittleEndian::Load16(p + 6);
    entry.m_nBytesInImage = LittleEndian::Load32(p + 8);
    entry.m_nImageOffset = LittleEndian::Load32(p + 12);
    return entry;
}

} // namespace

// Gives 0 for a block too short to hold a header, which BlockSizeFor treats like any bit count it
// does not know.
int CAniImage::GetBitCount() const
{
    if (m_abyBlock.size() < s_nInfoHeaderSize)
        return 0;
    return LittleEndian::Load16(m_abyBlock.data() + s_nBitCountOffset);
}

bool CAniImage::Matches(int nWidth, int nHeight, int nBitCount) const
{
    if (m_abyBlock.size() < s_nInfoHeaderSize || GetBitCount() != nBitCount)
        return false;
    int nStoredWidth = LittleEndian::Load16(m_abyBlock.data() + s_nWidthOffset);
    int nStoredHeight =
        static_cast<int16_t>(LittleEndian::Load16(m_abyBlock.data() + s_nHeightOffset));
    // In icon and cursor images the stored height counts the XOR and AND bits together, twice the
    // visible height: a stored 64 matches 32.
    return nStoredWidth == nWidth && nStoredHeight / 2 == nHeight;
}

bool CAniImage::Write(CRiffWriter& writer) const
{
    if (!HasBlock())
        return writer.Fail(EFileCause::BadFormat, "an image has no image data");
    size_t nWritten = WrittenSizeFor(GetBitCount());
    // This also guards the memcpy below: a block shorter than the header has bit count 0, which
    // makes nWritten the header's size, and the test fails.
    if (m_abyBlock.size() < nWritten)
        return writer.Fail(EFileCause::BadFormat, "an image holds fewer bytes than it needs");

    std::array<uint8_t, s_nInfoHeaderSize> abHeader;
    std::memcpy(abHeader.data(), m_abyBlock.data(), abHeader.size());
    if (GetBitCount() == 1) {
        // Readers expect the size of the XOR bits here, whatever was stored.
        const uint8_t abSize[4] = {static_cast<uint8_t>(s_nMaskSize1Bit), 0, 0, 0};
        std::memcpy(abHeader.data() + s_nImageSizeOffset, abSize, sizeof abSize);
    }
    auto abEntry = StoreEntry(m_entry);
    return writer.Write(abEntry.data(), abEntry.size()) &&
           writer.Write(abHeader.data(), abHeader.size()) &&
           writer.Write(m_abyBlock.data() + s_nInfoHeaderSize, nWritten - s_nInfoHeaderSize);
}

bool CAniImage::Read(CRiffReader& reader, const CRiffChunk& chunk)
{
    // Tested before anything is read, so a false return leaves the image unchanged;
    // CAniFrame::Read ends its loop on it.
    if (reader.GetRemaining(chunk) < s_nEntrySize + s_nInfoHeaderSize)
        return false;
    std::array<uint8_t, s_nEntrySize> abEntry;
    std::array<uint8_t, s_nInfoHeaderSize> abHeader;
    reader.Read(chunk, abEntry.data(), abEntry.size());
    reader.Read(chunk, abHeader.data(), abHeader.size());
    m_entry = LoadEntry(abEntry.data());

    size_t nBlockSize = BlockSizeFor(LittleEndian::Load16(abHeader.data() + s_nBitCountOffset));
    m_abyBlock.clear();
    // An image of another bit count still counts as read, but just its entry is kept. Without a
    // block Matches refuses it.
    if (nBlockSize == 0)
        return true;
    // The block gets its full size filled with zeros first, so pixel bytes missing from a short
    // chunk are 0.
    m_abyBlock.assign(nBlockSize, 0);
    std::memcpy(m_abyBlock.data(), abHeader.data(), abHeader.size());
    reader.Read(chunk, m_abyBlock.data() + s_nInfoHeaderSize, nBlockSize - s_nInfoHeaderSize);
    return true;
}
