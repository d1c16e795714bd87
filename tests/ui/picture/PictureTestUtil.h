#pragma once

#include <QImage>
#include <QPainter>

#include "dialogs/ZarnMetaFileStatic.h"

// What a picture control paints for a resource's bytes into an item of the
// given size.
inline QImage PaintPicture(const QByteArray& resource, QSize item)
{
    CZarnMetaFileStatic control;
    control.Picture().LoadFromBytes(resource);
    QImage image(item, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    control.DrawItem(painter, image.rect());
    return image;
}

inline QColor Grey()
{
    return QColor(192, 192, 192);
}

// The rows in which column x has the colour.
inline QList<int> RowsOf(const QImage& image, int x, QColor clr)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == clr)
            rows.append(y);
    return rows;
}
