#include "xcursor/XCursorFile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/document/VornakDoc.h"
#include "core/framework/File.h"

// Last, and without the X macros that clash with our names.
#include <X11/Xcursor/Xcursor.h>
#undef None

namespace {

constexpr int kSide = CStock::kSide;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kMillisecondsPerWait = 100;

struct CImagesDeleter {
    void operator()(XcursorImages* p) const { XcursorImagesDestroy(p); }
};
using CImages = std::unique_ptr<XcursorImages, CImagesDeleter>;

bool IsInverted(const CStock& stock, int x, int y)
{
    CPixelBits bits = stock.GetPixel(x, y);
    return bits.m_bAnd && bits.m_bXor;
}

bool TouchesInverted(const CStock& stock, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && IsInverted(stock, x + dx, y + dy))
                return true;
    return false;
}

int16_t Clamp(int n, int nMax)
{
    return static_cast<int16_t>(n < 0 ? 0 : n > nMax ? nMax : n);
}

XcursorImage* MakeImage(const CStock& stock, int nSide, uint32_t nDelay)
{
    XcursorImage* pImage = XcursorImageCreate(nSide, nSide);
    if (pImage == nullptr)
        return nullptr;
    pImage->size = static_cast<XcursorDim>(nSide);
    // The hotspot must lie in the image; a stock read from a file may say
    // otherwise.
    pImage->xhot = static_cast<XcursorDim>(Clamp(stock.GetHotspotX() * nSide / kSide, nSide - 1));
    pImage->yhot = static_cast<XcursorDim>(Clamp(stock.GetHotspotY() * nSide / kSide, nSide - 1));
    pImage->delay = nDelay;
    std::vector<uint32_t> anPixels = ScalePixels(StockPixels(stock), nSide);
    for (size_t i = 0; i < anPixels.size(); ++i)
        pImage->pixels[i] = anPixels[i];
    return pImage;
}

// libXcursor writes to a stream; a stream in memory lets the bytes go
// through the safe writer like every other file of ours.
bool SaveToMemory(const XcursorImages* pImages, std::vector<uint8_t>& abyFile)
{
    char* pBuffer = nullptr;
    size_t nSize = 0;
    FILE* pStream = ::open_memstream(&pBuffer, &nSize);
    if (pStream == nullptr)
        return false;
    bool bSaved = XcursorFileSaveImages(pStream, pImages) == XcursorTrue;
    bSaved = ::fclose(pStream) == 0 && bSaved;
    if (bSaved)
        abyFile.assign(pBuffer, pBuffer + nSize);
    std::free(pBuffer);
    return bSaved;
}

} // namespace

std::vector<uint32_t> StockPixels(const CStock& stock)
{
    std::vector<uint32_t> anPixels(static_cast<size_t>(kSide * kSide), kTransparent);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            CPixelBits bits = stock.GetPixel(x, y);
            uint32_t& n = anPixels[static_cast<size_t>(y * kSide + x)];
            if (!bits.m_bAnd)
                n = bits.m_bXor ? kWhite : kBlack;
            else if (bits.m_bXor)
                n = kBlack;
            else if (TouchesInverted(stock, x, y))
                n = kWhite;
        }
    return anPixels;
}

std::vector<uint32_t> ScalePixels(const std::vector<uint32_t>& anPixels, int nSide)
{
    std::vector<uint32_t> anScaled(static_cast<size_t>(nSide) * static_cast<size_t>(nSide));
    for (int y = 0; y < nSide; ++y)
        for (int x = 0; x < nSide; ++x)
            anScaled[static_cast<size_t>(y * nSide + x)] =
                anPixels[static_cast<size_t>((y * kSide / nSide) * kSide + x * kSide / nSide)];
    return anScaled;
}

uint32_t XCursorDelay(uint8_t nWait)
{
    return (nWait == 0 ? 1u : nWait) * kMillisecondsPerWait;
}

CFileStatus WriteXCursorFile(const CVornakDoc& doc, const std::string& strPath,
                             const CXCursorOptions& options, ELinkRule links)
{
    int nSteps = doc.GetChartCount();
    if (nSteps == 0)
        return CFileStatus::Fail(EFileCause::BadFormat, "the document has no chart steps");
    for (int nSide : options.m_anSizes)
        if (nSide != 32 && nSide != 48 && nSide != 64)
            return CFileStatus::Fail(EFileCause::BadFormat, "sizes are 32, 48 and 64");
    int nImages = nSteps * static_cast<int>(options.m_anSizes.size());
    CImages pImages(XcursorImagesCreate(nImages));
    if (!pImages)
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    for (int nSide : options.m_anSizes)
        for (int i = 0; i < nSteps; ++i) {
            const CChartStep& step = *doc.GetChartStep(i);
            XcursorImage* pImage = MakeImage(*step.GetStock(), nSide, XCursorDelay(step.GetWait()));
            if (pImage == nullptr)
                return CFileStatus::Fail(EFileCause::Other, "out of memory");
            pImages->images[pImages->nimage++] = pImage;
        }
    std::vector<uint8_t> abyFile;
    if (!SaveToMemory(pImages.get(), abyFile))
        return CFileStatus::Fail(EFileCause::Other, "libXcursor could not write the images");
    return WriteWholeFile(strPath, abyFile.data(), abyFile.size(), links);
}
