#include "cli/Converter.h"

#include "cli/Pbm.h"
#include "cli/QtImageImport.h"
#include "cli/RawInput.h"
#include "cli/Render.h"
#include "cli/VuxWriterPipeline.h"
#include "screen/Messages.h"
#include "screen/ScreenFileIO.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"

namespace cli {

namespace {

std::string LowerExtension(const std::string& path) {
    std::string ext = vcl::ExtractFileExt(path);
    return ext.empty() ? ext : vcl::AnsiLowerCase(ext.substr(1));
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    vcl::TFileStream stream(path);
    if (static_cast<std::uint64_t>(stream.Size()) > vcl::limits::kMaxFileBytes) {
        throw vcl::EOutOfResources("Out of system resources");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.Size()));
    stream.ReadBuffer(bytes.data(), stream.Size());
    return bytes;
}

// Frames of the kinds the window does not read, laid on white.
std::vector<RgbImage> LoadForeignFrames(const std::string& path, InputKind kind) {
    std::vector<RgbImage> frames;
    if (kind == InputKind::Pbm) {
        frames.push_back(ReadPbm(ReadWholeFile(path)));
    } else {
        frames = ReadFramesWithQt(path, QtFormatOf(path));
    }
    for (RgbImage& frame : frames) {
        FlattenOnWhite(frame);
    }
    return frames;
}

}  // namespace

InputKind KindOf(const std::string& path) {
    if (screen::IsScreenFileName(path)) {
        return InputKind::ScreenFile;
    }
    const std::string ext = LowerExtension(path);
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif") {
        return InputKind::QtPicture;
    }
    if (ext == "pbm") {
        return InputKind::Pbm;
    }
    return InputKind::VuxWriterPicture;
}

std::string QtFormatOf(const std::string& path) {
    const std::string ext = LowerExtension(path);
    return ext == "jpg" ? "jpeg" : ext;
}

std::vector<RgbImage> LoadPixels(const std::string& path, std::vector<std::string>* warnings) {
    const InputKind kind = KindOf(path);
    switch (kind) {
        case InputKind::ScreenFile: {
            const screen::ScreenFileContent content = screen::ReadScreenFileContent(path);
            if (content.Short() && warnings != nullptr) {
                warnings->push_back(screen::kNotEnoughPixels);
            }
            return {ToRgbImage(FromScreen(content.bytes))};
        }
        case InputKind::VuxWriterPicture:
            return {LoadVuxWriterPicture(path)};
        case InputKind::QtPicture:
        case InputKind::Pbm:
            break;
    }
    return LoadForeignFrames(path, kind);
}

Conversion ConvertFile(const std::string& path, const RenderOptions& options,
                       const std::optional<Layout>& raw) {
    Conversion result;
    const InputKind kind = KindOf(path);
    if (raw && IsRawName(path)) {
        result.pictures.push_back(Render(ToRgbImage(ReadRaw(path, *raw)), options));
        return result;
    }
    if (options.Any()) {
        for (const RgbImage& frame : LoadPixels(path, &result.warnings)) {
            result.pictures.push_back(Render(frame, options));
        }
        return result;
    }
    if (kind == InputKind::ScreenFile || kind == InputKind::VuxWriterPicture) {
        bool shortFile = false;
        result.pictures.push_back(FromScreen(ConvertAsVuxWriter(path, &shortFile)));
        if (shortFile) {
            result.warnings.push_back(screen::kNotEnoughPixels);
        }
        return result;
    }
    for (const RgbImage& frame : LoadForeignFrames(path, kind)) {
        result.pictures.push_back(FromScreen(ReduceAsVuxWriter(frame)));
    }
    return result;
}

}  // namespace cli
