/*
 * Converts option values to and from text and assembles them into an argument list. The readers
 * for sizes, crops and offsets share one splitter, which passes each piece to the whole-number
 * reader, so a single bad piece rejects the whole text. In the other direction the list is built
 * first, and the one-line form only joins it. No state is kept between calls.
 */
#include "render/VuxArguments.h"

#include <charconv>
#include <cmath>

#include "render/OptionNames.h"

namespace render {

namespace {

// count whole numbers separated by separator, nothing else.
std::optional<std::vector<int>> ParseNumbers(std::string_view text, char separator,
                                             std::size_t count) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (numbers.size() < count) {
        const bool last = numbers.size() + 1 == count;
        // The last number takes all the remaining text, so a surplus separator ends up inside it
        // and is refused: for two numbers, "1,2,3" splits into "1" and "2,3", and the second
        // fails.
        const std::size_t end = last ? text.size() : text.find(separator, start);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::optional<int> number = ParseWholeNumber(text.substr(start, end - start));
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
        // For "4," this puts start at the end of the text, where substr still gives an empty
        // piece, which ParseWholeNumber refuses. After the last number start lies past the end,
        // but the loop stops before using it.
        start = end + 1;
    }
    return numbers;
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use and still reports success, so ptr must
    // have reached the end: "12a" is refused. A number too large for an int comes back as an error
    // in ec. Leading spaces and a plus sign are refused too.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan" as numbers, hence the isfinite check.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string DecimalText(double value) {
    char text[32];
    // Without a precision, to_chars writes the fewest digits that read back to the same double,
    // whatever the locale; 32 characters hold any double in this form.
    const auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, ptr) : std::string();
}

std::optional<PictureSize> ParseSize(std::string_view text) {
    const auto numbers = ParseNumbers(text, 'x', 2);
    if (!numbers) {
        return std::nullopt;
    }
    return PictureSize{(*numbers)[0], (*numbers)[1]};
}

std::optional<CropRect> ParseCrop(std::string_view text) {
    const auto numbers = ParseNumbers(text, ',', 4);
    if (!numbers) {
        return std::nullopt;
    }
    return CropRect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

std::optional<Offset> ParseOffset(std::string_view text) {
    const auto numbers = ParseNumbers(text, ',', 2);
    if (!numbers) {
        return std::nullopt;
    }
    return Offset{(*numbers)[0], (*numbers)[1]};
}

std::string SizeText(PictureSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string CropText(const CropRect& crop) {
    return std::to_string(crop.x) + "," + std::to_string(crop.y) + "," +
           std::to_string(crop.width) + "," + std::to_string(crop.height);
}

std::string OffsetText(Offset offset) {
    return std::to_string(offset.x) + "," + std::to_string(offset.y);
}

// Optional values are tested for presence, not for their value, so a brightness of 0 that was set
// is still written.
std::vector<std::string> VuxArguments(const RenderOptions& options) {
    std::vector<std::string> args;
    auto add = [&](const std::string& name, const std::string& value) {
        args.push_back(name);
        args.push_back(value);
    };
    if (options.size) {
        add("--size", SizeText(*options.size));
    }
    if (options.scaling) {
        // The resampling is optional, so it is written after an equals sign.
        std::string flag = "--";
        flag += kPlacementNames.Name(options.scaling->placement);
        // Area is left unwritten, so the flag alone, such as --fit, stands for it.
        if (options.scaling->resampling != Resampling::Area) {
            flag += '=';
            flag += kResamplingNames.Name(options.scaling->resampling);
        }
        args.push_back(flag);
    }
    if (options.crop) {
        add("--crop", CropText(*options.crop));
    }
    if (options.offset) {
        add("--offset", OffsetText(*options.offset));
    }
    if (options.brightness) {
        add("--brightness", std::to_string(*options.brightness));
    }
    if (options.contrast) {
        add("--contrast", std::to_string(*options.contrast));
    }
    if (options.gamma) {
        add("--gamma", DecimalText(*options.gamma));
    }
    if (options.autoLevels) {
        args.push_back("--auto-levels");
    }
    if (options.threshold) {
        add("--threshold", std::to_string(*options.threshold));
    }
    if (options.sharpen) {
        add("--sharpen", std::to_string(*options.sharpen));
    }
    if (options.dither) {
        add("--dither", std::string(kDitherNames.Name(*options.dither)));
    }
    if (options.bayerSize) {
        add("--bayer-size", std::to_string(*options.bayerSize));
    }
    if (options.linear) {
        args.push_back("--linear");
    }
    if (options.serpentine) {
        args.push_back("--serpentine");
    }
    if (options.invert) {
        args.push_back("--invert");
    }
    return args;
}

std::string VuxArgumentText(const RenderOptions& options) {
    std::string text;
    for (const std::string& arg : VuxArguments(options)) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

}  // namespace render
