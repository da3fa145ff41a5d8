#include "cli/Vux.h"

#include <filesystem>
#include <ostream>
#include <set>

#include "cli/CIdentifiers.h"
#include "cli/CSource.h"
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
        if (!header_.empty()) {
            WriteSharedHeader();
        }
        return failed_ ? kExitSomeFailed : kExitDone;
    }

  private:
    void One(const std::string& input) {
        if (inv_.command == Command::Info) {
            const std::string description = DescribeFile(input, inv_.RawLayout());
            out_ << input << "\n" << description;
            return;
        }
        const Conversion conversion = ConvertFile(input, inv_.render, inv_.RawLayout());
        for (const std::string& warning : conversion.warnings) {
            Report(input, warning);
        }
        if (inv_.format == ExportFormat::C) {
            AddToHeader(input, conversion.pictures);
            return;
        }
        const int frames = static_cast<int>(conversion.pictures.size());
        for (int frame = 0; frame < frames; ++frame) {
            const MonoImage& pixels = conversion.pictures[static_cast<std::size_t>(frame)];
            if (inv_.command == Command::Show) {
                Show(input, pixels, frame, frames);
            } else {
                Write(input, pixels, frame, frames);
            }
        }
    }

    void Show(const std::string& input, const MonoImage& pixels, int frame, int frames) {
        if (inv_.inputs.size() > 1 || frames > 1) {
            out_ << input;
            if (frames > 1) {
                out_ << " frame " << frame;
            }
            out_ << "\n";
        }
        out_ << RenderForTerminal(pixels, inv_.style);
    }

    void Write(const std::string& input, const MonoImage& pixels, int frame, int frames) {
        std::string name = ImageName(input);
        if (frames > 1) {
            name += "_" + std::to_string(frame);
        }
        Put(input, Export(pixels, inv_.format, name, inv_.layout), frame, frames);
    }

    // The pictures of one input join the header of all inputs, or with -d
    // make a header of their own. An image's name is --name when the header
    // holds one input, else the input's; frames get _0, _1, ... after it.
    void AddToHeader(const std::string& input, const std::vector<MonoImage>& pictures) {
        const bool ownHeader = inv_.directory || inv_.inputs.size() == 1;
        const std::string base = ownHeader ? ImageName(input) : IdentifierFrom(Stem(input));
        std::vector<NamedImage> images;
        for (std::size_t frame = 0; frame < pictures.size(); ++frame) {
            images.push_back(
                {pictures.size() > 1 ? base + "_" + std::to_string(frame) : base, pictures[frame]});
        }
        if (inv_.directory) {
            Put(input, Bytes(CSource(images, base, inv_.layout, inv_.cStyle)), 0, 1);
            return;
        }
        header_.insert(header_.end(), images.begin(), images.end());
    }

    // The one header of all inputs: not written when any of them failed, so
    // a table never silently lacks an image.
    void WriteSharedHeader() {
        if (failed_) {
            Fail(inv_.output.value_or("standard output"), "not written, as some inputs failed");
            return;
        }
        // One input names it as it names its image; several, --name or the output.
        const std::string name = inv_.inputs.size() == 1 ? ImageName(inv_.inputs.front())
                                 : inv_.name             ? *inv_.name
                                 : inv_.output           ? IdentifierFrom(Stem(*inv_.output))
                                                         : "all";
        Put(inv_.inputs.front(), Bytes(CSource(header_, name, inv_.layout, inv_.cStyle)), 0, 1);
    }

    std::string ImageName(const std::string& input) const {
        return inv_.name.value_or(IdentifierFrom(Stem(input)));
    }

    static std::vector<std::uint8_t> Bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }

    // The bytes of one output: to standard output without -o or -d.
    void Put(const std::string& input, const std::vector<std::uint8_t>& bytes, int frame,
             int frames) {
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
    std::vector<NamedImage> header_;  // export --to c without -d: every input's pictures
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
