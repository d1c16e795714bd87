/*
 * Turns pictures from image files or from memory into a monochrome stock. ConvertStockFile reads
 * the bytes and sends those that parse as an icon directory to the icon conversion, the rest to
 * Qt's image readers. Decoded pictures and those given to ConvertArgbImage meet in Quantized,
 * which squares them and hands them to QuantizeToStock. Sizes are checked before that step, which
 * sets no limit itself.
 */
#include "convert/ImageConversion.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "convert/MonochromeQuantizer.h"
#include "core/formats/LenientStockReading.h"

namespace {

// Vector pictures are drawn at this size before they are scaled down.
constexpr int kVectorSide = 128;

CConvertResult Refuse(EFileCause cause, std::string strReason)
{
    return CConvertResult::Fail(cause, std::move(strReason));
}

// The picture centred on a transparent square of its larger side.
QImage Squared(const QImage& image)
{
    int nSide = std::max(image.width(), image.height());
    if (image.width() == image.height())
        return image;
    QImage square(nSide, nSide, QImage::Format_ARGB32);
    if (square.isNull())
        return {};
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // Copies pixels with their alpha instead of blending them over the background.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A picture of 30 x 20 lands at 0, 5 on a square of 30.
    painter.drawImage((nSide - image.width()) / 2, (nSide - image.height()) / 2, image);
    return square;
}

CConvertResult Quantized(const QImage& image, const CConvertOptions& options)
{
    CDecodedEntry decoded;
    decoded.m_image = Squared(image.convertToFormat(QImage::Format_ARGB32));
    if (decoded.m_image.isNull())
        return Refuse(EFileCause::Other, "out of memory");
    // Set even for opaque pictures, since there is no AND mask here to use instead.
    decoded.m_bAlpha = true;
    CConvertResult result;
    result.m_value = std::make_unique<CStock>();
    QuantizeToStock(decoded, options, *result.m_value);
    return result;
}

bool IsIconDirectory(const std::vector<uint8_t>& abyBytes)
{
    CIconDirectoryView directory;
    return directory.Parse(abyBytes.data(), abyBytes.size());
}

CConvertResult ConvertImageBytes(const std::vector<uint8_t>& abyBytes,
                                 const CConvertOptions& options)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(abyBytes.data()),
                                              static_cast<qsizetype>(abyBytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return Refuse(EFileCause::BadFormat, "not an image Qt's image readers decode");
    QSize size = reader.size();
    // Comes before the size limit because a vector picture has no fixed pixels: one declared as
    // 4000 x 2000 is drawn at 128 x 64. The scaled size must be set before the read.
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && reader.format() == "svg") {
        // Drawn, not decoded: any declared size is drawn at one that suffices.
        QSize drawn = size.isValid() && !size.isEmpty() ? size : QSize(kVectorSide, kVectorSide);
        reader.setScaledSize(drawn.scaled(kVectorSide, kVectorSide, Qt::KeepAspectRatio));
    } else if (!size.isValid() || size.isEmpty() || size.width() > kMaxDecodedSide ||
               size.height() > kMaxDecodedSide) {
        return Refuse(EFileCause::BadFormat, "an image larger than 1024 x 1024 pixels");
    }
    QImage image = reader.read(); // a GIF's first frame
    // Checked again because the picture read may differ in size from the one the header declared.
    if (image.isNull() || image.width() > kMaxDecodedSide || image.height() > kMaxDecodedSide)
        return Refuse(EFileCause::BadFormat, "an image that cannot be decoded");
    return Quantized(image, options);
}

} // namespace

CConvertResult ConvertArgbImage(const CArgbImage& image, const CConvertOptions& options)
{
    // The pixel count must match exactly, as the QImage below reads width times height pixels
    // straight from the vector. The sides are known to be positive before they are cast.
    if (image.m_nWidth <= 0 || image.m_nHeight <= 0 || image.m_nWidth > kMaxDecodedSide ||
        image.m_nHeight > kMaxDecodedSide ||
        image.m_anPixels.size() != size_t(image.m_nWidth) * size_t(image.m_nHeight))
        return Refuse(EFileCause::BadFormat, "a picture of another size than its pixels");
    // Borrows the caller's pixels without copying; Quantized converts them to plain ARGB32,
    // undoing the premultiplied alpha in an image of its own.
    QImage picture(reinterpret_cast<const uchar*>(image.m_anPixels.data()), image.m_nWidth,
                   image.m_nHeight, image.m_nWidth * 4, QImage::Format_ARGB32_Premultiplied);
    return Quantized(picture, options);
}

CConvertResult ConvertStockFile(const std::string& strPath, const CConvertOptions& options)
{
    std::vector<uint8_t> abyBytes;
    if (CFileStatus status = ReadIconFileBytes(strPath, abyBytes); !status)
        return Refuse(status.m_cause, status.Describe());
    // Decided by content, and final: when the icon conversion fails, its result is returned and
    // the image readers are not tried.
    if (IsIconDirectory(abyBytes))
        return ConvertIconFileBytes(abyBytes.data(), abyBytes.size(), options);
    return ConvertImageBytes(abyBytes, options);
}
