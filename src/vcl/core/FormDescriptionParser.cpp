#include "vcl/core/FormDescriptionParser.h"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "vcl/SysUtils.h"

namespace vcl {

namespace {

// Nested objects deeper than this are refused rather than recursed into.
constexpr int kMaxDepth = 64;

struct Token {
    enum Kind { End, Identifier, Integer, String, Binary, Symbol };
    Kind kind = End;
    std::string text;  // Identifier, String, Symbol
    std::int64_t integer = 0;
    std::vector<std::uint8_t> bytes;
    int line = 0;
};

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsIdentPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

class Lexer {
  public:
    explicit Lexer(const std::string& text) : text_(text) {}

    [[noreturn]] void Fail(const std::string& what, int line) const {
        throw EReadError(Format("Error reading form description, line %d: %s", line, what.c_str()));
    }

    Token Next() {
        SkipBlanks();
        Token token;
        token.line = line_;
        if (pos_ >= text_.size()) {
            return token;
        }
        const char c = text_[pos_];
        if (IsIdentStart(c)) {
            token.kind = Token::Identifier;
            while (pos_ < text_.size() && IsIdentPart(text_[pos_])) {
                token.text += text_[pos_++];
            }
        } else if (IsDigit(c) || c == '$' ||
                   ((c == '-' || c == '+') && pos_ + 1 < text_.size() &&
                    (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$'))) {
            token.kind = Token::Integer;
            token.integer = ReadInteger();
        } else if (c == '\'' || c == '#') {
            token.kind = Token::String;
            token.text = ReadString();
        } else if (c == '{') {
            token.kind = Token::Binary;
            token.bytes = ReadBinary();
        } else if (c == ':' || c == '=' || c == '[' || c == ']' || c == ',' || c == '+' ||
                   c == '(' || c == ')') {
            token.kind = Token::Symbol;
            token.text = std::string(1, c);
            ++pos_;
        } else {
            Fail(Format("unexpected character '%c'", c), line_);
        }
        return token;
    }

  private:
    void SkipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])) != 0) {
            if (text_[pos_] == '\n') {
                ++line_;
            }
            ++pos_;
        }
    }

    std::int64_t ReadInteger() {
        bool negative = false;
        if (text_[pos_] == '-' || text_[pos_] == '+') {
            negative = text_[pos_] == '-';
            ++pos_;
        }
        int base = 10;
        if (pos_ < text_.size() && text_[pos_] == '$') {
            base = 16;
            ++pos_;
        }
        // Accumulated as a negative number, whose range is the larger one.
        const std::int64_t limit = INT64_MIN;
        std::int64_t value = 0;
        int digits = 0;
        while (pos_ < text_.size()) {
            const int digit = base == 16 ? HexDigitValue(text_[pos_])
                                         : (IsDigit(text_[pos_]) ? text_[pos_] - '0' : -1);
            if (digit < 0) {
                break;
            }
            if (value < (limit + digit) / base) {
                Fail("number out of range", line_);
            }
            value = value * base - digit;
            ++digits;
            ++pos_;
        }
        if (digits == 0) {
            Fail("number expected", line_);
        }
        if (!negative) {
            if (value == INT64_MIN) {
                Fail("number out of range", line_);
            }
            value = -value;
        }
        return value;
    }

    // Quoted pieces and #nnn character codes written next to each other.
    std::string ReadString() {
        std::string out;
        while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
            if (text_[pos_] == '#') {
                ++pos_;
                std::uint32_t code = 0;
                int digits = 0;
                while (pos_ < text_.size() && IsDigit(text_[pos_])) {
                    code = code * 10 + static_cast<std::uint32_t>(text_[pos_] - '0');
                    if (code > 0x10FFFF) {
                        Fail("character code out of range", line_);
                    }
                    ++digits;
                    ++pos_;
                }
                if (digits == 0) {
                    Fail("character code expected after '#'", line_);
                }
                out += Utf8Of(code);
                continue;
            }
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size() || text_[pos_] == '\n') {
                    Fail("unterminated string", line_);
                }
                if (text_[pos_] == '\'') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                        out += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                out += text_[pos_++];
            }
        }
        return out;
    }

    std::vector<std::uint8_t> ReadBinary() {
        const int start = line_;
        ++pos_;
        std::vector<std::uint8_t> bytes;
        int high = -1;
        while (pos_ < text_.size() && text_[pos_] != '}') {
            const char c = text_[pos_++];
            if (c == '\n') {
                ++line_;
            }
            if (std::isspace(static_cast<unsigned char>(c)) != 0) {
                continue;
            }
            const int digit = HexDigitValue(c);
            if (digit < 0) {
                Fail("hexadecimal digit expected", line_);
            }
            if (high < 0) {
                high = digit;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        if (pos_ >= text_.size()) {
            Fail("unterminated binary data", start);
        }
        if (high >= 0) {
            Fail("odd number of hexadecimal digits", line_);
        }
        ++pos_;
        return bytes;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
  public:
    explicit Parser(const std::string& text) : lexer_(text) { Advance(); }

    FormObject ParseRoot() {
        FormObject root = ParseObject(0);
        if (current_.kind != Token::End) {
            lexer_.Fail("text after the last 'end'", current_.line);
        }
        return root;
    }

  private:
    void Advance() { current_ = lexer_.Next(); }

    bool IsKeyword(const char* word) const {
        return current_.kind == Token::Identifier && EqualsNoCase(current_.text, word);
    }

    bool IsSymbol(char symbol) const {
        return current_.kind == Token::Symbol && current_.text[0] == symbol;
    }

    void Expect(char symbol) {
        if (!IsSymbol(symbol)) {
            lexer_.Fail(Format("'%c' expected", symbol), current_.line);
        }
        Advance();
    }

    std::string ExpectIdentifier(const char* what) {
        if (current_.kind != Token::Identifier) {
            lexer_.Fail(Format("%s expected", what), current_.line);
        }
        std::string text = current_.text;
        Advance();
        return text;
    }

    FormObject ParseObject(int depth) {
        if (depth > kMaxDepth) {
            lexer_.Fail("objects nested too deeply", current_.line);
        }
        if (!IsKeyword("object")) {
            lexer_.Fail("'object' expected", current_.line);
        }
        FormObject object;
        object.line = current_.line;
        Advance();
        object.name = ExpectIdentifier("object name");
        Expect(':');
        object.className = ExpectIdentifier("class name");
        for (;;) {
            if (IsKeyword("end")) {
                Advance();
                return object;
            }
            if (IsKeyword("object")) {
                object.children.push_back(ParseObject(depth + 1));
                continue;
            }
            if (current_.kind == Token::End) {
                lexer_.Fail(Format("'end' of %s expected", object.name.c_str()), current_.line);
            }
            FormProperty property;
            property.line = current_.line;
            property.name = ExpectIdentifier("property name");
            Expect('=');
            property.value = ParseValue();
            object.properties.push_back(std::move(property));
        }
    }

    TFormValue ParseValue() {
        TFormValue value;
        switch (current_.kind) {
            case Token::Integer:
                value.kind = TFormValue::Integer;
                value.integer = current_.integer;
                Advance();
                return value;
            case Token::String:
                value.kind = TFormValue::String;
                value.text = current_.text;
                Advance();
                while (IsSymbol('+')) {
                    Advance();
                    if (current_.kind != Token::String) {
                        lexer_.Fail("string expected after '+'", current_.line);
                    }
                    value.text += current_.text;
                    Advance();
                }
                return value;
            case Token::Identifier:
                value.kind = TFormValue::Identifier;
                value.text = current_.text;
                Advance();
                return value;
            case Token::Binary:
                value.kind = TFormValue::Binary;
                value.bytes = std::move(current_.bytes);
                Advance();
                return value;
            case Token::Symbol:
                if (IsSymbol('[')) {
                    return ParseSet();
                }
                if (IsSymbol('(')) {
                    return ParseList();
                }
                break;
            case Token::End:
                break;
        }
        lexer_.Fail("property value expected", current_.line);
    }

    TFormValue ParseSet() {
        TFormValue value;
        value.kind = TFormValue::Set;
        Advance();
        if (IsSymbol(']')) {
            Advance();
            return value;
        }
        for (;;) {
            value.items.push_back(ExpectIdentifier("set element"));
            if (IsSymbol(']')) {
                Advance();
                return value;
            }
            Expect(',');
        }
    }

    TFormValue ParseList() {
        TFormValue value;
        value.kind = TFormValue::List;
        Advance();
        while (!IsSymbol(')')) {
            if (current_.kind != Token::String) {
                lexer_.Fail("string or ')' expected", current_.line);
            }
            value.items.push_back(ParseValue().text);
        }
        Advance();
        return value;
    }

    Lexer lexer_;
    Token current_;
};

}  // namespace

FormObject ParseFormDescription(const std::string& text) {
    return Parser(text).ParseRoot();
}

}  // namespace vcl
