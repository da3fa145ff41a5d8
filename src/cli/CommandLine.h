// The command line of vux, parsed into what to do; no file is touched here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Terminal.h"
#include "formats/Layouts.h"
#include "formats/Presets.h"
#include "formats/write/CSource.h"
#include "formats/write/ExportFormats.h"
#include "render/Planes.h"
#include "render/RenderOptions.h"

namespace cli {

// vux names the formats' layouts, inputs and exports as its own.
using namespace formats;

enum class Command { Help, Version, Convert, Export, Show, Info, Guess, Build };

struct Invocation {
    Command command = Command::Help;
    std::vector<std::string> inputs;
    std::optional<std::string> output;     // -o
    std::optional<std::string> directory;  // -d
    render::RenderOptions render;
    std::optional<render::PlaneColour> planes;  // export --planes: two one-bit planes
    ExportFormat format = ExportFormat::Bit;    // convert writes screen files
    std::optional<std::string> name;            // --name
    ShowStyle style;
    std::optional<std::string> from;   // --from: the kind of standard input
    bool noClobber = false;            // -n
    bool verbose = false;              // -v
    Layout layout;                     // --size, --layout or --preset, --rotate, --flip
    bool layoutGiven = false;          // any of them: inputs of no known kind are raw bytes
    std::optional<Preset> preset;      // --preset, already in layout
    bool packingNamed = false;         // --layout
    bool allLayouts = false;           // show --layout all
    CFormat cFormat;                   // --c-style, --word, --endian, --radix, --per-line, --mask
    std::optional<std::string> array;  // --array: the array of C source to read
    int top = 3;                       // guess --top: the candidates drawn
    bool check = false;                // build --check

    // The layout raw inputs are read in, when one was given.
    std::optional<Layout> RawLayout() const {
        return layoutGiven ? std::optional<Layout>(layout) : std::nullopt;
    }
};

struct ParsedCommandLine {
    Invocation invocation;
    std::string error;  // set for bad usage: what is wrong, in one line
    // The argument (an index into args) that was being read when the error
    // was found; none when the arguments do not fit together.
    std::optional<std::size_t> errorAt;
};

// How an option takes its value: the option table's own rule, for callers
// that write arguments too.
enum class OptionValue {
    None,      // a switch
    Required,  // --name VALUE or --name=VALUE
    Optional,  // --name, or --name=VALUE: the next word is never taken for it
};

// The way the option (its long name, "--fit") takes a value when the
// command takes it; nothing when the command does not.
std::optional<OptionValue> OptionFor(Command command, std::string_view name);

// The names of the options the command takes, long names first, in the
// order of the table.
std::vector<std::string_view> OptionsOf(Command command);
// Every name of the table, long names and short forms alike, in its order.
std::vector<std::string_view> OptionNames();

// args without the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace cli
