// Reading property values of a form description into the layer's types. A
// value of the wrong kind raises EReadError("Invalid property value"); the
// form reader adds which property it was.
#pragma once

#include <map>
#include <string>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

namespace vcl {

int ToInt(const TFormValue& value);
std::string ToString(const TFormValue& value);
bool ToBool(const TFormValue& value);
// An identifier out of names.
int ToEnum(const TFormValue& value, const std::map<std::string, int>& names);
// A set of identifiers out of names, or-ed together.
unsigned ToSet(const TFormValue& value, const std::map<std::string, unsigned>& names);
// A colour: a number (0x00BBGGRR) or a colour name such as clBtnFace.
TColor ToColor(const TFormValue& value);
int ToCharset(const TFormValue& value);
unsigned ToFontStyle(const TFormValue& value);

}  // namespace vcl
