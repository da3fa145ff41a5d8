#include "vcl/graphics/PreviewReader.h"

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/Cancellation.h"
#include "vcl/graphics/IconReader.h"

namespace vcl {

namespace {

// The extension of a file name as the loader looks it up: without its dot.
std::string ExtensionOf(const std::string& fileName) {
    std::string extension = ExtractFileExt(fileName);
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    return extension;
}

const TFileFormat* FindFormat(const std::string& extension) {
    const std::string key = AnsiLowerCase(extension);
    for (const TFileFormat& format : TFileFormatsList()) {
        if (format.Extension == key) {
            return &format;
        }
    }
    return nullptr;
}

// The format of the extension, or the loader's failure for one it lacks.
const TFileFormat& RequireFormat(const std::string& extension) {
    const TFileFormat* format = FindFormat(extension);
    if (format == nullptr) {
        throw EInvalidGraphic(Format("Unknown picture file extension (.%s)", extension.c_str()));
    }
    return *format;
}

PreviewPicture PreviewBitmap(TBitmap& bitmap, TStream& stream, const PreviewPane& pane,
                             const SizeKnown& sizeKnown, const std::stop_token& stop) {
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
    ThrowIfStopped(stop);
    PreviewPicture picture{icon.Width(), icon.Height(), {}};
    if (const auto drawn = DecodeIconImage(icon, pane.background)) {
        picture.image = ScaleToFit(*drawn, pane.width, pane.height, stop);
    }
    return picture;
}

}  // namespace

bool HasPictureReader(const std::string& fileName) {
    return FindFormat(ExtensionOf(fileName)) != nullptr;
}

PreviewPicture ReadPreview(TStream& stream, const std::string& extension, const PreviewPane& pane,
                           const SizeKnown& sizeKnown, const std::stop_token& stop) {
    const std::unique_ptr<TGraphic> graphic = RequireFormat(extension).Create();
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic.get())) {
        return PreviewBitmap(*bitmap, stream, pane, sizeKnown, stop);
    }
    if (auto* icon = dynamic_cast<TIcon*>(graphic.get())) {
        return PreviewIcon(*icon, stream, pane, sizeKnown, stop);
    }
    // Metafiles have no drawing of ours: the size alone.
    graphic->LoadFromStream(stream);
    sizeKnown(graphic->Width(), graphic->Height());
    return {graphic->Width(), graphic->Height(), {}};
}

PreviewPicture ReadPreviewFile(const std::string& path, const PreviewPane& pane,
                               const SizeKnown& sizeKnown, const std::stop_token& stop) {
    const std::string extension = ExtensionOf(path);
    RequireFormat(extension);
    TFileStream stream(path);
    return ReadPreview(stream, extension, pane, sizeKnown, stop);
}

}  // namespace vcl
