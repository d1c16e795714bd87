/*
 * Walks the nested chunks of a RIFF file through one shared position. Entering a chunk puts the
 * position at its data, reading moves it on, and leaving sets it behind the chunk, so a caller
 * enters, reads and leaves before it enters the next sibling. Bytes are fetched through a window
 * kept in memory, except for large reads, which go straight to the file.
 */
#include "core/ani/RiffReader.h"

#include <algorithm>
#include <cstring>

EFileCause CRiffReader::Open(const std::string& strPath)
{
    EFileCause cause = m_file.Open(strPath);
    m_fileChunk = CRiffChunk();
    m_nPosition = 0;
    // Without this, a second file could be served bytes of the first from the window.
    m_abyWindow.clear();
    m_nWindowStart = 0;
    if (cause == EFileCause::Ok) {
        m_fileChunk.m_nDataEnd = m_file.GetLength();
        m_fileChunk.m_nNext = m_file.GetLength();
    }
    return cause;
}

void CRiffReader::Close()
{
    m_file.Close();
    m_abyWindow.clear();
}

bool CRiffReader::FindRiff(std::string_view strFormType, CRiffChunk& riff)
{
    m_nPosition = 0;
    // Every chunk moves the position on by at least its 8-byte header.
    while (EnterNextChunk(m_fileChunk, riff)) {
        if (riff.GetId() == "RIFF" && riff.GetType() == strFormType)
            return true;
        LeaveChunk(riff);
    }
    return false;
}

bool CRiffReader::EnterNextChunk(const CRiffChunk& parent, CRiffChunk& chunk)
{
    // The first two tests keep the unsigned subtraction from wrapping. The position lies past the
    // parent's end once a chunk with an overlong size has been left.
    if (m_nPosition < parent.m_nDataStart || m_nPosition > parent.m_nDataEnd ||
        parent.m_nDataEnd - m_nPosition < 8)
        return false;
    uint8_t abHeader[8];
    if (ReadAt(m_nPosition, abHeader, sizeof abHeader) != sizeof abHeader)
        return false;
    chunk = CRiffChunk();
    std::memcpy(chunk.m_achId.data(), abHeader, 4);
    chunk.m_nSize = LittleEndian::Load32(abHeader + 4);
    chunk.m_nDataStart = m_nPosition + 8;
    uint64_t nStoredEnd = chunk.m_nDataStart + chunk.m_nSize;
    chunk.m_nDataEnd = std::min(nStoredEnd, parent.m_nDataEnd);
    // An odd size is followed by a pad byte: with data at 20 and a stored size of 5, the data ends
    // at 25 and the next chunk starts at 26.
    chunk.m_nNext = nStoredEnd + chunk.m_nSize % 2;
    m_nPosition = chunk.m_nDataStart;
    if ((chunk.GetId() == "RIFF" || chunk.IsList()) && chunk.GetDataSize() >= 4) {
        Read(chunk, chunk.m_achType.data(), chunk.m_achType.size());
        // Reading the type has moved the position, so the first child is looked for behind it and
        // the type no longer counts in the data size.
        chunk.m_nDataStart = m_nPosition;
    }
    return true;
}

size_t CRiffReader::Read(const CRiffChunk& chunk, void* pBuffer, size_t nCount)
{
    size_t nAllowed = static_cast<size_t>(std::min<uint64_t>(nCount, GetRemaining(chunk)));
    size_t nDone = ReadAt(m_nPosition, pBuffer, nAllowed);
    m_nPosition += nDone;
    return nDone;
}

uint64_t CRiffReader::GetRemaining(const CRiffChunk& chunk) const
{
    if (m_nPosition < chunk.m_nDataStart || m_nPosition >= chunk.m_nDataEnd)
        return 0;
    return chunk.m_nDataEnd - m_nPosition;
}

void CRiffReader::ReadWholeData(const CRiffChunk& chunk, std::vector<uint8_t>& abyData)
{
    // The data range never runs past the file, so its size is what the
    // file really holds.
    abyData.resize(static_cast<size_t>(chunk.GetDataSize()));
    abyData.resize(ReadAt(chunk.m_nDataStart, abyData.data(), abyData.size()));
}

void CRiffReader::LeaveChunk(const CRiffChunk& chunk)
{
    m_nPosition = chunk.m_nNext;
}

size_t CRiffReader::ReadAt(uint64_t nPosition, void* pBuffer, size_t nCount)
{
    constexpr size_t kWindowSize = 64 * 1024;
    if (nCount == 0)
        return 0;
    if (nCount > kWindowSize) {
        m_file.Seek(nPosition);
        return m_file.Read(pBuffer, nCount);
    }
    uint64_t nWindowEnd = m_nWindowStart + m_abyWindow.size();
    // A request not wholly inside the window reloads it from the requested position. Larger
    // requests were handled above, so one window can hold the whole request.
    if (nPosition < m_nWindowStart || nPosition + nCount > nWindowEnd) {
        m_abyWindow.resize(kWindowSize);
        m_file.Seek(nPosition);
        m_abyWindow.resize(m_file.Read(m_abyWindow.data(), kWindowSize));
        m_nWindowStart = nPosition;
    }
    size_t nOffset = static_cast<size_t>(nPosition - m_nWindowStart);
    size_t nDone = std::min(nCount, m_abyWindow.size() - std::min(nOffset, m_abyWindow.size()));
    std::memcpy(pBuffer, m_abyWindow.data() + nOffset, nDone);
    return nDone;
}
