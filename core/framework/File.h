#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/framework/FileError.h"

// A regular file opened for reading. Reads never go past its end; I/O errors
// throw CFileException.
class CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens an existing regular file. A folder gives AccessDenied.
    EFileCause Open(const std::string& strPath);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Reads up to nCount bytes; fewer only at the end of the file.
    size_t Read(void* pBuffer, size_t nCount);
    // Reads exactly nCount bytes or returns false (nothing is thrown at the end).
    bool ReadExact(void* pBuffer, size_t nCount);
    void Seek(uint64_t nPosition);
    uint64_t GetPosition() const { return m_nPosition; }
    uint64_t GetLength() const { return m_nLength; }
    const std::string& GetFilePath() const { return m_strPath; }

private:
    int m_fd = -1;
    uint64_t m_nPosition = 0;
    uint64_t m_nLength = 0;
    std::string m_strPath;
};

// What a writer does with a link at the target's name. Follow writes the
// file the link names, so that the user's own link survives; Replace puts
// the new file in the link's place and never touches what it named.
enum class ELinkRule { Follow, Replace };

// Writes a file safely: everything goes into a new file beside the target,
// which replaces the target only on Commit. A writer that is destroyed or
// discarded before Commit leaves the target as it was and nothing behind.
class CSafeFileWriter {
public:
    CSafeFileWriter() = default;
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    EFileCause Open(const std::string& strTarget, ELinkRule links = ELinkRule::Follow);
    // Throws CFileException when the bytes cannot all be written.
    void Write(const void* pBuffer, size_t nCount);
    // Same, reporting instead of throwing.
    EFileCause TryWrite(const void* pBuffer, size_t nCount);
    uint64_t GetPosition() const { return m_nPosition; }
    EFileCause Commit();
    void Discard();
    const std::string& GetFilePath() const { return m_strTarget; }

private:
    int m_fd = -1;
    uint64_t m_nPosition = 0;
    std::string m_strTarget;
    std::string m_strTemp;
};

// Writes a whole buffer as a file, through CSafeFileWriter.
CFileStatus WriteWholeFile(const std::string& strPath, const void* pData, size_t nCount,
                           ELinkRule links = ELinkRule::Follow);
