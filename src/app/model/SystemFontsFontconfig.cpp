// Implements app/model/SystemFonts.h on Linux: fontconfig's list.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

#include "app/model/SystemFonts.h"
#include "formats/read/FontNames.h"

namespace app {

namespace {

// Reads the first value (index 0) of a property, or gives an empty string when the pattern lacks
// it. The text belongs to the pattern, so it is copied into the result, which then outlives the
// font set.
std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::string SystemFontTitle(const std::string& family, const std::string& style,
                            const std::string& format) {
    // The format picks the test for a plain style, since a weight that goes unsaid in a bitmap
    // font may need naming in a TrueType one.
    const bool bitmapFont = format == "PCF" || format == "BDF";
    if (style.empty() ||
        (bitmapFont ? formats::IsPlainWeight(style) : formats::IsPlainStyle(style))) {
        return family;
    }
    return family + " " + style;
}

std::vector<SystemFont> SystemFonts() {
    std::vector<SystemFont> fonts;
    // A configuration of our own, let go once listed: the toolkit's
    // fontconfig, and its memory, are left as they are.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                       FcConfigDestroy);
    // Without a configuration the list is empty rather than an error.
    if (!config) {
        return fonts;
    }
    // An empty pattern puts no condition on the fonts, so the choice is left to the loop below.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    // The listed patterns hold just the properties named here, so one read in the loop must be in
    // this set too.
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_FONTFORMAT, FC_PIXEL_SIZE, FC_SCALABLE,
                         FC_INDEX, nullptr),
        FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(
        FcFontList(config.get(), pattern.get(), objects.get()), FcFontSetDestroy);
    if (!set) {
        return fonts;
    }
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        const std::string format = StringOf(font, FC_FONTFORMAT);
        const std::string path = StringOf(font, FC_FILE);
        // Stays 0 when the property is absent, which lets the font through the test below.
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // What vux reads: TrueType outlines (not a collection's), PCF and BDF.
        if ((format != "TrueType" && format != "PCF" && format != "BDF") || index != 0 ||
            path.ends_with(".ttc")) {
            continue;
        }
        std::string title =
            SystemFontTitle(StringOf(font, FC_FAMILY), StringOf(font, FC_STYLE), format);
        // A bitmap font of one size says it; one of several strikes (an
        // OpenType bitmap font) takes the Size box's choice.
        FcBool scalable = FcTrue;
        // A second pixel size at index 1 means several strikes; the title gets a size when reading
        // that one fails.
        double pixels = 0;
        double another = 0;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch &&
            scalable == FcFalse &&
            FcPatternGetDouble(font, FC_PIXEL_SIZE, 0, &pixels) == FcResultMatch &&
            FcPatternGetDouble(font, FC_PIXEL_SIZE, 1, &another) != FcResultMatch) {
            // Adding 0.5 before the cast rounds to the nearest whole size: 15.6 gives "16 px".
            title += " " + std::to_string(static_cast<int>(pixels + 0.5)) + " px";
        }
        fonts.push_back({title, path});
    }
    // Equal titles are ordered by path, so which file stands for a title does not depend on
    // fontconfig's order.
    std::sort(fonts.begin(), fonts.end(), [](const SystemFont& a, const SystemFont& b) {
        return a.title != b.title ? a.title < b.title : a.path < b.path;
    });
    // std::unique drops neighbours alone, so it needs the sort above; of several files with one
    // title the first path stays.
    fonts.erase(
        std::unique(fonts.begin(), fonts.end(),
                    [](const SystemFont& a, const SystemFont& b) { return a.title == b.title; }),
        fonts.end());
    return fonts;
}

}  // namespace app
