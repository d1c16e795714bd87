/*
 * Builds a RIFF file in memory and saves it in one go at the end. Opening a chunk writes a size of
 * zero and stacks the place of that field; closing takes the innermost place and fills in the
 * size. Bytes are appended through Write, which refuses once a failure is recorded, so a failure
 * along the way also makes Close fail.
 */
#include "core/ani/RiffWriter.h"

#include <limits>
#include <utility>

#include "core/framework/Endian.h"

namespace {

const uint8_t s_byPad = 0;

} // namespace

EFileCause CRiffWriter::Open(const std::string& strPath)
{
    m_anOpenSizeFields.clear();
    m_abyContent.clear();
    m_cause = EFileCause::Ok;
    m_strReason.clear();
    EFileCause cause = m_file.Open(strPath);
    // Records a failed open, so that the calls that follow are refused as well.
    Check(cause, "cannot create the file");
    return cause;
}

bool CRiffWriter::CreateRiff(std::string_view strFormType)
{
    return CreateHeader("RIFF", strFormType);
}

bool CRiffWriter::CreateList(std::string_view strListType)
{
    return CreateHeader("LIST", strListType);
}

bool CRiffWriter::CreateChunk(std::string_view strId)
{
    return CreateHeader(strId, std::string_view());
}

bool CRiffWriter::CreateHeader(std::string_view strId, std::string_view strType)
{
    if (!WriteFourCC(strId))
        return false;
    // An offset and not a pointer, since the buffer may move as it grows.
    uint64_t nSizeField = m_abyContent.size();
    if (!WriteU32(0))
        return false;
    m_anOpenSizeFields.push_back(nSizeField);
    return strType.empty() || WriteFourCC(strType);
}

bool CRiffWriter::WriteFourCC(std::string_view strCode)
{
    if (strCode.size() != 4)
        return Fail(EFileCause::BadFormat, "a chunk code is not four characters");
    return Write(strCode.data(), 4);
}

bool CRiffWriter::Write(const void* pBuffer, size_t nCount)
{
    if (HasFailed())
        return false;
    const auto* pBytes = static_cast<const uint8_t*>(pBuffer);
    m_abyContent.insert(m_abyContent.end(), pBytes, pBytes + nCount);
    return true;
}

bool CRiffWriter::WriteU16(uint16_t n)
{
    uint8_t ab[2];
    LittleEndian::Store16(ab, n);
    return Write(ab, sizeof ab);
}

bool CRiffWriter::WriteU32(uint32_t n)
{
    uint8_t ab[4];
    LittleEndian::Store32(ab, n);
    return Write(ab, sizeof ab);
}

bool CRiffWriter::CloseChunk()
{
    if (HasFailed())
        return false;
    if (m_anOpenSizeFields.empty())
        return Fail(EFileCause::General, "no chunk is open");
    uint64_t nSizeField = m_anOpenSizeFields.back();
    m_anOpenSizeFields.pop_back();
    // Counts what follows the size field, a form or list type included: with the field at 4 and 12
    // bytes in the buffer, the size is 4.
    uint64_t nSize = m_abyContent.size() - nSizeField - 4;
    if (nSize > std::numeric_limits<uint32_t>::max())
        return Fail(EFileCause::BadFormat, "a chunk is larger than 4 GB");
    LittleEndian::Store32(m_abyContent.data() + nSizeField, static_cast<uint32_t>(nSize));
    // The pad byte is added after the size is taken, so it counts in the parent's size but not in
    // the chunk's own.
    return nSize % 2 == 0 || Write(&s_byPad, 1);
}

bool CRiffWriter::Close()
{
    if (HasFailed())
        return false;
    // An open chunk still has a size of zero in the buffer, so the file is given up before
    // anything is written.
    if (!m_anOpenSizeFields.empty())
        return Fail(EFileCause::General, "a chunk is still open");
    if (!Check(m_file.TryWrite(m_abyContent.data(), m_abyContent.size()), "cannot write the file"))
        return false;
    return Check(m_file.Commit(), "cannot save the file");
}

bool CRiffWriter::Fail(EFileCause cause, std::string strReason)
{
    if (!HasFailed()) {
        m_cause = cause;
        m_strReason = std::move(strReason);
    }
    m_file.Discard();
    return false;
}

bool CRiffWriter::Check(EFileCause cause, const char* pszWhat)
{
    if (cause == EFileCause::Ok)
        return true;
    return Fail(cause, std::string(pszWhat) + ": " + FileCauseText(cause));
}
