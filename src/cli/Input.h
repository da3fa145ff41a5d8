// What an input is: a named file, whose extension decides its kind as in
// the window, or standard input ("-"), read whole, whose kind its first
// bytes tell (or --from names).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/PictureImport.h"

namespace cli {

enum class InputKind {
    ScreenFile,     // extension exactly ".bit"
    WindowPicture,  // the window's picture loader: .bmp, .ico, .emf, .wmf (and
                    // any name it refuses)
    Foreign,        // read by vux alone: PNG, JPEG, GIF, WebP, PBM
};

struct Input {
    std::string name;  // as given: a path, or "-"
    InputKind kind = InputKind::WindowPicture;
    PictureFormat format = PictureFormat::Png;  // of a Foreign input
    // Standard input only: its bytes, and for a window picture the loader's
    // extension for its kind ("bmp", "ico", "emf" or "wmf").
    bool standardInput = false;
    std::vector<std::uint8_t> content;
    std::string loaderExtension;
};

// The name standard input is given on the command line.
inline constexpr const char* kStandardStream = "-";

// A named file, its kind by its extension.
Input NamedInput(const std::string& path);

// Standard input's bytes. kind is the word given with --from; without it
// the signature decides. Raises vcl::Exception when neither tells a kind.
Input StandardInput(std::vector<std::uint8_t> content, const std::optional<std::string>& kind);

// The kind a file's first bytes show: "bmp", "png", "jpeg", "gif", "webp",
// "pbm", "ico", "emf" or "wmf"; nothing for anything else (a screen file has
// no signature).
std::optional<std::string> KindBySignature(const std::vector<std::uint8_t>& content);

// True for the words --from takes: bit, bmp, ico, emf, wmf, png, jpeg (or
// jpg), gif, webp, pbm.
bool IsKindName(const std::string& word);

// The whole of a named file, within the cap on what a reader takes in one
// piece ("Out of system resources" beyond it). Raises the window's "Cannot
// open file %s" when it is not a regular file or cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
// The same for a file of at most maxBytes; nothing for a longer one.
std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::string& path,
                                                       std::uint64_t maxBytes);

}  // namespace cli
