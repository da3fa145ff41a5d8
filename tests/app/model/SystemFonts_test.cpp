// The system's fonts the Text tool offers, as fontconfig lists them: the
// kinds vux reads, each title once, bitmap fonts with their pixel size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/model/SystemFonts.h"

namespace {

TEST(SystemFonts, DebiansFontsOfTheKindsVuxReads) {
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(dejaVu)) {
        GTEST_SKIP() << dejaVu << " is not installed (fonts-dejavu-core)";
    }
    const std::vector<app::SystemFont> fonts = app::SystemFonts();
    const auto titled = [&](const std::string& title) {
        return std::find_if(fonts.begin(), fonts.end(),
                            [&](const app::SystemFont& f) { return f.title == title; });
    };
    ASSERT_NE(titled("DejaVu Sans"), fonts.end());
    EXPECT_EQ(titled("DejaVu Sans")->path, dejaVu);
    // Debian leaves bitmap fonts out of fontconfig's list (70-no-bitmaps),
    // but not OpenType bitmap fonts, whose strikes the Size box chooses.
    const std::string terminus = "/usr/share/fonts/opentype/terminus/terminus-bold.otb";
    if (std::filesystem::exists(terminus)) {
        ASSERT_NE(titled("Terminus Bold"), fonts.end());
        EXPECT_EQ(titled("Terminus Bold")->path, terminus);
    }
    for (const app::SystemFont& font : fonts) {
        const std::string name = std::filesystem::path(font.path).filename().string();
        EXPECT_TRUE(name.ends_with(".ttf") || name.ends_with(".pcf.gz") || name.ends_with(".pcf") ||
                    name.ends_with(".bdf") || name.ends_with(".otf") || name.ends_with(".otb"))
            << font.path;
        EXPECT_FALSE(name.starts_with("spleen") && name.ends_with(".otf"))
            << "PostScript outlines are left out: " << font.path;
    }
    EXPECT_TRUE(std::is_sorted(
        fonts.begin(), fonts.end(),
        [](const app::SystemFont& a, const app::SystemFont& b) { return a.title < b.title; }));
}

// Medium is plain in the X bitmap fonts but a weight of its own in TrueType,
// where "Roboto Medium" and "Roboto" are two fonts of the list.
TEST(SystemFonts, TitleLeavesOutOnlyThePlainStyle) {
    struct Case {
        const char* style;
        const char* format;
        const char* title;
    };
    for (const Case& c :
         {Case{"Regular", "TrueType", "Roboto"}, Case{"Book", "TrueType", "Roboto"},
          Case{"", "TrueType", "Roboto"}, Case{"Medium", "TrueType", "Roboto Medium"},
          Case{"Bold", "TrueType", "Roboto Bold"}, Case{"Medium", "PCF", "Roboto"},
          Case{"Medium", "BDF", "Roboto"}, Case{"Bold", "PCF", "Roboto Bold"}}) {
        EXPECT_EQ(app::SystemFontTitle("Roboto", c.style, c.format), c.title)
            << c.style << ", " << c.format;
    }
}

}  // namespace
