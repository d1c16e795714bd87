#include "convert/AniFrameConversion.h"

#include <string>
#include <vector>

#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"

namespace {

std::unique_ptr<CAniFrame> FrameOf(const CStock& stock)
{
    auto pImage = std::make_unique<CAniImage>();
    pImage->m_entry = {static_cast<uint8_t>(CStock::kSide),
                       static_cast<uint8_t>(CStock::kSide),
                       0,
                       0,
                       static_cast<uint16_t>(stock.GetHotspotX()),
                       static_cast<uint16_t>(stock.GetHotspotY()),
                       static_cast<uint32_t>(CStock::kImageBlockSize),
                       static_cast<uint32_t>(CAniFrame::s_nHeaderSize + CAniImage::s_nEntrySize)};
    pImage->m_abyBlock.assign(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
    auto pFrame = std::make_unique<CAniFrame>();
    pFrame->m_nResourceType = CAniFrame::s_nTypeCursor;
    pFrame->m_nImageCount = 1;
    pFrame->m_apImages.push_back(std::move(pImage));
    return pFrame;
}

} // namespace

CFileResult<int> ConvertAniFrames(CAniCursor& ani, const CConvertOptions& options)
{
    std::vector<std::pair<size_t, std::unique_ptr<CAniFrame>>> converted;
    for (size_t i = 0; i < ani.m_apFrames.size(); ++i) {
        const auto& pFrame = ani.m_apFrames[i];
        if (pFrame && HasStockImage(*pFrame))
            continue;
        CConvertResult stock = pFrame ? ConvertIconFileBytes(pFrame->m_abyContent.data(),
                                                             pFrame->m_abyContent.size(), options)
                                      : CConvertResult::Fail(EFileCause::BadFormat, "no image");
        if (!stock)
            return CFileResult<int>::Fail(stock.m_status.m_cause, "frame " + std::to_string(i) +
                                                                      ": " +
                                                                      stock.m_status.Describe());
        converted.emplace_back(i, FrameOf(*stock.m_value));
    }
    for (auto& [nFrame, pFrame] : converted)
        ani.m_apFrames[nFrame] = std::move(pFrame);
    return {CFileStatus::Ok(), static_cast<int>(converted.size())};
}
