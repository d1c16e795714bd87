/*
 * Answers questions about an image from the raw header bytes of its block, and leaves reading and
 * writing to AniFile.
 */
#include "core/ani/AniImage.h"

#include "core/ani/AniFile.h"
#include "core/framework/Endian.h"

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
    // The stored height covers both halves, so a 32 x 32 image stores 64 and 64 / 2 matches. It is
    // signed: a negative height matches no positive one.
    int nStoredHeight =
        static_cast<int16_t>(LittleEndian::Load16(m_abyBlock.data() + s_nHeightOffset));
    return nStoredWidth == nWidth && nStoredHeight / 2 == nHeight;
}

bool CAniImage::Write(CRiffWriter& writer) const
{
    return AniFile::WriteImage(writer, *this);
}

bool CAniImage::Read(CRiffReader& reader, const CRiffChunk& chunk)
{
    return AniFile::ReadImage(reader, chunk, *this);
}
