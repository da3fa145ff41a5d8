// The options as vux arguments: what a window shows so that `vux convert`
// gives the same bytes from the same file, and the text forms of the
// options' values, read and written by the same rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/RenderOptions.h"

namespace render {

// The arguments that ask vux for exactly these options, in the order of
// `vux --help`, for example {"--fit", "--offset", "4,0", "--dither",
// "atkinson"}; none for no option. vux's command line reads them back to
// the same options.
std::vector<std::string> VuxArguments(const RenderOptions& options);
// The same, separated by spaces, as a person would type them: no argument
// ever needs quoting.
std::string VuxArgumentText(const RenderOptions& options);

// A whole number in decimal, with an optional minus sign.
std::optional<int> ParseWholeNumber(std::string_view text);
// A decimal number such as 2.2, 0.5 or 1e-1; nothing for infinities and NaN.
std::optional<double> ParseDecimal(std::string_view text);
// The shortest text that ParseDecimal reads back to the same number.
std::string DecimalText(double value);

// "WxH", "X,Y,W,H" and "X,Y" of whole numbers; ranges are the caller's to check.
std::optional<PictureSize> ParseSize(std::string_view text);
std::optional<CropRect> ParseCrop(std::string_view text);
std::optional<Offset> ParseOffset(std::string_view text);
std::string SizeText(PictureSize size);
std::string CropText(const CropRect& crop);
std::string OffsetText(Offset offset);

}  // namespace render
