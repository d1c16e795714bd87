#include "convert/StockConversion.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "convert/IconEntryDecoder.h"
#include "convert/MonochromeQuantizer.h"
#include "core/formats/LenientStockReading.h"

namespace {

constexpr int kSide = CStock::kSide;
// A file may point many entries at one broken image: only the best few are
// tried, so that a hostile directory cannot make us decode without end.
constexpr size_t kMaxDecodeAttempts = 8;

struct CCandidate {
    const CIconEntryView* m_pEntry;
    CEntryProbe m_probe;
};

int SideOf(const CEntryProbe& probe)
{
    return std::max(probe.m_nWidth, probe.m_nHeight);
}

// Nearest 32 x 32 first: an exact size, then the smallest larger, then the
// largest smaller; the most colours among equals, then the first.
bool IsBetter(const CEntryProbe& a, const CEntryProbe& b)
{
    auto rank = [](const CEntryProbe& p) {
        bool bExact = p.m_nWidth == kSide && p.m_nHeight == kSide;
        int nSide = SideOf(p);
        int nGroup = bExact ? 0 : nSide > kSide ? 1 : 2;
        int nDistance = nGroup == 1 ? nSide : -nSide;
        return std::tuple{nGroup, nDistance, -p.m_nColourBits};
    };
    return rank(a) < rank(b);
}

CConvertResult Refuse(EFileCause cause, std::string strReason)
{
    return CConvertResult::Fail(cause, std::move(strReason));
}

// Entries with the same image (the same offset and the same bytes read
// from there) are decoded once: the first of them in the order of choice
// stays.
void DropSharedImages(std::vector<CCandidate>& candidates)
{
    std::set<std::pair<uint32_t, size_t>> seen;
    std::erase_if(candidates, [&seen](const CCandidate& candidate) {
        const CIconEntryView& entry = *candidate.m_pEntry;
        return !seen.insert({entry.m_nImageOffset, DecodedBytes(entry)}).second;
    });
}

int16_t ScaleHotspot(uint16_t nHotspot, int nSourceSide)
{
    int n = static_cast<int>(nHotspot) * kSide / std::max(nSourceSide, 1);
    return static_cast<int16_t>(std::clamp(n, 0, kSide - 1));
}

} // namespace

CConvertResult ConvertIconFileBytes(const uint8_t* pBytes, size_t nSize,
                                    const CConvertOptions& options)
{
    CIconDirectoryView directory;
    if (!directory.Parse(pBytes, nSize))
        return Refuse(EFileCause::BadFormat, "not a cursor or icon file");
    std::vector<CCandidate> candidates;
    std::string strLastReason = "no image in the file";
    for (const CIconEntryView& entry : directory.GetEntries()) {
        CEntryProbe probe = ProbeEntry(entry);
        if (probe.m_kind == EEntryKind::None)
            strLastReason = probe.m_strReason;
        else
            candidates.push_back({&entry, probe});
    }
    // Best first; a candidate that Qt cannot decode gives way to the next.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const CCandidate& a, const CCandidate& b) { return IsBetter(a.m_probe, b.m_probe); });
    DropSharedImages(candidates);
    if (candidates.size() > kMaxDecodeAttempts)
        candidates.resize(kMaxDecodeAttempts);
    for (const CCandidate& candidate : candidates) {
        CDecodedEntry decoded;
        if (!DecodeEntry(*candidate.m_pEntry, candidate.m_probe, decoded, strLastReason))
            continue;
        CConvertResult result;
        result.m_value = std::make_unique<CStock>();
        QuantizeToStock(decoded, options, *result.m_value);
        if (directory.IsCursor())
            result.m_value->SetHotspot(
                ScaleHotspot(candidate.m_pEntry->m_nHotspotX, candidate.m_probe.m_nWidth),
                ScaleHotspot(candidate.m_pEntry->m_nHotspotY, candidate.m_probe.m_nHeight));
        return result;
    }
    return Refuse(EFileCause::BadFormat, strLastReason);
}

CConvertResult ConvertIconFile(const std::string& strPath, const CConvertOptions& options)
{
    std::vector<uint8_t> abyBytes;
    if (CFileStatus status = ReadIconFileBytes(strPath, abyBytes); !status)
        return Refuse(status.m_cause, status.Describe());
    return ConvertIconFileBytes(abyBytes.data(), abyBytes.size(), options);
}
