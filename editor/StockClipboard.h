#pragma once

// A stock on the system clipboard: copied as an image with alpha, for any
// program, and as our own record, so that a paste into a document is
// exact; pasted from our record as it is, or from any other image through
// the colour conversion and its question, as a file import is.

#include <QImage>

#include <memory>

class CStock;
class QMimeData;
class QWidget;

// The stock as other programs get it: black and white as the palette gives
// them, transparent with alpha 0, and an inverted pixel as the preview
// draws it on white.
QImage StockClipboardImage(const CStock& stock);

// Both forms of the stock, ready for the clipboard.
std::unique_ptr<QMimeData> StockMimeData(const CStock& stock);
void CopyStockToClipboard(const CStock& stock);

struct CPastedStock {
    std::unique_ptr<CStock> m_pStock; // null when nothing is pasted
    bool m_bExact = false;            // our own record: hotspot included
};

// What the clipboard holds, as a stock. Tells the user when it holds no
// image, when our record is of another version or broken, or when the
// conversion refuses the image; gives nothing then, nor when the user
// answers the conversion's question with No.
CPastedStock TakeStockFromClipboard(QWidget* pOwner);
// The same for data given (the clipboard's, or a test's).
CPastedStock TakeStockFromMimeData(QWidget* pOwner, const QMimeData& data);
