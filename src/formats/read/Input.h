// What an input is: a named file, whose extension decides its kind as in
// the window, or standard input ("-"), read whole, whose kind its first
// bytes tell (or --from names). With a raw layout (any of --size, --layout,
// --preset, --rotate, --flip), an input of no kind vux reads otherwise is
// raw bytes in that layout. C source and XBM hold arrays of bytes that are
// read back as pictures.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Layouts.h"
#include "formats/read/PictureImport.h"

namespace formats {

enum class InputKind {
    ScreenFile,     // extension exactly ".bit"
    WindowPicture,  // the window's picture loader: .bmp, .ico, .emf, .wmf (and
                    // any name it refuses)
    Foreign,        // read by vux alone: PNG, JPEG, GIF, WebP, TIFF, PBM
    Raw,            // the bytes of a one-bit picture in a layout
    Source,         // C source or XBM: arrays of bytes, each a picture
    Font,           // a font (.bdf, .pcf, .pcf.gz, .ttf, .otf): its characters as a sheet
};

struct Input {
    std::string name;  // as given: a path, or "-"
    InputKind kind = InputKind::WindowPicture;
    PictureFormat format = PictureFormat::Png;  // of a Foreign input
    Layout layout;  // of a Raw input, and of a Source's arrays that do not describe their own
    // A Source's array to read (all when not given), and the order of the
    // bytes in its words when no comment of vux's tells it.
    std::optional<std::string> array;
    Endian endian = Endian::Little;
    // A Font's characters to draw, the size of an outline font, and whether
    // its sheet is made whole (vux show) or into a screen as any picture.
    std::vector<char32_t> chars;
    std::optional<int> fontSize;
    bool wholeSheet = false;
    // Standard input only: its bytes, and for a window picture the loader's
    // extension for its kind ("bmp", "ico", "emf" or "wmf").
    bool standardInput = false;
    std::vector<std::uint8_t> content;
    std::string loaderExtension;
};

// The name standard input is given on the command line.
inline constexpr const char* kStandardStream = "-";

// A named file, its kind by its extension. With a raw layout, a name that
// is neither a screen file's nor a picture's nor C source's is raw bytes in
// it. C source and XBM take the raw layout, or the screen file's, for their
// arrays that do not describe their own.
Input NamedInput(const std::string& path, const std::optional<Layout>& raw = std::nullopt);

// Standard input's bytes. kind is the word given with --from; without it
// the signature decides, and with a raw layout content of no signature is
// raw bytes in it. --from raw takes the raw layout, or the screen file's
// when none is given. Raises vcl::Exception when nothing tells a kind.
Input StandardInput(std::vector<std::uint8_t> content, const std::optional<std::string>& kind,
                    const std::optional<Layout>& raw = std::nullopt);

// The whole of a stream (standard input), within the cap on what a reader
// takes in one piece ("Out of system resources" beyond it); nothing for no
// stream.
std::vector<std::uint8_t> ReadStream(std::istream* in);

// The kind a file's first bytes show: "bmp", "png", "jpeg", "gif", "webp",
// "tiff", "pbm", "ico", "emf", "wmf", or "c" for text that opens as C does (a
// comment, a preprocessor line, static or const); nothing for anything
// else (a screen file has no signature).
std::optional<std::string> KindBySignature(const std::vector<std::uint8_t>& content);

// The kinds of the window's loader as --from and the signatures name them.
inline constexpr std::string_view kWindowKinds[] = {"bmp", "ico", "emf", "wmf"};

// True for the words --from takes: bit, the window's kinds, the picture
// formats vux reads (jpg too), c, xbm, raw.
bool IsKindName(const std::string& word);
// Those words as a usage text lists them: "bit, bmp, ..., pbm or raw".
std::string KindNames();

// The whole of a named file, within the cap on what a reader takes in one
// piece ("Out of system resources" beyond it). Raises the window's "Cannot
// open file %s" when it is not a regular file or cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace formats
