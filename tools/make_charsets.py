#!/usr/bin/env python3
"""Writes src/formats/Charsets.cpp: the upper halves (0x80 to 0xFF) of the
8-bit character sets that bitmap fonts name in their CHARSET_REGISTRY and
CHARSET_ENCODING, as Unicode code points, from Python's own codecs.

    tools/make_charsets.py > src/formats/Charsets.cpp
"""
import codecs

# The registry and encoding as fonts write them (lower case), and the codec.
SETS = [
    ("iso8859-2", "iso8859_2"), ("iso8859-3", "iso8859_3"), ("iso8859-4", "iso8859_4"),
    ("iso8859-5", "iso8859_5"), ("iso8859-7", "iso8859_7"), ("iso8859-8", "iso8859_8"),
    ("iso8859-9", "iso8859_9"), ("iso8859-10", "iso8859_10"), ("iso8859-11", "iso8859_11"),
    ("iso8859-13", "iso8859_13"), ("iso8859-14", "iso8859_14"), ("iso8859-15", "iso8859_15"),
    ("iso8859-16", "iso8859_16"), ("koi8-r", "koi8_r"), ("koi8-u", "koi8_u"),
    ("microsoft-cp1251", "cp1251"), ("paratype-pt154", "ptcp154"),
]

print("// Made by tools/make_charsets.py from Python's codecs; do not edit.")
print('#include "formats/Charsets.h"')
print()
print("namespace formats::detail {")
print()
print("// clang-format off")
print("const UpperHalf kUpperHalves[] = {")
for name, codec in SETS:
    values = []
    for byte in range(0x80, 0x100):
        try:
            values.append(ord(bytes([byte]).decode(codec)))
        except UnicodeDecodeError:
            values.append(0)
    print('    {"%s",' % name)
    print("     {")
    for row in range(0, 128, 8):
        print("         " + " ".join("0x%04X," % v for v in values[row:row + 8]))
    print("     }},")
print("};")
print("// clang-format on")
print("const std::size_t kUpperHalfCount = sizeof kUpperHalves / sizeof kUpperHalves[0];")
print()
print("}  // namespace formats::detail")
