// Reading property values of a form description into the layer's types. A
// value of the wrong kind raises EReadError("Invalid property value"); the
// form reader adds which property it was.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace vcl {

int ToInt(const TFormValue& value);
std::string ToString(const TFormValue& value);
// A list of strings ('a' 'b').
std::vector<std::string> ToStrings(const TFormValue& value);
bool ToBool(const TFormValue& value);
// An identifier, such as the name of a component.
std::string ToIdentifier(const TFormValue& value);
// An identifier out of names.
int ToEnum(const TFormValue& value, const std::map<std::string, int>& names);
// A set of identifiers out of names, or-ed together.
unsigned ToSet(const TFormValue& value, const std::map<std::string, unsigned>& names);
// A colour: a number (0x00BBGGRR) or a colour name such as clBtnFace.
TColor ToColor(const TFormValue& value);
int ToCharset(const TFormValue& value);
unsigned ToFontStyle(const TFormValue& value);

// Binds a published handler to an event; a handler of another type raises
// EReadError("Invalid property value").
template <class Event>
void BindHandler(Event& event, const std::any& handler) {
    const auto* bound = std::any_cast<Event>(&handler);
    if (bound == nullptr) {
        throw EReadError("Invalid property value");
    }
    event = *bound;
}

}  // namespace vcl
