// vux text: the text drawn black in a font on white, or on a picture read as
// vux convert reads it, then written as vux export writes a picture.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "formats/Font.h"
#include "formats/read/Converter.h"

namespace cli {

// The font file at --font-size, as vux text and vux font read it. Raises
// std::runtime_error when it is a bitmap font of another size than asked
// ("is a bitmap font of 13 pixels; --font-size is for outline fonts"), and
// vcl::Exception as the font's reader does.
std::unique_ptr<formats::Font> ReadFontAtSize(const std::string& path, std::optional<int> fontSize);

// The picture vux text writes, with the warnings to print (each character
// the font lacks). Raises vcl::Exception as the font's or the picture's
// reader does. With masks, a mask covering the whole picture too.
Conversion ConvertText(const Invocation& inv, bool masks);

// The text as typed on a command line: "\n" is a new line and "\\" a
// backslash; any other character stands for itself.
std::string UnescapedText(std::string_view text);

}  // namespace cli
