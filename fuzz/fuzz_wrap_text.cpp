// Fuzz target: the message box's line breaks, for any text a message can
// carry (file names among them), each character one pixel wide. Nothing is
// lost, and every line fits unless it holds a single character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vcl/shared/MessageBoxes.h"

namespace {

// Far longer than any message, and still thousands of inputs a second.
constexpr std::size_t kMaxText = 2048;

int Characters(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::string WithoutBreaks(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\n') {
            kept += c;
        }
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kMaxText) {
        return 0;
    }
    // The first byte is the width of a line.
    const int maxWidth = data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string wrapped = vcl::WrapText(text, Characters, maxWidth);
    if (WithoutBreaks(wrapped) != WithoutBreaks(text)) {
        std::abort();
    }
    std::size_t start = 0;
    while (start <= wrapped.size()) {
        std::size_t end = wrapped.find('\n', start);
        if (end == std::string::npos) {
            end = wrapped.size();
        }
        const int width = Characters(wrapped.substr(start, end - start));
        if (width > maxWidth && width > 1) {
            std::abort();
        }
        start = end + 1;
    }
    return 0;
}
