// The names that the headers a program around vux's C output includes
// already define, so that an image named after one of them cannot break the
// program: Arduino's core (Arduino.h with binary.h, the pin names of its
// boards, Print, Stream, String and HardwareSerial, avr/pgmspace.h and
// avr/interrupt.h) and the C library headers it includes (stdlib.h,
// string.h, math.h), with stdio.h, ctype.h and the macros of stdint.h.
#pragma once

#include <string>

namespace formats {

bool IsLibraryName(const std::string& text);

}  // namespace formats
