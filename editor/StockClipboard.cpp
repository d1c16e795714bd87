/*
 * Puts a stock on the clipboard and takes one back. A copy carries a private record and an ARGB
 * picture in one QMimeData. A paste looks for the record first, and only where that format is
 * absent gathers picture bytes and sends them through the conversion question. The result's
 * m_pStock is null when nothing came of it.
 */
#include "editor/StockClipboard.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>

#include <cstring>

#include "core/formats/StockClipData.h"
#include "core/stockedit/StockInk.h"
#include "dialogs/ConvertQuestionDialog.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "resources/Resource.h"

namespace {

const QString kStockMimeType = QString::fromLatin1(StockClipData::kMimeType);
const QString kPngMimeType = QStringLiteral("image/png");

// On a white background, as the preview draws it: white, ANDed with the
// mask bit's palette colour, XORed with the image bit's.
QRgb OnWhite(const CStock& stock, CPixelBits bits)
{
    // With black as palette entry 0 and white as entry 1, both bits set give white ^ white, so an
    // inverted pixel comes out black; AND 0 with XOR 1 gives black ^ white, which is white. The
    // last OR keeps the pixel opaque whatever the palette's top byte holds.
    const uint32_t nAnd = stock.GetPaletteColour(bits.m_bAnd ? 1 : 0);
    const uint32_t nXor = stock.GetPaletteColour(bits.m_bXor ? 1 : 0);
    return 0xFF000000u | ((0xFFFFFFu & nAnd) ^ nXor);
}

void Tell(QWidget* pOwner, const QString& strText)
{
    CPlatform::Get().MessageBox(pOwner, strText, AppTitle(), EMessageIcon::Exclamation,
                                EMessageButtons::Ok);
}

// The clipboard's picture as the bytes of an image file: as the clipboard
// holds them (a PNG first), or written as a PNG from the image Qt made of
// another format.
QByteArray PictureBytesOf(const QMimeData& data)
{
    if (data.hasFormat(kPngMimeType))
        return data.data(kPngMimeType);
    // Formats are tried in the order the source lists them, and one that is announced but yields
    // no bytes is passed over.
    for (const QString& strFormat : data.formats())
        if (strFormat.startsWith(QLatin1String("image/")))
            if (QByteArray bytes = data.data(strFormat); !bytes.isEmpty())
                return bytes;
    if (!data.hasImage())
        return {};
    const QImage image = qvariant_cast<QImage>(data.imageData());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

CPastedStock Convert(QWidget* pOwner, const QByteArray& bytes)
{
    // m_bExact stays false on this path, which is how the caller tells a converted picture from a
    // record. A refusal is told only if it comes with a reason and the user did not cancel.
    CPastedStock pasted;
    std::string strRefusal;
    bool bCancelled = false;
    if (!AskToConvertPictureBytes(pOwner, LoadString(Str::ClipboardImageName), bytes,
                                  pasted.m_pStock, &strRefusal, &bCancelled) &&
        !bCancelled && !strRefusal.empty())
        Tell(pOwner,
             LoadString(Str::ClipboardImageRefused).arg(QString::fromStdString(strRefusal)));
    return pasted;
}

} // namespace

QImage StockClipboardImage(const CStock& stock)
{
    QImage image(CStock::kSide, CStock::kSide, QImage::Format_ARGB32);
    for (int y = 0; y < CStock::kSide; ++y)
        for (int x = 0; x < CStock::kSide; ++x) {
            const CPixelBits bits = stock.GetPixel(x, y);
            // ARGB has no way to say "invert what is below", so such pixels are settled against
            // white here; transparent ones keep their meaning through alpha 0.
            image.setPixel(x, y,
                           InkOfBits(bits) == EStockInk::Transparent ? qRgba(0, 0, 0, 0)
                                                                     : OnWhite(stock, bits));
        }
    return image;
}

std::unique_ptr<QMimeData> StockMimeData(const CStock& stock)
{
    auto pData = std::make_unique<QMimeData>();
    const std::vector<uint8_t> record = StockClipData::Encode(stock);
    // QByteArray copies the bytes, so the record may go when the function ends.
    pData->setData(kStockMimeType, QByteArray(reinterpret_cast<const char*>(record.data()),
                                              static_cast<qsizetype>(record.size())));
    pData->setImageData(StockClipboardImage(stock));
    return pData;
}

void CopyStockToClipboard(const CStock& stock)
{
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(StockMimeData(stock).release());
}

CPastedStock TakeStockFromClipboard(QWidget* pOwner)
{
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    if (!pData) {
        Tell(pOwner, LoadString(Str::ClipboardNoImage));
        return {};
    }
    return TakeStockFromMimeData(pOwner, *pData);
}

CPastedStock TakeStockFromMimeData(QWidget* pOwner, const QMimeData& data)
{
    // A record that is there but cannot be decoded ends the paste with a message. The picture that
    // StockMimeData puts beside it is not tried instead.
    if (data.hasFormat(kStockMimeType)) {
        const QByteArray record = data.data(kStockMimeType);
        CPastedStock pasted;
        pasted.m_pStock = std::make_unique<CStock>();
        pasted.m_bExact = true;
        const CFileStatus status =
            StockClipData::Decode(reinterpret_cast<const uint8_t*>(record.constData()),
                                  static_cast<size_t>(record.size()), *pasted.m_pStock);
        if (status)
            return pasted;
        Tell(pOwner,
             LoadString(Str::ClipboardStockRefused).arg(QString::fromStdString(status.Describe())));
        return {};
    }
    const QByteArray bytes = PictureBytesOf(data);
    if (bytes.isEmpty()) {
        Tell(pOwner, LoadString(Str::ClipboardNoImage));
        return {};
    }
    return Convert(pOwner, bytes);
}
