/*
 * Hands file work to AniFile and answers lookups by linear scans of the INFO ids and the frames.
 */
#include "core/ani/AniCursor.h"

#include <algorithm>

#include "core/ani/AniFile.h"

int CAniCursor::FindInfo(std::string_view strId)
{
    auto it = std::find(s_astrInfoIds.begin(), s_astrInfoIds.end(), strId);
    return it == s_astrInfoIds.end() ? -1 : static_cast<int>(it - s_astrInfoIds.begin());
}

bool CAniCursor::HasImageInEveryFrame(int nWidth, int nHeight, int nBitCount) const
{
    return std::all_of(m_apFrames.begin(), m_apFrames.end(), [&](const auto& pFrame) {
        // An empty frame slot counts as lacking the image; the null test must come first.
        return pFrame && pFrame->FindImage(nWidth, nHeight, nBitCount) >= 0;
    });
}

CFileStatus CAniCursor::Write(const std::string& strPath) const
{
    // InfoFirst also writes all INFO items that are set, where HeaderFirst keeps just name and
    // artist.
    return Write(strPath, EOrder::InfoFirst);
}

CFileStatus CAniCursor::Write(const std::string& strPath, EOrder order) const
{
    return AniFile::Write(strPath, *this, order);
}

CFileStatus CAniCursor::Read(const std::string& strPath)
{
    return AniFile::Read(strPath, *this);
}
