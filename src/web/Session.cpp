#include "web/Session.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "app/model/ScreenImage.h"

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/Vux.h"
#include "cli/batch/Batch.h"
#include "formats/read/BrowserFrames.h"
#include "formats/read/CSourceInput.h"
#include "formats/read/Converter.h"
#include "formats/read/Input.h"
#include "formats/write/ExportFormats.h"
#include "render/VuxArguments.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/metafile/MetafilePlayback.h"

namespace web {

namespace {

// The picture the Adjust model works from, as the window keeps it: the
// loaded bitmap, a metafile drawn as vux draws it once options are given,
// the first frame of a picture the browser decoded laid on white, the first
// array of C source or XBM at its own size, and a screen file's screen.
std::shared_ptr<const vcl::TBitmap> KeptPicture(const formats::Input& input,
                                                const render::MonoImage& windowResult) {
    switch (input.kind) {
        case formats::InputKind::WindowPicture: {
            auto picture = std::make_shared<vcl::TPicture>();
            picture->LoadFromFile(input.name);
            if (const auto* metafile = dynamic_cast<const vcl::TMetafile*>(picture->Graphic())) {
                const vcl::ImageSize size = formats::MetafileDrawingSize(*metafile);
                return vcl::DrawMetafile(*metafile, size.width, size.height);
            }
            // The bitmap lives as long as the picture that holds it.
            return {picture, picture->Bitmap()};
        }
        case formats::InputKind::Foreign:
            return app::PictureOnWhite(formats::BrowserFrames().front());
        case formats::InputKind::Source: {
            // The first array's picture at its own size, as vux shapes it.
            std::optional<render::MonoImage> first;
            formats::ReadSourcePictures(input, [&](const render::MonoImage& picture) {
                if (!first) {
                    first = picture;
                }
            });
            if (first) {
                return app::BitmapOf(*first);
            }
            break;
        }
        case formats::InputKind::ScreenFile:
        case formats::InputKind::Raw:
        case formats::InputKind::Font:  // a font's sheet of characters
            break;
    }
    return app::BitmapOf(windowResult);
}

std::vector<std::string> Words(const std::vector<std::string>& a,
                               const std::vector<std::string>& b) {
    std::vector<std::string> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

}  // namespace

std::string SafeFileName(const std::string& name) {
    std::string base = name.substr(name.find_last_of("/\\") + 1);
    for (char& c : base) {
        if (c == ':' || static_cast<unsigned char>(c) < 0x20) {
            c = '_';
        }
    }
    if (base.empty() || base == "." || base == "..") {
        base = "picture";
    }
    return base;
}

void WritePageFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Unbuffered, so that the file's storage is made once for all its bytes
    // instead of grown a buffer at a time.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::setvbuf(file, nullptr, _IONBF, 0) == 0 &&
                   std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr && std::fclose(file) != 0) {
        written = false;
    }
    if (!written) {
        throw vcl::Exception("The page has no room for this file");
    }
}

void Session::Open(const std::string& name, const std::vector<std::uint8_t>& bytes,
                   std::vector<render::RgbImage> frames,
                   std::vector<formats::FrameDuration> durations) {
    // Each picture in a folder of its own, so that the one open stays whole
    // until the new one has been read; its frames, where vux's decoders find
    // them, go back there when the new one cannot be read.
    static unsigned opened = 0;
    const std::string folder = std::string(kFolder) + "/" + std::to_string(++opened);
    const std::string path = folder + "/" + SafeFileName(name);
    std::vector<render::RgbImage> openFrames =
        formats::SetBrowserFrames(std::move(frames), durations);
    try {
        WritePageFile(path, bytes);
        const formats::Input input = formats::NamedInput(path);
        formats::Conversion conversion = formats::Convert(input, {});
        if (conversion.pictures.empty()) {
            throw vcl::Exception("The file holds no picture");
        }
        std::shared_ptr<const vcl::TBitmap> picture =
            KeptPicture(input, conversion.pictures.front());
        // A picture larger than the screen opens fitted, in linear light, as
        // in the window's Adjust dialog; Reset goes back there.
        const app::AdjustSettings opening =
            app::OpeningSettings(picture->Width(), picture->Height());
        auto adjuster = std::make_unique<app::PictureAdjuster>(picture, opening, opening);

        if (!path_.empty()) {
            std::filesystem::remove_all(std::filesystem::path(path_).parent_path());
        }
        name_ = SafeFileName(name);
        path_ = path;
        picture_ = std::move(picture);
        adjuster_ = std::move(adjuster);
        frames_ = conversion.pictures.size();
        windowResult_ = std::move(conversion.pictures.front());
        warnings_ = std::move(conversion.warnings);
        durations_ = std::move(durations);
        editor_.reset();
        edited_.reset();
    } catch (...) {
        formats::SetBrowserFrames(std::move(openFrames), durations_);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        throw;
    }
}

int Session::PictureWidth() const {
    return picture_ ? picture_->Width() : 0;
}
int Session::PictureHeight() const {
    return picture_ ? picture_->Height() : 0;
}

const render::MonoImage& Session::Screen() {
    if (edited_) {
        return *edited_;
    }
    // With no option vux gives the window's result, which for a metafile is
    // the empty picture the window's Load shows, not the drawing.
    if (adjuster_->Settings() == app::AdjustSettings{}) {
        return windowResult_;
    }
    return adjuster_->Preview();
}

Session::Strip Session::FrameStrip() {
    Strip strip;
    if (edited_ || frames_ <= 1 || !adjuster_) {
        strip.screens.push_back(Screen());
        return strip;
    }
    formats::Conversion conversion =
        formats::Convert(formats::NamedInput(path_), app::OptionsOf(adjuster_->Settings()));
    strip.screens = std::move(conversion.pictures);
    strip.durations = std::move(conversion.durations);
    return strip;
}

std::string Session::VuxOptions() const {
    return adjuster_ ? adjuster_->VuxOptions() : "";
}

app::PixelEditor& Session::StartEditing() {
    editor_.emplace(Screen());
    return *editor_;
}

void Session::FinishEditing(bool apply) {
    if (editor_ && apply) {
        edited_ = editor_->Screen();
    }
    editor_.reset();
}

std::string Session::EditedName() const {
    const std::size_t dot = name_.find_last_of('.');
    return (dot == std::string::npos || dot == 0 ? name_ : name_.substr(0, dot)) + ".bit";
}

VuxRun Session::RunVux(const std::string& command, const std::vector<std::string>& extra) const {
    VuxRun run;
    std::string input = path_;
    std::vector<std::string> options;
    if (edited_) {
        input = std::string(kFolder) + "/edited/" + EditedName();
        WritePageFile(input,
                      formats::Export(*edited_, formats::ExportFormat::Bit, "", formats::Layout{}));
    } else if (adjuster_) {
        options = render::VuxArguments(app::OptionsOf(adjuster_->Settings()));
    }
    // Into a folder, so that every output is a file, named as vux names it;
    // the capture takes them before anything is written.
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(
        Words(Words(Words({command, input}, options), extra), {"-d", kOutputFolder}));
    if (!parsed.error.empty()) {
        run.status = cli::kExitBadUsage;
        run.messages = "vux: " + parsed.error + "\n";
        return run;
    }
    std::ostringstream out;
    std::ostringstream err;
    cli::Console console;  // one worker: the page has one thread
    run.status =
        cli::RunBatch(parsed.invocation, out, err, console,
                      [&](const std::string& path, const std::vector<std::uint8_t>& bytes) {
                          run.files.push_back({SafeFileName(path), bytes});
                      });
    run.messages = out.str() + err.str();
    return run;
}

}  // namespace web
