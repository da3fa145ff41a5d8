// Implements vcl/qt/Keys.h: one table of Qt keys and virtual-key codes,
// read both ways.
#include "vcl/qt/Keys.h"

namespace vcl {

namespace {

// One pairing of a Qt key with a virtual-key code. Neither side is unique: Qt::Key_Plus has a main
// and a keypad row, and VK_RETURN belongs to both Return and Enter.
struct KeyEntry {
    int qt;
    WORD vk;
    bool keypad;   // the key of the numeric keypad
    bool shifted;  // what the key gives with Shift, as Qt reports it
};

// Row order matters to VirtualKeyOf, which falls back to a key's first row when none matches the
// keypad state. Letters, digits and function keys have no rows here, as both functions compute
// them.
const KeyEntry kKeys[] = {
    {Qt::Key_Backspace, VK_BACK, false, false},
    {Qt::Key_Tab, VK_TAB, false, false},
    {Qt::Key_Backtab, VK_TAB, false, true},
    {Qt::Key_Return, VK_RETURN, false, false},
    {Qt::Key_Enter, VK_RETURN, true, false},
    {Qt::Key_Shift, VK_SHIFT, false, false},
    {Qt::Key_Control, VK_CONTROL, false, false},
    {Qt::Key_Alt, VK_MENU, false, false},
    {Qt::Key_Escape, VK_ESCAPE, false, false},
    {Qt::Key_Space, VK_SPACE, false, false},
    {Qt::Key_PageUp, VK_PRIOR, false, false},
    {Qt::Key_PageDown, VK_NEXT, false, false},
    {Qt::Key_End, VK_END, false, false},
    {Qt::Key_Home, VK_HOME, false, false},
    {Qt::Key_Left, VK_LEFT, false, false},
    {Qt::Key_Up, VK_UP, false, false},
    {Qt::Key_Right, VK_RIGHT, false, false},
    {Qt::Key_Down, VK_DOWN, false, false},
    {Qt::Key_Insert, VK_INSERT, false, false},
    {Qt::Key_Delete, VK_DELETE, false, false},
    {Qt::Key_Menu, VK_APPS, false, false},
    {Qt::Key_Equal, VK_OEM_PLUS, false, false},
    {Qt::Key_Plus, VK_OEM_PLUS, false, true},
    {Qt::Key_Minus, VK_OEM_MINUS, false, false},
    {Qt::Key_Underscore, VK_OEM_MINUS, false, true},
    {Qt::Key_Comma, VK_OEM_COMMA, false, false},
    {Qt::Key_Less, VK_OEM_COMMA, false, true},
    {Qt::Key_Period, VK_OEM_PERIOD, false, false},
    {Qt::Key_Greater, VK_OEM_PERIOD, false, true},
    {Qt::Key_Asterisk, VK_MULTIPLY, true, false},
    {Qt::Key_Plus, VK_ADD, true, false},
    {Qt::Key_Minus, VK_SUBTRACT, true, false},
    {Qt::Key_Period, VK_DECIMAL, true, false},
    {Qt::Key_Slash, VK_DIVIDE, true, false},
};

constexpr int kFunctionKeys = 24;

// Mouse button bits in shift are ignored, as a key combination has no place for them.
Qt::KeyboardModifiers ModifiersOf(TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    if ((shift & ssShift) != 0) {
        modifiers |= Qt::ShiftModifier;
    }
    if ((shift & ssCtrl) != 0) {
        modifiers |= Qt::ControlModifier;
    }
    if ((shift & ssAlt) != 0) {
        modifiers |= Qt::AltModifier;
    }
    return modifiers;
}

}  // namespace

WORD VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's codes for letters and digits are the uppercase character codes, which virtual-key codes
    // share, so they pass through unchanged. Only keypad digits move to their own range: 5 on the
    // keypad gives VK_NUMPAD0 + 5.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
            return static_cast<WORD>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
        }
        return static_cast<WORD>(qtKey);
    }
    // Both sides number the function keys consecutively, so the offset carries over: F5 gives
    // VK_F1 + 4. The upper bound is exclusive, which makes F24 the last.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
        return static_cast<WORD>(VK_F1 + (qtKey - Qt::Key_F1));
    }
    WORD found = 0;
    for (const KeyEntry& entry : kKeys) {
        if (entry.qt != qtKey) {
            continue;
        }
        // A row with the same keypad state wins at once, so Qt::Key_Plus gives VK_ADD from the
        // keypad and VK_OEM_PLUS otherwise.
        if (entry.keypad == keypad) {
            return entry.vk;
        }
        // Remembers the first row whose keypad state differs, in case no exact one follows: a left
        // arrow reported with the keypad modifier still gives VK_LEFT.
        found = found == 0 ? entry.vk : found;
    }
    return found;
}

QList<QKeyCombination> QtKeysOf(WORD key, TShiftState shift) {
    const Qt::KeyboardModifiers modifiers = ModifiersOf(shift);
    QList<QKeyCombination> keys;
    const auto add = [&keys](Qt::KeyboardModifiers m, int qtKey) {
        const QKeyCombination combination(m, static_cast<Qt::Key>(qtKey));
        // The same combination can come up twice. VK_OEM_PLUS with ssShift yields Shift+Equal and
        // Shift+Plus, then Shift+Plus again from the shifted step below, which is dropped here.
        if (!keys.contains(combination)) {
            keys.append(combination);
        }
    };
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        add(modifiers, key);
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) {
        // The keypad modifier is what lets VirtualKeyOf turn this combination back into the
        // VK_NUMPAD code instead of the plain digit.
        add(modifiers | Qt::KeypadModifier, Qt::Key_0 + (key - VK_NUMPAD0));
    } else if (key >= VK_F1 && key < VK_F1 + kFunctionKeys) {
        add(modifiers, Qt::Key_F1 + (key - VK_F1));
    }
    // Every row with the code contributes, so VK_RETURN gives both Return and keypad Enter.
    for (const KeyEntry& entry : kKeys) {
        if (entry.vk != key) {
            continue;
        }
        Qt::KeyboardModifiers m = modifiers;
        if (entry.keypad) {
            m |= Qt::KeypadModifier;
        }
        add(m, entry.qt);
        // Keyboards differ in whether the key takes Shift.
        if (entry.shifted) {
            // Adds the form with Shift beside the one without: VK_OEM_PLUS with no shift state
            // gives Equal, Plus and Shift+Plus.
            add(m | Qt::ShiftModifier, entry.qt);
        }
    }
    return keys;
}

// Modifiers without a bit here, such as the keypad one, are dropped, so a keypad key has the same
// shift state as its main counterpart. Key events leave buttons at its default and get no button
// bits.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shift |= ssShift;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shift |= ssCtrl;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shift |= ssAlt;
    }
    if (buttons.testFlag(Qt::LeftButton)) {
        shift |= ssLeft;
    }
    if (buttons.testFlag(Qt::RightButton)) {
        shift |= ssRight;
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        shift |= ssMiddle;
    }
    return shift;
}

}  // namespace vcl
