#pragma once

// Whether a half-width voiced mark is drawn against its kana: the blank
// pixel columns between the kana's ink and the mark's ink in a label as
// it is shown.

#include <QImage>
#include <QLabel>

#include <algorithm>

constexpr int kSearch = 3;

// Columns left blank between a kana and its mark, near the boundary of
// their cells. strBefore is the label's shown text up to the mark.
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
    // The measured boundary may be a pixel or two off the drawn one: the
    // widest run of blank columns near it with ink on both sides is the gap.
    const int nFirst = std::max(0, nBoundary - kSearch);
    const int nLast = std::min(static_cast<int>(image.width()) - 1, nBoundary + kSearch);
    int nWidest = 0;
    int nRunStart = -1;
    for (int x = nFirst; x <= nLast; ++x) {
        if (blank(x)) {
            if (nRunStart < 0)
                nRunStart = x;
            continue;
        }
        if (nRunStart > nFirst)
            nWidest = std::max(nWidest, x - nRunStart);
        nRunStart = -1;
    }
    return nWidest;
}
