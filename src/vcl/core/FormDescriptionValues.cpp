#include "vcl/core/FormDescriptionValues.h"

#include <limits>

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"

namespace vcl {

namespace {

[[noreturn]] void Invalid() {
    throw EReadError("Invalid property value");
}

}  // namespace

int ToInt(const TFormValue& value) {
    if (value.kind != TFormValue::Integer || value.integer < std::numeric_limits<int>::min() ||
        value.integer > std::numeric_limits<int>::max()) {
        Invalid();
    }
    return static_cast<int>(value.integer);
}

std::string ToString(const TFormValue& value) {
    if (value.kind != TFormValue::String) {
        Invalid();
    }
    return value.text;
}

std::vector<std::string> ToStrings(const TFormValue& value) {
    if (value.kind != TFormValue::List) {
        Invalid();
    }
    return value.items;
}

std::string ToIdentifier(const TFormValue& value) {
    if (value.kind != TFormValue::Identifier) {
        Invalid();
    }
    return value.text;
}

bool ToBool(const TFormValue& value) {
    return ToEnum(value, {{"False", 0}, {"True", 1}}) != 0;
}

int ToEnum(const TFormValue& value, const std::map<std::string, int>& names) {
    if (value.kind != TFormValue::Identifier) {
        Invalid();
    }
    const auto it = names.find(value.text);
    if (it == names.end()) {
        Invalid();
    }
    return it->second;
}

unsigned ToSet(const TFormValue& value, const std::map<std::string, unsigned>& names) {
    if (value.kind != TFormValue::Set) {
        Invalid();
    }
    unsigned bits = 0;
    for (const std::string& item : value.items) {
        const auto it = names.find(item);
        if (it == names.end()) {
            Invalid();
        }
        bits |= it->second;
    }
    return bits;
}

TColor ToColor(const TFormValue& value) {
    if (value.kind == TFormValue::Integer) {
        if (value.integer < 0 || value.integer > 0xFFFFFFFFll) {
            Invalid();
        }
        return static_cast<TColor>(value.integer);
    }
    static const std::map<std::string, int> names = {
        {"clBlack", static_cast<int>(clBlack)},
        {"clWhite", static_cast<int>(clWhite)},
        {"clBtnFace", static_cast<int>(clBtnFace)},
        {"clWindowText", static_cast<int>(clWindowText)},
    };
    return static_cast<TColor>(ToEnum(value, names));
}

int ToCharset(const TFormValue& value) {
    if (value.kind == TFormValue::Integer) {
        return ToInt(value);
    }
    return ToEnum(value, {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}});
}

unsigned ToFontStyle(const TFormValue& value) {
    return ToSet(value, {{"fsBold", fsBold},
                         {"fsItalic", fsItalic},
                         {"fsUnderline", fsUnderline},
                         {"fsStrikeOut", fsStrikeOut}});
}

}  // namespace vcl
