/*
 * Tells a font's kind from its bytes and hands them to the reader for it. OpenFont does the
 * choosing, unpacking gzip first, and ReadFontFile feeds it a file's bytes. IsFontFileName goes by
 * the ending of the name alone and opens nothing, while FontKindText words the kind from an opened
 * font's information.
 */
#include "formats/read/FontFile.h"

#include <algorithm>

#include "formats/read/BdfReader.h"
#include "formats/read/Gzip.h"
#include "formats/read/Input.h"
#include "formats/read/PcfReader.h"
#include "formats/read/TrueTypeReader.h"
#include "vcl/SysUtils.h"

namespace formats {

namespace {

constexpr const char* kNotAFont =
    "Not a font vux reads (BDF, PCF, .pcf.gz, TrueType .ttf, OpenType .otf or .otb)";

}  // namespace

bool IsCompressedFont(const std::vector<std::uint8_t>& bytes) {
    return LooksLikeGzip(bytes);
}

std::unique_ptr<Font> OpenFont(std::vector<std::uint8_t> bytes, std::optional<int> pixelSize) {
    if (LooksLikeGzip(bytes)) {
        std::vector<std::uint8_t> unpacked = Gunzip(bytes, "gzip-compressed");
        // Only BDF is told apart after unpacking; everything else goes to the PCF reader, so a
        // compressed TrueType font never reaches ReadTrueType.
        if (LooksLikeBdf(unpacked)) {
            return ReadBdf(unpacked);
        }
        return ReadPcf(std::move(unpacked));
    }
    if (LooksLikePcf(bytes)) {
        return ReadPcf(std::move(bytes));
    }
    if (LooksLikeBdf(bytes)) {
        return ReadBdf(bytes);
    }
    if (LooksLikeTrueType(bytes)) {
        // The one reader that takes pixelSize; for bitmap fonts the size asked for has no effect.
        return ReadTrueType(std::move(bytes), pixelSize.value_or(kDefaultOutlinePixels));
    }
    throw vcl::EInvalidGraphic(kNotAFont);
}

std::unique_ptr<Font> ReadFontFile(const std::string& path, std::optional<int> pixelSize) {
    return OpenFont(ReadWholeFile(path), pixelSize);
}

bool IsFontFileName(const std::string& path) {
    const std::string name = vcl::AnsiLowerCase(path);
    for (const char* end : {".bdf", ".pcf", ".pcf.gz", ".bdf.gz", ".ttf", ".otf", ".otb"}) {
        // Compressed fonts need the double ending: "a.PCF.GZ" passes, "a.gz" does not.
        if (name.ends_with(end)) {
            return true;
        }
    }
    return false;
}

std::string FontKindText(const Font& font, bool compressed) {
    switch (font.Info().kind) {
        case FontKind::Bdf:
            return compressed ? "BDF bitmap font (gzip-compressed)" : "BDF bitmap font";
        case FontKind::Pcf:
            return compressed ? "PCF bitmap font (gzip-compressed)" : "PCF bitmap font";
        case FontKind::TrueType:
            // The text for this kind depends on its strikes and outlines, and is put together
            // below.
            break;
    }
    std::string sizes;
    for (const int size : font.Info().strikeSizes) {
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
    }
    if (!font.Info().outlines) {
        return "OpenType bitmap font (strikes of " + sizes + " pixels)";
    }
    return sizes.empty() ? "TrueType outline font"
                         : "TrueType outline font with one-bit strikes of " + sizes + " pixels";
}

}  // namespace formats
