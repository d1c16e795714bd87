/*
 * Draws the two tool bar extension icons as chevrons and leaves the other standard icons to the
 * base style. Install wraps the application's current style, and Qt then calls standardIcon
 * whenever it needs such an icon.
 */
#include "framework/Style.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// A double chevron, ">>" or its turn downwards, on a transparent square.
QPixmap ChevronPixmap(int nSize, qreal dRatio, bool bDown, const QColor& clr)
{
    // The pixmap is nSize * dRatio device pixels wide, but with the ratio set the painter still
    // works in 0 to nSize: size 16 at ratio 2 is 32 pixels, drawn as 16 units.
    QPixmap pixmap(QSize(nSize, nSize) * dRatio);
    pixmap.setDevicePixelRatio(dRatio);
    pixmap.fill(Qt::transparent);
    QPainter dc(&pixmap);
    dc.setRenderHint(QPainter::Antialiasing);
    dc.setPen(QPen(clr, nSize / 8.0));
    if (bDown) {
        // Together the two steps take (x, y) to (nSize - y, x), so the tips point down and the
        // drawing stays inside the square.
        dc.translate(nSize, 0);
        dc.rotate(90);
    }
    // The shape is laid out in eighths: at size 16, s is 2, the chevrons start at x = 3 and 8, and
    // their tips are at 7 and 12.
    const qreal s = nSize / 8.0;
    for (qreal x : {1.5 * s, 4.0 * s})
        dc.drawPolyline(QPolygonF()
                        << QPointF(x, 1.5 * s) << QPointF(x + 2 * s, 4 * s) << QPointF(x, 6.5 * s));
    return pixmap;
}

QIcon ChevronIcon(bool bDown)
{
    const QColor clr = QApplication::palette().color(QPalette::ButtonText);
    QIcon icon;
    for (qreal dRatio : {1.0, 2.0})
        for (int nSize : {8, 16})
            icon.addPixmap(ChevronPixmap(nSize, dRatio, bDown, clr));
    return icon;
}

} // namespace

// QProxyStyle makes a base style of its own from the name, so nothing here depends on the old
// style object, which QApplication::setStyle may delete.
CFrameworkStyle::CFrameworkStyle(const QString& strBaseStyle) : QProxyStyle(strBaseStyle)
{
}

QIcon CFrameworkStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption,
                                    const QWidget* pWidget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return ChevronIcon(false);
    case SP_ToolBarVerticalExtensionButton:
        return ChevronIcon(true);
    default:
        return QProxyStyle::standardIcon(standardIcon, pOption, pWidget);
    }
}

void CFrameworkStyle::Install()
{
    if (!qApp || qobject_cast<CFrameworkStyle*>(QApplication::style()))
        return;
    // The style the user or the platform chose stays underneath.
    QApplication::setStyle(new CFrameworkStyle(QApplication::style()->name()));
}
