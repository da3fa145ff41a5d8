#include "cli/Vux.h"

#include <filesystem>
#include <ostream>
#include <set>

#include "cli/CommandLine.h"
#include "cli/Converter.h"
#include "cli/Info.h"
#include "cli/OutputFiles.h"
#include "cli/Terminal.h"
#include "vcl/SysUtils.h"

#ifndef VUX_VERSION
#define VUX_VERSION "0"
#endif

namespace cli {

namespace {

class Run {
  public:
    Run(const Invocation& inv, std::ostream& out, std::ostream& err)
        : inv_(inv), out_(out), err_(err) {}

    int Execute() {
        if ((inv_.command == Command::Convert || inv_.command == Command::Export) &&
            inv_.directory && !MakeDirectory(*inv_.directory)) {
            return kExitSomeFailed;
        }
        for (const std::string& input : inv_.inputs) {
            try {
                One(input);
            } catch (const vcl::Exception& e) {
                Fail(input, e.Message());
            } catch (const std::bad_alloc&) {
                Fail(input, "Out of system resources");
            }
        }
        return failed_ ? kExitSomeFailed : kExitDone;
    }

  private:
    void One(const std::string& input) {
        if (inv_.command == Command::Info) {
            const std::string description = DescribeFile(input);
            out_ << input << "\n" << description;
            return;
        }
        const Conversion conversion = ConvertFile(input, inv_.render);
        for (const std::string& warning : conversion.warnings) {
            Report(input, warning);
        }
        const int frames = static_cast<int>(conversion.screens.size());
        for (int frame = 0; frame < frames; ++frame) {
            const screen::ScreenBytes& pixels = conversion.screens[static_cast<std::size_t>(frame)];
            if (inv_.command == Command::Show) {
                Show(input, pixels, frame, frames);
            } else {
                Write(input, pixels, frame, frames);
            }
        }
    }

    void Show(const std::string& input, const screen::ScreenBytes& pixels, int frame, int frames) {
        if (inv_.inputs.size() > 1 || frames > 1) {
            out_ << input;
            if (frames > 1) {
                out_ << " frame " << frame;
            }
            out_ << "\n";
        }
        out_ << RenderForTerminal(pixels, inv_.style);
    }

    void Write(const std::string& input, const screen::ScreenBytes& pixels, int frame, int frames) {
        std::string name = inv_.name.value_or(IdentifierFrom(Stem(input)));
        if (frames > 1) {
            name += "_" + std::to_string(frame);
        }
        const std::vector<std::uint8_t> bytes = Export(pixels, inv_.format, name);
        if (!inv_.output && !inv_.directory) {
            if (frames > 1) {
                throw vcl::Exception("has " + std::to_string(frames) +
                                     " frames; name outputs with -o or -d");
            }
            out_.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            return;
        }
        const std::string path =
            OutputPath(input, inv_.output.value_or(""), inv_.directory.value_or(""),
                       ExtensionOf(inv_.format), frame, frames);
        std::error_code ignored;
        const auto key = std::filesystem::weakly_canonical(path, ignored).string();
        if (!written_.insert(key.empty() ? path : key).second) {
            throw vcl::Exception("output " + path + " was already written by this run");
        }
        const std::string error = WriteOutput(path, bytes);
        if (!error.empty()) {
            Fail(path, error);
        }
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

    void Report(const std::string& file, const std::string& text) {
        err_ << "vux: " << file << ": " << text << "\n";
    }
    void Fail(const std::string& file, const std::string& text) {
        Report(file, text);
        failed_ = true;
    }

    const Invocation& inv_;
    std::ostream& out_;
    std::ostream& err_;
    std::set<std::string> written_;
    bool failed_ = false;
};

}  // namespace

int RunVux(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
    return Run(inv, out, err).Execute();
}

}  // namespace cli
