/*
 * Turns one input into the pictures of a Conversion. Convert picks the reader by the input's kind
 * and passes the frames it yields, as rows of pixels, through one shared step that renders them,
 * splits them into planes when asked and adds their masks, so that pictures and masks stay in
 * step. A font sheet shown whole is the exception and is stored as drawn. Durations are gathered
 * beside the pictures; those of foreign pictures and C source are dropped unless they match the
 * number of frames. MeasureForeignPicture runs the same import, but keeps only size, count and
 * times.
 */
#include "formats/read/Converter.h"

#include <algorithm>

#include "files/FileBytes.h"
#include "formats/FontSheet.h"
#include "formats/Layouts.h"
#include "formats/read/CSourceInput.h"
#include "formats/read/FontFile.h"
#include "formats/read/FramesFileInput.h"
#include "formats/read/RawInput.h"
#include "render/Coverage.h"
#include "render/PixelRows.h"
#include "render/Render.h"
#include "screen/Messages.h"
#include "screen/ScreenFileIO.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/metafile/MetafilePlayback.h"

namespace formats {

namespace {

screen::ScreenFileContent ReadScreenFile(const Input& input) {
    if (!input.standardInput) {
        return screen::ReadScreenFileContent(input.name);
    }
    screen::ScreenFileContent content;
    // Copies no more than the fixed buffer holds, so input past its end is ignored.
    std::copy_n(input.content.begin(), std::min(input.content.size(), content.bytes.size()),
                content.bytes.begin());
    // The length is that of the whole input, not of the part copied, so it may be larger than the
    // buffer.
    content.length = input.content.size();
    return content;
}

// The reader of the window's loader for an extension, or nothing.
std::unique_ptr<vcl::TGraphic> GraphicFor(const std::string& extension) {
    for (const vcl::TFileFormat& format : vcl::TFileFormatsList()) {
        // The comparison is exact, case included, and the first format that matches wins.
        if (format.Extension == extension) {
            return format.Create();
        }
    }
    return nullptr;
}

void LoadFromBytes(vcl::TPicture& picture, std::unique_ptr<vcl::TGraphic> graphic,
                   std::vector<std::uint8_t> bytes) {
    vcl::TMemoryStream stream(std::move(bytes));
    // Loading comes before SetGraphic, so a reader that raises leaves the picture with what it
    // held.
    graphic->LoadFromStream(stream);
    picture.SetGraphic(std::move(graphic));
}

// The window's loader: the reader its extension names (or the kind standard
// input's signature showed), on the same bytes. A small file is read in one
// piece, which takes the system a few calls instead of a dozen; a large one
// is streamed, so its bytes are never held beside its pixels.
void LoadWindowPicture(const Input& input, vcl::TPicture& picture) {
    if (input.standardInput) {
        // Standard input has no name to look up, so an extension without a reader is refused here,
        // before the null pointer could be used.
        std::unique_ptr<vcl::TGraphic> graphic = GraphicFor(input.loaderExtension);
        if (!graphic) {
            throw vcl::EInvalidGraphic(
                vcl::Format("Unknown picture file extension (.%s)", input.loaderExtension.c_str()));
        }
        LoadFromBytes(picture, std::move(graphic), input.content);
        return;
    }
    constexpr std::uint64_t kReadWhole = 1 << 20;
    const vcl::TFileFormat* format = vcl::FindFileFormat(input.name);
    std::optional<std::vector<std::uint8_t>> bytes;
    // With an unknown extension nothing is read here, and the empty bytes lead to LoadFromFile
    // below, which reports it.
    if (format != nullptr) {
        bytes = files::ReadSmallFile(input.name, kReadWhole);
    }
    // Reached without bytes for an unknown extension, or when ReadSmallFile gave none.
    if (!bytes) {
        picture.LoadFromFile(input.name);  // also says what an unknown extension is
        return;
    }
    LoadFromBytes(picture, format->Create(), std::move(*bytes));
}

// Timing belongs to an animation whose every frame has it: a still, or a
// file whose frames are not all timed, has none.
void KeepTimingOfAnimations(std::vector<int>& durations, std::size_t frames) {
    // Two durations for three frames are cleared, and so is the single duration of a still.
    if (frames < 2 || durations.size() != frames) {
        durations.clear();
    }
}

void ImportForeign(const Input& input, const FrameSink& sink) {
    if (input.standardInput) {
        ImportPicture(input.format, input.content, sink);
    } else {
        ImportPicture(input.format, ReadWholeFile(input.name), sink);
    }
}

}  // namespace

Conversion Convert(const Input& input, const render::RenderOptions& options, bool masks,
                   std::optional<render::PlaneColour> planes) {
    Conversion result;
    if (planes) {
        // Must be set before the pictures are counted: PicturesPerFrame takes its number from
        // these names. With two of them, 6 pictures are 3 frames.
        result.planes = {"black", std::string(render::kPlaneColourNames.Name(*planes))};
    }
    // A picture (or its planes) and, when asked, its coverage from its opacity.
    auto take = [&](const render::PixelRows& pixels, const render::PixelRows& opacity) {
        if (planes) {
            render::Planes made = render::RenderPlanes(pixels, options, *planes);
            // Black goes in before colour, the order of the names in result.planes.
            result.pictures.push_back(std::move(made.black));
            result.pictures.push_back(std::move(made.colour));
        } else {
            result.pictures.push_back(render::Render(pixels, options));
        }
        if (masks) {
            result.masks.push_back(render::Coverage(opacity, options));
            if (planes) {
                // Both planes of a frame share one coverage, so it is stored twice to keep
                // masks[i] the mask of pictures[i].
                result.masks.push_back(result.masks.back());
            }
        }
    };
    // For kinds without transparency of their own: the opacity is solid and of the picture's size,
    // so a mask shows only where the picture lies on the target.
    auto takeOpaque = [&](const render::PixelRows& pixels) {
        take(pixels, render::OpaqueRows(pixels.Width(), pixels.Height()));
    };
    switch (input.kind) {
        case InputKind::ScreenFile: {
            const screen::ScreenFileContent content = ReadScreenFile(input);
            // A short file only adds a warning; its screen is still made into a picture.
            if (content.Short()) {
                result.warnings.push_back(screen::kNotEnoughPixels);
            }
            const render::MonoImage screen = render::FromScreen(content.bytes);
            takeOpaque(render::MonoRows(screen));
            break;
        }
        case InputKind::WindowPicture: {
            vcl::TPicture picture;
            LoadWindowPicture(input, picture);
            const auto* metafile = dynamic_cast<const vcl::TMetafile*>(picture.Graphic());
            // Planes count as an option here: either one has the metafile drawn, and the break
            // below then skips the window's bitmap.
            if (metafile != nullptr && (options.Any() || planes)) {
                const vcl::ImageSize size = MetafileDrawingSize(*metafile);
                takeOpaque(
                    render::BitmapRows(*vcl::DrawMetafile(*metafile, size.width, size.height)));
                break;
            }
            // Without options an icon or a metafile becomes the window's
            // empty bitmap here.
            takeOpaque(render::BitmapRows(*picture.Bitmap()));
            break;
        }
        case InputKind::Foreign:
            // A frame without a time adds none, so a partly timed file ends with fewer durations
            // than frames and loses them all below.
            ImportForeign(input, [&](const render::RgbImage& frame, FrameDuration duration) {
                take(render::ImageRows(frame), render::AlphaRows(frame));
                if (duration) {
                    result.durations.push_back(*duration);
                }
            });
            // The division turns pictures back into frames; without it, planes would double the
            // count and clear every animation's timing.
            KeepTimingOfAnimations(result.durations,
                                   result.pictures.size() / result.PicturesPerFrame());
            break;
        case InputKind::Raw:
            // A frames file arrives as raw input too, so its signature is looked for before the
            // bytes are taken as one plain picture.
            if (IsFramesInput(input)) {
                for (const render::MonoImage& picture :
                     ReadFramesPictures(input, result.durations)) {
                    takeOpaque(render::MonoRows(picture));
                }
                break;
            }
            takeOpaque(render::MonoRows(ReadRaw(input)));
            break;
        case InputKind::Source:
            ReadSourcePictures(
                input,
                [&](const render::MonoImage& picture) { takeOpaque(render::MonoRows(picture)); },
                &result.durations);
            KeepTimingOfAnimations(result.durations,
                                   result.pictures.size() / result.PicturesPerFrame());
            break;
        case InputKind::Font: {
            // Shown whole, or as any picture is made into a screen (the
            // top-left 96 x 48) or shaped by the options.
            const std::unique_ptr<Font> font = ReadFontFile(input.name, input.fontSize);
            const render::MonoImage sheet = FontSheet(*font, input.chars);
            // Options take precedence over the whole sheet: it is stored unrendered, at its own
            // size, only when none is given.
            if (options.Any() || !input.wholeSheet) {
                takeOpaque(render::MonoRows(sheet));
            } else {
                result.pictures.push_back(sheet);
                if (masks) {
                    render::MonoImage covered(sheet.width, sheet.height);
                    // This sheet never went through the renderer, so its mask is made by hand: the
                    // sheet's size, with every pixel covered.
                    std::fill(covered.black.begin(), covered.black.end(), 1);
                    result.masks.push_back(std::move(covered));
                }
            }
            break;
        }
    }
    return result;
}

std::string DurationsText(const std::vector<int>& durations) {
    // Wider than int, since the times of many long frames can add up past it.
    long long total = 0;
    for (const int duration : durations) {
        total += duration;
    }
    const std::string all = " ms, " + std::to_string(total) + " ms in all";
    // The list must not be empty: all_of would hold for it, and front() would then read a missing
    // element.
    if (std::all_of(durations.begin(), durations.end(),
                    [&](int duration) { return duration == durations.front(); })) {
        // Dropping the first three characters removes " ms", which "ms each" has already said: 24
        // frames of 100 give "100 ms each" and ", 2400 ms in all".
        return std::to_string(durations.front()) + " ms each" + all.substr(3);
    }
    std::string list;
    for (const int duration : durations) {
        list += (list.empty() ? "" : ", ") + std::to_string(duration);
    }
    return list + all;
}

vcl::ImageSize MetafileDrawingSize(const vcl::TMetafile& metafile) {
    return vcl::FitInside(metafile.Width(), metafile.Height(), kMaxSide, kMaxSide);
}

ForeignPicture MeasureForeignPicture(const Input& input) {
    ForeignPicture picture;
    ImportForeign(input, [&](const render::RgbImage& frame, FrameDuration duration) {
        // Each frame overwrites the size, so the last one's stays.
        picture.width = frame.width;
        picture.height = frame.height;
        ++picture.frames;
        if (duration) {
            picture.durations.push_back(*duration);
        }
    });
    KeepTimingOfAnimations(picture.durations, picture.frames);
    return picture;
}

}  // namespace formats
