#include "cli/CommandLine.h"

#include "cli/Input.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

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

CropRect ParseCrop(const std::string& text) {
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

Dither ParseDither(const std::string& text) {
    static const std::map<std::string, Dither> modes = {{"none", Dither::None},
                                                        {"floyd-steinberg", Dither::FloydSteinberg},
                                                        {"atkinson", Dither::Atkinson},
                                                        {"bayer", Dither::Bayer}};
    const auto it = modes.find(text);
    if (it == modes.end()) {
        throw UsageError("--dither takes none, floyd-steinberg, atkinson or bayer, not '" + text +
                         "'");
    }
    return it->second;
}

std::optional<FitMode> FitModeOf(const std::string& text) {
    if (text == "nearest") {
        return FitMode::Nearest;
    }
    if (text == "area") {
        return FitMode::Area;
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
                    "--from takes bit, bmp, ico, emf, wmf, png, jpeg, gif, webp or "
                    "pbm, not '" +
                    *inv.from + "'");
            }
        } else if (name == "--fit" && render) {
            // The mode is optional, so it is only ever written --fit=MODE:
            // the next word is never taken for it.
            inv.render.fit = inlineValue ? FitModeOf(*inlineValue) : FitMode::Area;
            if (!inv.render.fit) {
                throw UsageError("--fit takes nearest or area, not '" + *inlineValue + "'");
            }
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
        if (inv.output && inv.inputs.size() > 1) {
            throw UsageError("-o names one output; use -d DIR for several inputs");
        }
        if (inv.command == Command::Convert && !inv.output && !inv.directory) {
            throw UsageError("convert needs -o OUT or -d DIR");
        }
        if (inv.command == Command::Export) {
            if (!formatGiven_) {
                throw UsageError("export needs --to c, bin, pbm, png or xbm");
            }
            if (!inv.output && !inv.directory && inv.inputs.size() > 1) {
                throw UsageError("export of several inputs needs -d DIR");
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
shows what a file holds, with the same results as VUX Writer.

Commands:
  convert IN... (-o OUT | -d DIR)   write screen files
  export IN... --to FORMAT [--name IDENT] [-o OUT | -d DIR]
                                    write c (a header), bin, pbm, png or xbm;
                                    to standard output when no -o or -d
  show IN... [--ascii] [--grid]     draw the screen in the terminal; --grid
                                    marks where each page of 8 rows starts
  info IN...                        describe files as the window reads them

Options of convert and export:
  -n, --no-clobber        never overwrite an existing output
  -v, --verbose           one line per file written

Picture options (convert, export, show); with none, VUX Writer's Load and
Save are followed exactly:
  --fit[=nearest|area]    scale to fit 96 x 48 keeping the aspect ratio,
                          centred (area averaging unless nearest is named)
  --crop X,Y,W,H          use only this part of the picture
  --threshold N           luminance 0-255 below which a pixel is black (128)
  --dither MODE           none, floyd-steinberg, atkinson or bayer
  --invert                swap black and white

Reads the window's kinds (.bit, .bmp, .ico, .emf, .wmf) and also PNG, JPEG,
GIF, WebP and PBM. An animation gives one output per frame, numbered from
000: -o out.bit writes out-000.bit, out-001.bit, ...

A FILE of '-' is standard input, its kind told by its first bytes; a screen
file has none, so name it with --from bit (or any kind above). -o - writes
to standard output.

Exit status: 0 all done, 1 some files failed, 2 bad usage.
)";
}

}  // namespace cli
