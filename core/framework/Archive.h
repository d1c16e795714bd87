#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/framework/File.h"

// Buffered reader or writer of a file. Numbers are little-endian; reading a
// number past the end of the file throws CFileException(EndOfFile). Byte
// blocks read as far as the file reaches, without failure.
class CArchive {
public:
    explicit CArchive(CFile& file);             // loads
    explicit CArchive(CSafeFileWriter& writer); // stores
    ~CArchive() = default;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_pFile != nullptr; }
    bool IsStoring() const { return m_pWriter != nullptr; }

    CArchive& operator<<(uint8_t n);
    CArchive& operator<<(int8_t n) { return *this << static_cast<uint8_t>(n); }
    CArchive& operator<<(uint16_t n);
    CArchive& operator<<(int16_t n) { return *this << static_cast<uint16_t>(n); }
    CArchive& operator<<(uint32_t n);
    CArchive& operator<<(int32_t n) { return *this << static_cast<uint32_t>(n); }

    CArchive& operator>>(uint8_t& n);
    CArchive& operator>>(int8_t& n);
    CArchive& operator>>(uint16_t& n);
    CArchive& operator>>(int16_t& n);
    CArchive& operator>>(uint32_t& n);
    CArchive& operator>>(int32_t& n);

    // Reads up to nCount bytes; fewer only at the end of the file.
    size_t Read(void* pBuffer, size_t nCount);
    void Write(const void* pBuffer, size_t nCount);
    // Bytes left to read: for a loading archive, what the file still holds.
    uint64_t GetRemaining() const;
    // Writes out what the buffer holds (storing only).
    void Flush();
    const std::string& GetFilePath() const;

private:
    void ReadNumber(void* pBuffer, size_t nCount);
    bool Fill();

    CFile* m_pFile = nullptr;
    CSafeFileWriter* m_pWriter = nullptr;
    std::vector<uint8_t> m_buffer;
    size_t m_nNext = 0;  // loading: next unread byte in the buffer
    size_t m_nFill = 0;  // loading: bytes in the buffer
    bool m_bEnd = false; // loading: the file has no more bytes
};

// Whole-file reading and writing through an archive: the function gets the
// archive, and every CFileException or lack of memory it ends with becomes
// the status. Storing replaces the file only when everything was written.
CFileStatus LoadFileWith(const std::string& strPath, const std::function<void(CArchive&)>& load);
CFileStatus StoreFileWith(const std::string& strPath, const std::function<void(CArchive&)>& store);
