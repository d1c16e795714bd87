/*
 * Moves numbers and byte blocks between memory and a file through one 4096-byte buffer, and runs
 * whole loads and stores with failures turned into a status. An archive works in one direction,
 * set by its constructor. When storing, the buffer's size is the count of bytes waiting; when
 * loading, its size is fixed and m_nNext and m_nFill mark the unread part. The number operators go
 * through Write and ReadNumber.
 */
#include "core/framework/Archive.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/framework/Endian.h"
#include "core/framework/Object.h"

namespace {
constexpr size_t kBufferSize = 4096;
}

void CObject::Serialize(CArchive&)
{
}

// The buffer gets its full size here because Fill asks the file for m_buffer.size() bytes.
CArchive::CArchive(CFile& file) : m_pFile(&file), m_buffer(kBufferSize)
{
}

CArchive::CArchive(CSafeFileWriter& writer) : m_pWriter(&writer)
{
    // Only reserved: the size must start at zero, as it counts the bytes waiting to be written.
    m_buffer.reserve(kBufferSize);
}

const std::string& CArchive::GetFilePath() const
{
    return m_pFile ? m_pFile->GetFilePath() : m_pWriter->GetFilePath();
}

// ------------------------------------------------------------ storing

void CArchive::Write(const void* pBuffer, size_t nCount)
{
    const auto* pBytes = static_cast<const uint8_t*>(pBuffer);
    // Flushing first keeps the bytes in order. With 4000 bytes waiting, a block of 200 would make
    // 4200, so the 4000 go out and the 200 start a new buffer.
    if (m_buffer.size() + nCount > kBufferSize)
        Flush();
    // The buffer is empty by now, so a large block can go straight to the writer without
    // overtaking earlier bytes.
    if (nCount >= kBufferSize) {
        m_pWriter->Write(pBytes, nCount);
        return;
    }
    m_buffer.insert(m_buffer.end(), pBytes, pBytes + nCount);
}

// The destructor does not flush, so this must run after the last Write, or the tail of the data
// never reaches the writer.
void CArchive::Flush()
{
    if (m_pWriter && !m_buffer.empty()) {
        m_pWriter->Write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
}

CArchive& CArchive::operator<<(uint8_t n)
{
    Write(&n, 1);
    return *this;
}

CArchive& CArchive::operator<<(uint16_t n)
{
    uint8_t ab[2];
    LittleEndian::Store16(ab, n);
    Write(ab, 2);
    return *this;
}

CArchive& CArchive::operator<<(uint32_t n)
{
    uint8_t ab[4];
    LittleEndian::Store32(ab, n);
    Write(ab, 4);
    return *this;
}

// ------------------------------------------------------------ loading

bool CArchive::Fill()
{
    // Once the file has returned no bytes, it is not asked again.
    if (m_bEnd)
        return false;
    m_nFill = m_pFile->Read(m_buffer.data(), m_buffer.size());
    m_nNext = 0;
    if (m_nFill == 0)
        m_bEnd = true;
    return m_nFill > 0;
}

size_t CArchive::Read(void* pBuffer, size_t nCount)
{
    auto* pBytes = static_cast<uint8_t*>(pBuffer);
    size_t nDone = 0;
    while (nDone < nCount) {
        if (m_nNext == m_nFill && !Fill())
            break;
        size_t nTake = std::min(nCount - nDone, m_nFill - m_nNext);
        std::memcpy(pBytes + nDone, m_buffer.data() + m_nNext, nTake);
        m_nNext += nTake;
        nDone += nTake;
    }
    return nDone;
}

uint64_t CArchive::GetRemaining() const
{
    if (!m_pFile)
        return 0;
    uint64_t nLength = m_pFile->GetLength();
    // The file is ahead of the reader by the unread buffer. In a file of 10000 bytes, after a
    // first fill of 4096 and 8 bytes taken, the position is 4096 - 4088 = 8 and 9992 remain.
    uint64_t nPosition = m_pFile->GetPosition() - (m_nFill - m_nNext);
    return nLength > nPosition ? nLength - nPosition : 0;
}

void CArchive::ReadNumber(void* pBuffer, size_t nCount)
{
    if (Read(pBuffer, nCount) != nCount)
        throw CFileException(EFileCause::EndOfFile, GetFilePath());
}

CArchive& CArchive::operator>>(uint8_t& n)
{
    ReadNumber(&n, 1);
    return *this;
}

CArchive& CArchive::operator>>(int8_t& n)
{
    // Read unsigned and then converted, so the byte 0xFF gives -1.
    uint8_t u;
    *this >> u;
    n = static_cast<int8_t>(u);
    return *this;
}

CArchive& CArchive::operator>>(uint16_t& n)
{
    uint8_t ab[2];
    ReadNumber(ab, 2);
    n = LittleEndian::Load16(ab);
    return *this;
}

CArchive& CArchive::operator>>(int16_t& n)
{
    uint16_t u;
    *this >> u;
    n = static_cast<int16_t>(u);
    return *this;
}

CArchive& CArchive::operator>>(uint32_t& n)
{
    uint8_t ab[4];
    ReadNumber(ab, 4);
    n = LittleEndian::Load32(ab);
    return *this;
}

CArchive& CArchive::operator>>(int32_t& n)
{
    uint32_t u;
    *this >> u;
    n = static_cast<int32_t>(u);
    return *this;
}

// ------------------------------------------------------------ whole files

CFileStatus LoadFileWith(const std::string& strPath, const std::function<void(CArchive&)>& load)
{
    CFile file;
    EFileCause cause = file.Open(strPath);
    if (cause != EFileCause::Ok)
        return CFileStatus::Fail(cause);
    try {
        CArchive ar(file);
        load(ar);
    } catch (const CFileException& e) {
        return CFileStatus::Fail(e.m_cause, e.m_strReason);
    } catch (const std::bad_alloc&) {
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    }
    return CFileStatus::Ok();
}

CFileStatus StoreFileWith(const std::string& strPath, const std::function<void(CArchive&)>& store)
{
    CSafeFileWriter writer;
    EFileCause cause = writer.Open(strPath);
    if (cause != EFileCause::Ok)
        return CFileStatus::Fail(cause == EFileCause::Other ? EFileCause::InvalidName : cause);
    try {
        CArchive ar(writer);
        store(ar);
        // Inside the try, since this last write can fail too, and before Commit, which knows
        // nothing of the archive's buffer. If anything throws, the writer is destroyed without a
        // commit and the old file stays.
        ar.Flush();
    } catch (const CFileException& e) {
        return CFileStatus::Fail(e.m_cause, e.m_strReason);
    } catch (const std::bad_alloc&) {
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    }
    return CFileStatus::FromCause(writer.Commit());
}
