// TAnnouncer: how the game tells a screen reader's user of a change the screen reader
// does not say by itself (a hint's digit, Check Error's marks, a restart). It is never
// shown, takes no focus and no pointer, and draws nothing; what it says goes through
// the desktop's accessibility layer, and only while a screen reader listens.
//
// Qt 6.8 and later raise an announcement event, which the accessibility bus carries
// as one and a screen reader (Orca 48) speaks as it stands. Earlier Qt has no such
// event; there the announcer is an object with the notification role, named by what it
// says, that reports itself shown and hidden again, which a screen reader (Orca 43)
// speaks as "notification" and the text.
//
// Qt 6.8 and later send a new name with its change event (earlier Qt sends the object
// alone), and a screen reader then says the new name of the focused cell and of the
// active window by itself (Orca 48 does; Orca 43 with Qt 6.4 does not):
// kReaderSaysNewNames tells the game to leave those out of what it announces, so that
// each change is heard once.
//
// A change of the whole board (a new game, an opened board, a restart) comes with a
// flood of its cells' own changes. Orca 43 drops what is not its focus while a flood
// waits to be taken in, so before Qt 6.8 what the game says of such a change is said a
// moment later (kAfterBoardChange), once the flood is through; from Qt 6.8 on the
// announcement event is never dropped and is said at once.
//
// What is said while the window is not active (a box has just closed and the window is
// not yet active again) waits until it is: a screen reader first reads the window and
// its focus afresh, and the announcement comes after that, not lost under it.
#pragma once

#include <QString>
#include <QWidget>

class QTimer;

class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    static constexpr bool kReaderSaysNewNames = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

    static constexpr int kAfterBoardChange = 1000; // milliseconds, before Qt 6.8

    explicit TAnnouncer(QWidget* parent);

    // Tells `text` to a screen reader, if one listens; an empty text says nothing.
    void say(const QString& text);
    // The same for a change of the whole board (see above).
    void sayAfterBoardChange(const QString& text);
    // Says what waited for the window to become active; called when it has.
    void sayWaiting();
    // What it said last: its accessible name.
    QString lastSaid() const { return said_; }

private:
    void announce(const QString& text);

    QString said_;
    QString waiting_;    // what waits for the window to become active
    QString afterBoard_; // what waits for a board's flood of changes to pass
    QTimer* boardTimer_ = nullptr;
};
