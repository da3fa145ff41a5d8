/*
 * Turns the text of a manifest into, for each output, the argument list of the vux command that
 * makes it. Reader does the work: Read loads the file, Parse walks the TOML tree, and Output
 * handles each [[output]] table, merging in the defaults or passing a table with a text key on to
 * TextOutput. Keys become options through Arguments, file names go through PathOf, and AddParsed
 * tries the finished list on the command line parser before keeping it. Problems are gathered in
 * the caller's errors rather than thrown, so one pass can report several.
 */
#include "cli/build/Manifest.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/build/ConfinedPaths.h"
#include "cli/build/Toml.h"
#include "files/FileBytes.h"
#include "formats/FrameCodec.h"
#include "formats/read/Input.h"
#include "formats/write/ExportFormats.h"
#include "render/VuxArguments.h"
#include "vcl/SysUtils.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

// A manifest is a few kilobytes; this is far beyond any.
constexpr std::uint64_t kMaxManifestBytes = std::uint64_t{1} << 22;

constexpr std::string_view kDefaultsTable = "defaults";
constexpr std::string_view kOutputTable = "output";
constexpr std::string_view kFileKey = "file";
constexpr std::string_view kInputsKey = "inputs";
constexpr std::string_view kToKey = "to";
constexpr std::string_view kCompressKey = "compress";
// A text output: the text, and the files its --font and --over name.
constexpr std::string_view kTextKey = "text";
// Values under these keys are file names, so TextOutput sends them through PathOf to be confined
// to the folder and joined to it; its other options go through Arguments.
constexpr std::string_view kTextPathKeys[] = {"font", "over"};
// The screen file, which `vux convert` writes.
constexpr std::string_view kScreenFormat = "bit";
// Options that belong to a run, not to an output.
constexpr std::string_view kRunOptions[] = {"no-clobber", "verbose", "from"};
// Keys of which an output takes one: the one it sets itself replaces the
// defaults' (an output that stretches is not also fitted).
const std::vector<std::vector<std::string_view>> kOneOf = {{"fit", "fill", "stretch"},
                                                           {"layout", "preset"}};

// True when a table sets key or another key of its group.
bool SetsAnyOf(const toml::table& table, std::string_view key) {
    // With fit = true in the defaults and stretch = true in the output, asking about fit finds its
    // group, sees stretch in the table and answers true, so the default is dropped. Presence
    // counts, not value: fit = false in an output also drops the default.
    for (const std::vector<std::string_view>& group : kOneOf) {
        if (std::find(group.begin(), group.end(), key) != group.end()) {
            return std::any_of(group.begin(), group.end(),
                               [&](std::string_view other) { return table.contains(other); });
        }
    }
    return table.contains(key);
}

int LineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// One key of an output, from the output's own table or the defaults.
struct Setting {
    // The key is a copy, but value points into the tree parsed by Reader::Parse, so a Setting must
    // not outlive that call.
    std::string key;
    const toml::node* value;
};

// Reads one manifest. errors_ is the caller's vector and must outlive the reader; manifest_
// gathers the outputs as they pass their checks. A reader serves one manifest, since a second
// Parse would add its outputs to those of the first.
class Reader {
  public:
    Reader(const std::string& path, std::vector<std::string>& errors)
        : path_(path), errors_(errors) {
        base_ = vcl::FileSystemPath(path).parent_path();
        manifest_.path = path;
        // A bare vux.toml has an empty parent path. The folder then becomes "." so that there is
        // something to check paths against, while base_ stays empty so that joined paths keep
        // their form: art/a.png, not ./art/a.png.
        manifest_.folder = base_.empty() ? fs::path(".") : base_;
    }

    Manifest Read() {
        std::optional<std::vector<std::uint8_t>> bytes;
        try {
            bytes = files::ReadSmallFile(path_, kMaxManifestBytes);
        } catch (const vcl::Exception& e) {
            errors_.push_back(path_ + ": " + e.Message());
            return manifest_;
        }
        // An empty answer is taken as a file above the limit, an exception as one that cannot be
        // read. Either way there is one error without a line number, and the manifest comes back
        // with no outputs.
        if (!bytes) {
            errors_.push_back(path_ + ": is too large for a manifest");
            return manifest_;
        }
        return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }

    Manifest Parse(std::string_view text) {
        toml::table root;
        try {
            root = toml::parse(text, path_);
        } catch (const toml::parse_error& e) {
            // A syntax error ends the work at once: there is no tree to check, so it is the one
            // problem told.
            Error(static_cast<int>(e.source().begin.line), "", std::string(e.description()));
            return manifest_;
        }
        Tables(root);
        return manifest_;
    }

  private:
    // Each problem once: a default's is found again for every output.
    void Error(int line, const std::string& key, const std::string& text) {
        // Gives "vux.toml:12: size: TEXT", or "vux.toml:12: TEXT" when key is empty. The whole
        // line is compared, so the same text at another line is a separate problem.
        const std::string error =
            path_ + ":" + std::to_string(line) + ": " + (key.empty() ? "" : key + ": ") + text;
        if (std::find(errors_.begin(), errors_.end(), error) == errors_.end()) {
            errors_.push_back(error);
        }
    }

    void Tables(const toml::table& root) {
        const toml::table* defaults = nullptr;
        const toml::array* outputs = nullptr;
        // The tables are only collected here: the defaults have to be known before the first
        // output is read, wherever they stand in the file. A known name of the wrong kind, such as
        // [output] with single brackets, also lands in the last branch.
        for (const auto& [key, node] : root) {
            const std::string name(key.str());
            if (name == kDefaultsTable && node.is_table()) {
                defaults = node.as_table();
            } else if (name == kOutputTable && node.is_array_of_tables()) {
                outputs = node.as_array();
            } else {
                Error(LineOf(node), name,
                      "unknown; a manifest has a [defaults] table and [[output]] tables");
            }
        }
        if (defaults != nullptr) {
            for (const std::string_view key : {kFileKey, kInputsKey}) {
                if (const toml::node* node = defaults->get(key)) {
                    Error(LineOf(*node), std::string(key),
                          "belongs to an [[output]], not to [defaults]");
                }
            }
        }
        if (outputs == nullptr || outputs->empty()) {
            Error(1, "", "names no output; add an [[output]] table");
            return;
        }
        for (const toml::node& output : *outputs) {
            // as_table() cannot be null here: is_array_of_tables() held for the whole array.
            Output(*output.as_table(), defaults);
        }
    }

    // The output's path or an input's, checked and joined to the folder.
    std::optional<std::string> PathOf(const toml::node& node, const std::string& key) {
        const std::optional<std::string> relative = node.value<std::string>();
        if (!relative) {
            Error(LineOf(node), key, "takes a path in quotes");
            return std::nullopt;
        }
        if (const auto problem = OutsideProblem(manifest_.folder, *relative)) {
            Error(LineOf(node), key, "'" + *relative + "' " + *problem);
            return std::nullopt;
        }
        return vcl::FileNameOf(base_ / vcl::FileSystemPath(*relative));
    }

    // An output of vux text: text = "...", font = "FILE", and export's keys.
    void TextOutput(const toml::table& table, ManifestOutput& output,
                    const std::optional<std::string>& file) {
        const toml::node& textNode = *table.get(kTextKey);
        const std::optional<std::string> text = textNode.value<std::string>();
        if (!text) {
            Error(LineOf(textNode), std::string(kTextKey), "takes the text in quotes");
            return;
        }
        const std::size_t errorsBefore = errors_.size();
        output.args = {"text", *text};
        // The defaults are not passed in: an output of text takes only its own keys.
        for (const auto& [key, node] : table) {
            const std::string name(key.str());
            if (name == kFileKey || name == kTextKey) {
                continue;
            }
            if (std::find(std::begin(kTextPathKeys), std::end(kTextPathKeys), name) !=
                std::end(kTextPathKeys)) {
                if (const std::optional<std::string> path = PathOf(node, name)) {
                    output.args.insert(output.args.end(), {"--" + name, *path});
                }
                continue;
            }
            if (name == kToKey && node.value<std::string>() == kScreenFormat) {
                continue;  // a screen file is what text writes without --to
            }
            const Setting setting{name, &node};
            for (std::string& arg : Arguments(Command::Text, setting)) {
                output.args.push_back(std::move(arg));
            }
        }
        // Without origins or settings, a refused argument list is told at the line of the
        // [[output]] table.
        AddParsed(std::move(output), file, errorsBefore);
    }

    // Builds the argument list of one output. A bad file or input is reported and the work goes
    // on, so that several problems show at once; a missing or unknown format ends it, because the
    // command and its options depend on the format.
    void Output(const toml::table& table, const toml::table* defaults) {
        ManifestOutput output;
        output.line = LineOf(table);
        const std::size_t errorsBefore = errors_.size();
        std::optional<std::string> file;
        if (const toml::node* node = table.get(kFileKey)) {
            output.file = node->value<std::string>().value_or("");
            file = PathOf(*node, std::string(kFileKey));
        } else {
            Error(output.line, "", "an [[output]] needs a file");
        }
        if (table.get(kTextKey) != nullptr) {
            TextOutput(table, output, file);
            return;
        }
        const std::vector<std::string> inputs = Inputs(table, output.line);
        // Its own settings, then the defaults it does not set itself.
        std::vector<Setting> settings;
        // toml++ keeps a table sorted by key, so the options come out in key order, not in the
        // order of the file.
        for (const auto& [key, node] : table) {
            if (key.str() != kFileKey && key.str() != kInputsKey) {
                settings.push_back({std::string(key.str()), &node});
            }
        }
        if (defaults != nullptr) {
            for (const auto& [key, node] : *defaults) {
                if (!SetsAnyOf(table, key.str()) && key.str() != kFileKey &&
                    key.str() != kInputsKey) {
                    settings.push_back({std::string(key.str()), &node});
                }
            }
        }
        const auto to = std::find_if(settings.begin(), settings.end(),
                                     [](const Setting& s) { return s.key == kToKey; });
        if (to == settings.end()) {
            Error(output.line, "", "an [[output]] needs to = \"" + ExportFormatNames() + "\"");
            return;
        }
        const std::optional<std::string> format = to->value->value<std::string>();
        const bool screen = format == kScreenFormat;
        if (!format || (!screen && !kExportFormats.Find(*format))) {
            Error(LineOf(*to->value), to->key,
                  "takes " + std::string(kScreenFormat) + ", " + ExportFormatNames());
            return;
        }
        // The formats of one file for every frame take several inputs, as
        // frames in their order: an animation is one output.
        const auto exported = kExportFormats.Find(*format);
        const auto compress = std::find_if(settings.begin(), settings.end(),
                                           [](const Setting& s) { return s.key == kCompressKey; });
        const std::optional<std::string> compression =
            compress != settings.end() ? compress->value->value<std::string>() : std::nullopt;
        // A name that is no compression counts as one here: the option
        // itself is refused, with its own message, once every argument is read.
        const bool compressed =
            compression && formats::kCompressions.Find(*compression) != formats::Compression::None;
        if (inputs.size() > 1 && !(exported && HoldsFrames(*exported, compressed))) {
            Error(LineOf(*table.get(kInputsKey)), std::string(kInputsKey),
                  "only a C header (to = \"c\"), a GIF or a compressed bin takes several "
                  "inputs");
        }
        const Command command = screen ? Command::Convert : Command::Export;
        // Where each argument came from, to name the key of a bad one.
        std::vector<const Setting*> origins;
        // args and origins grow in step, one origin for each argument. With inputs = "a.png", size
        // = "128x64" and to = "c", args are export, a.png, --size, 128x64, --to, c and origins are
        // none, none, size, size, to, to; a parser error at index 3 is thus told at the line of
        // size.
        output.args.push_back(screen ? "convert" : "export");
        origins.push_back(nullptr);
        for (const std::string& input : inputs) {
            output.args.push_back(input);
            origins.push_back(nullptr);
        }
        for (const Setting& setting : settings) {
            if (screen && setting.key == kToKey) {
                continue;
            }
            std::vector<std::string> args = Arguments(command, setting);
            CheckAlone(command, *format, setting, args);
            for (std::string& arg : args) {
                output.args.push_back(std::move(arg));
                // Points into settings, which must not grow from here on, or the origins would
                // dangle.
                origins.push_back(&setting);
            }
        }
        AddParsed(std::move(output), file, errorsBefore, origins, settings);
    }

    // The output, when it has its file and no error since errorsBefore,
    // with -o FILE, once its arguments parse together as vux's would. A bad
    // one is told at the setting it came from (origins: each argument's, or
    // none), or else the setting the message opens with, or else the output.
    void AddParsed(ManifestOutput output, const std::optional<std::string>& file,
                   std::size_t errorsBefore, const std::vector<const Setting*>& origins = {},
                   const std::vector<Setting>& settings = {}) {
        if (!file || errors_.size() != errorsBefore) {
            return;
        }
        // -o and its file come last and have no entry in origins, so an error index at either one
        // lies past origins.size() and names no setting.
        output.args.insert(output.args.end(), {"-o", *file});
        const ParsedCommandLine parsed = ParseCommandLine(output.args);
        if (!parsed.error.empty()) {
            const Setting* origin = parsed.errorAt && *parsed.errorAt < origins.size()
                                        ? origins[*parsed.errorAt]
                                        : nullptr;
            // Options that do not go together: the one the message opens with.
            for (const Setting& setting : settings) {
                // The space after the key keeps --fit from matching a message about a longer
                // option that starts the same way; the first setting that matches wins.
                if (origin == nullptr && parsed.error.rfind("--" + setting.key + " ", 0) == 0) {
                    origin = &setting;
                }
            }
            if (origin != nullptr) {
                Error(LineOf(*origin->value), origin->key, parsed.error);
            } else {
                Error(output.line, "", parsed.error);
            }
            return;
        }
        manifest_.outputs.push_back(std::move(output));
    }

    // A bad value found while the option alone is read; whether it fits
    // with the others is seen once they are all read together.
    void CheckAlone(Command command, const std::string& format, const Setting& setting,
                    const std::vector<std::string>& args) {
        if (args.empty()) {
            return;
        }
        // One parse yields one error, so trying the settings singly lets each bad value get its
        // own message. "in" and "out" are only placeholders. For size = "128x64" with format c the
        // trial is export in --to c --size 128x64 -o out; for the to key itself --to is not added,
        // or it would appear twice.
        std::vector<std::string> alone = {command == Command::Convert ? "convert" : "export", "in"};
        if (command == Command::Export && setting.key != kToKey) {
            alone.insert(alone.end(), {"--to", format});
        }
        alone.insert(alone.end(), args.begin(), args.end());
        alone.insert(alone.end(), {"-o", "out"});
        const ParsedCommandLine parsed = ParseCommandLine(alone);
        // An error without an index belongs to no single argument, so it is left to the parse of
        // the whole list.
        if (!parsed.error.empty() && parsed.errorAt) {
            Error(LineOf(*setting.value), setting.key, parsed.error);
        }
    }

    std::vector<std::string> Inputs(const toml::table& table, int line) {
        std::vector<std::string> inputs;
        const toml::node* node = table.get(kInputsKey);
        const std::string key(kInputsKey);
        if (node == nullptr) {
            Error(line, "", "an [[output]] needs inputs");
            return inputs;
        }
        // Takes an array or a single string. A bad entry is reported at its own line and left out
        // while the rest are still checked; order is kept, because it is the order of the frames.
        if (const toml::array* array = node->as_array()) {
            for (const toml::node& input : *array) {
                if (const auto path = PathOf(input, key)) {
                    inputs.push_back(*path);
                }
            }
            if (array->empty()) {
                Error(LineOf(*node), key, "names no input");
            }
        } else if (const auto path = PathOf(*node, key)) {
            inputs.push_back(*path);
        }
        return inputs;
    }

    // The option a key stands for, with its value, as vux arguments.
    std::vector<std::string> Arguments(Command command, const Setting& setting) {
        const std::string option = "--" + setting.key;
        const int line = LineOf(*setting.value);
        // Options of a run are treated as if they did not exist, so verbose = true gets the same
        // message as a misspelt key.
        const bool forRuns = std::find(std::begin(kRunOptions), std::end(kRunOptions),
                                       setting.key) != std::end(kRunOptions);
        const std::optional<OptionValue> kind = forRuns ? std::nullopt : OptionFor(command, option);
        if (!kind) {
            Error(line, setting.key,
                  std::string("unknown; a key is file, inputs or an option of vux ") +
                      (command == Command::Convert ? "convert"
                       : command == Command::Text  ? "text"
                                                   : "export") +
                      " without its dashes");
            return {};
        }
        const toml::node& value = *setting.value;
        // toml++ would also convert an integer to bool; is_boolean() keeps a value such as 1 for
        // the number branch below.
        if (const auto flag = value.value<bool>(); flag && value.is_boolean()) {
            if (*kind == OptionValue::Required) {
                Error(line, setting.key, "takes a value, not true or false");
                return {};
            }
            // false gives no argument at all, which is how an output switches off a default.
            return *flag ? std::vector<std::string>{option} : std::vector<std::string>{};
        }
        if (*kind == OptionValue::None) {
            Error(line, setting.key, "takes true or false");
            return {};
        }
        // Arrays, tables and dates leave text empty and are refused.
        std::optional<std::string> text;
        if (value.is_string()) {
            text = value.value<std::string>();
        } else if (value.is_integer()) {
            text = std::to_string(*value.value<std::int64_t>());
        } else if (value.is_floating_point()) {
            text = render::DecimalText(*value.value<double>());
        }
        if (!text) {
            Error(line, setting.key, "takes one value: a string or a number");
            return {};
        }
        // An optional value is joined with =, since as a separate word it could be taken for an
        // input: --fit=NAME, but --size 128x64.
        if (*kind == OptionValue::Optional) {
            return {option + "=" + *text};
        }
        return {option, *text};
    }

    std::string path_;
    std::vector<std::string>& errors_;
    fs::path base_;
    Manifest manifest_;
};

}  // namespace

Manifest ReadManifest(const std::string& path, std::vector<std::string>& errors) {
    return Reader(path, errors).Read();
}

// The file at path is not opened, but its folder still counts: relative paths are joined to it,
// and symbolic links on the way are looked up on disk.
Manifest ParseManifest(std::string_view text, const std::string& path,
                       std::vector<std::string>& errors) {
    return Reader(path, errors).Parse(text);
}

}  // namespace cli
