#include "core/ani/DocAniConversion.h"

#include <algorithm>
#include <cstring>

#include "core/ani/AniCursor.h"
#include "core/document/VornakDoc.h"
#include "core/formats/LenientStockReading.h"

namespace {

constexpr uint32_t kJiffiesPerWait = 6;
constexpr int kSide = CStock::kSide;

// An INFO text as read holds its zero byte; the document keeps the bytes
// before the first zero, at most 31 of them.
std::string TextFromInfo(const std::string& strInfo)
{
    std::string strText = strInfo.substr(0, strInfo.find('\0'));
    if (strText.size() > CVornakDoc::kMaxTextBytes)
        strText.resize(CVornakDoc::kMaxTextBytes);
    return strText;
}

std::unique_ptr<CAniFrame> FrameFromStock(const CStock& stock, const CVornakDoc& doc)
{
    auto pImage = std::make_unique<CAniImage>();
    CAniDirEntry& entry = pImage->m_entry;
    entry.m_nWidth = static_cast<uint8_t>(doc.GetImageWidth());
    entry.m_nHeight = static_cast<uint8_t>(doc.GetImageHeight());
    entry.m_nHotspotX = static_cast<uint16_t>(stock.GetHotspotX());
    entry.m_nHotspotY = static_cast<uint16_t>(stock.GetHotspotY());
    entry.m_nBytesInImage = static_cast<uint32_t>(CStock::kImageBlockSize);
    entry.m_nImageOffset =
        static_cast<uint32_t>(CAniFrame::s_nHeaderSize + CAniImage::s_nEntrySize);
    pImage->m_abyBlock.assign(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
    // The header came from whatever file the stock was read from; its bit
    // count must not cut the frame short.
    pImage->m_bWholeBlock = true;

    auto pFrame = std::make_unique<CAniFrame>();
    pFrame->m_nResourceType = CAniFrame::s_nTypeCursor;
    pFrame->m_nImageCount = 1;
    pFrame->m_apImages.push_back(std::move(pImage));
    return pFrame;
}

// A frame the strict search finds nothing in may still hold a monochrome
// image behind its directory, as frames made by other programs do.
bool FindFrameImageLeniently(const CAniFrame& frame, CMonochromeImage& image)
{
    return FindMonochromeImage(frame.m_abyContent.data(), frame.m_abyContent.size(), image);
}

std::unique_ptr<CStock> StockFromFrame(const CAniFrame& frame)
{
    auto pStock = std::make_unique<CStock>(kSide, kSide, 1);
    int nImage = frame.FindImage(kSide, kSide, 1);
    CMonochromeImage lenient;
    if (nImage < 0 && FindFrameImageLeniently(frame, lenient)) {
        // The hotspot fields are taken whatever the frame's type, as below.
        pStock->SetImageBlock(lenient.m_abBlock.data());
        pStock->SetHotspot(static_cast<int16_t>(lenient.m_nEntryHotspotX),
                           static_cast<int16_t>(lenient.m_nEntryHotspotY));
    }
    if (nImage < 0)
        return pStock; // transparent when CheckAniImport refuses the frame
    const CAniImage& image = *frame.m_apImages[static_cast<size_t>(nImage)];
    pStock->SetImageBlock(image.m_abyBlock.data());
    pStock->SetHotspot(static_cast<int16_t>(image.m_entry.m_nHotspotX),
                       static_cast<int16_t>(image.m_entry.m_nHotspotY));
    return pStock;
}

} // namespace

bool HasStockImage(const CAniFrame& frame)
{
    CMonochromeImage image;
    return frame.FindImage(kSide, kSide, 1) >= 0 || FindFrameImageLeniently(frame, image);
}

namespace {

constexpr uint64_t kMaxWait = 255;
constexpr double kJiffiesPerSecond = 60.0;

// The jiffies of step nStep: its rate, or the header's default rate, taken
// as the unsigned numbers they are.
uint64_t StepJiffies(const CAniCursor& ani, size_t nStep)
{
    if (nStep < ani.m_anRates.size())
        return ani.m_anRates[nStep];
    return ani.m_header.m_nDisplayRate;
}

size_t ImportedStepCount(const CAniCursor& ani)
{
    return ani.m_anSequence.empty() ? ani.m_apFrames.size() : ani.m_anSequence.size();
}

} // namespace

// A wait beyond 255 would wrap to a short one: a long step stays the longest.
uint8_t AniImportWait(const CAniCursor& ani, size_t nStep)
{
    const uint64_t nWait = StepJiffies(ani, nStep) / kJiffiesPerWait;
    return static_cast<uint8_t>(std::clamp<uint64_t>(nWait, 1, kMaxWait));
}

uint16_t AniSequenceStock(uint32_t nEntry)
{
    return static_cast<uint16_t>(nEntry & 0xFFFF);
}

CTimingRounding AniImportTiming(const CAniCursor& ani)
{
    CTimingRounding rounding;
    size_t nSteps =
        std::min(ImportedStepCount(ani), static_cast<size_t>(CVornakDoc::kMaxChartSteps));
    for (size_t i = 0; i < nSteps; ++i)
        rounding.Add(static_cast<double>(StepJiffies(ani, i)) * 1000.0 / kJiffiesPerSecond,
                     AniImportWait(ani, i));
    return rounding;
}

EAniImportProblem CheckAniImport(const CAniCursor& ani)
{
    if (!std::all_of(ani.m_apFrames.begin(), ani.m_apFrames.end(),
                     [](const auto& pFrame) { return pFrame && HasStockImage(*pFrame); }))
        return EAniImportProblem::NoMatchingImage;
    if (ani.m_apFrames.size() > static_cast<size_t>(CVornakDoc::kMaxStocks))
        return EAniImportProblem::TooManyFrames;
    if (ImportedStepCount(ani) > static_cast<size_t>(CVornakDoc::kMaxChartSteps))
        return EAniImportProblem::TooManySteps;
    for (uint32_t nEntry : ani.m_anSequence)
        if (AniSequenceStock(nEntry) >= ani.m_apFrames.size())
            return EAniImportProblem::SequenceOutOfRange;
    return EAniImportProblem::None;
}

const char* AniImportProblemText(EAniImportProblem problem)
{
    switch (problem) {
    case EAniImportProblem::None:
        return "no problem";
    case EAniImportProblem::NoMatchingImage:
        return "a frame has no 32 x 32 monochrome image";
    case EAniImportProblem::SequenceOutOfRange:
        return "the sequence names a frame that does not exist";
    case EAniImportProblem::TooManyFrames:
        return "more than 256 frames";
    case EAniImportProblem::TooManySteps:
        return "more than 256 steps";
    }
    return "unknown problem";
}

std::unique_ptr<CAniCursor> CVornakDoc::ToAniCursor() const
{
    auto pAni = std::make_unique<CAniCursor>();
    pAni->m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("INAM"))] = m_strProductionTitle;
    pAni->m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("IART"))] = m_strProducer;
    pAni->m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("ISFT"))] = kAniCreatorText;

    CAniHeader& header = pAni->m_header;
    header = CAniHeader{};
    header.m_nFrames = static_cast<uint32_t>(m_stocks.size());
    header.m_nSteps = static_cast<uint32_t>(m_chart.size());
    header.m_nDisplayRate = kJiffiesPerWait;
    // The sequence bit must be set: players that honour the flags ignore
    // "seq " without it and play the frames in pool order.
    header.m_nFlags = CAniHeader::s_nFlagIcon | CAniHeader::s_nFlagSequence;

    // A wait of 0 shows for one tick in the preview; a rate of 0 is a step
    // some players never show, and a chart of them stops their clock.
    for (const auto& pStep : m_chart) {
        pAni->m_anRates.push_back(std::max<uint32_t>(pStep->GetWait(), 1) * kJiffiesPerWait);
        pAni->m_anSequence.push_back(static_cast<uint32_t>(FindStock(pStep->GetStock())));
    }
    for (const auto& pStock : m_stocks)
        pAni->m_apFrames.push_back(FrameFromStock(*pStock, *this));
    return pAni;
}

// Never breaks the document's limits, even for a model that CheckAniImport
// would refuse: frames beyond 256 and sequence entries without a frame are
// left out.
void CVornakDoc::FromAniCursor(const CAniCursor& ani)
{
    SetProductionInfo(
        TextFromInfo(ani.m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("INAM"))]),
        TextFromInfo(ani.m_astrInfo[static_cast<size_t>(CAniCursor::FindInfo("IART"))]));
    size_t nFrames = std::min(ani.m_apFrames.size(), static_cast<size_t>(kMaxStocks));
    for (size_t i = 0; i < nFrames; ++i)
        InsertStock(-1, StockFromFrame(*ani.m_apFrames[i]));

    bool bSequence = !ani.m_anSequence.empty();
    size_t nSteps = bSequence ? ani.m_anSequence.size() : static_cast<size_t>(GetStockCount());
    for (size_t i = 0; i < nSteps && GetChartCount() < kMaxChartSteps; ++i) {
        uint32_t nStock =
            bSequence ? AniSequenceStock(ani.m_anSequence[i]) : static_cast<uint32_t>(i);
        if (nStock >= static_cast<uint32_t>(GetStockCount()))
            continue;
        auto pStep = std::make_unique<CChartStep>();
        pStep->SetStock(GetStock(static_cast<int>(nStock)));
        pStep->SetWait(AniImportWait(ani, i));
        InsertChartStep(-1, std::move(pStep));
    }
}
