/*
 * Passes a frame's reading and writing on to AniFile and searches its images for a given size and
 * depth.
 */
#include "core/ani/AniFrame.h"

#include "core/ani/AniFile.h"

bool CAniFrame::Write(CRiffWriter& writer) const
{
    return AniFile::WriteFrame(writer, *this);
}

void CAniFrame::Read(CRiffReader& reader, const CRiffChunk& chunk)
{
    AniFile::ReadFrame(reader, chunk, *this);
}

int CAniFrame::FindImage(int nWidth, int nHeight, int nBitCount) const
{
    for (size_t i = 0; i < m_apImages.size(); ++i) {
        // Null entries are skipped, so a returned index can be dereferenced.
        if (m_apImages[i] && m_apImages[i]->Matches(nWidth, nHeight, nBitCount))
            return static_cast<int>(i);
    }
    return -1;
}
