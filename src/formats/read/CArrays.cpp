/*
 * Finds brace-initialized arrays of 8, 16 or 32-bit numbers in C source and turns each into bytes,
 * together with the numbers its #define lines name. The Lexer yields tokens and sets comments and
 * directives aside; the Parser gathers a statement's tokens in prefix_ until a brace opens.
 * Declared then judges from those tokens whether an array begins, and the block is read by
 * ReadArray or passed over by SkipBlock. Tokens and comments are views into the source text, which
 * must live through the scan, while names and headings in the result are copies. A malformed spot
 * ends the whole scan with its line number.
 */
#include "formats/read/CArrays.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

// Text is a string or a character constant with its quotes; Punct is one single character, so "<<"
// comes as two tokens.
enum class TokenKind { Identifier, Number, Text, Punct };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string_view text;
    int line = 0;
};

// The words that name a type of whole numbers, by the bits they hold.
constexpr std::array<std::string_view, 13> kByteTypes = {
    "char", "uint8_t", "int8_t", "u8",    "s8",     "byte",    "uint8",
    "int8", "BYTE",    "UBYTE",  "uchar", "u_char", "u_int8_t"};
constexpr std::array<std::string_view, 10> kHalfWordTypes = {
    "short", "uint16_t", "int16_t", "u16", "s16", "uint16", "int16", "word", "WORD", "u_int16_t"};
// Here long counts as 32 bits. Plain int is in none of the three lists, so an array declared with
// int alone is passed over.
constexpr std::array<std::string_view, 9> kWordTypes = {
    "uint32_t", "int32_t", "u32", "s32", "uint32", "int32", "DWORD", "u_int32_t", "long"};
// Words written between a type and its name that make no difference here.
constexpr std::array<std::string_view, 5> kAttributeWords = {"__attribute__", "__declspec",
                                                             "alignas", "_Alignas", "__align"};

// A declaration's start of more words than this is no array's; only its
// last words are kept.
constexpr std::size_t kMaxPrefix = 256;

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsIdentifierStart(char c) {
    // The cast matters: isalpha and its kin are undefined for negative values, which a plain char
    // holds for bytes above 127 where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

[[noreturn]] void Malformed(int line, const std::string& text) {
    throw vcl::EInvalidGraphic("line " + std::to_string(line) + ": " + text);
}

// Quotes at most 24 characters of the source, so that one huge token can't flood an error message.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShown = 24;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) {
        shown += "...";
    }
    return "'" + shown + "'";
}

// Splits the text into tokens, taking comments and preprocessor lines
// aside as it goes.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The next token; false at the end of the text.
    bool Next(Token& token) {
        // Each call skips just one thing, so it repeats until a token or the end of the text is
        // reached. Comments before a token are therefore already remembered when the token is
        // returned.
        while (SkipSpaceAndAsides()) {
        }
        if (at_ >= text_.size()) {
            return false;
        }
        token.line = line_;
        const std::size_t start = at_;
        const char c = text_[at_];
        // From here to the next newline a '#' is an ordinary character. White space and comments
        // leave the flag alone, so an indented directive is still recognized.
        atLineStart_ = false;
        if (IsIdentifierStart(c)) {
            while (at_ < text_.size() && IsIdentifierChar(text_[at_])) {
                ++at_;
            }
            token.kind = TokenKind::Identifier;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            // Takes in letters, dots and digit separators, so 0x1Fu or 1.5 is one token. Whether
            // it is a whole number is left to ParseCNumber, and the error can then quote all of
            // it.
            while (at_ < text_.size() &&
                   (IsIdentifierChar(text_[at_]) || text_[at_] == '.' || text_[at_] == '\'')) {
                ++at_;
            }
            token.kind = TokenKind::Number;
        } else if (c == '"' || c == '\'') {
            SkipQuoted(c);
            token.kind = TokenKind::Text;
        } else {
            ++at_;
            token.kind = TokenKind::Punct;
        }
        token.text = text_.substr(start, at_ - start);
        return true;
    }

    // The comment that ended last, with the line it began on.
    std::string_view LastComment() const { return comment_; }
    int LastCommentLine() const { return commentLine_; }
    // Counts comments, so a parser can tell whether one came since it looked.
    std::size_t Comments() const { return comments_; }

    // The numbers that #define lines gave names to.
    std::map<std::string, std::uint64_t, std::less<>> TakeDefines() { return std::move(defines_); }

  private:
    // Skips one run of white space, a comment or a preprocessor line;
    // false when there was none.
    bool SkipSpaceAndAsides() {
        if (at_ >= text_.size()) {
            return false;
        }
        const char c = text_[at_];
        // Newlines are counted here only when met between tokens; comments, continued strings and
        // continued directives count the ones they swallow themselves. Missing one would shift
        // every later line number.
        if (c == '\n') {
            ++line_;
            ++at_;
            atLineStart_ = true;
            return true;
        }
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++at_;
            return true;
        }
        if (c == '/' && at_ + 1 < text_.size() &&
            (text_[at_ + 1] == '/' || text_[at_ + 1] == '*')) {
            SkipComment();
            return true;
        }
        if (c == '#' && atLineStart_) {
            Directive();
            return true;
        }
        return false;
    }

    // The starting line is saved before line_ moves on, so that both the remembered comment and
    // the error name where the comment began.
    void SkipComment() {
        const int line = line_;
        if (text_[at_ + 1] == '/') {
            const std::size_t end = std::min(text_.find('\n', at_), text_.size());
            Remember(text_.substr(at_ + 2, end - at_ - 2), line);
            // The newline itself is left in place, so that SkipSpaceAndAsides counts it and marks
            // the start of a line.
            at_ = end;
            return;
        }
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) {
            Malformed(line, "a comment opens here and is never closed");
        }
        const std::string_view body = text_.substr(at_ + 2, end - at_ - 2);
        line_ += static_cast<int>(std::count(body.begin(), body.end(), '\n'));
        Remember(body, line);
        at_ = end + 2;
    }

    void Remember(std::string_view comment, int line) {
        comment_ = comment;
        commentLine_ = line;
        // The count shows that a new comment came even when its text equals the previous one.
        ++comments_;
    }

    void SkipQuoted(char quote) {
        const int line = line_;
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string, and an escaped newline continues it on the next line. A bare newline leaves
            // it unclosed, which is an error.
            if (c == '\\' && at_ + 1 < text_.size()) {
                ++at_;
                if (text_[at_] == '\n') {
                    ++line_;
                }
            } else if (c == quote) {
                ++at_;
                return;
            } else if (c == '\n') {
                break;
            }
        }
        Malformed(line, std::string(quote == '"' ? "a string" : "a character constant") +
                            " opens here and is never closed");
    }

    // A preprocessor line, continued by a backslash at its end; comments in
    // it are taken aside. #define NAME NUMBER is remembered.
    void Directive() {
        const int line = line_;
        std::string logical;
        // Stops at the newline without taking it. Conditionals are not evaluated: the text between
        // #if, #else and #endif is scanned in full, whichever branch would apply.
        while (at_ < text_.size() && text_[at_] != '\n') {
            const char c = text_[at_];
            if (c == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
                at_ += 2;
                ++line_;
                logical += ' ';
            } else if (c == '/' && at_ + 1 < text_.size() &&
                       (text_[at_ + 1] == '/' || text_[at_ + 1] == '*')) {
                SkipComment();
                // A comment becomes a space, as in C, so "#define W 16 // wide" is still read as
                // three words.
                logical += ' ';
            } else {
                logical += c;
                ++at_;
            }
            // Only the collected text is cut; at_ keeps moving to the end of the line, so the rest
            // of a long macro is not mistaken for code.
            if (logical.size() > kMaxDirective) {
                logical.resize(kMaxDirective);  // too long to be a number's definition
            }
        }
        Define(logical, line);
    }

    void Define(std::string_view directive, int) {
        auto words = [&directive]() {
            std::vector<std::string_view> found;
            std::size_t i = 0;
            // Four words are enough to see that a line is not NAME NUMBER, so the search stops
            // there.
            while (i < directive.size() && found.size() < 4) {
                // Parentheses separate words just as spaces do: "#define W (16)" gives define, W,
                // 16 and is accepted, while "#define F(x) 3" gives four words and is not.
                while (i < directive.size() &&
                       (std::isspace(static_cast<unsigned char>(directive[i])) != 0 ||
                        directive[i] == '#' || directive[i] == '(' || directive[i] == ')')) {
                    ++i;
                }
                const std::size_t start = i;
                while (i < directive.size() &&
                       std::isspace(static_cast<unsigned char>(directive[i])) == 0 &&
                       directive[i] != '(' && directive[i] != ')') {
                    ++i;
                }
                if (i > start) {
                    found.push_back(directive.substr(start, i - start));
                }
            }
            return found;
        }();
        if (words.size() != 3 || words[0] != "define") {
            return;
        }
        if (const auto value = ParseCNumber(words[2])) {
            // A later definition of the same name replaces the earlier one. The values are only
            // reported; a dimension such as [W] is not looked up here.
            defines_[std::string(words[1])] = *value;
        }
    }

    static constexpr std::size_t kMaxDirective = 512;

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
    std::string_view comment_;
    int commentLine_ = 0;
    std::size_t comments_ = 0;
    std::map<std::string, std::uint64_t, std::less<>> defines_;
};

// What the words before an initializer declare.
struct Declaration {
    bool isArray = false;  // of whole numbers, of one or two dimensions
    std::string name;
    int line = 0;
    int bits = 8;
    std::vector<std::optional<std::uint64_t>> dimensions;  // each when written as a number
};

// The type's bits from its words; 0 when they name no type of whole numbers
// of 8, 16 or 32 bits.
int BitsOf(const std::vector<std::string_view>& words) {
    // "unsigned long" has one long and 32 bits, so it passes. "long long" has two and gives 0, as
    // its 64 bits are not handled. Qualifiers and unknown words are ignored: "static const
    // uint16_t" gives 16.
    const auto longs = std::count(words.begin(), words.end(), "long");
    int bits = 0;
    for (const std::string_view word : words) {
        // A byte type wins wherever it stands, whereas between the half-word and word types the
        // first one found decides.
        if (IsOneOf(word, kByteTypes)) {
            bits = 8;
        } else if (IsOneOf(word, kHalfWordTypes) && bits == 0) {
            bits = 16;
        } else if (IsOneOf(word, kWordTypes) && bits == 0) {
            bits = 32;
        }
    }
    return longs > 1 || (longs == 1 && bits != 32) ? 0 : bits;
}

Declaration Declared(const std::vector<Token>& prefix) {
    Declaration declaration;
    const auto bracket = std::find_if(prefix.begin(), prefix.end(), [](const Token& t) {
        return t.kind == TokenKind::Punct && t.text == "[";
    });
    // The test for begin comes first because bracket - 1 is read next; a name must stand right
    // before the bracket.
    if (bracket == prefix.begin() || bracket == prefix.end() ||
        (bracket - 1)->kind != TokenKind::Identifier) {
        return declaration;
    }
    std::vector<std::string_view> words;
    int parentheses = 0;  // inside an attribute's parentheses, anything goes
    // Walks the words before the name only. What follows the dimensions, such as a section macro,
    // is not examined.
    for (auto t = prefix.begin(); t != bracket - 1; ++t) {
        if (t->text == "(") {
            // Only the parentheses of an attribute are harmless before the
            // name; others make it a function or a pointer to one.
            if (parentheses == 0 && (words.empty() || !IsOneOf(words.back(), kAttributeWords))) {
                return declaration;
            }
            ++parentheses;
        } else if (t->text == ")") {
            if (--parentheses < 0) {
                return declaration;
            }
        } else if (parentheses > 0) {
            continue;
        } else if (t->kind == TokenKind::Identifier) {
            words.push_back(t->text);
        } else {
            return declaration;  // a pointer, a reference, a template: not an array of numbers
        }
    }
    if (parentheses != 0) {
        return declaration;
    }
    declaration.bits = BitsOf(words);
    declaration.name = std::string((bracket - 1)->text);
    declaration.line = (bracket - 1)->line;
    // The dimensions: [N] or [] or [anything], one after another.
    for (auto t = bracket; t != prefix.end() && t->text == "[";) {
        auto close = std::find_if(t, prefix.end(), [](const Token& k) { return k.text == "]"; });
        if (close == prefix.end()) {
            return declaration;
        }
        std::optional<std::uint64_t> size;
        if (close - t == 2 && (t + 1)->kind == TokenKind::Number) {
            size = ParseCNumber((t + 1)->text);
        }
        declaration.dimensions.push_back(size);
        t = close + 1;
    }
    declaration.isArray = declaration.bits != 0 && !declaration.dimensions.empty() &&
                          declaration.dimensions.size() <= 2;
    return declaration;
}

// Serves one scan: Parse moves the result and the definitions out, so a second scan needs a new
// Parser.
class Parser {
  public:
    Parser(std::string_view text, const CScanLimits& limits) : lexer_(text), limits_(limits) {}

    CSourceText Parse() {
        Token token;
        while (lexer_.Next(token)) {
            Top(token);
        }
        // Names the innermost block still open, by the line its brace stands on.
        if (!scopes_.empty()) {
            Malformed(scopes_.back(), "'{' opens here and is never closed");
        }
        // Taken only now that the lexer has reached the end, since directives add to the map up to
        // the last line.
        result_.defines = lexer_.TakeDefines();
        return std::move(result_);
    }

  private:
    void Top(const Token& token) {
        if (token.kind == TokenKind::Punct && token.text == ";") {
            EndStatement();
        } else if (token.kind == TokenKind::Punct && token.text == "{") {
            OpenBrace(token);
        } else if (token.kind == TokenKind::Punct && token.text == "}") {
            // Only extern and namespace blocks get here; SkipBlock and the array readers consume
            // the closing braces of their own blocks.
            if (scopes_.empty()) {
                Malformed(token.line, "'}' closes nothing");
            }
            scopes_.pop_back();
            EndStatement();
        } else {
            // The heading is taken at the statement's first token, when the lexer's last comment
            // is the one before it. Later comments, inside the declaration, must not replace it.
            if (prefix_.empty()) {
                // The comment just above the statement, if one came since
                // the last one ended.
                headingComments_ = lexer_.Comments();
                heading_ = headingComments_ != commentsAtEnd_ ? lexer_.LastComment() : "";
                headingLine_ = lexer_.LastCommentLine();
            }
            // Dropping the oldest token bounds the memory while keeping the name, brackets and '='
            // that stand next to the brace.
            if (prefix_.size() == kMaxPrefix) {
                prefix_.erase(prefix_.begin());
            }
            prefix_.push_back(token);
        }
    }

    void EndStatement() {
        prefix_.clear();
        // The count is taken before the lexer reads on, so any comment after the ';' or '}' can
        // become the next statement's heading.
        commentsAtEnd_ = lexer_.Comments();
    }

    void OpenBrace(const Token& brace) {
        const bool assigned = !prefix_.empty() && prefix_.back().text == "=";
        if (assigned) {
            prefix_.pop_back();
        }
        const Declaration declaration = Declared(prefix_);
        // `name[] = {` and, in C++, `name[] {`.
        if (assigned || declaration.isArray) {
            if (declaration.isArray) {
                ReadArray(declaration, brace);
            } else {
                // An initializer of something else, such as a structure or a list of pointers, is
                // passed over with its inner braces; its ';' later ends the statement.
                SkipBlock(brace);
            }
            // The statement goes on to its ';'.
            return;
        }
        // extern "C" { ... } and namespaces hold declarations; other blocks
        // (functions, structures) are passed over.
        const bool opens = (prefix_.size() == 2 && prefix_[0].text == "extern" &&
                            prefix_[1].kind == TokenKind::Text) ||
                           (!prefix_.empty() && prefix_[0].text == "namespace");
        if (opens) {
            // The block's contents go through Top like the rest of the file, and its '}' pops this
            // entry. Arrays inside function bodies, by contrast, are passed over with the body and
            // not reported.
            scopes_.push_back(brace.line);
        } else {
            SkipBlock(brace);
        }
        EndStatement();
    }

    void SkipBlock(const Token& brace) {
        int depth = 1;
        Token token;
        while (depth > 0) {
            if (!lexer_.Next(token)) {
                Malformed(brace.line, "'{' opens here and is never closed");
            }
            // Braces within strings, character constants and comments never arrive as Punct
            // tokens, so they can't upset the depth.
            if (token.kind == TokenKind::Punct) {
                depth += token.text == "{" ? 1 : token.text == "}" ? -1 : 0;
            }
        }
    }

    // For places where the text may not end yet; the opening brace is passed in so that the error
    // points to it rather than to the end of the file.
    Token Expect(const Token& opening) {
        Token token;
        if (!lexer_.Next(token)) {
            Malformed(opening.line, "'{' opens here and is never closed");
        }
        return token;
    }

    void ReadArray(const Declaration& declaration, const Token& brace) {
        if (declaration.dimensions.size() == 1) {
            ReadRow(declaration, declaration.name, declaration.line, declaration.dimensions[0],
                    brace);
            return;
        }
        // Rows of a two-dimensional array: { {...}, {...}, }
        for (std::size_t row = 0;; ++row) {
            Token token = Expect(brace);
            // Reached by an empty list and by a comma after the last row; both are allowed.
            if (token.text == "}") {
                return;
            }
            if (token.text != "{") {
                Malformed(token.line, Shown(token.text) + " is not a row of " + declaration.name);
            }
            ReadRow(declaration, declaration.name + "[" + std::to_string(row) + "]", token.line,
                    declaration.dimensions[1], token);
            token = Expect(brace);
            if (token.text == "}") {
                return;
            }
            if (token.text != ",") {
                Malformed(token.line, "expected ',' or '}' after a row of " + declaration.name +
                                          ", not " + Shown(token.text));
            }
        }
    }

    // The numbers of one array or row up to its closing brace.
    void ReadRow(const Declaration& declaration, const std::string& name, int line,
                 const std::optional<std::uint64_t>& size, const Token& brace) {
        // Rows count one by one towards maxArrays, and the cap is tested before any of the row's
        // numbers are read.
        if (result_.arrays.size() >= limits_.maxArrays) {
            vcl::Raise(vcl::ReaderFault::TooLarge);
        }
        CArray array;
        array.name = name;
        array.line = line;
        array.bits = declaration.bits;
        // Rows carry an index in their name, so the comparison gives a heading to one-dimensional
        // arrays only. Just the comment's first line is kept, with any leading space.
        if (!heading_.empty() && name == declaration.name) {
            const std::size_t end = std::min(heading_.find('\n'), heading_.size());
            array.heading = std::string(heading_.substr(0, end));
            // A comment of several lines starts on its own first line.
            array.headingLine = headingLine_;
        }
        const std::size_t width = static_cast<std::size_t>(declaration.bits / 8);
        std::uint64_t elements = 0;
        for (;;) {
            Token token = Expect(brace);
            // As with rows, this accepts an empty list and a comma after the last number.
            if (token.text == "}") {
                break;
            }
            bool negative = false;
            // The lexer yields a sign as a token of its own, so it is taken here and the number
            // must follow.
            if (token.text == "-" || token.text == "+") {
                negative = token.text == "-";
                token = Expect(brace);
            }
            // Names, character constants and nested braces are refused, and that ends the whole
            // scan, not just this array.
            if (token.kind != TokenKind::Number) {
                Malformed(token.line, Shown(token.text) + " is not a number, in " + name);
            }
            const std::uint64_t value = Fitted(token, negative, declaration.bits, name);
            Add(array, value, width);
            ++elements;
            token = Expect(brace);
            if (token.text == "}") {
                break;
            }
            if (token.text != ",") {
                Malformed(token.line,
                          "expected ',' or '}' in " + name + ", not " + Shown(token.text));
            }
        }
        if (size) {
            // Only checked when the dimension was written as a number: a[2] = {1, 2, 3} is an
            // error, while a[] = {1, 2, 3} simply holds three.
            if (elements > *size) {
                Malformed(line, name + " holds " + std::to_string(elements) +
                                    " numbers, more than its " + std::to_string(*size));
            }
            // As in C, the elements not given are 0; a size beyond the
            // limits is refused before any of them is added.
            const std::uint64_t room = limits_.maxBytes - std::min(totalBytes_, limits_.maxBytes);
            // Dividing the room avoids multiplying the count by the width, which could wrap for a
            // size near the top of 64 bits and let it through.
            if (*size - elements > room / width) {
                vcl::Raise(vcl::ReaderFault::TooLarge);
            }
            // uint16_t a[4] = {1, 2} gets two zeros more, so its bytes are 01 00 02 00 00 00 00
            // 00.
            for (; elements < *size; ++elements) {
                Add(array, 0, width);
            }
        }
        result_.arrays.push_back(std::move(array));
    }

    void Add(CArray& array, std::uint64_t value, std::size_t width) {
        // The total runs over all arrays of the scan, and it is tested before the bytes are
        // stored.
        totalBytes_ += width;
        if (totalBytes_ > limits_.maxBytes) {
            vcl::Raise(vcl::ReaderFault::TooLarge);
        }
        for (std::size_t k = 0; k < width; ++k) {
            // The lowest byte goes first, whatever the machine's own order: 0x1234 in 16 bits is
            // stored as 34 12.
            array.bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
        }
    }

    static std::uint64_t Fitted(const Token& token, bool negative, int bits,
                                const std::string& name) {
        const std::optional<std::uint64_t> value = ParseCNumber(token.text);
        if (!value) {
            Malformed(token.line, Shown(token.text) + " is not a whole number, in " + name);
        }
        // With at most 32 bits, the shift stays within 64.
        const std::uint64_t span = std::uint64_t{1} << bits;
        // Signed and unsigned types share one range, as BitsOf keeps only the size: 8 bits take
        // -128 to 255, and -129 and 256 are refused.
        const bool fits = negative ? *value <= span / 2 : *value < span;
        if (!fits) {
            Malformed(token.line, (negative ? "-" : "") + std::string(token.text) +
                                      " does not fit in " + std::to_string(bits) + " bits, in " +
                                      name);
        }
        // Gives the two's complement pattern: -1 in 8 bits is 256 - 1 = 255, or FF. For -0 the
        // result is 256, of which Add stores only the low byte, 0.
        return negative ? span - *value : *value;
    }

    Lexer lexer_;
    CScanLimits limits_;
    CSourceText result_;
    // The tokens since the last statement ended, without their comments; empty means the next
    // token starts a statement.
    std::vector<Token> prefix_;
    std::vector<int> scopes_;  // the lines of the open extern "C" and namespace blocks
    std::string_view heading_;
    int headingLine_ = 0;
    std::size_t headingComments_ = 0;
    std::size_t commentsAtEnd_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace

std::optional<std::uint64_t> ParseCNumber(std::string_view text) {
    // The suffixes: u, l and ll in any case and order.
    while (!text.empty() &&
           (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L')) {
        text.remove_suffix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = vcl::HexDigitValue(c);
        // The limit is rearranged so that nothing wraps while testing: value * base + digit fits
        // exactly when value is at most (UINT64_MAX - digit) / base. "0x1F" runs 1, then 1 * 16 +
        // 15 = 31.
        if (digit < 0 || digit >= base ||
            value > (UINT64_MAX - static_cast<std::uint64_t>(digit)) /
                        static_cast<std::uint64_t>(base)) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

CSourceText ScanCSource(std::string_view text, const CScanLimits& limits) {
    return Parser(text, limits).Parse();
}

}  // namespace formats
