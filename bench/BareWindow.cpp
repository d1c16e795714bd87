// The yardstick of the start-up benchmark: a Qt program that shows an empty
// main window and quits as soon as it is shown.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    window.update();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return QApplication::exec();
}
