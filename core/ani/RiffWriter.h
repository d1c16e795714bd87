#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/File.h"

// Writes a RIFF file: chunks are opened, filled and closed in nesting order;
// closing a chunk patches its size and adds the pad byte of an odd size.
// Everything goes through CSafeFileWriter, so the target changes only when
// Close succeeds. The first failure is kept and every later call fails.
class CRiffWriter {
public:
    EFileCause Open(const std::string& strPath);

    bool CreateRiff(std::string_view strFormType);
    bool CreateList(std::string_view strListType);
    bool CreateChunk(std::string_view strId);
    bool Write(const void* pBuffer, size_t nCount);
    bool WriteU16(uint16_t n);
    bool WriteU32(uint32_t n);
    bool CloseChunk();
    // Commits the file; fails while a chunk is still open.
    bool Close();

    // Records a failure found by the caller (a model that cannot be stored).
    bool Fail(EFileCause cause, std::string strReason);
    bool HasFailed() const { return m_cause != EFileCause::Ok; }
    EFileCause GetCause() const { return m_cause; }
    const std::string& GetReason() const { return m_strReason; }

private:
    bool WriteFourCC(std::string_view strCode);
    bool CreateHeader(std::string_view strId, std::string_view strType);
    bool Check(EFileCause cause, const char* pszWhat);

    CSafeFileWriter m_file;
    // The whole file is built here and written at Close: the sizes are
    // patched in memory and the disk sees one write.
    std::vector<uint8_t> m_abyContent;
    std::vector<uint64_t> m_anOpenSizeFields; // innermost last
    EFileCause m_cause = EFileCause::Ok;
    std::string m_strReason;
};
