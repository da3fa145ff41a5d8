// Fuzz target: what the window does with a picture a file or the clipboard
// gave it: the reduction that keeps the picture as loaded, then the Adjust
// dialog's model over that picture with settings and moves chosen by the
// input's last bytes (crop included), its preview and the screen bitmap
// made from it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/model/PictureAdjuster.h"
#include "app/model/ScreenImage.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace {

// Bytes the settings are read from, at the end of the input.
constexpr std::size_t kSettingBytes = 6;

app::AdjustSettings SettingsFrom(const std::uint8_t* b) {
    app::AdjustSettings settings;
    settings.placement = static_cast<app::Placement>(b[0] % 4);
    settings.brightness = b[1] % 201 - 100;
    settings.contrast = b[2] % 201 - 100;
    settings.gammaHundredths =
        app::AdjustSettings::kMinGammaHundredths +
        b[3] *
            (app::AdjustSettings::kMaxGammaHundredths - app::AdjustSettings::kMinGammaHundredths) /
            255;
    settings.threshold = b[4];
    settings.dither = static_cast<render::Dither>(b[5] % 11);
    settings.invert = b[5] / 11 % 2 != 0;
    settings.linear = b[5] / 22 % 2 != 0;
    settings.serpentine = b[5] / 44 % 2 != 0;
    settings.autoLevels = b[5] / 88 % 2 != 0;
    settings.sharpen = b[1] % 101;
    settings.bayerSize = 2 << (b[2] % 3);
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSettingBytes) {
        return 0;
    }
    const std::uint8_t* settingBytes = data + size - kSettingBytes;
    auto bitmap = std::make_unique<vcl::TBitmap>();
    vcl::TMemoryStream stream(std::vector<std::uint8_t>(data, settingBytes));
    try {
        bitmap->LoadFromStream(stream);
    } catch (const vcl::Exception&) {
        return 0;
    }
    // The dialog's model does the same for a picture of any size (the
    // readers have targets of their own), and every preview costs the
    // shaping and quantising of the whole screen: small pictures and one
    // move an input keep an input under about a millisecond.
    constexpr std::int64_t kMaxPixels = std::int64_t{1} << 10;
    if (std::int64_t{bitmap->Width()} * bitmap->Height() > kMaxPixels) {
        return 0;
    }
    std::shared_ptr<const vcl::TBitmap> kept = bitmap->ReduceKeepingOriginal();
    if (!kept) {
        kept = std::move(bitmap);
    }
    // The dialog opens on the picture as loaded, takes the settings and one
    // move (by a drag's step, or as far as a move can go), and OK makes the
    // screen bitmap of the preview.
    app::PictureAdjuster adjuster(kept, {});
    adjuster.Preview();
    adjuster.SetSettings(SettingsFrom(settingBytes));
    adjuster.Preview();
    if (settingBytes[5] / 8 % 2 != 0) {
        adjuster.MoveBy(-1000000, 1000000);
    } else {
        adjuster.MoveBy(static_cast<std::int8_t>(settingBytes[1]),
                        static_cast<std::int8_t>(settingBytes[2]));
    }
    adjuster.CropTo({static_cast<std::int8_t>(settingBytes[3]), settingBytes[4] % 48},
                    {settingBytes[0] % 96, static_cast<std::int8_t>(settingBytes[5])});
    app::ScreenOf(*app::BitmapOf(adjuster.Preview()));
    adjuster.VuxOptions();
    return 0;
}
