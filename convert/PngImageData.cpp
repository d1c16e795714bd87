/*
 * Walks a PNG's chunks in memory and inflates its IDAT data purely to count the bytes that come
 * out. CheckPngImageData first derives a bound from the size, depth and interlace byte, then feeds
 * the IDAT chunks in order to one CBoundedInflater, whose zlib state carries over between them.
 * Both walks rely on NextChunk, which advances the position and hands out a chunk when its whole
 * frame lies inside the bytes. They start past the signature, whose bytes they do not compare.
 */
#include "convert/PngImageData.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkFrame = 12; // length, type and CRC around the data
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Output goes to one buffer, reused: large enough for most images at once,
// which lets zlib inflate at its fastest.
constexpr size_t kInflateBuffer = 1024 * 1024;
constexpr size_t kInterlaceAt = kSignatureSize + 8 + 12; // IHDR's interlace method

uint32_t Load32Big(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

size_t PassBytes(uint32_t nWidth, uint32_t nHeight, int nBitsPerPixel)
{
    if (nWidth == 0 || nHeight == 0)
        return 0;
    // A row rounds up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2, or 3 with the
    // filter byte. The width is widened first so that the product is not cut to 32 bits.
    size_t nRow = (size_t{nWidth} * static_cast<size_t>(nBitsPerPixel) + 7) / 8;
    return size_t{nHeight} * (1 + nRow);
}

// The seven passes of Adam7: first column and row, then the steps.
struct CPass {
    uint32_t m_nX, m_nY, m_nStepX, m_nStepY;
};
constexpr std::array<CPass, 7> kPasses = {{{0, 0, 8, 8},
                                           {4, 0, 8, 8},
                                           {0, 4, 4, 8},
                                           {2, 0, 4, 4},
                                           {0, 2, 2, 4},
                                           {1, 0, 2, 2},
                                           {0, 1, 1, 2}}};

uint32_t PassSide(uint32_t nSide, uint32_t nStart, uint32_t nStep)
{
    // Counts the positions start, start + step and so on below the side: 10 from 4 by 8 gives 13 /
    // 8 = 1. The comparison keeps the unsigned subtraction from wrapping, as with a side of 3.
    return nSide > nStart ? (nSide - nStart + nStep - 1) / nStep : 0;
}

// Inflates the image data chunk by chunk, counting what comes out.
class CBoundedInflater {
public:
    // The one byte over the bound lets a small overrun show in a single call, and gives inflate
    // room to write even when the bound is 0.
    explicit CBoundedInflater(size_t nBound)
        : m_nBound(nBound), m_nOut(std::min(nBound + 1, kInflateBuffer)),
          m_pOut(new Bytef[m_nOut]) // never read, so left as it comes
    {
        m_bReady = inflateInit(&m_stream) == Z_OK;
    }
    ~CBoundedInflater()
    {
        if (m_bReady)
            inflateEnd(&m_stream);
    }
    // A copy would end the same zlib state twice.
    CBoundedInflater(const CBoundedInflater&) = delete;
    CBoundedInflater& operator=(const CBoundedInflater&) = delete;

    // False, with a reason, as soon as the data is broken or inflates past the bound.
    bool Feed(const uint8_t* pData, size_t nSize, std::string& strReason)
    {
        if (!m_bReady) {
            strReason = "out of memory";
            return false;
        }
        m_stream.next_in = const_cast<Bytef*>(pData);
        m_stream.avail_in = static_cast<uInt>(nSize);
        // Running out of input is success, as the next IDAT chunk may carry the stream on; bytes
        // after the stream's end are ignored.
        while (m_stream.avail_in > 0 && !m_bEnded) {
            m_stream.next_out = m_pOut.get();
            m_stream.avail_out = static_cast<uInt>(m_nOut);
            int nResult = inflate(&m_stream, Z_NO_FLUSH);
            // Counted before the result is judged, so an overrun is reported even when the same
            // call also ends or breaks the stream.
            m_nInflated += m_nOut - m_stream.avail_out;
            if (m_nInflated > m_nBound) {
                strReason = "PNG image data that inflates past its rows";
                return false;
            }
            if (nResult == Z_STREAM_END)
                m_bEnded = true;
            else if (nResult != Z_OK) {
                strReason = "broken PNG image data";
                return false;
            }
        }
        return true;
    }

private:
    size_t m_nBound;
    // Must stay declared before m_pOut, whose initializer uses it.
    size_t m_nOut;
    std::unique_ptr<Bytef[]> m_pOut;
    z_stream m_stream{};
    bool m_bReady = false;
    bool m_bEnded = false;
    size_t m_nInflated = 0;
};

struct CChunk {
    const uint8_t* m_pType = nullptr;
    const uint8_t* m_pData = nullptr;
    uint32_t m_nLength = 0;
    bool Is(const char* pszType) const { return std::memcmp(m_pType, pszType, 4) == 0; }
};

// End is 0 so that a walk can use the value as its loop condition.
enum EChunk { End = 0, Next, Broken };

// The chunk at nAt, which then moves past it; End when no chunk's frame
// fits in what is left.
EChunk NextChunk(const uint8_t* pBytes, size_t nSize, size_t& nAt, CChunk& chunk)
{
    if (nAt > nSize || nSize - nAt < kChunkFrame)
        return End;
    chunk.m_nLength = Load32Big(pBytes + nAt);
    // The test above keeps these subtractions from wrapping. With 100 bytes left, a length of 88
    // is the longest that fits.
    if (chunk.m_nLength > kMaxChunkLength || chunk.m_nLength > nSize - nAt - kChunkFrame)
        return Broken;
    chunk.m_pType = pBytes + nAt + 4;
    chunk.m_pData = chunk.m_pType + 4;
    nAt += kChunkFrame + chunk.m_nLength;
    return Next;
}

// The first letter of a critical chunk's type is upper case.
bool IsCritical(const CChunk& chunk)
{
    return (chunk.m_pType[0] & 0x20) == 0;
}

bool HasRightCrc(const CChunk& chunk)
{
    uLong nCrc = crc32(0, chunk.m_pType, 4 + chunk.m_nLength);
    return nCrc == Load32Big(chunk.m_pData + chunk.m_nLength);
}

CPngCheck Refuse(const char* pszReason)
{
    CPngCheck check;
    check.m_strReason = pszReason;
    return check;
}

} // namespace

size_t PngImageDataBound(uint32_t nWidth, uint32_t nHeight, int nBitsPerPixel, bool bInterlaced)
{
    if (!bInterlaced)
        return PassBytes(nWidth, nHeight, nBitsPerPixel);
    // Passes add rows and padding: 8 x 8 pixels of 1 bit take 16 bytes plain but 2 + 2 + 2 + 4 + 4
    // + 8 + 8 = 30 interlaced.
    size_t nBytes = 0;
    for (const CPass& pass : kPasses)
        nBytes += PassBytes(PassSide(nWidth, pass.m_nX, pass.m_nStepX),
                            PassSide(nHeight, pass.m_nY, pass.m_nStepY), nBitsPerPixel);
    return nBytes;
}

CPngCheck CheckPngImageData(const uint8_t* pBytes, size_t nSize, uint32_t nWidth, uint32_t nHeight,
                            int nBitsPerPixel)
{
    if (nSize <= kInterlaceAt)
        return Refuse("a PNG image without its header");
    CBoundedInflater inflater(
        PngImageDataBound(nWidth, nHeight, nBitsPerPixel, pBytes[kInterlaceAt] != 0));
    size_t nAt = kSignatureSize;
    CChunk chunk;
    while (EChunk next = NextChunk(pBytes, nSize, nAt, chunk)) {
        if (next == EChunk::Broken)
            return Refuse("a PNG chunk that runs past the image");
        // Tested before Feed, so that damaged image data is refused before zlib sees it; ancillary
        // chunks pass unchecked.
        if (IsCritical(chunk) && !HasRightCrc(chunk))
            return Refuse("a PNG chunk whose CRC is wrong");
        std::string strReason;
        if (chunk.Is("IDAT") && !inflater.Feed(chunk.m_pData, chunk.m_nLength, strReason)) {
            CPngCheck check;
            check.m_strReason = std::move(strReason);
            return check;
        }
        if (chunk.Is("IEND")) {
            CPngCheck check;
            check.m_nLength = nAt;
            return check;
        }
    }
    return Refuse("a PNG image without its end");
}

size_t PngLength(const uint8_t* pBytes, size_t nSize)
{
    size_t nAt = kSignatureSize;
    CChunk chunk;
    // A broken chunk ends this walk as well, giving nSize.
    while (NextChunk(pBytes, nSize, nAt, chunk) == EChunk::Next)
        if (chunk.Is("IEND"))
            return nAt;
    return nSize;
}
