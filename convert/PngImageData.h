#pragma once

// A look at a PNG image held in memory before Qt's reader decodes it: its
// chunks must lie inside the bytes, and its image data must inflate to no
// more than the rows of its declared size need. The data is inflated once
// here, into a buffer that is reused and never read, and no further than
// that bound, so that a stream of zeros running on past the rows costs no
// more than an honest image of that size.

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes the image data of a PNG inflates to: one filter byte and the
// pixels of each row, for each of the seven passes of an interlaced image.
size_t PngImageDataBound(uint32_t nWidth, uint32_t nHeight, int nBitsPerPixel, bool bInterlaced);

struct CPngCheck {
    size_t m_nLength = 0;    // the PNG's bytes up to the end of IEND; 0 when refused
    std::string m_strReason; // why it is refused
    explicit operator bool() const { return m_nLength != 0; }
};

// Walks the chunks from the signature to IEND and inflates the image data
// against the bound of the header's size. A critical chunk (IHDR, PLTE,
// IDAT, IEND) whose CRC is wrong is refused here too, as Qt's reader would
// refuse it only after decoding everything. nBitsPerPixel is the header's
// bit depth times its samples per pixel.
CPngCheck CheckPngImageData(const uint8_t* pBytes, size_t nSize, uint32_t nWidth, uint32_t nHeight,
                            int nBitsPerPixel);

// The bytes of a PNG up to the end of IEND, found from its chunks alone;
// nSize when its chunks do not reach IEND inside them.
size_t PngLength(const uint8_t* pBytes, size_t nSize);
