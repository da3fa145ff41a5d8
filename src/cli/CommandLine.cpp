#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

#include "cli/CIdentifiers.h"
#include "cli/Input.h"

namespace cli {

namespace {

// A usage error, raised while parsing and turned into ParsedCommandLine::error.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

int ParseThreshold(const std::string& text) {
    int value = 0;
    if (!ParseInt(text, value) || value < 0 || value > 255) {
        throw UsageError("--threshold takes a whole number from 0 to 255, not '" + text + "'");
    }
    return value;
}

render::CropRect ParseCrop(const std::string& text) {
    int values[4] = {};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos || !ParseInt(text.substr(start, comma - start), values[i])) {
            throw UsageError("--crop takes X,Y,W,H (four whole numbers), not '" + text + "'");
        }
        start = comma + 1;
    }
    if (values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0) {
        throw UsageError("--crop needs X and Y of 0 or more and W and H above 0");
    }
    return {values[0], values[1], values[2], values[3]};
}

render::Dither ParseDither(const std::string& text) {
    static const std::map<std::string, render::Dither> modes = {
        {"none", render::Dither::None},
        {"floyd-steinberg", render::Dither::FloydSteinberg},
        {"atkinson", render::Dither::Atkinson},
        {"bayer", render::Dither::Bayer}};
    const auto it = modes.find(text);
    if (it == modes.end()) {
        throw UsageError("--dither takes none, floyd-steinberg, atkinson or bayer, not '" + text +
                         "'");
    }
    return it->second;
}

render::PictureSize ParseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    render::PictureSize size;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), size.width) ||
        !ParseInt(text.substr(x + 1), size.height) || size.width < 1 || size.width > kMaxSide ||
        size.height < 1 || size.height > kMaxSide) {
        throw UsageError("--size takes WxH, each from 1 to " + std::to_string(kMaxSide) +
                         ", not '" + text + "'");
    }
    return size;
}

Packing ParseLayout(const std::string& text) {
    const auto packing = ParsePacking(text);
    if (!packing) {
        throw UsageError("--layout takes pages-lsb, pages-msb, rows-msb or rows-lsb, not '" + text +
                         "'");
    }
    return *packing;
}

int ParseRotate(const std::string& text) {
    int degrees = 0;
    if (!ParseInt(text, degrees) || degrees < 0 || degrees > 270 || degrees % 90 != 0) {
        throw UsageError("--rotate takes 0, 90, 180 or 270, not '" + text + "'");
    }
    return degrees;
}

Flip ParseFlip(const std::string& text) {
    if (text == "h") {
        return Flip::Horizontal;
    }
    if (text == "v") {
        return Flip::Vertical;
    }
    throw UsageError("--flip takes h or v, not '" + text + "'");
}

CStyle ParseStyle(const std::string& text) {
    const auto style = ParseCStyle(text);
    if (!style) {
        throw UsageError("--c-style takes header, plain or arduino, not '" + text + "'");
    }
    return *style;
}

std::optional<render::Resampling> ResamplingOf(const std::string& text) {
    if (text == "nearest") {
        return render::Resampling::Nearest;
    }
    if (text == "area") {
        return render::Resampling::Area;
    }
    return std::nullopt;
}

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    Invocation Parse() {
        Invocation inv;
        if (args_.empty()) {
            throw UsageError("no command given");
        }
        const std::string& first = args_[0];
        static const std::map<std::string, Command> commands = {
            {"convert", Command::Convert},  {"export", Command::Export},
            {"show", Command::Show},        {"info", Command::Info},
            {"help", Command::Help},        {"--help", Command::Help},
            {"-h", Command::Help},          {"version", Command::Version},
            {"--version", Command::Version}};
        const auto it = commands.find(first);
        if (it == commands.end()) {
            throw UsageError("unknown command '" + first + "'");
        }
        inv.command = it->second;
        if (inv.command == Command::Help || inv.command == Command::Version) {
            return inv;
        }
        bool optionsEnded = false;
        for (at_ = 1; at_ < args_.size(); ++at_) {
            const std::string& arg = args_[at_];
            if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
                inv.inputs.push_back(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                inv.command = Command::Help;
                return inv;
            } else {
                Option(inv, arg);
            }
        }
        Check(inv);
        return inv;
    }

  private:
    void Option(Invocation& inv, const std::string& arg) {
        std::string name = arg;
        std::optional<std::string> inlineValue;
        const std::size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (at_ + 1 >= args_.size()) {
                throw UsageError(name + " needs a value");
            }
            return args_[++at_];
        };
        const bool render = inv.command != Command::Info;
        const bool writes = inv.command == Command::Convert || inv.command == Command::Export;
        if (name == "-o" && writes) {
            inv.output = value();
        } else if (name == "-d" && writes) {
            inv.directory = value();
        } else if ((name == "-n" || name == "--no-clobber") && writes && !inlineValue) {
            inv.noClobber = true;
        } else if ((name == "-v" || name == "--verbose") && writes && !inlineValue) {
            inv.verbose = true;
        } else if (name == "--from" && render) {
            inv.from = value();
            if (!IsKindName(*inv.from)) {
                throw UsageError(
                    "--from takes bit, bmp, ico, emf, wmf, png, jpeg, gif, webp, pbm or "
                    "raw, not '" +
                    *inv.from + "'");
            }
        } else if (name == "--fit" && render) {
            // The mode is optional, so it is only ever written --fit=MODE:
            // the next word is never taken for it.
            const auto resampling =
                inlineValue ? ResamplingOf(*inlineValue) : render::Resampling::Area;
            if (!resampling) {
                throw UsageError("--fit takes nearest or area, not '" + *inlineValue + "'");
            }
            inv.render.scaling = render::Scaling{render::Placement::Fit, *resampling};
        } else if (name == "--crop" && render) {
            inv.render.crop = ParseCrop(value());
        } else if (name == "--threshold" && render) {
            inv.render.threshold = ParseThreshold(value());
        } else if (name == "--dither" && render) {
            inv.render.dither = ParseDither(value());
        } else if (name == "--invert" && render && !inlineValue) {
            inv.render.invert = true;
        } else if (name == "--to" && inv.command == Command::Export) {
            const std::string format = value();
            const auto parsed = ParseExportFormat(format);
            if (!parsed || *parsed == ExportFormat::Bit) {
                throw UsageError("--to takes c, bin, pbm, png or xbm, not '" + format + "'");
            }
            inv.format = *parsed;
            formatGiven_ = true;
        } else if (name == "--name" && inv.command == Command::Export) {
            inv.name = value();
            if (!IsIdentifier(*inv.name)) {
                throw UsageError("--name takes a C identifier, not '" + *inv.name + "'");
            }
            if (IsReservedName(*inv.name)) {
                throw UsageError("--name '" + *inv.name +
                                 "' is a keyword or a reserved name in C or C++");
            }
        } else if (name == "--c-style" && inv.command == Command::Export) {
            inv.cStyle = ParseStyle(value());
            cStyleGiven_ = true;
        } else if (name == "--size") {
            const render::PictureSize size = ParseSize(value());
            inv.layout.width = size.width;
            inv.layout.height = size.height;
            inv.layoutGiven = true;
            // convert writes screen files: there the size is only that of raw inputs.
            if (inv.command == Command::Export || inv.command == Command::Show) {
                inv.render.size = size;
            }
        } else if (name == "--layout") {
            inv.layout.packing = ParseLayout(value());
            inv.layoutGiven = true;
        } else if (name == "--rotate") {
            inv.layout.rotate = ParseRotate(value());
            inv.layoutGiven = true;
        } else if (name == "--flip") {
            inv.layout.flip = ParseFlip(value());
            inv.layoutGiven = true;
        } else if (name == "--ascii" && inv.command == Command::Show && !inlineValue) {
            inv.style.ascii = true;
        } else if (name == "--grid" && inv.command == Command::Show && !inlineValue) {
            inv.style.grid = true;
        } else {
            throw UsageError("unknown option '" + arg + "' for " + args_[0]);
        }
    }

    void Check(const Invocation& inv) const {
        if (inv.inputs.empty()) {
            throw UsageError("no input file given");
        }
        CheckStandardStreams(inv);
        if (inv.output && inv.directory) {
            throw UsageError("give either -o or -d, not both");
        }
        if (inv.output && inv.inputs.size() > 1 && inv.format != ExportFormat::C) {
            throw UsageError("-o names one output; use -d DIR for several inputs");
        }
        if (inv.command == Command::Convert && !inv.output && !inv.directory) {
            throw UsageError("convert needs -o OUT or -d DIR");
        }
        if (inv.command == Command::Export) {
            if (!formatGiven_) {
                throw UsageError("export needs --to c, bin, pbm, png or xbm");
            }
            if (!inv.output && !inv.directory && inv.inputs.size() > 1 &&
                inv.format != ExportFormat::C) {
                throw UsageError("export of several inputs needs -d DIR");
            }
            if (cStyleGiven_ && inv.format != ExportFormat::C) {
                throw UsageError("--c-style is for --to c");
            }
        }
    }

    // "-" is standard input among the inputs and standard output for -o.
    static void CheckStandardStreams(const Invocation& inv) {
        const auto readers = std::count(inv.inputs.begin(), inv.inputs.end(), kStandardStream);
        if (readers > 1) {
            throw UsageError("standard input ('-') can be read only once");
        }
        if (readers == 1 && inv.command == Command::Info) {
            throw UsageError("info reads named files, not standard input");
        }
        if (readers == 1 && inv.directory) {
            throw UsageError("-d names outputs after their inputs; for standard input use -o");
        }
        if (readers == 0 && inv.from) {
            throw UsageError("--from names the kind of standard input ('-'), which is not read");
        }
        if (inv.directory == std::string(kStandardStream)) {
            throw UsageError("-d takes a folder; for standard output use -o -");
        }
    }

    const std::vector<std::string>& args_;
    std::size_t at_ = 0;
    bool formatGiven_ = false;
    bool cStyleGiven_ = false;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    try {
        result.invocation = Parser(args).Parse();
    } catch (const UsageError& e) {
        result.error = e.what();
    }
    return result;
}

std::string HelpText() {
    return R"(Usage: vux COMMAND [OPTION]... FILE...
Converts pictures to 96 x 48 one-bit screen files (.bit), exports screens and
pictures in the byte layouts of one-bit displays, reads such bytes back and
shows what a file holds, with the same results as VUX Writer.

Commands:
  convert IN... (-o OUT | -d DIR)   write screen files
  export IN... --to FORMAT [--name IDENT] [--c-style STYLE] [-o OUT | -d DIR]
                                    write c (a header), bin, pbm, png or xbm;
                                    to standard output when no -o or -d; c
                                    puts every input and frame in one header
                                    (one header per input with -d)
  show IN... [--ascii] [--grid]     draw the picture in the terminal; --grid
                                    marks where each page of 8 rows starts
  info IN...                        describe files as the window reads them

Options of convert and export:
  -n, --no-clobber        never overwrite an existing output
  -v, --verbose           one line per file written

Picture options (convert, export, show); with none, VUX Writer's Load and
Save are followed exactly:
  --size WxH              export and show the picture at this size, up to
                          4096 x 4096 (96 x 48 without); convert always
                          writes 96 x 48 screen files
  --fit[=nearest|area]    scale to fit 96 x 48 (or --size) keeping the aspect
                          ratio, centred (area averaging unless nearest is
                          named)
  --crop X,Y,W,H          use only this part of the picture
  --threshold N           luminance 0-255 below which a pixel is black (128)
  --dither MODE           none, floyd-steinberg, atkinson or bayer
  --invert                swap black and white; for a display whose set bit
                          is white, give it when exporting and reading back

Layouts (the bytes of export --to bin and c, and raw inputs):
  --layout NAME           pages-lsb (the screen file's, the default): pages
                          of 8 rows from the top, a byte a column, the top
                          row in the least significant bit; pages-msb: the
                          same, the top row in the most significant bit;
                          rows-msb: rows of (W + 7) / 8 bytes, the leftmost
                          pixel in the most significant bit (as PBM);
                          rows-lsb: the same, leftmost in the least (as XBM)
  --rotate 0|90|180|270   turn the picture clockwise before packing
  --flip h|v              then mirror it left to right (h) or top to bottom (v)
A set bit is black. A row whose width is not a multiple of 8 ends in 0 bits,
and so do the rows below the picture in its last page. With any of --size,
--layout, --rotate or --flip, an input that is neither a screen file nor a
picture by its extension is read back as raw bytes of that size and layout
(its length must be theirs), for example:
  vux show --size 128x64 --layout rows-msb frame.bin

C styles (--c-style): header (the default; include guard, size macros, static
const unsigned char), plain (static const uint8_t) or arduino (PROGMEM, with
<avr/pgmspace.h> on AVR only). Several images are followed by a table of all
of them and its length. Names are always usable C identifiers.

Reads the window's kinds (.bit, .bmp, .ico, .emf, .wmf) and also PNG, JPEG,
GIF, WebP and PBM. An animation gives one output per frame, numbered from
000: -o out.bit writes out-000.bit, out-001.bit, ...

A FILE of '-' is standard input, its kind told by its first bytes; a screen
file has none, so name it with --from bit (or any kind above). With a layout
option, standard input that no signature tells is raw bytes; --from raw takes
it as raw bytes whatever it begins with. -o - writes to standard output.

Exit status: 0 all done, 1 some files failed, 2 bad usage.
)";
}

}  // namespace cli
