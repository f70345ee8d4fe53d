// The yardstick for the window's start-up: a Qt window of the same client
// size that does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(353, 317);
    window.show();
    return QApplication::exec();
}
