// GIF (Windows builds) through the Windows Imaging Component: it gives each
// frame's indices and the values of its blocks, GifCanvas draws them.
#include <propidl.h>

#include <optional>

#include "formats/read/GifCanvas.h"
#include "formats/read/WicPicture.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

constexpr auto kFormat = PictureFormat::Gif;

// The values of a metadata block by name, as "/imgdesc/Left".
class Blocks {
  public:
    // The blocks of the file (a decoder) or of one frame.
    template <typename Owner>
    Blocks(const WicPicture& picture, Owner* owner) {
        picture.Check(owner->GetMetadataQueryReader(&reader_));
    }

    // A whole number, or nothing when the file does not have it.
    std::optional<unsigned> Number(const wchar_t* name) const {
        PROPVARIANT value;
        // Initialised first so that the variant is in a known empty state before the query fills
        // it.
        PropVariantInit(&value);
        // A missing value is ordinary here, as a frame need not have a graphic control; callers
        // choose the default with value_or.
        if (FAILED(reader_->GetMetadataByName(name, &value))) {
            return std::nullopt;
        }
        std::optional<unsigned> number;
        // The query decides the type, so bytes, 16-bit numbers and booleans all become one
        // unsigned. Any other type counts as missing.
        switch (value.vt) {
            case VT_UI1:
                number = value.bVal;
                break;
            case VT_UI2:
                number = value.uiVal;
                break;
            case VT_BOOL:
                number = value.boolVal != VARIANT_FALSE ? 1u : 0u;
                break;
            default:
                break;
        }
        // Cleared only after the number has been copied out, and also for types that were not
        // used, since those may own memory.
        Ole(PictureFormat::Gif).clearVariant(&value);
        return number;
    }

  private:
    ComPtr<IWICMetadataQueryReader> reader_;
};

// A colour table as 0xRRGGBB values; empty when there is none.
template <typename Owner>
std::vector<std::uint32_t> Colours(const WicPicture& picture, Owner* owner) {
    ComPtr<IWICPalette> palette;
    picture.Check(picture.Factory()->CreatePalette(&palette));
    UINT count = 0;
    // Failure means no table rather than an error: for the file it leads to a transparent
    // background, while a frame with no colours is refused in ImportGif.
    if (FAILED(owner->CopyPalette(palette.Get())) || FAILED(palette->GetColorCount(&count))) {
        return {};
    }
    std::vector<WICColor> table(count);
    picture.Check(palette->GetColors(count, table.data(), &count));
    std::vector<std::uint32_t> colours;
    for (UINT i = 0; i < count; ++i) {
        // The component's colours carry alpha in the top byte. It is dropped here, as GifCanvas
        // adds its own opaque alpha.
        colours.push_back(table[i] & 0xFFFFFFu);
    }
    return colours;
}

}  // namespace

// Takes the screen size and frame count first, so that both limits are tested before any frame is
// decoded. Each frame then has its metadata, colours and indices collected into a GifFrameInfo and
// a buffer, and is drawn on the one canvas that carries over from frame to frame.
void ImportGif(const std::vector<std::uint8_t>& file, const FrameSink& sink,
               const ImportLimits& limits) {
    const WicPicture picture(GUID_ContainerFormatGif, kFormat, file);
    const Blocks screen(picture, picture.Decoder());
    const unsigned width = screen.Number(L"/logscrdesc/Width").value_or(0);
    const unsigned height = screen.Number(L"/logscrdesc/Height").value_or(0);
    CheckImportSize(width, height, limits, kFormat);
    const std::size_t frames = picture.Frames();
    if (frames == 0) {
        ImportNotValid(kFormat);
    }
    if (frames > limits.maxFrames) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
    // Matched to the frames by position, so delays[i] belongs to picture.Frame(i).
    const std::vector<int> delays = GifFrameDelays(file, frames);
    std::optional<GifCanvas> canvas;
    for (std::size_t i = 0; i < frames; ++i) {
        const ComPtr<IWICBitmapFrameDecode> frame = picture.Frame(i);
        const Blocks blocks(picture, frame.Get());
        GifFrameInfo info;
        info.left = static_cast<int>(blocks.Number(L"/imgdesc/Left").value_or(0));
        info.top = static_cast<int>(blocks.Number(L"/imgdesc/Top").value_or(0));
        // A frame without a graphic control gets 0, Unspecified, which leaves its pixels on the
        // canvas.
        info.disposal = static_cast<GifDisposal>(blocks.Number(L"/grctlext/Disposal").value_or(0));
        // The index counts only when the flag is set; otherwise transparent stays -1. Reading the
        // index alone would make colour 0 vanish from opaque frames.
        if (blocks.Number(L"/grctlext/TransparencyFlag").value_or(0) != 0) {
            info.transparent =
                static_cast<int>(blocks.Number(L"/grctlext/TransparentColorIndex").value_or(0));
        }
        info.colours = Colours(picture, frame.Get());
        WICPixelFormatGUID format{};
        picture.Check(frame->GetPixelFormat(&format));
        // DrawRow reads one byte a pixel as a colour index, so no other pixel layout can be passed
        // on.
        if (info.colours.empty() || format != GUID_WICPixelFormat8bppIndexed) {
            ImportNotValid(kFormat);
        }
        // The size is checked before the index buffer is allocated from it. Frames may differ in
        // size from the screen and from each other.
        const FrameSize size = CheckedFrameSize(frame.Get(), kFormat, limits);
        info.width = static_cast<int>(size.width);
        info.height = static_cast<int>(size.height);
        // Rows are packed with a stride equal to the width, without padding: in a frame 5 wide,
        // row 2 starts at byte 10.
        std::vector<std::uint8_t> indices(std::size_t{size.width} * size.height);
        picture.Check(frame->CopyPixels(nullptr, size.width, static_cast<UINT>(indices.size()),
                                        indices.data()));
        // Only the first frame decides the background. This has to come before BeginFrame, which
        // takes info over by move.
        if (!canvas) {
            canvas.emplace(static_cast<int>(width), static_cast<int>(height),
                           GifCanvas::Background(
                               Colours(picture, picture.Decoder()),
                               static_cast<int>(
                                   screen.Number(L"/logscrdesc/BackgroundColorIndex").value_or(0)),
                               info.transparent >= 0));
        }
        canvas->BeginFrame(std::move(info));
        // CopyPixels gives the rows from top to bottom, so GifRowOrder is not needed here.
        for (UINT row = 0; row < size.height; ++row) {
            canvas->DrawRow(static_cast<int>(row), indices.data() + std::size_t{row} * size.width);
        }
        // GifFrameDelays may stop early on odd blocks and give fewer entries than there are
        // frames; the rest get 0.
        sink(canvas->Image(), i < delays.size() ? delays[i] : 0);
    }
}

}  // namespace formats
