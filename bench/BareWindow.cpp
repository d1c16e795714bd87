// The yardstick of the start-up benchmark: a Qt program that shows an empty
// main window and quits as soon as it is shown. With --with-text the window
// also has a menu bar and a status text in the editor's Japanese font: the
// least any window with text pays for fonts, shown as a second yardstick.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (QApplication::arguments().contains(QStringLiteral("--with-text"))) {
        QFont font;
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
        font.setPointSize(10);
        QApplication::setFont(font);
        window.menuBar()->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"));
        window.menuBar()->addMenu(QString::fromUtf8("ﾍﾙﾌﾟ(&H)"));
        window.statusBar()->addWidget(
            new QLabel(QString::fromUtf8("ﾍﾙﾌﾟを表示するには [F1] を押してください")), 1);
    }
    window.show();
    window.update();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return QApplication::exec();
}
