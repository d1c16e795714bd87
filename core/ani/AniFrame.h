#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ani/AniImage.h"
#include "core/formats/CursorIconFile.h"
#include "core/framework/Object.h"

// One frame of an animated cursor: the content of an "icon" chunk, a small
// cursor or icon file whose images follow their directory entries.
class CAniFrame : public CObject {
public:
    // A frame's header is the header of a cursor or icon file.
    static constexpr size_t s_nHeaderSize = CursorIconFile::kFileHeaderSize;
    static constexpr uint16_t s_nTypeIcon = CursorIconFile::kTypeIcon;
    static constexpr uint16_t s_nTypeCursor = CursorIconFile::kTypeCursor;

    // Writes the header and the first image-count images. A count larger
    // than the images held is refused.
    bool Write(CRiffWriter& writer) const;
    // Reads the frame from the chunk, never past it: a header that does not
    // fit leaves the frame empty, and only the images that fit are made.
    void Read(CRiffReader& reader, const CRiffChunk& chunk);
    // Index of the first image of that size and depth, or -1.
    int FindImage(int nWidth, int nHeight, int nBitCount) const;

    uint16_t m_nReserved = 0;
    uint16_t m_nResourceType = 0;
    uint16_t m_nImageCount = 0; // as stored; may differ from the images held
    std::vector<std::unique_ptr<CAniImage>> m_apImages;
    // The chunk's bytes as stored: a whole cursor or icon file in the usual
    // frame, for the second reading and for conversion. Empty for a frame
    // not read from a file.
    std::vector<uint8_t> m_abyContent;
};
