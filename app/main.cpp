// Start-up of the game.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName("Velmor 1.0");
    QWidget window;
    window.setWindowTitle("Velmor 1.0");
    window.setFixedSize(506, 553);
    window.show();
    return QApplication::exec();
}
