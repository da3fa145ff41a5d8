/*
 * Turns a path or the bytes of standard input into an Input record saying which reader is to take
 * it. A named file is judged by its extension, with a test of the file itself only as the last
 * resort, and its content stays empty in the record. Standard input has no extension, so its bytes
 * are gathered first and then judged by a given word or by their signature. Both routes end in the
 * same kinds, and the words the signatures yield are looked up in the same tables as the words a
 * user gives.
 */
#include "formats/read/Input.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <iterator>

#include "files/FileBytes.h"
#include "formats/read/FontFile.h"
#include "formats/read/FramesFileInput.h"
#include "screen/ScreenFileIO.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

// The extension without its dot, so "A.PNG" gives "png". The empty case is kept apart because
// substr(1) on an empty string throws.
std::string LowerExtension(const std::string& path) {
    std::string ext = vcl::ExtractFileExt(path);
    return ext.empty() ? ext : vcl::AnsiLowerCase(ext.substr(1));
}

constexpr std::string_view kScreenKind = "bit";
constexpr std::string_view kRawKind = "raw";
// The kinds of text read for their arrays; both are read alike.
constexpr std::string_view kSourceKinds[] = {"c", "xbm"};
// The extensions of C and C++ source, and of XBM.
constexpr std::string_view kSourceExtensions[] = {"h",   "hh",  "hpp", "c",  "cc",
                                                  "cpp", "ino", "inc", "xbm"};

template <typename Words>
bool Among(const Words& words, std::string_view word) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

std::string NameOf(PictureFormat format) {
    return std::string(kPictureFormats.Name(format));
}

// The length comes from strlen, so a signature holding a zero byte can't be tested here; those go
// through U32At.
bool StartsWith(const std::vector<std::uint8_t>& content, std::size_t at, const char* text) {
    const std::size_t n = std::strlen(text);
    return content.size() >= at + n && std::memcmp(content.data() + at, text, n) == 0;
}

// Reads low byte first whatever the machine, so the bytes 49 49 2A 00 give 0x002A4949. Short
// content gives 0, which is why no signature may be compared with 0.
std::uint32_t U32At(const std::vector<std::uint8_t>& content, std::size_t at) {
    if (content.size() < at + 4) {
        return 0;
    }
    return static_cast<std::uint32_t>(content[at]) |
           static_cast<std::uint32_t>(content[at + 1]) << 8 |
           static_cast<std::uint32_t>(content[at + 2]) << 16 |
           static_cast<std::uint32_t>(content[at + 3]) << 24;
}

// Whether text opens as C source does, after white space (and a UTF-8
// byte order mark): a comment, a preprocessor line, static or const.
bool OpensAsC(const std::vector<std::uint8_t>& content) {
    std::size_t at = StartsWith(content, 0, "\xEF\xBB\xBF") ? 3 : 0;
    while (at < content.size() && (content[at] == ' ' || content[at] == '\t' ||
                                   content[at] == '\r' || content[at] == '\n')) {
        ++at;
    }
    // The space after static and const keeps longer words such as "constant" from matching.
    for (const char* opening :
         {"/*", "//", "#define", "#include", "#if", "#pragma", "static ", "const "}) {
        if (StartsWith(content, at, opening)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> ReadStream(std::istream* in) {
    std::vector<std::uint8_t> bytes;
    if (in == nullptr) {
        return bytes;
    }
    char buffer[1 << 16];
    // A short last read sets the stream's fail state but still delivers bytes, which gcount tells.
    // With 70000 bytes the first pass takes 65536, the second fails yet adds 4464, and the third
    // gets none and ends the loop.
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in->gcount());
        // Checked after each block, so memory passes the cap by less than one buffer before the
        // raise; a stream of exactly the cap is accepted.
        if (bytes.size() > vcl::limits::kMaxFileBytes) {
            vcl::Raise(vcl::ReaderFault::TooLarge);
        }
    }
    return bytes;
}

Input NamedInput(const std::string& path, const std::optional<Layout>& raw) {
    Input input;
    input.name = path;
    if (screen::IsScreenFileName(path)) {
        input.kind = InputKind::ScreenFile;
        return input;
    }
    if (IsFontFileName(path)) {
        input.kind = InputKind::Font;
    } else if (Among(kSourceExtensions, LowerExtension(path))) {
        input.kind = InputKind::Source;
        input.layout = raw.value_or(Layout{});
    } else if (const auto foreign = kPictureFormats.Find(LowerExtension(path))) {
        input.kind = InputKind::Foreign;
        // A raw layout doesn't override a name the window's loader knows: that input keeps the
        // default kind, WindowPicture.
        input.format = *foreign;
    } else if (raw && vcl::FindFileFormat(path) == nullptr) {
        input.kind = InputKind::Raw;
        input.layout = *raw;
    } else if (vcl::FindFileFormat(path) == nullptr && StartsAsFramesFile(path)) {
        // A frames file tells its own layout.
        input.kind = InputKind::Raw;
    }
    return input;
}

// Each signature starts with a different byte from the others, so the order of the tests doesn't
// change the answer. Empty content matches none of them.
std::optional<std::string> KindBySignature(const std::vector<std::uint8_t>& content) {
    if (StartsWith(content, 0, "\x89PNG\r\n\x1A\n")) {
        return NameOf(PictureFormat::Png);
    }
    if (StartsWith(content, 0, "\xFF\xD8\xFF")) {
        return NameOf(PictureFormat::Jpeg);
    }
    if (StartsWith(content, 0, "GIF87a") || StartsWith(content, 0, "GIF89a")) {
        return NameOf(PictureFormat::Gif);
    }
    // RIFF also holds sound and video, so the form name at byte 8 must agree.
    if (StartsWith(content, 0, "RIFF") && StartsWith(content, 8, "WEBP")) {
        return NameOf(PictureFormat::Webp);
    }
    if (U32At(content, 0) == 0x002A4949u || U32At(content, 0) == 0x2A004D4Du) {  // II*\0, MM\0*
        return NameOf(PictureFormat::Tiff);
    }
    if (StartsWith(content, 0, "BM")) {
        return "bmp";
    }
    if (StartsWith(content, 0, "P1") || StartsWith(content, 0, "P4")) {
        return NameOf(PictureFormat::Pbm);
    }
    if (U32At(content, 0) == 0x00010000u) {  // reserved 0, type 1: an icon
        return "ico";
    }
    if (U32At(content, 0) == 1 && StartsWith(content, 40, " EMF")) {
        return "emf";
    }
    if (U32At(content, 0) == 0x9AC6CDD7u) {  // the placeable metafile's key
        return "wmf";
    }
    if (OpensAsC(content)) {
        return std::string(kSourceKinds[0]);
    }
    return std::nullopt;
}

bool IsKindName(const std::string& word) {
    return word == kScreenKind || word == kRawKind || Among(kWindowKinds, word) ||
           Among(kSourceKinds, word) || kPictureFormats.Find(word).has_value();
}

std::string KindNames() {
    std::vector<std::string_view> names = {kScreenKind};
    names.insert(names.end(), std::begin(kWindowKinds), std::end(kWindowKinds));
    const std::vector<std::string_view> formats = kPictureFormats.Names();
    names.insert(names.end(), formats.begin(), formats.end());
    names.insert(names.end(), std::begin(kSourceKinds), std::end(kSourceKinds));
    names.push_back(kRawKind);
    return render::JoinNames(names);
}

Input StandardInput(std::vector<std::uint8_t> content, const std::optional<std::string>& kind,
                    const std::optional<Layout>& raw) {
    // A given word wins and the signature is then not looked at. A raw layout only fills in when
    // both are silent, so a PNG piped in with a layout is still read as PNG.
    std::optional<std::string> named = kind ? kind : KindBySignature(content);
    if (!named && (raw || IsFramesFile(content))) {
        named = "raw";
    }
    if (!named) {
        throw vcl::EInvalidGraphic(
            "Unknown picture kind; name it with --from (a screen file has no signature: --from "
            "bit)");
    }
    Input input;
    input.name = std::string(kStandardStream);
    input.standardInput = true;
    // Moved only now, since the tests above read the bytes.
    input.content = std::move(content);
    const auto foreign = kPictureFormats.Find(*named);
    if (*named == kScreenKind) {
        input.kind = InputKind::ScreenFile;
    } else if (*named == kRawKind) {
        input.kind = InputKind::Raw;
        input.layout = raw.value_or(Layout{});
    } else if (Among(kSourceKinds, *named)) {
        input.kind = InputKind::Source;
        input.layout = raw.value_or(Layout{});
    } else if (foreign) {
        input.kind = InputKind::Foreign;
        input.format = *foreign;
    } else {
        // Of the words IsKindName accepts, and those KindBySignature returns, only the window's
        // kinds get this far. The word itself isn't checked here.
        input.kind = InputKind::WindowPicture;
        input.loaderExtension = *named;
    }
    return input;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes =
        files::ReadSmallFile(path, vcl::limits::kMaxFileBytes);
    if (!bytes) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
    // The move is spelled out because returning a dereferenced optional would otherwise copy the
    // whole file.
    return std::move(*bytes);
}

}  // namespace formats
