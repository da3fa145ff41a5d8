#include "cli/Vux.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <thread>

#include "cli/CommandLine.h"
#include "cli/Converter.h"
#include "cli/Info.h"
#include "cli/OrderedWork.h"
#include "cli/OutputFiles.h"
#include "cli/Progress.h"
#include "cli/Terminal.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"

#ifndef VUX_VERSION
#define VUX_VERSION "0"
#endif

namespace cli {

namespace {

constexpr const char* kOutOfResources = "Out of system resources";
// The screen with its frame, in terminal columns.
constexpr int kFramedWidth = screen::kWidth + 2;

// What the workers make of one input.
struct Outcome {
    Conversion conversion;              // convert, export, show
    std::string description;            // info
    std::string error;                  // the text of a failure
    std::vector<StagedOutput> outputs;  // written beside their paths, in frame order
};

std::vector<std::uint8_t> ReadAll(std::istream* in) {
    std::vector<std::uint8_t> bytes;
    if (in == nullptr) {
        return bytes;
    }
    char buffer[1 << 16];
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in->gcount());
        if (bytes.size() > vcl::limits::kMaxFileBytes) {
            throw vcl::EOutOfResources(kOutOfResources);
        }
    }
    return bytes;
}

class Run {
  public:
    Run(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console)
        : inv_(inv),
          out_(out),
          err_(err),
          console_(console),
          writes_(inv.command == Command::Convert || inv.command == Command::Export),
          toStandardOutput_(!inv.directory &&
                            inv.output.value_or(kStandardStream) == std::string(kStandardStream)),
          progress_(err, console.errIsTerminal && !inv.verbose && inv.inputs.size() > 1,
                    inv.inputs.size(), console.columns),
          outputs_(inv.noClobber,
                   [this](const std::string& path, const std::string& text) { Fail(path, text); }) {
    }

    int Execute() {
        if (writes_ && inv_.directory && !MakeDirectory(*inv_.directory)) {
            return kExitSomeFailed;
        }
        PrepareInputs();
        RunInOrder<Outcome>(
            inputs_.size(), Threads(), [this](std::size_t i) { return Work(i); },
            [this](std::size_t i, Outcome& outcome) { Take(i, outcome); });
        outputs_.Finish();
        progress_.Wipe();
        return failed_ ? kExitSomeFailed : kExitDone;
    }

  private:
    void PrepareInputs() {
        inputErrors_.resize(inv_.inputs.size());
        for (std::size_t i = 0; i < inv_.inputs.size(); ++i) {
            const std::string& name = inv_.inputs[i];
            if (name != kStandardStream) {
                inputs_.push_back(NamedInput(name));
                continue;
            }
            inputs_.emplace_back();
            try {
                inputs_.back() = StandardInput(ReadAll(console_.in), inv_.from);
            } catch (const vcl::Exception& e) {
                inputErrors_[i] = e.Message();
            } catch (const std::bad_alloc&) {
                inputErrors_[i] = kOutOfResources;
            }
        }
    }

    unsigned Threads() const {
        if (console_.threads != 0 || inputs_.size() < 2) {
            return std::max(console_.threads, 1u);
        }
        return std::max(std::thread::hardware_concurrency(), 1u);
    }

    // On a worker thread: reads and converts, touching nothing shared.
    Outcome Work(std::size_t i) const {
        Outcome outcome;
        outcome.error = inputErrors_[i];
        if (!outcome.error.empty()) {
            return outcome;
        }
        try {
            if (inv_.command == Command::Info) {
                outcome.description = DescribeFile(inputs_[i].name);
            } else {
                outcome.conversion = Convert(inputs_[i], inv_.render);
                if (writes_ && !toStandardOutput_) {
                    Stage(inv_.inputs[i], outcome);
                }
            }
        } catch (const vcl::Exception& e) {
            outcome.error = e.Message();
        } catch (const std::bad_alloc&) {
            outcome.error = kOutOfResources;
        } catch (const std::exception& e) {
            outcome.error = e.what();
        }
        return outcome;
    }

    // Exports each frame and writes it to its temporary file, still on the
    // worker: only moving the files into place waits for the inputs' order.
    void Stage(const std::string& input, Outcome& outcome) const {
        const std::vector<screen::ScreenBytes>& screens = outcome.conversion.screens;
        const int frames = static_cast<int>(screens.size());
        for (int frame = 0; frame < frames; ++frame) {
            const std::string path =
                OutputPath(input, inv_.output.value_or(""), inv_.directory.value_or(""),
                           ExtensionOf(inv_.format), frame, frames);
            outcome.outputs.push_back(StageOutput(
                path, Exported(input, screens[static_cast<std::size_t>(frame)], frame, frames),
                inv_.noClobber));
        }
    }

    std::vector<std::uint8_t> Exported(const std::string& input, const screen::ScreenBytes& pixels,
                                       int frame, int frames) const {
        std::string name = inv_.name.value_or(IdentifierFrom(Stem(input)));
        if (frames > 1) {
            name += "_" + std::to_string(frame);
        }
        return Export(pixels, inv_.format, name);
    }

    // On the calling thread, in the inputs' order: prints and writes.
    void Take(std::size_t i, Outcome& outcome) {
        const std::string input = Shown(inv_.inputs[i]);
        if (!outcome.error.empty()) {
            Fail(input, outcome.error);
        } else if (inv_.command == Command::Info) {
            out_ << input << "\n" << outcome.description;
        } else {
            for (const std::string& warning : outcome.conversion.warnings) {
                Report(input, warning);
            }
            if (inv_.command == Command::Show) {
                Show(input, outcome.conversion.screens);
            } else if (toStandardOutput_) {
                WriteToStandardOutput(inv_.inputs[i], outcome.conversion.screens);
            } else {
                PlaceOutputs(inv_.inputs[i], outcome.outputs);
            }
        }
        progress_.Step();
    }

    void Show(const std::string& input, const std::vector<screen::ScreenBytes>& screens) {
        if (!widthTold_ && console_.outIsTerminal && console_.columns > 0 &&
            console_.columns < kFramedWidth) {
            widthTold_ = true;
            Report("show", "the screen takes " + std::to_string(kFramedWidth) +
                               " columns with its frame and this terminal has " +
                               std::to_string(console_.columns) + "; its lines will wrap");
        }
        ShowStyle style = inv_.style;
        style.ascii = style.ascii || !console_.utf8;
        const std::size_t frames = screens.size();
        for (std::size_t frame = 0; frame < frames; ++frame) {
            if (inv_.inputs.size() > 1 || frames > 1) {
                out_ << input;
                if (frames > 1) {
                    out_ << " frame " << frame;
                }
                out_ << "\n";
            }
            out_ << RenderForTerminal(screens[frame], style);
        }
    }

    void WriteToStandardOutput(const std::string& input,
                               const std::vector<screen::ScreenBytes>& screens) {
        const int frames = static_cast<int>(screens.size());
        if (frames > 1) {
            Fail(Shown(input),
                 "has " + std::to_string(frames) + " frames; name outputs with -o or -d");
            return;
        }
        const std::vector<std::uint8_t> bytes = Exported(input, screens.front(), 0, 1);
        out_.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        Told(input, {"standard output"});
    }

    void PlaceOutputs(const std::string& input, std::vector<StagedOutput>& outputs) {
        std::vector<std::string> written;
        for (StagedOutput& output : outputs) {
            const std::string path = output.path;
            if (!planned_.insert(std::filesystem::path(path).lexically_normal().string()).second) {
                Fail(Shown(input), "output " + path + " was already written by this run");
                break;  // this one and the frames after it are discarded
            }
            if (outputs_.Add(std::move(output))) {
                written.push_back(path);
            }
        }
        Told(input, written);
    }

    // The --verbose line of an input.
    void Told(const std::string& input, const std::vector<std::string>& written) {
        if (!inv_.verbose || written.empty()) {
            return;
        }
        const std::string range = written.size() == 1
                                      ? written.front()
                                      : written.front() + " ... " + written.back() + " (" +
                                            std::to_string(written.size()) + " frames)";
        progress_.Wipe();
        err_ << "vux: " << Shown(input) << " -> " << range << "\n";
    }

    bool MakeDirectory(const std::string& directory) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (!std::filesystem::is_directory(directory, error)) {
            Fail(directory, "Cannot create folder");
            return false;
        }
        return true;
    }

    static std::string Shown(const std::string& input) {
        return input == kStandardStream ? "standard input" : input;
    }
    void Report(const std::string& file, const std::string& text) {
        progress_.Wipe();
        err_ << "vux: " << file << ": " << text << "\n";
    }
    void Fail(const std::string& file, const std::string& text) {
        Report(file, text);
        failed_ = true;
    }

    const Invocation& inv_;
    std::ostream& out_;
    std::ostream& err_;
    const Console& console_;
    const bool writes_;
    const bool toStandardOutput_;
    std::vector<Input> inputs_;
    std::vector<std::string> inputErrors_;  // standard input that could not be read
    Progress progress_;
    OutputBatch outputs_;
    std::set<std::string> planned_;  // every output path of the run, made comparable
    bool widthTold_ = false;
    bool failed_ = false;
};

}  // namespace

int RunVux(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Console& console) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        err << "vux: " << parsed.error << "\nTry 'vux --help' for more information.\n";
        return kExitBadUsage;
    }
    const Invocation& inv = parsed.invocation;
    if (inv.command == Command::Help) {
        out << HelpText();
        return kExitDone;
    }
    if (inv.command == Command::Version) {
        out << "vux " VUX_VERSION "\n";
        return kExitDone;
    }
    return Run(inv, out, err, console).Execute();
}

}  // namespace cli
