/*
 * Turns one input into finished screens, with the input's kind choosing the reader and the options
 * choosing the pipeline. Convert fetches the pixels as stored screen bytes, a picture loaded
 * through the vcl readers, or frames handed to a sink, then sends them either to Render or to the
 * window's own reduction. Each path appends to the same result, and a read that throws passes
 * straight through to the caller. MeasureForeignPicture reuses the frame path but keeps only sizes
 * and a count.
 */
#include "cli/Converter.h"

#include "cli/PixelRows.h"
#include "cli/Render.h"
#include "cli/VuxWriterPipeline.h"
#include "screen/Messages.h"
#include "screen/ScreenFileIO.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace cli {

namespace {

screen::ScreenFileContent ReadScreenFile(const Input& input) {
    if (!input.standardInput) {
        return screen::ReadScreenFileContent(input.name);
    }
    screen::ScreenFileContent content;
    // Input longer than the screen is cut and shorter input fills only the front; length still
    // records the true count, so 600 bytes copy 576 and report 600.
    std::copy_n(input.content.begin(), std::min(input.content.size(), content.bytes.size()),
                content.bytes.begin());
    content.length = input.content.size();
    return content;
}

RgbImage ScreenPixels(const screen::ScreenBytes& bytes) {
    RgbImage image(screen::kWidth, screen::kHeight);
    for (int y = 0; y < screen::kHeight; ++y) {
        for (int x = 0; x < screen::kWidth; ++x) {
            image.At(x, y) = screen::IsBlack(bytes, x, y) ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    return image;
}

// The reader of the window's loader for an extension, or nothing.
std::unique_ptr<vcl::TGraphic> GraphicFor(const std::string& extension) {
    for (const vcl::TFileFormat& format : vcl::TFileFormatsList()) {
        if (format.Extension == extension) {
            return format.Create();
        }
    }
    return nullptr;
}

void LoadFromBytes(vcl::TPicture& picture, std::unique_ptr<vcl::TGraphic> graphic,
                   std::vector<std::uint8_t> bytes) {
    vcl::TMemoryStream stream(std::move(bytes));
    // Loading comes before the hand-over, so a decode that throws leaves the picture as it was.
    graphic->LoadFromStream(stream);
    picture.SetGraphic(std::move(graphic));
}

// The window's loader: the reader its extension names (or the kind standard
// input's signature showed), on the same bytes. A small file is read in one
// piece, which takes the system a few calls instead of a dozen; a large one
// is streamed, so its bytes are never held beside its pixels.
void LoadWindowPicture(const Input& input, vcl::TPicture& picture) {
    if (input.standardInput) {
        std::unique_ptr<vcl::TGraphic> graphic = GraphicFor(input.loaderExtension);
        if (!graphic) {
            throw vcl::EInvalidGraphic(
                vcl::Format("Unknown picture file extension (.%s)", input.loaderExtension.c_str()));
        }
        LoadFromBytes(picture, std::move(graphic), input.content);
        return;
    }
    constexpr std::uint64_t kReadWhole = 1 << 20;
    const std::string ext = vcl::ExtractFileExt(input.name);
    std::unique_ptr<vcl::TGraphic> graphic =
        ext.empty() ? nullptr : GraphicFor(vcl::AnsiLowerCase(ext.substr(1)));
    // The optional keeps "not read" apart from an empty file, which still goes to the reader.
    std::optional<std::vector<std::uint8_t>> bytes;
    if (graphic) {
        bytes = ReadSmallFile(input.name, kReadWhole);
    }
    if (!bytes) {
        picture.LoadFromFile(input.name);  // also says what an unknown extension is
        return;
    }
    LoadFromBytes(picture, std::move(graphic), std::move(*bytes));
}

void ImportForeign(const Input& input, const FrameSink& sink) {
    if (input.standardInput) {
        ImportPicture(input.format, input.content, sink);
    } else {
        ImportPicture(input.format, ReadWholeFile(input.name), sink);
    }
}

}  // namespace

Conversion Convert(const Input& input, const RenderOptions& options) {
    Conversion result;
    switch (input.kind) {
        case InputKind::ScreenFile: {
            const screen::ScreenFileContent content = ReadScreenFile(input);
            // A short file is only a warning: the screen is still produced.
            if (content.Short()) {
                result.warnings.push_back(screen::kNotEnoughPixels);
            }
            if (options.Any()) {
                const RgbImage pixels = ScreenPixels(content.bytes);
                result.screens.push_back(Render(ImageRows(pixels), options));
            } else {
                // Without options the stored bytes pass through unchanged, with no trip through
                // pixels.
                result.screens.push_back(content.bytes);
            }
            break;
        }
        case InputKind::WindowPicture: {
            vcl::TPicture picture;
            LoadWindowPicture(input, picture);
            result.screens.push_back(options.Any() ? Render(BitmapRows(*picture.Bitmap()), options)
                                                   : ReduceAndWrite(picture));
            break;
        }
        case InputKind::Foreign:
            // Screens are appended in frame order; if a later frame throws, the earlier ones are
            // lost with the local result.
            ImportForeign(input, [&](const RgbImage& frame) {
                const ImageRows rows(frame);
                result.screens.push_back(options.Any() ? Render(rows, options)
                                                       : ReduceAsVuxWriter(rows));
            });
            break;
    }
    return result;
}

ForeignPicture MeasureForeignPicture(const Input& input) {
    ForeignPicture picture;
    ImportForeign(input, [&](const RgbImage& frame) {
        // Every frame overwrites the size, so the last one decides it; with no frames all three
        // values stay 0.
        picture.width = frame.width;
        picture.height = frame.height;
        ++picture.frames;
    });
    return picture;
}

}  // namespace cli
