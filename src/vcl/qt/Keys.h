// Implements the keys of vcl/Windows.h and vcl/Controls.h on Qt: Qt's key
// codes as virtual-key codes and back, and the shift state of an event.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <Qt>

#include "vcl/Controls.h"
#include "vcl/Windows.h"

namespace vcl {

// The virtual-key code of a Qt key (keypad keys by the keypad modifier); 0
// for a key without one.
WORD VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key combinations that press the key with the modifiers of shift:
// more than one where keyboards differ (the = and + key reports Qt::Key_Equal,
// or Qt::Key_Plus with Shift); empty for a key Qt does not know.
QList<QKeyCombination> QtKeysOf(WORD key, TShiftState shift);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

}  // namespace vcl
