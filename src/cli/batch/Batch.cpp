#include "cli/batch/Batch.h"

#include <filesystem>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <thread>
#include <utility>

#include "cli/Info.h"
#include "cli/Terminal.h"
#include "cli/TextCommand.h"
#include "cli/Vux.h"
#include "cli/batch/OrderedWork.h"
#include "cli/batch/OutputFiles.h"
#include "cli/batch/Progress.h"
#include "cli/batch/StopRequest.h"
#include "formats/read/Converter.h"
#include "formats/write/CIdentifiers.h"
#include "formats/write/CSource.h"
#include "formats/write/FrameOutputs.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"

namespace cli {

namespace {

// What the workers make of one input.
struct Outcome {
    Conversion conversion;              // convert, export, show
    std::string description;            // info
    std::string error;                  // the text of a failure
    std::vector<StagedOutput> outputs;  // written beside their paths, in frame order
};

// What a failure to allocate is reported as: the readers' own text for it.
std::string OutOfResources() {
    return vcl::FaultText(vcl::ReaderFault::OutOfResources);
}

class Batch {
  public:
    Batch(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console,
          const OutputCapture& capture)
        : inv_(inv),
          out_(out),
          err_(err),
          console_(console),
          writes_(inv.command == Command::Convert || inv.command == Command::Export ||
                  inv.command == Command::Text),
          toStandardOutput_(!inv.directory &&
                            inv.output.value_or(kStandardStream) == std::string(kStandardStream)),
          sharedHeader_(HoldsFrames(inv.format, inv.cFormat.compression != Compression::None) &&
                        !inv.directory),
          progress_(err, console.errIsTerminal && !inv.verbose && inv.inputs.size() > 1,
                    inv.inputs.size(), console.columns),
          outputs_(inv.noClobber,
                   [this](const std::string& path, const std::string& text) { Fail(path, text); }),
          capture_(capture) {}

    int Run() {
        if (writes_ && inv_.directory && !capture_ && !MakeDirectory(*inv_.directory)) {
            return kExitSomeFailed;
        }
        PrepareInputs();
        if (writes_ && !toStandardOutput_ && !capture_) {
            // Only once standard input is read: until then nothing is staged,
            // and the default ending of the program stops even a blocked read.
            // A capture stages nothing: whoever holds it (vux build) stops the
            // run and sees to its own files.
            stopOnRequest_.emplace();
        }
        RunInOrder<Outcome>(
            inputs_.size(), Threads(), [this](std::size_t i) { return Work(i); },
            [this](std::size_t i, Outcome& outcome) { Take(i, outcome); },
            [] { return StopRequested(); });
        if (!header_.empty() && !StopRequested()) {
            WriteSharedHeader();
        }
        const std::size_t placed = outputs_.Finish();
        progress_.Wipe();
        if (StopRequested()) {
            return ReportStopped(err_, placed);
        }
        return failed_ ? kExitSomeFailed : kExitDone;
    }

  private:
    void PrepareInputs() {
        inputErrors_.resize(inv_.inputs.size());
        if (inv_.command == Command::Text) {
            inputs_.push_back(NamedInput(*inv_.font));  // what vux text reads first
            return;
        }
        for (std::size_t i = 0; i < inv_.inputs.size(); ++i) {
            const std::string& name = inv_.inputs[i];
            if (name != kStandardStream) {
                inputs_.push_back(NamedInput(name, inv_.RawLayout()));
            } else {
                inputs_.emplace_back();
                try {
                    inputs_.back() =
                        StandardInput(ReadStream(console_.in), inv_.from, inv_.RawLayout());
                } catch (const vcl::Exception& e) {
                    inputErrors_[i] = e.Message();
                } catch (const std::bad_alloc&) {
                    inputErrors_[i] = OutOfResources();
                }
            }
            inputs_.back().array = inv_.array;
            inputs_.back().endian = inv_.cFormat.endian;
            inputs_.back().chars = inv_.chars;
            inputs_.back().fontSize = inv_.fontSize;
            inputs_.back().wholeSheet = inv_.command == Command::Show;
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
        if (StopRequested()) {
            return outcome;  // never taken
        }
        try {
            if (inv_.command == Command::Info) {
                outcome.description = DescribeFile(inputs_[i]);
            } else {
                outcome.conversion = inv_.command == Command::Text
                                         ? ConvertText(inv_, Masks())
                                         : Convert(inputs_[i], inv_.render, Masks(), inv_.planes);
                if (writes_ && !toStandardOutput_ && !sharedHeader_ && !StopRequested()) {
                    Stage(InputName(i), outcome);
                }
            }
        } catch (const vcl::Exception& e) {
            outcome.error = e.Message();
        } catch (const std::bad_alloc&) {
            outcome.error = OutOfResources();
        } catch (const std::exception& e) {
            outcome.error = e.what();
        }
        return outcome;
    }

    bool Masks() const { return inv_.format == ExportFormat::C && inv_.cFormat.mask; }

    // Exports each frame (with --to c, the input's own header) and writes it
    // to its temporary file, still on the worker: only moving the files into
    // place waits for the inputs' order. The pictures are let go here, so
    // outcomes waiting for their turn hold only file names.
    void Stage(const std::string& input, Outcome& outcome) const {
        std::vector<render::MonoImage> pictures = std::move(outcome.conversion.pictures);
        auto path = [&](int frame, int frames) {
            return OutputPath(input, inv_.output.value_or(""), inv_.directory.value_or(""),
                              ExtensionOf(inv_.format), frame, frames);
        };
        if (HoldsFrames(inv_.format, Compressed())) {
            std::vector<NamedImage> images = HeaderImages(input, std::move(pictures), outcome);
            StageBytes(outcome, path(0, 1), FramesOutput(images, ImageName(input)));
            return;
        }
        const std::vector<std::string>& planes = outcome.conversion.planes;
        const std::size_t perFrame = outcome.conversion.PicturesPerFrame();
        const int frames = static_cast<int>(pictures.size() / perFrame);
        for (int frame = 0; frame < frames; ++frame) {
            for (std::size_t plane = 0; plane < perFrame; ++plane) {
                const render::MonoImage& picture =
                    pictures[static_cast<std::size_t>(frame) * perFrame + plane];
                if (planes.empty()) {
                    StageBytes(outcome, path(frame, frames),
                               Exported(input, picture, frame, frames));
                } else {
                    StageBytes(outcome, PlanePath(path(frame, frames), planes[plane]),
                               Exported(input, picture, frame, frames, planes[plane]));
                }
            }
        }
    }

    // Writes an output beside its path, or hands it to the capture.
    void StageBytes(Outcome& outcome, const std::string& path,
                    const std::vector<std::uint8_t>& bytes) const {
        if (capture_) {
            capture_(path, bytes);
        } else {
            outcome.outputs.push_back(StageOutput(path, bytes, inv_.noClobber));
        }
    }

    // The picture's bytes; XBM names it after the input, its frame and its plane.
    std::vector<std::uint8_t> Exported(const std::string& input, const render::MonoImage& picture,
                                       int frame, int frames, const std::string& plane = {}) const {
        std::string name = FrameImageName(ImageName(input), static_cast<std::size_t>(frame),
                                          static_cast<std::size_t>(frames));
        if (!plane.empty()) {
            name += '_' + plane;
        }
        return Export(picture, inv_.format, name, inv_.layout);
    }

    std::string ImageName(const std::string& input) const {
        if (inv_.command == Command::Text && inv_.output && !toStandardOutput_) {
            return inv_.name.value_or(IdentifierFrom(Stem(*inv_.output)));  // named as its file
        }
        return inv_.name.value_or(IdentifierFrom(Stem(input)));
    }

    // The images of one input in a header: named by --name when the header
    // holds this input alone (with -d, or a single input), else by the
    // input; frames get _0, _1, ... after the name, and planes their names
    // after that.
    std::vector<NamedImage> HeaderImages(const std::string& input,
                                         std::vector<render::MonoImage> pictures,
                                         Outcome& outcome) const {
        const bool ownHeader = inv_.directory || inv_.inputs.size() == 1;
        const std::string base = ownHeader ? ImageName(input) : IdentifierFrom(Stem(input));
        std::vector<render::MonoImage>& masks = outcome.conversion.masks;
        const std::vector<std::string>& planes = outcome.conversion.planes;
        const std::vector<int>& durations = outcome.conversion.durations;
        const std::size_t perFrame = outcome.conversion.PicturesPerFrame();
        const std::size_t frames = pictures.size() / perFrame;
        std::vector<NamedImage> images;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::size_t frame = i / perFrame;
            std::string name = FrameImageName(base, frame, frames);
            if (!planes.empty()) {
                name += "_" + planes[i % perFrame];
            }
            images.push_back(
                {std::move(name), std::move(pictures[i]),
                 i < masks.size() ? std::move(masks[i]) : render::MonoImage{},
                 frame < durations.size() ? std::optional<int>(durations[frame]) : std::nullopt});
        }
        return images;
    }

    bool Compressed() const { return inv_.cFormat.compression != Compression::None; }

    // The one file of a format that holds every frame: a C header, a GIF or
    // a compressed bin.
    std::vector<std::uint8_t> FramesOutput(const std::vector<NamedImage>& images,
                                           const std::string& name) const {
        return WriteFramesOutput(images, inv_.format, name, inv_.layout, inv_.cFormat);
    }

    static std::vector<std::uint8_t> Bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }

    // The name an input goes by in messages and outputs: vux text's is its font.
    const std::string& InputName(std::size_t i) const {
        return inv_.command == Command::Text ? *inv_.font : inv_.inputs[i];
    }

    // On the calling thread, in the inputs' order: prints and writes.
    void Take(std::size_t i, Outcome& outcome) {
        const std::string input = Shown(InputName(i));
        if (!outcome.error.empty()) {
            Fail(input, outcome.error);
        } else if (inv_.command == Command::Info) {
            out_ << input << "\n" << outcome.description;
        } else {
            for (const std::string& warning : outcome.conversion.warnings) {
                Report(input, warning);
            }
            if (inv_.command == Command::Show) {
                Show(input, outcome.conversion.pictures);
            } else if (sharedHeader_) {
                std::vector<NamedImage> images =
                    HeaderImages(InputName(i), std::move(outcome.conversion.pictures), outcome);
                header_.insert(header_.end(), std::make_move_iterator(images.begin()),
                               std::make_move_iterator(images.end()));
            } else if (toStandardOutput_) {
                WriteToStandardOutput(InputName(i), outcome.conversion.pictures);
            } else {
                PlaceOutputs(InputName(i), outcome.outputs);
            }
        }
        progress_.Step();
    }

    void Show(const std::string& input, const std::vector<render::MonoImage>& pictures) {
        ShowStyle style = inv_.style;
        style.ascii = style.ascii || !console_.utf8;
        const std::size_t frames = pictures.size();
        for (std::size_t frame = 0; frame < frames; ++frame) {
            TellWidth(pictures[frame].width);
            if (inv_.inputs.size() > 1 || frames > 1) {
                out_ << input;
                if (frames > 1) {
                    out_ << " frame " << frame;
                }
                out_ << "\n";
            }
            out_ << RenderForTerminal(pictures[frame], style);
        }
    }

    // Says once a run when a picture with its frame is wider than the terminal.
    void TellWidth(int pictureWidth) {
        const int framed = pictureWidth + 2;
        if (widthTold_ || !console_.outIsTerminal || console_.columns <= 0 ||
            console_.columns >= framed) {
            return;
        }
        widthTold_ = true;
        Report("show", "the screen takes " + std::to_string(framed) +
                           " columns with its frame and this terminal has " +
                           std::to_string(console_.columns) + "; its lines will wrap");
    }

    void WriteToStandardOutput(const std::string& input,
                               const std::vector<render::MonoImage>& pictures) {
        const int frames = static_cast<int>(pictures.size());
        if (frames > 1) {
            Fail(Shown(input),
                 "has " + std::to_string(frames) + " frames; name outputs with -o or -d");
            return;
        }
        Write(Exported(input, pictures.front(), 0, 1));
        Told(input, {"standard output"});
    }

    void Write(const std::vector<std::uint8_t>& bytes) {
        out_.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // The one header of all inputs, written once they are all read: not when
    // any of them failed, so a table never silently lacks an image.
    void WriteSharedHeader() {
        const std::string output = toStandardOutput_ ? "standard output" : *inv_.output;
        if (failed_) {
            Fail(output, "not written, as some inputs failed");
            return;
        }
        // One input names it as it names its image; several, --name or the output.
        const std::size_t inputs = inv_.inputs.size();
        const std::string name = inputs == 1          ? ImageName(inv_.inputs.front())
                                 : inv_.name          ? *inv_.name
                                 : !toStandardOutput_ ? IdentifierFrom(Stem(*inv_.output))
                                                      : "all";
        std::vector<std::uint8_t> bytes;
        try {
            bytes = FramesOutput(header_, name);
        } catch (const std::exception& e) {
            Fail(output, e.what());
            return;
        }
        const std::string source =
            inputs == 1 ? inv_.inputs.front() : std::to_string(inputs) + " inputs";
        if (toStandardOutput_) {
            Write(bytes);
            Told(source, {output});
            return;
        }
        if (capture_) {
            capture_(output, bytes);
            return;
        }
        std::vector<StagedOutput> staged;
        staged.push_back(StageOutput(output, bytes, inv_.noClobber));
        PlaceOutputs(source, staged);
    }

    void PlaceOutputs(const std::string& input, std::vector<StagedOutput>& outputs) {
        std::vector<std::string> written;
        for (StagedOutput& output : outputs) {
            const std::string path = output.path;
            if (!planned_.insert(vcl::FileNameOf(vcl::FileSystemPath(path).lexically_normal()))
                     .second) {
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
        std::string range = written.front();
        if (written.size() > 1) {
            const std::string counted = inv_.planes ? "files" : "frames";
            range += " ... " + written.back() + " (" + std::to_string(written.size()) + " " +
                     counted + ")";
        }
        progress_.Wipe();
        err_ << "vux: " << Shown(input) << " -> " << range << "\n";
    }

    bool MakeDirectory(const std::string& directory) {
        std::error_code error;
        const std::filesystem::path folder = vcl::FileSystemPath(directory);
        std::filesystem::create_directories(folder, error);
        if (!std::filesystem::is_directory(folder, error)) {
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
    // export --to c, gif or compressed bin without -d: every input in one file
    const bool sharedHeader_;
    // Declared before outputs_, so that the staged files are gone before a
    // request to stop may end the program again.
    std::optional<StopOnRequest> stopOnRequest_;
    std::vector<Input> inputs_;
    std::vector<std::string> inputErrors_;  // standard input that could not be read
    Progress progress_;
    OutputBatch outputs_;
    std::set<std::string> planned_;   // every output path of the run, made comparable
    std::vector<NamedImage> header_;  // the shared header's images, in the inputs' order
    bool widthTold_ = false;
    bool failed_ = false;
    const OutputCapture& capture_;
};

}  // namespace

int RunBatch(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console,
             const OutputCapture& capture) {
    return Batch(inv, out, err, console, capture).Run();
}

}  // namespace cli
