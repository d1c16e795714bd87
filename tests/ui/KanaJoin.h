#pragma once

// Whether a half-width voiced mark is drawn against its kana: the blank
// pixel columns between the kana's ink and the mark's ink in a label as
// it is shown.

#include <QImage>
#include <QLabel>
#include <QPainter>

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
    // The mark's ink ends a few pixels after the boundary, and the gap after
    // it must not be taken for one before it: the search stops at the first
    // ink after the boundary.
    const int nFirst = std::max(0, nBoundary - kSearch);
    int nLast = std::min(static_cast<int>(image.width()) - 1, nBoundary + kSearch);
    for (int x = nBoundary; x <= nLast; ++x)
        if (!blank(x)) {
            nLast = x;
            break;
        }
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

// The blank pixel columns after the first run of inked columns of a text
// drawn in the font: after "ﾌﾟ" in "ﾌﾟｼ", where the kana and its mark make
// one run, the gap before the next letter.
inline int GapAfterFirstLetter(const QString& strText, const QFont& font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(strText) + 8, metrics.height() + 4,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter dc(&image);
        dc.setFont(font);
        dc.setPen(Qt::black);
        dc.drawText(QPoint(4, 2 + metrics.ascent()), strText);
    }
    const auto inked = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        return false;
    };
    int x = 0;
    while (x < image.width() && !inked(x))
        ++x;
    while (x < image.width() && inked(x))
        ++x;
    int nGap = 0;
    while (x < image.width() && !inked(x)) {
        ++x;
        ++nGap;
    }
    return nGap;
}
