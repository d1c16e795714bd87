#include "core/ani/AniCursor.h"

#include <algorithm>
#include <utility>

#include "core/ani/AniFile.h"

namespace {

bool Report(CFileStatus status, EFileCause* pCause, std::string* pstrReason)
{
    if (pCause)
        *pCause = status.m_cause;
    if (pstrReason)
        *pstrReason = std::move(status.m_strReason);
    return status.m_bOk;
}

} // namespace

int CAniCursor::FindInfo(std::string_view strId)
{
    auto it = std::find(s_astrInfoIds.begin(), s_astrInfoIds.end(), strId);
    return it == s_astrInfoIds.end() ? -1 : static_cast<int>(it - s_astrInfoIds.begin());
}

bool CAniCursor::HasImageInEveryFrame(int nWidth, int nHeight, int nBitCount) const
{
    return std::all_of(m_apFrames.begin(), m_apFrames.end(), [&](const auto& pFrame) {
        return pFrame && pFrame->FindImage(nWidth, nHeight, nBitCount) >= 0;
    });
}

bool CAniCursor::Write(const std::string& strPath, EFileCause* pCause,
                       std::string* pstrReason) const
{
    return Write(strPath, EOrder::InfoFirst, pCause, pstrReason);
}

bool CAniCursor::Write(const std::string& strPath, EOrder order, EFileCause* pCause,
                       std::string* pstrReason) const
{
    return Report(AniFile::Write(strPath, *this, order), pCause, pstrReason);
}

bool CAniCursor::Read(const std::string& strPath, EFileCause* pCause, std::string* pstrReason)
{
    return Report(AniFile::Read(strPath, *this), pCause, pstrReason);
}
