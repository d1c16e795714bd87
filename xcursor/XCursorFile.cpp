/*
 * Turns the chart steps of a document into the images of one X cursor file. WriteXCursorFile
 * checks the request, then for each size and step has MakeImage colour the stock with StockPixels,
 * enlarge it with ScalePixels and attach hotspot and delay. The images gather in one
 * XcursorImages, which SaveToMemory turns into bytes. Only then is the path touched, by
 * WriteWholeFile, so a failure in any earlier step leaves an existing file as it was.
 */
#include "xcursor/XCursorFile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/document/PixelLook.h"
#include "core/document/VornakDoc.h"
#include "core/framework/File.h"
#include "core/framework/Numeric.h"

// Last, and without the X macros that clash with our names.
#include <X11/Xcursor/Xcursor.h>
#undef None

namespace {

constexpr int kSide = CStock::kSide;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kMillisecondsPerWait = 100;

// XcursorImagesDestroy also frees the images already counted in nimage, so an early return in
// WriteXCursorFile leaks none of them.
struct CImagesDeleter {
    void operator()(XcursorImages* p) const { XcursorImagesDestroy(p); }
};
using CImages = std::unique_ptr<XcursorImages, CImagesDeleter>;

bool IsChanging(const CStock& stock, int x, int y)
{
    // TouchesChanging asks about neighbours beyond the edge; they count as not changing, and
    // GetPixel is never given a position outside the stock.
    if (x < 0 || x >= kSide || y < 0 || y >= kSide)
        return false;
    return LookOf(stock, stock.GetPixel(x, y)) == EPixelLook::Changing;
}

bool TouchesChanging(const CStock& stock, int x, int y)
{
    // All eight neighbours count, so the outline also closes at corners; (dx || dy) leaves out the
    // pixel itself.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && IsChanging(stock, x + dx, y + dy))
                return true;
    return false;
}

XcursorImage* MakeImage(const CStock& stock, int nSide, uint32_t nDelay)
{
    XcursorImage* pImage = XcursorImageCreate(nSide, nSide);
    if (pImage == nullptr)
        return nullptr;
    // The nominal size, by which a reader of the file picks its images.
    pImage->size = static_cast<XcursorDim>(nSide);
    // On a pixel that shows the stock's hotspot pixel, and within the image
    // whatever a stock read from a file says.
    pImage->xhot = static_cast<XcursorDim>(ScalePixelPosition(stock.GetHotspotX(), kSide, nSide));
    pImage->yhot = static_cast<XcursorDim>(ScalePixelPosition(stock.GetHotspotY(), kSide, nSide));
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
    // The close stands left of && so that it also happens after a failed save. It comes before the
    // buffer is used because open_memstream only settles pBuffer and nSize on a flush or close.
    bSaved = ::fclose(pStream) == 0 && bSaved;
    if (bSaved)
        abyFile.assign(pBuffer, pBuffer + nSize);
    // The buffer of open_memstream belongs to the caller, whether or not the save worked.
    std::free(pBuffer);
    return bSaved;
}

} // namespace

std::vector<uint32_t> StockPixels(const CStock& stock)
{
    std::vector<uint32_t> anPixels(static_cast<size_t>(kSide * kSide), kTransparent);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const CPixelBits bits = stock.GetPixel(x, y);
            uint32_t& n = anPixels[static_cast<size_t>(y * kSide + x)];
            switch (LookOf(stock, bits)) {
            case EPixelLook::Opaque:
                // The OR with kBlack sets the alpha byte: a colour of 0x00FF0000 becomes
                // 0xFFFF0000.
                n = kBlack | DrawnColour(stock, bits, 0);
                break;
            case EPixelLook::Changing:
                n = kBlack;
                break;
            case EPixelLook::Clear:
                // The outline goes on clear pixels only; an opaque neighbour keeps its colour.
                if (TouchesChanging(stock, x, y))
                    n = kWhite;
                break;
            }
        }
    return anPixels;
}

std::vector<uint32_t> ScalePixels(const std::vector<uint32_t>& anPixels, int nSide)
{
    std::vector<uint32_t> anScaled(static_cast<size_t>(nSide) * static_cast<size_t>(nSide));
    // Integer division picks the source pixel. From 32 to 48, the columns 0, 1, 2, 3 take 0, 0, 1,
    // 2 and column 47 takes 31, so the index stays inside the source.
    for (int y = 0; y < nSide; ++y)
        for (int x = 0; x < nSide; ++x)
            anScaled[static_cast<size_t>(y * nSide + x)] =
                anPixels[static_cast<size_t>((y * kSide / nSide) * kSide + x * kSide / nSide)];
    return anScaled;
}

bool IsXCursorSize(int nSide)
{
    for (int nSize : kXCursorSizes)
        if (nSide == nSize)
            return true;
    return false;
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
        if (!IsXCursorSize(nSide))
            return CFileStatus::Fail(EFileCause::BadFormat, "sizes are 32, 48, 64 and 96");
    int nImages = nSteps * static_cast<int>(options.m_anSizes.size());
    CImages pImages(XcursorImagesCreate(nImages));
    if (!pImages)
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    // Sizes outside, steps inside: the images of one size then follow each other in chart order,
    // which is the order an animation plays in.
    for (int nSide : options.m_anSizes)
        for (int i = 0; i < nSteps; ++i) {
            const CChartStep& step = *doc.GetChartStep(i);
            XcursorImage* pImage = MakeImage(*step.GetStock(), nSide, XCursorDelay(step.GetWait()));
            if (pImage == nullptr)
                return CFileStatus::Fail(EFileCause::Other, "out of memory");
            // From here the image belongs to pImages; nimage has to grow with each one, as saving
            // and freeing go by it.
            pImages->images[pImages->nimage++] = pImage;
        }
    std::vector<uint8_t> abyFile;
    if (!SaveToMemory(pImages.get(), abyFile))
        return CFileStatus::Fail(EFileCause::Other, "libXcursor could not write the images");
    return WriteWholeFile(strPath, abyFile.data(), abyFile.size(), links);
}
