// The floor of the start-up benchmark: the least a Qt Widgets program can do to show
// a window of the game's size with text in it. It opens a 506 x 553 window, paints
// its background and one line of text in the game's face (Liberation Sans, through
// the controls' uiFont), and leaves the message loop right after that first paint
// with status 0, the same way the game does under VELMOR_EXIT_AFTER_FIRST_PAINT=1.
// The text matters: the first use of a font loads the system's font database
// (fontconfig), a few milliseconds of processor time that the game pays as well, so
// a floor without text would count it against the game.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "Fonts.h"

namespace {

class FloorWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        painter.setFont(uiFont(11));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Velmor 1.0"));
        if (!painted_) {
            painted_ = true;
            // Queued, so the paint itself completes before the loop ends.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FloorWindow window;
    window.setWindowTitle(QStringLiteral("Velmor 1.0"));
    window.setFixedSize(506, 553);
    window.show();
    return QApplication::exec();
}
