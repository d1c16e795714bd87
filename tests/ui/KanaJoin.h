#pragma once

// Whether a half-width voiced mark is drawn against its kana: the blank
// pixel columns between the kana's ink and the mark's ink in a label as
// it is shown.

#include <QImage>
#include <QLabel>

#include <algorithm>

// Columns left blank around the boundary of the kana's cell and the mark's
// cell; -1 when ink is missing on either side. strBefore is the label's
// shown text up to the mark.
inline int BlankColumnsBeforeMark(QLabel& label, const QString& strBefore)
{
    const QImage image = label.grab().toImage();
    const QRgb background = image.pixel(0, image.height() - 1);
    const auto blank = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < qGray(background) - 40)
                return false;
        return true;
    };
    QString strShown = label.text();
    strShown.remove(QLatin1Char('&'));
    const QFontMetrics metrics(label.font());
    const QRect rcText = label.contentsRect();
    const int nLeft = label.alignment().testFlag(Qt::AlignRight)
                          ? rcText.right() + 1 - metrics.horizontalAdvance(strShown)
                          : rcText.left();
    const int nBoundary =
        std::clamp(nLeft + metrics.horizontalAdvance(strBefore), 0, image.width() - 1);
    int nKanaEnd = nBoundary;
    while (nKanaEnd >= 0 && blank(nKanaEnd))
        --nKanaEnd;
    int nMarkStart = nBoundary;
    while (nMarkStart < image.width() && blank(nMarkStart))
        ++nMarkStart;
    if (nKanaEnd < 0 || nMarkStart >= image.width())
        return -1;
    return std::max(0, nMarkStart - nKanaEnd - 1);
}
