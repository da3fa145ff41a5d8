/*
 * Loads a picture with the reader its file name selects and returns its own size with an image
 * scaled to the pane. ReadPreviewFile opens the file and hands the stream to ReadPreview, which
 * creates the graphic and chooses a helper by its actual class. Each path calls sizeKnown before
 * it scales or draws, but only the bitmap path does so before loading the picture.
 */
#include "vcl/graphics/PreviewReader.h"

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/Cancellation.h"
#include "vcl/graphics/IconReader.h"
#include "vcl/graphics/metafile/MetafilePlayback.h"

namespace vcl {

namespace {

PreviewPicture PreviewBitmap(TBitmap& bitmap, TStream& stream, const PreviewPane& pane,
                             const SizeKnown& sizeKnown, const std::stop_token& stop) {
    // Reading the header moves the stream, and the full load needs that header again. The position
    // is remembered because the picture need not start at zero.
    const std::int64_t start = stream.Position();
    const BmpInfo info = ReadBmpInfo(stream);
    sizeKnown(info.width, info.height);
    stream.Seek(start, soBeginning);
    bitmap.LoadFromStream(stream, stop);
    return {bitmap.Width(), bitmap.Height(), ScaleToFit(bitmap, pane.width, pane.height, stop)};
}

PreviewPicture PreviewIcon(TIcon& icon, TStream& stream, const PreviewPane& pane,
                           const SizeKnown& sizeKnown, const std::stop_token& stop) {
    icon.LoadFromStream(stream);
    sizeKnown(icon.Width(), icon.Height());
    // The icon load takes no stop token, so a stop requested meanwhile is noticed here, before
    // decoding.
    ThrowIfStopped(stop);
    // The size is filled in first, so an icon that cannot be drawn still returns it, with an empty
    // image.
    PreviewPicture picture{icon.Width(), icon.Height(), {}};
    if (const auto drawn = DecodeIconImage(icon, pane.background)) {
        picture.image = ScaleToFit(*drawn, pane.width, pane.height, stop);
    }
    return picture;
}

// A metafile drawn by our playback straight at the size it takes in the pane.
PreviewPicture PreviewMetafile(TMetafile& metafile, TStream& stream, const PreviewPane& pane,
                               const SizeKnown& sizeKnown, const std::stop_token& stop) {
    metafile.LoadFromStream(stream);
    sizeKnown(metafile.Width(), metafile.Height());
    ThrowIfStopped(stop);
    // Playback draws at the fitted size, so the bitmap's memory follows the pane and not the size
    // the metafile claims.
    const ImageSize fitted =
        FitInside(metafile.Width(), metafile.Height(), pane.width, pane.height);
    const auto drawn = DrawMetafile(metafile, fitted.width, fitted.height, pane.background, stop);
    return {metafile.Width(), metafile.Height(), ScaleToFit(*drawn, pane.width, pane.height, stop)};
}

}  // namespace

PreviewPicture ReadPreview(TStream& stream, const std::string& fileName, const PreviewPane& pane,
                           const SizeKnown& sizeKnown, const std::stop_token& stop) {
    const std::unique_ptr<TGraphic> graphic = FileFormatOf(fileName).Create();
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic.get())) {
        return PreviewBitmap(*bitmap, stream, pane, sizeKnown, stop);
    }
    if (auto* icon = dynamic_cast<TIcon*>(graphic.get())) {
        return PreviewIcon(*icon, stream, pane, sizeKnown, stop);
    }
    if (auto* metafile = dynamic_cast<TMetafile*>(graphic.get())) {
        return PreviewMetafile(*metafile, stream, pane, sizeKnown, stop);
    }
    // Any other graphic gives only its size; the image stays empty and stop is not consulted.
    graphic->LoadFromStream(stream);
    sizeKnown(graphic->Width(), graphic->Height());
    return {graphic->Width(), graphic->Height(), {}};
}

PreviewPicture ReadPreviewFile(const std::string& path, const PreviewPane& pane,
                               const SizeKnown& sizeKnown, const std::stop_token& stop) {
    FileFormatOf(path);  // an unknown extension fails before the file is opened
    TFileStream stream(path);
    return ReadPreview(stream, path, pane, sizeKnown, stop);
}

}  // namespace vcl
