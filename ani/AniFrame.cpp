/*
 * Turns the data of an icon chunk into a list of images and back, each image reading or writing
 * its own part of the same stream. Read keeps the count given by the file even when fewer images
 * could be read, and Write refuses a frame in that state.
 */
#include "ani/AniFrame.h"

#include "ani/RiffReader.h"
#include "ani/RiffWriter.h"

bool CAniFrame::Write(CRiffWriter& writer) const
{
    // Without this test the loop below would index past the end of m_apImages.
    if (m_nImageCount > m_apImages.size())
        return writer.Fail(EFileCause::BadFormat, "a frame counts more images than it holds");
    if (!writer.WriteU16(m_nReserved) || !writer.WriteU16(m_nResourceType) ||
        !writer.WriteU16(m_nImageCount))
        return false;
    for (size_t i = 0; i < m_nImageCount; ++i) {
        if (!m_apImages[i])
            return writer.Fail(EFileCause::BadFormat, "a frame has an empty image slot");
        if (!m_apImages[i]->Write(writer))
            return false;
    }
    return true;
}

void CAniFrame::Read(CRiffReader& reader, const CRiffChunk& chunk)
{
    reader.ReadWholeData(chunk, m_abyContent);
    uint8_t abHeader[s_nHeaderSize];
    // A chunk shorter than the header adds no images; its raw content is still kept.
    if (reader.Read(chunk, abHeader, sizeof abHeader) != sizeof abHeader)
        return;
    m_nReserved = LittleEndian::Load16(abHeader);
    m_nResourceType = LittleEndian::Load16(abHeader + 2);
    m_nImageCount = LittleEndian::Load16(abHeader + 4);
    // Each image takes at least its entry and header, so the chunk's size
    // bounds the loop whatever the count claims.
    for (uint32_t i = 0; i < m_nImageCount; ++i) {
        auto pImage = std::make_unique<CAniImage>();
        if (!pImage->Read(reader, chunk))
            break;
        m_apImages.push_back(std::move(pImage));
    }
}

// Gives the first match in stored order, or -1.
int CAniFrame::FindImage(int nWidth, int nHeight, int nBitCount) const
{
    for (size_t i = 0; i < m_apImages.size(); ++i) {
        if (m_apImages[i] && m_apImages[i]->Matches(nWidth, nHeight, nBitCount))
            return static_cast<int>(i);
    }
    return -1;
}
