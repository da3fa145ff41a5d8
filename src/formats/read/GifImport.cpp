// GIF through giflib, one frame at a time: giflib gives each frame's
// indices, GifCanvas draws them.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "formats/read/GifCanvas.h"
#include "formats/read/PictureImport.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

constexpr auto kFormat = PictureFormat::Gif;

// Holds the file by reference, so the bytes must outlive the reader.
struct MemoryReader {
    const std::vector<std::uint8_t>& file;
    std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // The position never passes the file's end, so the subtraction cannot wrap. At the end this
    // gives fewer bytes than asked, or 0, which giflib takes as a failed read.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(count, 0)), reader->file.size() - reader->at);
    std::memcpy(out, reader->file.data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

// Owns the giflib handle and closes it on every way out, including an exception raised in the
// middle of a frame. giflib keeps the address of reader_, which is one reason the object cannot be
// copied.
class GifFile {
  public:
    explicit GifFile(const std::vector<std::uint8_t>& file) : reader_{file} {
        int error = 0;
        gif_ = DGifOpen(&reader_, ReadFromMemory, &error);
        // When opening fails the constructor does not complete, so the destructor never runs on a
        // null handle.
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

std::vector<std::uint32_t> Colours(const ColorMapObject* map) {
    std::vector<std::uint32_t> colours;
    // A null map gives an empty list, which GifCanvas::Background turns into a transparent canvas.
    for (int i = 0; map != nullptr && i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        colours.push_back(static_cast<std::uint32_t>(c.Red) << 16 |
                          static_cast<std::uint32_t>(c.Green) << 8 | c.Blue);
    }
    return colours;
}

// Reads the frame's indices row by row and draws them.
void DrawFrame(GifFileType* gif, const GraphicsControlBlock& control, GifCanvas& canvas,
               const ImportLimits& limits) {
    const GifImageDesc& desc = gif->Image;
    // The frame's own table wins over the global one; a frame with neither has no colours to draw
    // with and is refused.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || desc.Width <= 0 || desc.Height <= 0) {
        ImportNotValid(kFormat);
    }
    // Every index of the frame is decoded, even off the canvas.
    CheckImportSize(static_cast<std::uint64_t>(desc.Width), static_cast<std::uint64_t>(desc.Height),
                    limits, kFormat);
    // Disposal modes without a name in GifDisposal pass through the cast, and BeginFrame treats
    // them as keep.
    canvas.BeginFrame({desc.Left, desc.Top, desc.Width, desc.Height,
                       static_cast<GifDisposal>(control.DisposalMode), control.TransparentColor,
                       Colours(map)});
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    // giflib hands out rows in the order they are stored, so the n-th line read belongs at the
    // n-th entry of the row order. In an interlaced frame 10 rows high the second line read is row
    // 8.
    for (const int row : GifRowOrder(desc.Height, desc.Interlace)) {
        Check(DGifGetLine(gif, line.data(), desc.Width));
        canvas.DrawRow(row, line.data());
    }
}

// Reads an extension; a graphic control sets what the next frame is drawn
// with, any other (an application's loop count, a comment) changes nothing.
void ReadExtension(GifFileType* gif, GraphicsControlBlock& control) {
    int code = 0;
    GifByteType* block = nullptr;
    Check(DGifGetExtension(gif, &code, &block));
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        // giflib's block begins with its length, so the data starts one byte later; the length
        // goes along for giflib to check.
        Check(DGifExtensionToGCB(block[0], block + 1, &control));
    }
    // The remaining sub-blocks must be read up to the null that ends them, or the next record
    // would be looked for inside the extension.
    while (block != nullptr) {
        Check(DGifGetExtensionNext(gif, &block));
    }
}

}  // namespace

// Walks the records in file order. An extension only updates control, and an image record uses it
// up: the frame is drawn, handed to the sink with its delay, and control is reset. Damage inside a
// record raises even when earlier frames have already gone to the sink.
void ImportGif(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits) {
    const GifFile gif(file);
    CheckImportSize(static_cast<std::uint64_t>(std::max(gif->SWidth, 0)),
                    static_cast<std::uint64_t>(std::max(gif->SHeight, 0)), limits, kFormat);
    // Made only at the first image, because the background depends on whether that frame's graphic
    // control names a transparent colour.
    std::optional<GifCanvas> canvas;

    const GraphicsControlBlock none{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    GraphicsControlBlock control = none;  // for the next frame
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
            // Counted before decoding, so a frame beyond the limit costs no pixel work.
            if (++frames > limits.maxFrames) {
                vcl::Raise(vcl::ReaderFault::TooLarge);
            }
            if (!canvas) {
                canvas.emplace(
                    gif->SWidth, gif->SHeight,
                    GifCanvas::Background(Colours(gif->SColorMap), gif->SBackGroundColor,
                                          control.TransparentColor != NO_TRANSPARENT_COLOR));
            }
            DrawFrame(gif.get(), control, *canvas, limits);
            // giflib gives hundredths of a second and the sink gets milliseconds: 5 becomes 50.
            // The same canvas is drawn over by the next frame.
            sink(canvas->Image(), control.DelayTime * 10);
            // A graphic control holds for one frame; without this, a later frame that has none
            // would inherit its delay, disposal and transparency.
            control = none;
        }
    } while (record != TERMINATE_RECORD_TYPE);
    // Reached with no frames when the trailer comes before any image.
    if (frames == 0) {
        ImportNotValid(kFormat);
    }
}

}  // namespace formats
