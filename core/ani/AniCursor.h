#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ani/AniFile.h"
#include "core/ani/AniFrame.h"
#include "core/framework/FileError.h"

// The 36-byte record of the "anih" chunk, as stored. Until a file sets it,
// it holds what an export of an empty animation would: the record size, a
// display rate of 6 jiffies (100 ms) and frames in icon format.
struct CAniHeader {
    static constexpr size_t s_nSize = 36;
    static constexpr uint32_t s_nFlagIcon = 1;
    static constexpr uint32_t s_nFlagSequence = 2;

    uint32_t m_nHeaderSize = s_nSize;
    uint32_t m_nFrames = 0;
    uint32_t m_nSteps = 0;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    uint32_t m_nBitCount = 0;
    uint32_t m_nPlanes = 0;
    uint32_t m_nDisplayRate = 6; // jiffies, 1/60 s
    uint32_t m_nFlags = s_nFlagIcon;

    bool operator==(const CAniHeader&) const = default;
};

// An animated cursor file (RIFF form "ACON") in memory, close to its stored
// form. Reading appends to what the model holds; parts the file lacks stay
// as they were.
class CAniCursor {
public:
    static constexpr size_t s_nInfoCount = 23;
    static constexpr std::array<std::string_view, s_nInfoCount> s_astrInfoIds = {
        "IARL", "IART", "ICMS", "ICMT", "ICOP", "ICRD", "ICRP", "IDIM",
        "IDPI", "IENG", "IGNR", "IKEY", "ILGT", "IMED", "INAM", "IPLT",
        "IPRD", "ISBJ", "ISFT", "ISHP", "ISRC", "ISRF", "ITCH"};
    // Index of an INFO id in m_astrInfo, or -1.
    static int FindInfo(std::string_view strId);

    // The file, through AniFile. Write replaces the file at strPath; on
    // failure the old file stays as it was.
    CFileStatus Write(const std::string& strPath) const;
    using EOrder = EAniChunkOrder;
    CFileStatus Write(const std::string& strPath, EOrder order) const;
    // Fails only when the file cannot be opened or read, holds no "ACON"
    // form, or its frame list holds a chunk other than "icon"; frames read
    // before such a chunk stay in the model.
    CFileStatus Read(const std::string& strPath);
    // True when every frame has such an image (and when there are none).
    bool HasImageInEveryFrame(int nWidth, int nHeight, int nBitCount) const;

    std::array<std::string, s_nInfoCount> m_astrInfo; // empty: item absent
    CAniHeader m_header;
    std::vector<uint32_t> m_anRates;    // jiffies per step
    std::vector<uint32_t> m_anSequence; // frame index per step
    std::vector<std::unique_ptr<CAniFrame>> m_apFrames;
};
