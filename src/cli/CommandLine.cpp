/*
 * Turns the argument list into an Invocation, or into one error message and, where known, the
 * argument at fault. The first argument picks the command; each later one is an input or an
 * option, and an option's row in kOptions tells which commands take it, whether it has a value and
 * which function stores it. Single values are checked as they are read, and most combinations
 * after the last argument, once the whole line is known. Bad usage travels as a UsageError up to
 * ParseCommandLine. The lookups at the end answer from the same table.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "formats/CharRanges.h"
#include "formats/read/FontLimits.h"
#include "formats/read/Input.h"
#include "formats/write/CIdentifiers.h"
#include "formats/write/CLibraryNames.h"
#include "render/Diffusion.h"
#include "render/OptionNames.h"
#include "render/OrderedMatrix.h"
#include "render/VuxArguments.h"

namespace cli {

namespace {

// A usage error, raised while parsing and turned into ParsedCommandLine::error.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Several spellings may lead to one command. "--help" and "-h" are here for the first argument;
// Parse looks for them itself further on.
constexpr render::NameTable kCommands{std::to_array<render::Named<Command>>({
    {Command::Convert, "convert"},
    {Command::Export, "export"},
    {Command::Show, "show"},
    {Command::Info, "info"},
    {Command::Guess, "guess"},
    {Command::Build, "build"},
    {Command::Text, "text"},
    {Command::Font, "font"},
    {Command::Help, "help"},
    {Command::Help, "--help"},
    {Command::Help, "-h"},
    {Command::Version, "version"},
    {Command::Version, "--version"},
})};

// The commands an option belongs to, one bit each.
constexpr unsigned Only(Command command) {
    // The enumerator's value is the bit's position, so the values must stay below the width of
    // unsigned.
    return 1u << static_cast<unsigned>(command);
}
// The sets build on one another: a command added to this one also joins kPicture, kEvery and
// kReading. Build and Font are in none of them, so an option for those two names them in its own
// row.
constexpr unsigned kWriting = Only(Command::Convert) | Only(Command::Export) | Only(Command::Text);
// What export writes, text writes too.
constexpr unsigned kExporting = Only(Command::Export) | Only(Command::Text);
constexpr unsigned kPicture = kWriting | Only(Command::Show);
constexpr unsigned kEvery = kPicture | Only(Command::Info);
// What tells how bytes are read, which guess takes too.
constexpr unsigned kReading = kEvery | Only(Command::Guess);

// What parsing has gathered so far.
struct Parsed {
    // The flags that follow record that an option was given, which the invocation can't show when
    // the value given equals its default.
    Invocation inv;
    bool formatGiven = false;
    bool cStyleGiven = false;
    bool charsGiven = false;
    bool compressGiven = false;
    std::optional<std::string> cOnly;            // the first option only C output takes
    std::optional<render::Placement> placement;  // the one of --fit, --fill, --stretch
};

using Value = std::optional<std::string>;

// One row of kOptions. The argument kind is settled before apply runs, so apply may read the value
// of a Required option without testing it.
struct OptionRow {
    std::string_view name;
    std::string_view alias;  // a short form, or empty
    OptionValue argument;
    unsigned commands;
    // Sets what the option asks for from its value (none for a switch, and
    // for an optional value not given); raises UsageError for a bad value.
    void (*apply)(Parsed& parsed, const Value& value);
};

// Ends a message with the text that was refused, quoted.
std::string Not(const std::string& text) {
    return ", not '" + text + "'";
}

// Both limits are allowed values. "--threshold 300" fails with "--threshold takes a whole number
// from 0 to 255, not '300'"; text that is no number gets the same message.
int Ranged(const std::string& option, const std::string& text, int low, int high,
           const std::string& what = "a whole number") {
    const std::optional<int> value = render::ParseWholeNumber(text);
    if (!value || *value < low || *value > high) {
        throw UsageError(option + " takes " + what + " from " + std::to_string(low) + " to " +
                         std::to_string(high) + Not(text));
    }
    return *value;
}

// The limits in the message come from the same constants as the test, so the two can't drift
// apart.
double Gamma(const std::string& text) {
    using render::RenderOptions;
    const std::optional<double> value = render::ParseDecimal(text);
    if (!value || *value < RenderOptions::kMinGamma || *value > RenderOptions::kMaxGamma) {
        throw UsageError("--gamma takes a number from " +
                         render::DecimalText(RenderOptions::kMinGamma) + " to " +
                         render::DecimalText(RenderOptions::kMaxGamma) + Not(text));
    }
    return *value;
}

// Text of the wrong form and numbers out of range get separate messages: "0,0,0,10" has the right
// form but no width. How far the rectangle may reach is not tested, as no picture has been read
// yet.
render::CropRect Crop(const std::string& text) {
    const std::optional<render::CropRect> crop = render::ParseCrop(text);
    if (!crop) {
        throw UsageError("--crop takes X,Y,W,H (four whole numbers)" + Not(text));
    }
    if (crop->x < 0 || crop->y < 0 || crop->width <= 0 || crop->height <= 0) {
        throw UsageError("--crop needs X and Y of 0 or more and W and H above 0");
    }
    return *crop;
}

// Text that is no number and a number that is no Bayer size are refused alike.
int BayerSize(const std::string& text) {
    const std::optional<int> size = render::ParseWholeNumber(text);
    if (!size || !render::IsBayerSize(*size)) {
        throw UsageError("--bayer-size takes 2, 4 or 8" + Not(text));
    }
    return *size;
}

// Any pair that parses is taken; no limits are set on the two numbers here.
render::Offset OffsetOf(const std::string& text) {
    const std::optional<render::Offset> offset = render::ParseOffset(text);
    if (!offset) {
        throw UsageError("--offset takes X,Y (two whole numbers)" + Not(text));
    }
    return *offset;
}

// Both sides are held to 1..kMaxSide, so code that takes the size from here gets no empty picture.
render::PictureSize Size(const std::string& text) {
    const std::optional<render::PictureSize> size = render::ParseSize(text);
    if (!size || size->width < 1 || size->width > kMaxSide || size->height < 1 ||
        size->height > kMaxSide) {
        throw UsageError("--size takes WxH, each from 1 to " + std::to_string(kMaxSide) +
                         Not(text));
    }
    return *size;
}

// The value's entry in a table of names; skip leaves out names that the
// option does not take.
template <typename Table, typename Skip>
auto Named(const Table& table, const std::string& option, const std::string& text, Skip skip) {
    // A name that skip rules out is refused just like an unknown one, and the same skip keeps it
    // out of the list in the message. So "--flip" neither accepts nor offers the name of
    // Flip::None.
    const auto value = table.Find(text);
    if (!value || skip(*value)) {
        throw UsageError(option + " takes " + table.List(skip) + Not(text));
    }
    return *value;
}
template <typename Table>
auto Named(const Table& table, const std::string& option, const std::string& text) {
    // Nothing is skipped: all names in the table are accepted.
    return Named(table, option, text, [](auto) { return false; });
}

// "--fit, --fill and --stretch".
std::string PlacementFlags() {
    // Built from the table of names, so the message follows when a placement is added or renamed.
    std::vector<std::string> flags;
    for (const std::string_view name : render::kPlacementNames.Names()) {
        flags.push_back("--" + std::string(name));
    }
    return render::JoinNames({flags.begin(), flags.end()}, "and");
}

// --fit, --fill and --stretch, each with its optional resampling.
template <render::Placement placement>
void Place(Parsed& parsed, const Value& value) {
    // The placement is a template argument because a row of kOptions holds a plain function
    // pointer, which can carry no data of its own.
    const std::string option = "--" + std::string(render::kPlacementNames.Name(placement));
    // Repeating the same flag is allowed, and the last one's resampling holds; a different flag
    // after it is an error.
    if (parsed.placement && *parsed.placement != placement) {
        throw UsageError("give only one of " + PlacementFlags());
    }
    // A bare flag means Area. A resampling can come only after "=", since Option does not take the
    // next argument for an optional value.
    const render::Resampling resampling =
        value ? Named(render::kResamplingNames, option, *value) : render::Resampling::Area;
    parsed.placement = placement;
    parsed.inv.render.scaling = render::Scaling{placement, resampling};
}

// Reads the command, which Parse stores before it handles any option. The size goes into the
// layout for all commands, and for some of them into the rendering as well.
void SetSize(Parsed& p, const Value& v) {
    const render::PictureSize size = Size(*v);
    p.inv.layout.width = size.width;
    p.inv.layout.height = size.height;
    p.inv.layoutGiven = true;
    // convert writes screen files: there the size is only that of raw
    // inputs; guess takes it as the only size to try.
    if (p.inv.command == Command::Export || p.inv.command == Command::Show ||
        p.inv.command == Command::Guess || p.inv.command == Command::Text) {
        p.inv.render.size = size;
    }
}

// The remainder test refuses 45 and the upper limit refuses 360, which is not folded back to 0.
int Rotation(const std::string& text) {
    const std::optional<int> degrees = render::ParseWholeNumber(text);
    if (!degrees || *degrees < 0 || *degrees > 270 || *degrees % 90 != 0) {
        throw UsageError("--rotate takes 0, 90, 180 or 270" + Not(text));
    }
    return *degrees;
}

// The form is tested first, then the reserved names, then the library's, so the message gives the
// first reason that applies. The name ends up in generated C code, where a clash would stop it
// compiling.
std::string Identifier(const std::string& text) {
    if (!IsIdentifier(text)) {
        throw UsageError("--name takes a C identifier" + Not(text));
    }
    if (IsReservedName(text)) {
        throw UsageError("--name '" + text + "' is a keyword or a reserved name in C or C++");
    }
    if (IsLibraryName(text)) {
        throw UsageError("--name '" + text + "' is defined by Arduino's core or the C library");
    }
    return text;
}

// The accepted sizes come from kWordBits, but the message spells them out, so a change to one
// needs a change to the other.
int WordBits(const std::string& text) {
    const std::optional<int> bits = render::ParseWholeNumber(text);
    if (!bits ||
        std::find(std::begin(kWordBits), std::end(kWordBits), *bits) == std::end(kWordBits)) {
        throw UsageError("--word takes 8, 16 or 32" + Not(text));
    }
    return *bits;
}

// "all" has its special meaning for show alone; with other commands it is looked up like any other
// name.
void SetLayout(Parsed& p, const Value& v) {
    if (*v == "all" && p.inv.command == Command::Show) {
        p.inv.allLayouts = true;
    } else {
        p.inv.layout.packing = Named(kPackings, "--layout", *v);
    }
    // Set for "all" too, so CheckOptionsTogether refuses it beside --preset.
    p.inv.packingNamed = true;
    p.inv.layoutGiven = true;
}

void SetPreset(Parsed& p, const Value& v) {
    const Preset preset = Named(kPresets, "--preset", *v);
    p.inv.preset = preset;
    // Applied to the layout gathered so far, so a --size, --rotate or --flip that follows the
    // preset writes over what it left.
    p.inv.layout = WithPreset(p.inv.layout, preset);
    p.inv.layoutGiven = true;
}

// Options that shape only C output remember the first of them given, so
// that using one with another format can be named.
CFormat& ForC(Parsed& p, const char* option) {
    // The first option is kept: "--word 16 --mask --to bin" is reported as a misuse of --word. The
    // test itself waits for CheckOptionsTogether, because --to may come after these options.
    if (!p.cOnly) {
        p.cOnly = option;
    }
    return p.inv.cFormat;
}

using render::Placement;
using render::RenderOptions;

// Every option: its names, its argument, the commands that take it and what
// it sets.
const OptionRow kOptions[] = {
    {"-o", "", OptionValue::Required, kWriting | Only(Command::Guess) | Only(Command::Font),
     [](Parsed& p, const Value& v) { p.inv.output = v; }},
    {"-d", "", OptionValue::Required, kWriting,
     [](Parsed& p, const Value& v) { p.inv.directory = v; }},
    {"--no-clobber", "-n", OptionValue::None, kWriting,
     [](Parsed& p, const Value&) { p.inv.noClobber = true; }},
    {"--verbose", "-v", OptionValue::None, kWriting | Only(Command::Build),
     [](Parsed& p, const Value&) { p.inv.verbose = true; }},
    {"--from", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) {
         // The kind is just checked here and kept as text.
         if (!IsKindName(*v)) {
             throw UsageError("--from takes " + KindNames() + Not(*v));
         }
         p.inv.from = v;
     }},
    {"--fit", "", OptionValue::Optional, kPicture, Place<Placement::Fit>},
    {"--fill", "", OptionValue::Optional, kPicture, Place<Placement::Fill>},
    {"--stretch", "", OptionValue::Optional, kPicture, Place<Placement::Stretch>},
    {"--crop", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) { p.inv.render.crop = Crop(*v); }},
    {"--offset", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) { p.inv.render.offset = OffsetOf(*v); }},
    {"--brightness", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) {
         p.inv.render.brightness =
             Ranged("--brightness", *v, RenderOptions::kMinTone, RenderOptions::kMaxTone);
     }},
    {"--contrast", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) {
         p.inv.render.contrast =
             Ranged("--contrast", *v, RenderOptions::kMinTone, RenderOptions::kMaxTone);
     }},
    {"--gamma", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) { p.inv.render.gamma = Gamma(*v); }},
    {"--auto-levels", "", OptionValue::None, kPicture,
     [](Parsed& p, const Value&) { p.inv.render.autoLevels = true; }},
    {"--threshold", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) { p.inv.render.threshold = Ranged("--threshold", *v, 0, 255); }},
    {"--sharpen", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) {
         p.inv.render.sharpen = Ranged("--sharpen", *v, 0, RenderOptions::kMaxSharpen);
     }},
    {"--dither", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) {
         // Whether the method goes with --serpentine, --bayer-size, --linear or --planes is
         // settled once all options are read.
         p.inv.render.dither = Named(render::kDitherNames, "--dither", *v);
     }},
    {"--bayer-size", "", OptionValue::Required, kPicture,
     [](Parsed& p, const Value& v) { p.inv.render.bayerSize = BayerSize(*v); }},
    {"--linear", "", OptionValue::None, kPicture,
     [](Parsed& p, const Value&) { p.inv.render.linear = true; }},
    {"--serpentine", "", OptionValue::None, kPicture,
     [](Parsed& p, const Value&) { p.inv.render.serpentine = true; }},
    {"--invert", "", OptionValue::None, kPicture,
     [](Parsed& p, const Value&) { p.inv.render.invert = true; }},
    {"--planes", "", OptionValue::Required, Only(Command::Export),
     [](Parsed& p, const Value& v) { p.inv.planes = Named(render::kPlaneSets, "--planes", *v); }},
    {"--to", "", OptionValue::Required, kExporting | Only(Command::Font),
     [](Parsed& p, const Value& v) {
         // One option serves two tables: font chooses among font formats, export and text among
         // export formats. This depends on the command being stored before the options are read.
         if (p.inv.command == Command::Font) {
             p.inv.fontFormat = Named(kFontFormats, "--to", *v);
         } else {
             // Bit is a known export format that --to does not offer, so the skip refuses it and
             // leaves it out of the message.
             p.inv.format = Named(kExportFormats, "--to", *v,
                                  [](ExportFormat f) { return f == ExportFormat::Bit; });
         }
         p.formatGiven = true;
     }},
    {"--name", "", OptionValue::Required, kExporting | Only(Command::Font),
     [](Parsed& p, const Value& v) { p.inv.name = Identifier(*v); }},
    {"--c-style", "", OptionValue::Required, kExporting,
     [](Parsed& p, const Value& v) {
         p.inv.cFormat.style = Named(kCStyles, "--c-style", *v);
         // Has a flag of its own instead of going through ForC; Check and CheckFontCommand each
         // test it against the format.
         p.cStyleGiven = true;
     }},
    {"--word", "", OptionValue::Required, kExporting,
     [](Parsed& p, const Value& v) { ForC(p, "--word").word = WordBits(*v); }},
    {"--endian", "", OptionValue::Required, kReading,
     [](Parsed& p, const Value& v) { p.inv.cFormat.endian = Named(kEndians, "--endian", *v); }},
    {"--radix", "", OptionValue::Required, kExporting,
     [](Parsed& p, const Value& v) { ForC(p, "--radix").radix = Named(kRadixes, "--radix", *v); }},
    {"--per-line", "", OptionValue::Required, kExporting,
     [](Parsed& p, const Value& v) {
         ForC(p, "--per-line").perLine = Ranged("--per-line", *v, 1, CFormat::kMaxPerLine);
     }},
    {"--mask", "", OptionValue::None, kExporting,
     [](Parsed& p, const Value&) { ForC(p, "--mask").mask = true; }},
    {"--compress", "", OptionValue::Required, Only(Command::Export),
     [](Parsed& p, const Value& v) {
         p.inv.cFormat.compression = Named(kCompressions, "--compress", *v);
         // Tells "--compress" with the name for no compression from no --compress at all, which
         // CheckCompression treats differently.
         p.compressGiven = true;
     }},
    {"--size", "", OptionValue::Required, kReading, SetSize},
    {"--layout", "", OptionValue::Required, kReading, SetLayout},
    {"--preset", "", OptionValue::Required, kEvery, SetPreset},
    {"--rotate", "", OptionValue::Required, kEvery,
     [](Parsed& p, const Value& v) {
         p.inv.layout.rotate = Rotation(*v);
         p.inv.layoutGiven = true;
     }},
    {"--flip", "", OptionValue::Required, kEvery,
     [](Parsed& p, const Value& v) {
         p.inv.layout.flip = Named(kFlips, "--flip", *v, [](Flip f) { return f == Flip::None; });
         p.inv.layoutGiven = true;
     }},
    {"--array", "", OptionValue::Required, kReading,
     [](Parsed& p, const Value& v) { p.inv.array = v; }},
    {"--ascii", "", OptionValue::None, Only(Command::Show) | Only(Command::Guess),
     [](Parsed& p, const Value&) { p.inv.style.ascii = true; }},
    {"--grid", "", OptionValue::None, Only(Command::Show),
     [](Parsed& p, const Value&) { p.inv.style.grid = true; }},
    {"--top", "", OptionValue::Required, Only(Command::Guess),
     [](Parsed& p, const Value& v) { p.inv.top = Ranged("--top", *v, 1, 16); }},
    {"--check", "", OptionValue::None, Only(Command::Build),
     [](Parsed& p, const Value&) { p.inv.check = true; }},
    {"--font", "", OptionValue::Required, Only(Command::Text),
     [](Parsed& p, const Value& v) { p.inv.font = v; }},
    {"--font-size", "", OptionValue::Required,
     Only(Command::Text) | Only(Command::Font) | Only(Command::Show) | Only(Command::Info),
     [](Parsed& p, const Value& v) {
         p.inv.fontSize = Ranged("--font-size", *v, 1, font_limits::kMaxPixelSize, "a pixel size");
     }},
    {"--at", "", OptionValue::Required, Only(Command::Text),
     [](Parsed& p, const Value& v) {
         // Parsed as --offset is, but not through OffsetOf, whose message names the other option.
         const std::optional<render::Offset> at = render::ParseOffset(*v);
         if (!at) {
             throw UsageError("--at takes X,Y (two whole numbers)" + Not(*v));
         }
         p.inv.at = *at;
     }},
    {"--over", "", OptionValue::Required, Only(Command::Text),
     [](Parsed& p, const Value& v) { p.inv.over = v; }},
    {"--chars", "", OptionValue::Required, Only(Command::Font) | Only(Command::Show),
     [](Parsed& p, const Value& v) {
         // No value means the text could not be read; an empty list is refused too, so later code
         // has at least one character.
         const std::optional<std::vector<char32_t>> chars = ParseCharRanges(*v);
         if (!chars || chars->empty()) {
             throw UsageError(
                 "--chars takes code points and ranges, such as 32-126,0xA0-0xFF,U+20AC" + Not(*v));
         }
         p.inv.chars = *chars;
         // Keeps Parse from putting the default ranges over this choice.
         p.charsGiven = true;
     }},
};

// Searches in table order and gives null for an unknown name. The row is part of a static table,
// so the pointer stays valid.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        // Without the test for an empty alias, an empty name would match the first row that has no
        // short form.
        if (row.name == name || (!row.alias.empty() && row.alias == name)) {
            return &row;
        }
    }
    return nullptr;
}

// Handles one command line, once: the position, the gathered values and the error's place build up
// in its members and are not reset.
class Parser {
  public:
    // Keeps a reference, so the arguments must outlive the parser.
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    // Reads the command, then the arguments from left to right, then fills in defaults and checks
    // combinations. Gives the finished invocation or raises UsageError.
    Invocation Parse() {
        if (args_.empty()) {
            throw UsageError("no command given");
        }
        const std::optional<Command> command = kCommands.Find(args_[0]);
        if (!command) {
            throw UsageError("unknown command '" + args_[0] + "'");
        }
        // Stored before the loop, since Option and several of the setters look at it.
        parsed_.inv.command = *command;
        // What follows help or version is neither read nor checked.
        if (*command == Command::Help || *command == Command::Version) {
            return parsed_.inv;
        }
        bool optionsEnded = false;
        // The index is a member because Option moves it on when it takes the next argument as a
        // value.
        for (at_ = 1; at_ < args_.size(); ++at_) {
            const std::string& arg = args_[at_];
            // A lone "-" is shorter than two characters and so counts as an input, the standard
            // stream. After "--" all arguments are inputs, which is how a text such as "-5" can be
            // given.
            if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
                parsed_.inv.inputs.push_back(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                // Returns without the final checks, so "show --help" does not complain of a
                // missing input. An option in error before it has already raised, and "-o --help"
                // takes it as the file's name.
                parsed_.inv.command = Command::Help;
                return parsed_.inv;
            } else {
                try {
                    Option(arg);
                } catch (const UsageError&) {
                    // By now the index may stand on the option's value: for "show --threshold 300"
                    // it is 2, the value, while for "show --threshold=300" it is 1. Errors raised
                    // by Check get no place, as they concern the line as a whole.
                    errorAt_ = at_;
                    throw;
                }
            }
        }
        // Runs for whichever command was given. The default text must parse, as its result is used
        // without a test.
        if (!parsed_.charsGiven) {
            parsed_.inv.chars = *ParseCharRanges(kDefaultCharRanges);
        }
        Check(parsed_.inv);
        return parsed_.inv;
    }

    // Has a value only after Option has raised an error.
    std::optional<std::size_t> ErrorAt() const { return errorAt_; }

  private:
    // Splits off a value given with "=", finds the row, takes the next argument if a value is
    // still needed, and hands over to the row's function.
    void Option(const std::string& arg) {
        std::string name = arg;
        Value inlineValue;
        const std::size_t equals = arg.find('=');
        // Just the long options take "=", and the first one splits: "--array=a=b" has the value
        // "a=b". "-o=x" is looked up whole and not found. "--array=" gives an empty value, which
        // still counts as given.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const OptionRow* row = FindOption(name);
        // An unknown name, an option of another command and a switch with a value all get the same
        // message.
        if (row == nullptr || (row->commands & Only(parsed_.inv.command)) == 0 ||
            (row->argument == OptionValue::None && inlineValue)) {
            throw UsageError("unknown option '" + arg + "' for " + args_[0]);
        }
        Value value = inlineValue;
        // A required value is the next argument whatever it looks like, so "-o -" works and a
        // value may start with a minus sign. An optional one is left alone: in "--fit photo.png"
        // the file remains an input.
        if (row->argument == OptionValue::Required && !value) {
            if (at_ + 1 >= args_.size()) {
                throw UsageError(name + " needs a value");
            }
            // Moves the index on, so that the loop in Parse does not read the value again as an
            // input.
            value = args_[++at_];
        }
        row->apply(parsed_, value);
    }

    // The first rule broken gives the message, so the order here decides what the user is told.
    // Build, text and font leave early, because the rules for inputs and outputs further down are
    // not theirs.
    void Check(const Invocation& inv) const {
        if (inv.command == Command::Build) {
            if (inv.inputs.size() > 1) {
                throw UsageError("build takes one manifest");
            }
            // Having no input at all is accepted for build.
            if (!inv.inputs.empty() && inv.inputs.front() == kStandardStream) {
                throw UsageError("build reads a manifest file, not standard input");
            }
            return;
        }
        if (inv.command == Command::Text || inv.command == Command::Font) {
            CheckFontCommand(inv);
            return;
        }
        if (inv.inputs.empty()) {
            throw UsageError("no input file given");
        }
        // Without -o, guess may take several inputs.
        if (inv.command == Command::Guess && inv.output && inv.inputs.size() > 1) {
            throw UsageError("-o names one contact sheet; give guess one input");
        }
        CheckStandardStreams(inv);
        if (inv.output && inv.directory) {
            throw UsageError("give either -o or -d, not both");
        }
        // Some formats hold several pictures as frames of one file, in some cases only when
        // compressed. For those, several inputs may share a single -o.
        const bool oneFile = HoldsFrames(inv.format, inv.cFormat.compression != Compression::None);
        if (inv.output && inv.inputs.size() > 1 && !oneFile) {
            throw UsageError("-o names one output; use -d DIR for several inputs");
        }
        // Export may do without both -o and -d, but convert must be told where to write.
        if (inv.command == Command::Convert && !inv.output && !inv.directory) {
            throw UsageError("convert needs -o OUT or -d DIR");
        }
        if (inv.command == Command::Export) {
            if (!parsed_.formatGiven) {
                throw UsageError("export needs --to " + ExportFormatNames());
            }
            // A single input needs no output name, and neither do several that go into one file of
            // frames.
            if (!inv.output && !inv.directory && inv.inputs.size() > 1 && !oneFile) {
                throw UsageError("export of several inputs needs -d DIR");
            }
            if (parsed_.cStyleGiven && inv.format != ExportFormat::C) {
                throw UsageError("--c-style is for --to c");
            }
        }
        CheckOptionsTogether(inv);
    }

    // vux text TEXT --font FILE -o OUT and vux font FILE --to FORMAT.
    void CheckFontCommand(const Invocation& inv) const {
        // Splits the rules between the two commands; those without this test hold for both.
        const bool text = inv.command == Command::Text;
        // Words left unquoted arrive as separate inputs, so "text Hello there" has two and is
        // refused with the hint to quote.
        if (inv.inputs.size() != 1) {
            throw UsageError(text ? "text takes one text (quote it; \\n starts a new line)"
                                  : "font takes one font file");
        }
        if (text && !inv.font) {
            throw UsageError("text needs --font FILE");
        }
        if (text && !inv.output) {
            throw UsageError("text needs -o OUT");
        }
        if (text && inv.directory) {
            throw UsageError("text writes one output: give -o OUT, not -d");
        }
        if (!text && !parsed_.formatGiven) {
            throw UsageError("font needs --to " +
                             kFontFormats.List([](FontFormat) { return false; }));
        }
        if (!text && inv.inputs.front() == kStandardStream) {
            throw UsageError("font reads a named file, not standard input");
        }
        // Repeated from Check, which sends text here before it gets to its own test.
        if (text && parsed_.cStyleGiven && inv.format != ExportFormat::C) {
            throw UsageError("--c-style is for --to c");
        }
        CheckOptionsTogether(inv);
    }

    // Options that only mean something beside others.
    void CheckOptionsTogether(const Invocation& inv) const {
        // Tested against the final format, so the order of --to and the C options does not matter.
        if (parsed_.cOnly && inv.format != ExportFormat::C) {
            throw UsageError(*parsed_.cOnly + " is for --to c");
        }
        CheckCompression(inv);
        if (inv.preset && inv.packingNamed) {
            throw UsageError("give either --preset or --layout, not both");
        }
        // No --dither counts as None, so --serpentine, --bayer-size or --linear given alone is
        // refused.
        const render::Dither dither = inv.render.dither.value_or(render::Dither::None);
        if (inv.render.serpentine && !render::IsDiffusion(dither)) {
            // The skip is the opposite of the test above it, so the message lists the error
            // diffusion methods alone.
            throw UsageError("--serpentine is for --dither " +
                             render::kDitherNames.List(
                                 [](render::Dither d) { return !render::IsDiffusion(d); }, "and"));
        }
        if (inv.render.bayerSize && dither != render::Dither::Bayer) {
            throw UsageError("--bayer-size is for --dither bayer");
        }
        // With --planes the stricter rules apply; without it, a preset made for two planes is
        // refused.
        if (inv.planes) {
            CheckPlanes(inv, dither);
        } else if (inv.preset && NeedsPlanes(*inv.preset)) {
            throw UsageError("--preset " + std::string(kPresets.Name(*inv.preset)) +
                             " writes two planes: give --planes " + render::kPlaneSets.List());
        }
        // Wider than the rule for --serpentine: any method but None will do, Bayer among them.
        if (inv.render.linear && dither == render::Dither::None) {
            throw UsageError(
                "--linear is for --dither " +
                render::kDitherNames.List(
                    [](render::Dither d) { return d == render::Dither::None; }, "and"));
        }
    }

    // Compressed output holds bytes, without masks; a GIF and a frames file
    // hold frames, not planes.
    void CheckCompression(const Invocation& inv) const {
        const bool compressed = inv.cFormat.compression != Compression::None;
        // Stands before the early return because a GIF conflicts with --planes even when no
        // --compress was given. C is let through, as one header can hold both planes.
        if (inv.planes && inv.format != ExportFormat::C && HoldsFrames(inv.format, compressed)) {
            throw UsageError("--planes writes a file a plane: not a GIF or a compressed bin");
        }
        if (!parsed_.compressGiven) {
            return;
        }
        // Comes before the test for None, so naming no compression is still an error with a format
        // that can't be compressed.
        if (inv.format != ExportFormat::C && inv.format != ExportFormat::Bin) {
            throw UsageError("--compress is for --to c and --to bin");
        }
        if (inv.cFormat.compression == Compression::None) {
            return;
        }
        // Words of 8 bits pass, whether by default or by "--word 8"; with "--word 16" the message
        // names the 16.
        if (inv.cFormat.word != 8) {
            throw UsageError("--compress holds bytes; it is not for --word " +
                             std::to_string(inv.cFormat.word));
        }
        if (inv.cFormat.mask) {
            throw UsageError("--compress is not for --mask");
        }
    }

    // Two planes of three colours: nearest colours and error diffusion, two
    // files (or one header).
    static void CheckPlanes(const Invocation& inv, render::Dither dither) {
        // The threshold is optional in the rendering options, so even a value equal to some
        // default is noticed here.
        if (inv.render.threshold) {
            throw UsageError(
                "--threshold is for one-bit pictures: --planes takes the nearest of "
                "white, black and the colour");
        }
        if (inv.render.invert) {
            throw UsageError("--invert is for one-bit pictures, not --planes");
        }
        // No dithering is fine and means nearest colours; Bayer is neither None nor a diffusion,
        // so it is refused.
        if (dither != render::Dither::None && !render::IsDiffusion(dither)) {
            throw UsageError("--planes dithers by error diffusion: --dither " +
                             render::kDitherNames.List(
                                 [](render::Dither d) { return !render::IsDiffusion(d); }));
        }
        // A missing -o stands for standard output, just as "-o -" does, unless -d is given. Two
        // separate files can't share that stream, but a C header can go there.
        const bool toStandardOutput =
            !inv.directory && inv.output.value_or(kStandardStream) == std::string(kStandardStream);
        if (toStandardOutput && inv.format != ExportFormat::C) {
            throw UsageError(
                "--planes writes two files, the black plane and the colour plane: "
                "name them with -o FILE or -d DIR");
        }
    }

    // "-" is standard input among the inputs and standard output for -o.
    static void CheckStandardStreams(const Invocation& inv) {
        // Counts the "-" inputs. More than one is refused first, so the tests that follow need to
        // tell only 1 from 0.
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
        // Files named on the line don't take a kind from --from, so giving it without "-" is an
        // error instead of being ignored.
        if (readers == 0 && inv.from) {
            throw UsageError("--from names the kind of standard input ('-'), which is not read");
        }
        // An optional without a value is not equal to any string, so this holds only when -d was
        // given.
        if (inv.directory == std::string(kStandardStream)) {
            throw UsageError("-d takes a folder; for standard output use -o -");
        }
    }

    const std::vector<std::string>& args_;
    // The argument being read, as an index into args_, with the command at 0.
    std::size_t at_ = 0;
    Parsed parsed_;
    std::optional<std::size_t> errorAt_;
};

}  // namespace

// Catches UsageError and nothing else; other exceptions go on to the caller. After an error the
// invocation is left as it was first made, so the error must be looked at before it.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    // Made outside the try block, so the place of the error can still be asked for in the handler.
    Parser parser(args);
    try {
        result.invocation = parser.Parse();
    } catch (const UsageError& e) {
        result.error = e.what();
        result.errorAt = parser.ErrorAt();
    }
    return result;
}

// Tells whether an option takes a value, by its main name alone: FindOption also finds "-n", but
// the comparison with row->name turns it away. An option of another command gives no value either.
std::optional<OptionValue> OptionFor(Command command, std::string_view name) {
    const OptionRow* row = FindOption(name);
    if (row == nullptr || row->name != name || (row->commands & Only(command)) == 0) {
        return std::nullopt;
    }
    return row->argument;
}

// Main names in the table's order, without the short forms. The views point at the table's string
// literals, so they remain valid after the call.
std::vector<std::string_view> OptionsOf(Command command) {
    std::vector<std::string_view> names;
    for (const OptionRow& row : kOptions) {
        if ((row.commands & Only(command)) != 0) {
            names.push_back(row.name);
        }
    }
    return names;
}

// Takes in the short forms, each right after its main name, whatever the command.
std::vector<std::string_view> OptionNames() {
    std::vector<std::string_view> names;
    for (const OptionRow& row : kOptions) {
        names.push_back(row.name);
        if (!row.alias.empty()) {
            names.push_back(row.alias);
        }
    }
    return names;
}

}  // namespace cli
