#include "cli/build/Build.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "cli/Vux.h"
#include "cli/batch/Batch.h"
#include "cli/batch/OrderedWork.h"
#include "cli/batch/OutputFiles.h"
#include "cli/batch/StopRequest.h"
#include "cli/build/ConfinedPaths.h"
#include "cli/build/Manifest.h"
#include "files/FileBytes.h"
#include "formats/read/Input.h"
#include "vcl/SysUtils.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

enum class State { UpToDate, Differs, Missing };

struct File {
    std::string path;
    std::vector<std::uint8_t> bytes;
    State state = State::Missing;
};

// What the workers make of one output.
struct Made {
    int status = kExitDone;
    std::string messages;  // the command's own, "vux: FILE: TEXT" lines
    std::vector<File> files;
};

// The state of a file on disk against the bytes it should hold.
State StateOf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(vcl::FileSystemPath(path), error))) {
        return State::Missing;
    }
    try {
        const auto existing = files::ReadSmallFile(path, bytes.size());
        return existing && *existing == bytes ? State::UpToDate : State::Differs;
    } catch (const vcl::Exception&) {
        return State::Differs;  // not a file that could be read: it is replaced
    }
}

// The argument as a shell would need it: in single quotes when it holds
// anything but letters, digits and a few safe marks.
std::string Quoted(const std::string& arg) {
    const bool plain = !arg.empty() && arg.find_first_not_of(
                                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "0123456789-_=.,/:+") == std::string::npos;
    if (plain) {
        return arg;
    }
    std::string quoted = "'";
    for (const char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string CommandText(const std::vector<std::string>& args) {
    std::string text = "vux";
    for (const std::string& arg : args) {
        text += ' ';
        text += Quoted(arg);
    }
    return text;
}

class Builder {
  public:
    Builder(const Invocation& inv, std::ostream& err, const Console& console)
        : inv_(inv),
          err_(err),
          console_(console),
          outputs_(false,
                   [this](const std::string& path, const std::string& text) { Fail(path, text); }) {
    }

    int Run() {
        const std::string path = inv_.inputs.empty() ? kDefaultManifest : inv_.inputs.front();
        std::vector<std::string> errors;
        manifest_ = ReadManifest(path, errors);
        if (!errors.empty()) {
            for (const std::string& error : errors) {
                err_ << "vux: " << error << "\n";
            }
            return kExitBadUsage;
        }
        const unsigned threads = console_.threads != 0
                                     ? console_.threads
                                     : std::max(std::thread::hardware_concurrency(), 1u);
        if (!inv_.check) {
            stopOnRequest_.emplace();
        }
        RunInOrder<Made>(
            manifest_.outputs.size(), threads, [this](std::size_t i) { return Make(i); },
            [this](std::size_t i, Made& made) { Take(i, made); }, [] { return StopRequested(); });
        const std::size_t placed = outputs_.Finish();
        if (StopRequested()) {
            return ReportStopped(err_, placed);
        }
        return failed_ ? kExitSomeFailed : kExitDone;
    }

  private:
    // On a worker: the output's bytes, as its command makes them, and how
    // they compare with the files on disk. Nothing is written here.
    Made Make(std::size_t i) const {
        Made made;
        try {
            const ParsedCommandLine parsed = ParseCommandLine(manifest_.outputs[i].args);
            Console alone;
            alone.threads = 1;  // the outputs already share the cores
            std::ostringstream out;
            std::ostringstream messages;
            made.status =
                RunBatch(parsed.invocation, out, messages, alone,
                         [&made](const std::string& file, const std::vector<std::uint8_t>& bytes) {
                             made.files.push_back({file, bytes, State::Missing});
                         });
            made.messages = messages.str();
            for (File& file : made.files) {
                file.state = StateOf(file.path, file.bytes);
            }
        } catch (const std::exception& e) {
            made.status = kExitSomeFailed;
            made.messages = "vux: " + manifest_.outputs[i].file + ": " + e.what() + "\n";
        }
        return made;
    }

    // In the manifest's order: reports, and writes what changed.
    void Take(std::size_t i, Made& made) {
        const ManifestOutput& output = manifest_.outputs[i];
        err_ << made.messages;
        if (made.status != kExitDone) {
            // Named once: the command may have said so itself.
            if (made.messages.find("vux: " + output.file + ": ") == std::string::npos) {
                Fail(output.file, "not made, as its command failed");
            }
            failed_ = true;
            return;
        }
        for (File& file : made.files) {
            if (!written_.insert(vcl::FileNameOf(vcl::FileSystemPath(file.path).lexically_normal()))
                     .second) {
                Fail(file.path, "is made by two outputs of the manifest");
                continue;
            }
            if (file.state == State::UpToDate) {
                Tell(file.path, "up to date", output);
            } else if (inv_.check) {
                Fail(file.path, file.state == State::Missing
                                    ? "missing; vux build makes it"
                                    : "differs from what its inputs make; vux build remakes it");
            } else {
                Write(file, output);
            }
        }
    }

    void Write(File& file, const ManifestOutput& output) {
        // Checked before the folder is made (a link may have appeared since
        // the manifest was read) and again once it is, so that nothing, not
        // even a folder, lands outside the manifest's folder.
        const fs::path path = vcl::FileSystemPath(file.path);
        if (!ResolvesInside(manifest_.folder, path)) {
            Fail(file.path, "leads outside the manifest's folder; not written");
            return;
        }
        const fs::path folder = path.parent_path();
        std::error_code error;
        if (!folder.empty()) {
            fs::create_directories(folder, error);
        }
        if (!ResolvesInside(manifest_.folder, path)) {
            Fail(file.path, "leads outside the manifest's folder; not written");
            return;
        }
        if (outputs_.Add(StageOutput(file.path, file.bytes, false))) {
            Tell(file.path, file.state == State::Missing ? "made" : "remade", output);
        }
    }

    void Tell(const std::string& path, const std::string& what, const ManifestOutput& output) {
        if (inv_.verbose) {
            err_ << "vux: " << path << ": " << what << " (" << CommandText(output.args) << ")\n";
        }
    }

    void Fail(const std::string& file, const std::string& text) {
        err_ << "vux: " << file << ": " << text << "\n";
        failed_ = true;
    }

    const Invocation& inv_;
    std::ostream& err_;
    const Console& console_;
    Manifest manifest_;
    // Declared before outputs_, so that the staged files are gone before a
    // request to stop may end the program again.
    std::optional<StopOnRequest> stopOnRequest_;
    OutputBatch outputs_;
    std::set<std::string> written_;
    bool failed_ = false;
};

}  // namespace

int RunBuild(const Invocation& inv, std::ostream&, std::ostream& err, const Console& console) {
    return Builder(inv, err, console).Run();
}

}  // namespace cli
