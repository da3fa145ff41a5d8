/*
 * Turns files into strip frames and a strip back into files. ReadFrameFiles sorts the paths and
 * hands them one by one to ReadFile, which picks a decoder by the kind of input and appends to one
 * shared vector, while a single PictureBudget counts pixels across the whole call. Frames read
 * from pictures leave with a picture and an empty screen, the others with a screen and no picture.
 * Saving goes through SaveFrames, which reports a file it could not write as a message.
 */
#include "app/FrameFiles.h"

#include <algorithm>

#include "app/model/ScreenImage.h"
#include "files/OutputNames.h"
#include "files/ReplacingFile.h"
#include "formats/read/Converter.h"
#include "formats/read/Input.h"
#include "formats/read/PictureImport.h"
#include "formats/write/CIdentifiers.h"
#include "formats/write/FrameOutputs.h"
#include "render/MonoImage.h"
#include "screen/Messages.h"
#include "screen/ScreenFile.h"
#include "screen/ScreenFileIO.h"
#include "vcl/SysUtils.h"

namespace app {

namespace {

// The pictures kept for Adjust, 24 bits a pixel, take at most as many
// pixels together as one picture may have, so that a long animation of
// large frames is refused before it fills memory: with the decoders' own
// "Out of system resources".
class PictureBudget {
  public:
    // Adds before it checks, and hands over the running total as if it were one picture: after two
    // frames of 1000 by 1000 the check sees 1 by 2000000.
    void Take(std::uint64_t pixels) {
        used_ += pixels;
        formats::CheckImportSize(1, used_, formats::ImportLimits{}, formats::PictureFormat::Png);
    }

  private:
    std::uint64_t used_ = 0;
};

std::string FileNameOnly(const std::string& path) {
    return vcl::FileNameOf(vcl::FileSystemPath(path).filename());
}

// One file's frames.
void ReadFile(const std::string& path, std::vector<StripFrame>& frames, PictureBudget& budget) {
    const formats::Input input = formats::NamedInput(path);
    switch (input.kind) {
        case formats::InputKind::ScreenFile: {
            const screen::ScreenFileContent content = screen::ReadScreenFileContent(path);
            frames.push_back(
                {render::FromScreen(content.bytes), nullptr, FrameStrip::kDefaultDuration});
            return;
        }
        case formats::InputKind::Foreign:
            // The callback runs for each decoded frame. The budget is charged before
            // PictureOnWhite makes the bitmap to keep, so a frame past the cap costs no further
            // memory.
            formats::ImportPicture(
                input.format, formats::ReadWholeFile(path),
                [&](const render::RgbImage& frame, formats::FrameDuration duration) {
                    budget.Take(static_cast<std::uint64_t>(frame.width) * frame.height);
                    std::shared_ptr<const vcl::TBitmap> picture = PictureOnWhite(frame);
                    // The default stands in only for a duration the decoder did not give; a stated
                    // duration of 0 stays 0.
                    frames.push_back(
                        {{}, picture, duration.value_or(FrameStrip::kDefaultDuration)});
                });
            return;
        case formats::InputKind::WindowPicture: {
            vcl::TPicture loaded;
            loaded.LoadFromFile(path);
            auto picture = std::make_shared<vcl::TBitmap>();
            picture->Assign(*loaded.Bitmap());
            // The size is known only once the picture is loaded, so here the charge comes after
            // the load.
            budget.Take(static_cast<std::uint64_t>(picture->Width()) * picture->Height());
            frames.push_back({{}, picture, FrameStrip::kDefaultDuration});
            return;
        }
        case formats::InputKind::Raw:
        case formats::InputKind::Source:
        case formats::InputKind::Font:
            break;
    }
    // C headers, frames files and fonts: their screens as vux gives them.
    const formats::Conversion conversion = formats::Convert(input, {});
    // There may be fewer durations than pictures: three pictures with no durations all get the
    // default.
    for (std::size_t i = 0; i < conversion.pictures.size(); ++i) {
        frames.push_back({conversion.pictures[i], nullptr,
                          i < conversion.durations.size() ? conversion.durations[i]
                                                          : FrameStrip::kDefaultDuration});
    }
}

// The frames as the images of vux's export of one input named `name`.
std::vector<formats::NamedImage> NamedFrames(const FrameStrip& strip, const std::string& name) {
    // Takes the screen of each frame and not its picture, so the strip must already have drawn the
    // screens of picture frames.
    std::vector<formats::NamedImage> images;
    for (std::size_t i = 0; i < strip.Count(); ++i) {
        const StripFrame& frame = strip.Frame(i);
        images.push_back(
            {formats::FrameImageName(name, i, strip.Count()), frame.screen, {}, frame.duration});
    }
    return images;
}

// On failure sets the message and returns false; on success leaves the message as it was, so a
// caller that starts with an empty one can tell the result from it alone.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::string& message) {
    files::ReplacingFile file(path);
    if (!file.IsOpen()) {
        message = screen::kOpenForWriteFailed;
        return false;
    }
    file.Stream().write(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()));
    // The target is replaced only here, so returning before Commit leaves the old file in place.
    if (!file.Commit()) {
        message = screen::kWriteFailed;
        return false;
    }
    return true;
}

}  // namespace

std::vector<StripFrame> ReadFrameFiles(std::vector<std::string> paths) {
    // Names compare character by character, so frame10.bit comes before frame2.bit. Equal names in
    // different folders fall back to the full path, which makes the order independent of the order
    // the paths were given in.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return FileNameOnly(a) < FileNameOnly(b) || (FileNameOnly(a) == FileNameOnly(b) && a < b);
    });
    std::vector<StripFrame> frames;
    PictureBudget budget;
    for (const std::string& path : paths) {
        try {
            ReadFile(path, frames, budget);
        } catch (const vcl::EOutOfResources&) {
            // Must stand before the handler for vcl::Exception, which would catch this too and put
            // a file name before a message that concerns all the files together.
            throw;
        } catch (const vcl::Exception& e) {
            // The first file that fails ends the read, and the frames gathered so far are dropped:
            // the caller gets every file or none.
            throw vcl::EInvalidGraphic(FileNameOnly(path) + ": " + e.Message());
        }
    }
    return frames;
}

FramesSaveKind SaveKindOf(const std::string& name, int filterIndex) {
    const std::string extension = vcl::AnsiLowerCase(vcl::ExtractFileExt(name));
    if (extension == ".bit") {
        return FramesSaveKind::ScreenFiles;
    }
    if (extension == ".h") {
        return FramesSaveKind::CHeader;
    }
    if (extension == ".gif") {
        return FramesSaveKind::Gif;
    }
    // Reached when the extension decides nothing: walk.txt with filter 3 is saved as a GIF, and an
    // index other than 2 or 3 means screen files.
    return filterIndex == 2   ? FramesSaveKind::CHeader
           : filterIndex == 3 ? FramesSaveKind::Gif
                              : FramesSaveKind::ScreenFiles;
}

std::vector<std::uint8_t> FramesFileBytes(const FrameStrip& strip, FramesSaveKind kind,
                                          const std::string& name) {
    // The folder and extension are dropped first, so out/walk.h gives an identifier made from
    // walk.
    const std::string identifier =
        formats::IdentifierFrom(vcl::FileNameOf(vcl::FileSystemPath(name).stem()));
    // Any kind but Gif yields the C header; SaveFrames handles ScreenFiles itself and does not
    // come here with it.
    const formats::ExportFormat format =
        kind == FramesSaveKind::Gif ? formats::ExportFormat::Gif : formats::ExportFormat::C;
    return formats::WriteFramesOutput(NamedFrames(strip, identifier), format, identifier,
                                      formats::Layout{}, formats::CFormat{});
}

std::string SaveFrames(const FrameStrip& strip, FramesSaveKind kind, const std::string& name) {
    std::string message;
    if (kind != FramesSaveKind::ScreenFiles) {
        WriteFile(name, FramesFileBytes(strip, kind, name), message);
        return message;
    }
    for (std::size_t i = 0; i < strip.Count(); ++i) {
        const std::vector<std::uint8_t> bytes =
            formats::Pack(strip.Frame(i).screen, formats::Layout{});
        // Stops at the first file that fails. If the third of four cannot be written, the first
        // two stay on disk and the fourth is not tried.
        if (!WriteFile(files::NumberedFileName(name, i, strip.Count()), bytes, message)) {
            break;
        }
    }
    return message;
}

}  // namespace app
