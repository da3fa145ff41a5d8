/*
 * Turns a file or an RgbImage into the bytes of one screen. The extension picks the route: a
 * screen file is read directly, and anything else is loaded as a picture, reduced to one bit and
 * packed by WriteScreen. PixelsOf and LoadWindowPicture leave out the last two steps.
 */
#include "cli/WindowPipeline.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "cli/BmpImage.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace cli {

bool IsScreenFileName(const std::string& path) {
    // Case counts: "a.BIT" goes to the picture loader.
    return vcl::ExtractFileExt(path) == ".bit";
}

ScreenFileContent ReadScreenFileContent(const std::string& path) {
    std::error_code error;
    std::ifstream file;
    // The error_code overload does not throw, so a missing file, a folder and an empty path all
    // end in the one EFOpenError below.
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        file.open(path, std::ios::in | std::ios::binary);
    }
    if (!file.is_open()) {
        throw vcl::EFOpenError("Error opening file for read");
    }
    ScreenFileContent content;
    file.read(reinterpret_cast<char*>(content.bytes.data()),
              static_cast<std::streamsize>(content.bytes.size()));
    // A file of 500 bytes gives 500 here, and the last 76 bytes keep the zeros they were
    // initialised with.
    content.length = static_cast<std::uintmax_t>(file.gcount());
    // A full buffer shows only that the file has at least 576 bytes, so its real size is asked
    // for. If that fails, length stays 576 and Short() is still false.
    if (content.length == content.bytes.size()) {
        const auto size = std::filesystem::file_size(path, error);
        if (!error) {
            content.length = size;
        }
    }
    return content;
}

ScreenBytes WriteScreen(const vcl::TBitmap& bitmap) {
    ScreenBytes bytes{};
    for (int page = 0; page < screen::kPages; ++page) {
        for (int x = 0; x < screen::kWidth; ++x) {
            std::uint8_t bits = 0;
            // Runs from the bottom row up, because each shift moves earlier rows to higher bits:
            // the top row alone gives 0x01, the bottom row alone 0x80.
            for (int n = screen::kRowsPerPage - 1; n >= 0; --n) {
                const vcl::TColor colour = bitmap.GetPixel(x, page * screen::kRowsPerPage + n);
                bits = static_cast<std::uint8_t>((bits << 1) | (colour == vcl::clBlack ? 1u : 0u));
            }
            bytes[static_cast<std::size_t>(page * screen::kWidth + x)] = bits;
        }
    }
    return bytes;
}

ScreenBytes ConvertLikeTheWindow(const std::string& path, bool* shortFile) {
    if (IsScreenFileName(path)) {
        const ScreenFileContent content = ReadScreenFileContent(path);
        if (shortFile != nullptr) {
            *shortFile = content.Short();
        }
        return content.bytes;
    }
    vcl::TPicture picture;
    picture.LoadFromFile(path);
    vcl::TBitmap* bitmap = picture.Bitmap();
    // The reduction decides which colours become black; WriteScreen afterwards only compares with
    // clBlack.
    bitmap->SetPixelFormat(vcl::pf1bit);
    return WriteScreen(*bitmap);
}

ScreenBytes ReduceLikeTheWindow(const RgbImage& image) {
    vcl::TBitmap bitmap;
    vcl::TMemoryStream stream(BuildBmp32(image));
    // Loading comes before the format change, since the reduction needs the 32-bit pixels to work
    // on.
    bitmap.LoadFromStream(stream);
    bitmap.SetPixelFormat(vcl::pf1bit);
    return WriteScreen(bitmap);
}

RgbImage PixelsOf(const vcl::TBitmap& bitmap) {
    // Without pixels there is no first row to point into, so the result is a default RgbImage.
    if (bitmap.Empty()) {
        return {};
    }
    RgbImage image(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < image.height; ++y) {
        bitmap.ReadRowArgb(y, &image.At(0, y));
    }
    return image;
}

RgbImage LoadWindowPicture(const std::string& path) {
    vcl::TPicture picture;
    picture.LoadFromFile(path);
    return PixelsOf(*picture.Bitmap());
}

}  // namespace cli
