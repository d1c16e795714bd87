#pragma once

// The program's style: the platform's own, except for the few standard
// icons a window asks for while it is made. Those come from image files,
// and reading the first image file loads every image plug-in, which costs
// more at start-up than the main window itself; here they are drawn.

#include <QProxyStyle>

class CFrameworkStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit CFrameworkStyle(const QString& strBaseStyle);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption = nullptr,
                       const QWidget* pWidget = nullptr) const override;

    // Puts the style in place over the application's style, once.
    static void Install();
};
