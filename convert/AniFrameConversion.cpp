/*
 * Replaces the frames of an animated cursor that hold no stock image by converted ones.
 * ConvertAniFrames runs three steps in order: FramesToConvert copies out the contents with their
 * positions, ConvertFrames turns the copies into stocks without touching the cursor, and
 * PutConvertedFrames writes them back by position. The position list ties the steps together, so
 * its order must match that of the stocks.
 */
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
    // The block is copied, so the frame does not depend on the stock afterwards. With one image,
    // it starts right after the header and the single directory entry.
    pImage->m_abyBlock.assign(stock.ImageBlock(), stock.ImageBlock() + CStock::kImageBlockSize);
    auto pFrame = std::make_unique<CAniFrame>();
    pFrame->m_nResourceType = CAniFrame::s_nTypeCursor;
    pFrame->m_nImageCount = 1;
    pFrame->m_apImages.push_back(std::move(pImage));
    return pFrame;
}

} // namespace

CFramesToConvert FramesToConvert(const CAniCursor& ani)
{
    CFramesToConvert frames;
    for (size_t i = 0; i < ani.m_apFrames.size(); ++i) {
        const auto& pFrame = ani.m_apFrames[i];
        // A null frame is listed too, with empty contents, so that both lists stay the same
        // length.
        if (pFrame && HasStockImage(*pFrame))
            continue;
        frames.m_anPositions.push_back(i);
        frames.m_contents.push_back(pFrame ? pFrame->m_abyContent : std::vector<uint8_t>());
    }
    return frames;
}

CFileResult<CConvertedStocks> ConvertFrames(const CFramesToConvert& frames,
                                            const CConvertOptions& options)
{
    CFileResult<CConvertedStocks> result;
    for (size_t i = 0; i < frames.m_contents.size(); ++i) {
        const std::vector<uint8_t>& content = frames.m_contents[i];
        CConvertResult stock = content.empty()
                                   ? CConvertResult::Fail(EFileCause::BadFormat, "no image")
                                   : ConvertIconFileBytes(content.data(), content.size(), options);
        // The number is the zero-based place in the animation, not in the list: with positions 2
        // and 5, a failure of the second reports "frame 5".
        if (!stock)
            return CFileResult<CConvertedStocks>::Fail(
                stock.m_status.m_cause, "frame " + std::to_string(frames.m_anPositions[i]) + ": " +
                                            stock.m_status.Describe());
        result.m_value.push_back(std::move(stock.m_value));
    }
    return result;
}

void PutConvertedFrames(CAniCursor& ani, const std::vector<size_t>& anPositions,
                        const CConvertedStocks& stocks)
{
    // The shorter list ends the loop, and positions past the end or null stocks are skipped,
    // leaving those frames as they are.
    for (size_t i = 0; i < anPositions.size() && i < stocks.size(); ++i)
        if (anPositions[i] < ani.m_apFrames.size() && stocks[i])
            ani.m_apFrames[anPositions[i]] = FrameOf(*stocks[i]);
}

CFileResult<int> ConvertAniFrames(CAniCursor& ani, const CConvertOptions& options)
{
    CFramesToConvert frames = FramesToConvert(ani);
    CFileResult<CConvertedStocks> stocks = ConvertFrames(frames, options);
    // Returning before the first write to the cursor is what makes the replacement all or nothing.
    if (!stocks)
        return {stocks.m_status, 0};
    PutConvertedFrames(ani, frames.m_anPositions, stocks.m_value);
    return {CFileStatus::Ok(), static_cast<int>(stocks.m_value.size())};
}
