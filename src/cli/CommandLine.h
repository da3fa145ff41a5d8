// The command line of vux, parsed into what to do; no file is touched here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/export/CSource.h"
#include "cli/export/ExportFormats.h"
#include "cli/export/Layouts.h"
#include "cli/export/Terminal.h"
#include "render/RenderOptions.h"

namespace cli {

enum class Command { Help, Version, Convert, Export, Show, Info };

struct Invocation {
    Command command = Command::Help;
    std::vector<std::string> inputs;
    std::optional<std::string> output;     // -o
    std::optional<std::string> directory;  // -d
    render::RenderOptions render;
    ExportFormat format = ExportFormat::Bit;  // convert writes screen files
    std::optional<std::string> name;          // --name
    ShowStyle style;
    std::optional<std::string> from;  // --from: the kind of standard input
    bool noClobber = false;           // -n
    bool verbose = false;             // -v
    Layout layout;                    // --size, --layout, --rotate, --flip
    bool layoutGiven = false;         // any of them: inputs of no known kind are raw bytes
    CStyle cStyle = CStyle::Header;   // --c-style

    // The layout raw inputs are read in, when one was given.
    std::optional<Layout> RawLayout() const {
        return layoutGiven ? std::optional<Layout>(layout) : std::nullopt;
    }
};

struct ParsedCommandLine {
    Invocation invocation;
    std::string error;  // set for bad usage: what is wrong, in one line
};

// args without the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace cli
