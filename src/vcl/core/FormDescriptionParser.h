// Parses the text of a form description into a tree of objects with their
// properties. Standard library only; the reader that applies the tree to
// components is FormDescriptionReader.
//
//   object Name: TClass
//     Property = value
//     Dotted.Property = value
//     object Child: TClass ... end
//   end
//
// Values: integers (a sign allowed), strings ('...' with '' for a quote and
// #nnn for a character code, joined with '+' across lines), identifiers, sets
// [a, b], lists of strings ('a' 'b') and binary data {hex digits}.
#pragma once

#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

struct FormProperty {
    std::string name;
    TFormValue value;
    int line = 0;
};

struct FormObject {
    std::string name;
    std::string className;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
    int line = 0;
};

// Raises EReadError naming the line of the first fault.
FormObject ParseFormDescription(const std::string& text);

}  // namespace vcl
