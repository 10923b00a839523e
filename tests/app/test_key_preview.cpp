// Which key presses move the selection: the four arrow keys, the keypad's among them,
// pressed with no Shift, Ctrl, Alt or logo key; no other key.
#include "KeyPreview.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>

TEST(KeyPreview, ArrowOfAPress) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<TArrow> arrow;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const Case cases[] = {
        {"Up", Qt::Key_Up, none, TArrow::Up},
        {"Down", Qt::Key_Down, none, TArrow::Down},
        {"Left", Qt::Key_Left, none, TArrow::Left},
        {"Right", Qt::Key_Right, none, TArrow::Right},
        // The keypad's arrows (8, 2, 4 and 6 with Num Lock off).
        {"keypad Up", Qt::Key_Up, keypad, TArrow::Up},
        {"keypad Down", Qt::Key_Down, keypad, TArrow::Down},
        {"keypad Left", Qt::Key_Left, keypad, TArrow::Left},
        {"keypad Right", Qt::Key_Right, keypad, TArrow::Right},
        // A layout's second group (AltGr on some) is no chord.
        {"second group Up", Qt::Key_Up, Qt::GroupSwitchModifier, TArrow::Up},
        // Chords belong to selecting text, the window system or shortcuts.
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, std::nullopt},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, std::nullopt},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier, std::nullopt},
        {"logo+Down", Qt::Key_Down, Qt::MetaModifier, std::nullopt},
        {"Shift+keypad Right", Qt::Key_Right, Qt::ShiftModifier | Qt::KeypadModifier, std::nullopt},
        {"Ctrl+Alt+Left", Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        // Other keys, the keypad's other moving keys included.
        {"5", Qt::Key_5, none, std::nullopt},
        {"keypad 8", Qt::Key_8, keypad, std::nullopt},
        {"Home", Qt::Key_Home, none, std::nullopt},
        {"keypad Home", Qt::Key_Home, keypad, std::nullopt},
        {"Page Up", Qt::Key_PageUp, none, std::nullopt},
        {"Tab", Qt::Key_Tab, none, std::nullopt},
        {"Delete", Qt::Key_Delete, none, std::nullopt},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(KeyPreview::arrowOf(press), c.arrow) << c.name;
    }
}
