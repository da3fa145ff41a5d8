// The names vux writes into C: arrays, tables and the macros made from them.
// A name is usable when it is a C identifier of ASCII letters, digits and '_'
// that the compilers leave to the program:
//   - no keyword of C (to C23) or C++ (to C++20, the alternative operator
//     names such as "and" included);
//   - not reserved: no leading '_', no "__" anywhere, none of the
//     <stdint.h> type names (beginning with int or uint and ending in _t),
//     and not C++'s namespaces std and posix;
//   - not one a program around the output needs: main, PROGMEM;
//   - not one the headers around the output define: Arduino's core and the
//     C library (HIGH, min, PI, A0, round, free; CLibraryNames.h).
#pragma once

#include <string>

namespace formats {

// Letters, digits and '_', not beginning with a digit.
bool IsIdentifier(const std::string& text);

// A keyword or a reserved name, as listed above (the libraries' names are
// told by IsLibraryName).
bool IsReservedName(const std::string& text);

bool IsUsableName(const std::string& text);

// A usable name made from text (a file's name): each run of characters that
// cannot stand in an identifier, '_' among them, becomes one '_', none at
// either end; "img_" goes in front of a name that begins with a digit or
// would be reserved or a library's, and "img" stands for a name of nothing
// left.
std::string IdentifierFrom(const std::string& text);

}  // namespace formats
