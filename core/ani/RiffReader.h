#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/Endian.h"
#include "core/framework/File.h"

// One chunk entered by CRiffReader. Its data range is cut to what its parent
// (and so the file) really holds; its stored size is kept as it was.
struct CRiffChunk {
    std::array<char, 4> m_achId{};
    std::array<char, 4> m_achType{}; // "RIFF" and "LIST" only; zero when missing
    uint32_t m_nSize = 0;            // as stored
    uint64_t m_nDataStart = 0;       // after the header, and after the type of a list
    uint64_t m_nDataEnd = 0;         // end of the data, never past the parent's end
    uint64_t m_nNext = 0;            // where leaving goes: stored end plus pad

    std::string_view GetId() const { return {m_achId.data(), m_achId.size()}; }
    std::string_view GetType() const { return {m_achType.data(), m_achType.size()}; }
    bool IsList() const { return GetId() == "LIST"; }
    uint64_t GetDataSize() const { return m_nDataEnd - m_nDataStart; }
};

// Reads a RIFF file. Every read stays inside the chunk it is given, so a
// chunk whose size claims more than its parent holds is cut to what is
// there, and leaving it ends the reading of its parent. I/O errors throw
// CFileException.
class CRiffReader {
public:
    EFileCause Open(const std::string& strPath);
    void Close();

    // Searches the top-level chunks from the start for a RIFF form of that
    // type and enters it.
    bool FindRiff(std::string_view strFormType, CRiffChunk& riff);
    // Enters the chunk at the current position; fails at the parent's end.
    bool EnterNextChunk(const CRiffChunk& parent, CRiffChunk& chunk);
    // Reads up to nCount bytes, never past the chunk's data; returns how many.
    size_t Read(const CRiffChunk& chunk, void* pBuffer, size_t nCount);
    uint64_t GetRemaining(const CRiffChunk& chunk) const;
    // All of the chunk's data as it is in the file, without moving.
    void ReadWholeData(const CRiffChunk& chunk, std::vector<uint8_t>& abyData);
    void LeaveChunk(const CRiffChunk& chunk);

private:
    size_t ReadAt(uint64_t nPosition, void* pBuffer, size_t nCount);

    CFile m_file;
    CRiffChunk m_fileChunk; // the whole file, as the parent of the top level
    uint64_t m_nPosition = 0;
    // A window of the file, so that the many small reads of a frame do not
    // each go to the system.
    std::vector<uint8_t> m_abyWindow;
    uint64_t m_nWindowStart = 0;
};
