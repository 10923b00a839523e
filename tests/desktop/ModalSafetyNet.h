// A safety net for tests in which a timer answers a modal window. Should the timer's
// own assertions fail before it closes the window, the window's loop would run for
// ever; instead, once the net's time is up it fails the test and closes every modal
// window still open, so the test ends and reports the fault.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

class ModalSafetyNet {
public:
    explicit ModalSafetyNet(int milliseconds = 5000) {
        timer_.setInterval(milliseconds);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* open = QApplication::activeModalWidget();
            if (open == nullptr)
                return;
            if (!failed_)
                ADD_FAILURE() << "a modal window was still open after " << timer_.interval()
                              << " ms; closed by the safety net";
            failed_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(open))
                dialog->reject();
            else
                open->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
    bool failed_ = false;
};
