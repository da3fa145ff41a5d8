// GIF through giflib, one frame at a time. giflib gives each frame's indices;
// drawing them on the canvas is ours, as ImageMagick's -coalesce draws them:
// the canvas starts as the background colour (transparent when the first
// frame has transparency), transparent pixels leave the canvas as it was,
// and each frame's disposal (keep, clear to transparent, restore what was
// there before) is applied before the next frame is drawn.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "cli/import/PictureImport.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace cli {

namespace {

constexpr auto kFormat = PictureFormat::Gif;
constexpr std::uint32_t kTransparent = 0;

// Holds a reference, so the file's bytes must outlive the reader. at never passes the file's size,
// which keeps the subtraction in ReadFromMemory from wrapping.
struct MemoryReader {
    const std::vector<std::uint8_t>& file;
    std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // Near the end fewer bytes than asked are given, and none once the file is used up; giflib
    // sees the short count as a failed read. A negative count is taken as 0.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(count, 0)), reader->file.size() - reader->at);
    std::memcpy(out, reader->file.data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

// Owns the giflib handle and closes it on every way out, exceptions included. giflib keeps the
// address of reader_, and a copy would close the handle twice, so copying is ruled out.
class GifFile {
  public:
    explicit GifFile(const std::vector<std::uint8_t>& file) : reader_{file} {
        int error = 0;
        gif_ = DGifOpen(&reader_, ReadFromMemory, &error);
        if (gif_ == nullptr) {
            ImportNotValid(kFormat);
        }
    }
    ~GifFile() {
        int error = 0;
        DGifCloseFile(gif_, &error);
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    GifFileType* operator->() const { return gif_; }
    GifFileType* get() const { return gif_; }

  private:
    MemoryReader reader_;
    GifFileType* gif_ = nullptr;
};

void Check(int result) {
    if (result != GIF_OK) {
        ImportNotValid(kFormat);
    }
}

// The part of a frame's rectangle that lies on the canvas.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

Area OnCanvas(const GifImageDesc& desc, const render::RgbImage& canvas) {
    return {std::clamp(desc.Left, 0, canvas.width), std::clamp(desc.Top, 0, canvas.height),
            std::clamp(desc.Left + desc.Width, 0, canvas.width),
            std::clamp(desc.Top + desc.Height, 0, canvas.height)};
}

void Clear(render::RgbImage& canvas, const Area& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill_n(&canvas.At(area.left, y), area.right - area.left, kTransparent);
    }
}

std::vector<std::uint32_t> Save(const render::RgbImage& canvas, const Area& area) {
    std::vector<std::uint32_t> saved;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = canvas.Row(y) + area.left;
        saved.insert(saved.end(), row, row + (area.right - area.left));
    }
    return saved;
}

void Restore(render::RgbImage& canvas, const Area& area, const std::vector<std::uint32_t>& saved) {
    const auto width = static_cast<std::size_t>(area.right - area.left);
    for (int y = area.top; y < area.bottom; ++y) {
        std::copy_n(saved.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - area.top) * width),
                    width, &canvas.At(area.left, y));
    }
}

// The rows of an interlaced frame arrive in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            order.push_back(y);
        }
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

// Reads the frame's indices row by row and draws the opaque ones.
void DrawFrame(GifFileType* gif, const GraphicsControlBlock& control, render::RgbImage& canvas,
               const ImportLimits& limits) {
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || desc.Width <= 0 || desc.Height <= 0) {
        ImportNotValid(kFormat);
    }
    // Every index of the frame is decoded, even off the canvas.
    CheckImportSize(static_cast<std::uint64_t>(desc.Width), static_cast<std::uint64_t>(desc.Height),
                    limits, kFormat);
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const GifColorType c = i < map->ColorCount ? map->Colors[i] : GifColorType{0, 0, 0};
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.Red) << 16 |
                     static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    for (const int row : RowOrder(desc.Height, desc.Interlace)) {
        Check(DGifGetLine(gif, line.data(), desc.Width));
        const int y = desc.Top + row;
        if (y < 0 || y >= canvas.height) {
            continue;
        }
        for (int column = 0; column < desc.Width; ++column) {
            const int x = desc.Left + column;
            const GifPixelType index = line[static_cast<std::size_t>(column)];
            if (x >= 0 && x < canvas.width && index != control.TransparentColor) {
                canvas.At(x, y) = colours[index];
            }
        }
    }
}

// Reads an extension; a graphic control sets what the next frame is drawn
// with, any other (an application's loop count, a comment) changes nothing.
void ReadExtension(GifFileType* gif, GraphicsControlBlock& control) {
    int code = 0;
    GifByteType* block = nullptr;
    Check(DGifGetExtension(gif, &code, &block));
    // block[0] is the length of the data and the data starts at block + 1. block is null when the
    // extension holds no data.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        Check(DGifExtensionToGCB(block[0], block + 1, &control));
    }
    // The remaining sub-blocks must be read up to the null that ends them, or the next record
    // would be looked for in the middle of this extension.
    while (block != nullptr) {
        Check(DGifGetExtensionNext(gif, &block));
    }
}

// What the canvas holds before the first frame.
std::uint32_t Background(GifFileType* gif, const GraphicsControlBlock& first) {
    const ColorMapObject* map = gif->SColorMap;
    if (map == nullptr || first.TransparentColor != NO_TRANSPARENT_COLOR ||
        gif->SBackGroundColor >= map->ColorCount) {
        return kTransparent;
    }
    const GifColorType c = map->Colors[gif->SBackGroundColor];
    return 0xFF000000u | static_cast<std::uint32_t>(c.Red) << 16 |
           static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
}

}  // namespace

void ImportGif(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits) {
    const GifFile gif(file);
    CheckImportSize(static_cast<std::uint64_t>(std::max(gif->SWidth, 0)),
                    static_cast<std::uint64_t>(std::max(gif->SHeight, 0)), limits, kFormat);
    render::RgbImage canvas;

    const GraphicsControlBlock none{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    GraphicsControlBlock control = none;  // for the next frame
    int disposal = DISPOSAL_UNSPECIFIED;  // of the frame drawn last
    Area drawn;
    std::vector<std::uint32_t> before;  // under the last frame, to restore
    std::size_t frames = 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        // A file that ends after a whole frame, without its trailer, gives
        // the frames it has.
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
            if (frames == 0) {
                ImportNotValid(kFormat);
            }
            break;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            ReadExtension(gif.get(), control);
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            Check(DGifGetImageDesc(gif.get()));
            if (++frames > limits.maxFrames) {
                vcl::detail::Raise(vcl::detail::ReaderFault::TooLarge);
            }
            if (frames == 1) {
                canvas =
                    render::RgbImage(gif->SWidth, gif->SHeight, Background(gif.get(), control));
            }
            if (disposal == DISPOSE_BACKGROUND) {
                Clear(canvas, drawn);
            } else if (disposal == DISPOSE_PREVIOUS) {
                Restore(canvas, drawn, before);
            }
            drawn = OnCanvas(gif->Image, canvas);
            disposal = control.DisposalMode;
            before =
                disposal == DISPOSE_PREVIOUS ? Save(canvas, drawn) : std::vector<std::uint32_t>{};
            DrawFrame(gif.get(), control, canvas, limits);
            sink(canvas);
            control = none;
        }
    } while (record != TERMINATE_RECORD_TYPE);
    if (frames == 0) {
        ImportNotValid(kFormat);
    }
}

}  // namespace cli
