/*
 * Guesses how raw bytes are laid out by ranking candidate layouts, and draws dumps in several
 * layouts for comparison. For a guess, each input goes through InputOf and DumpOf to plain bytes,
 * RankLayouts orders the candidates, and the best go to the terminal through Draw or to a PNG
 * through WriteSheet. The show path does no ranking: it runs the usual conversion once for each
 * known packing. Faults are reported per input, so the remaining inputs are still handled and the
 * exit status tells that something failed.
 */
#include "cli/Guess.h"

#include <cstdio>
#include <istream>
#include <ostream>

#include "cli/ContactSheet.h"
#include "cli/LayoutGuess.h"
#include "cli/Terminal.h"
#include "cli/Vux.h"
#include "cli/batch/OutputFiles.h"
#include "formats/read/CSourceInput.h"
#include "formats/read/Converter.h"
#include "formats/write/PngWriter.h"
#include "render/VuxArguments.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"

namespace cli {

namespace {

// Sizes listed before "and N more".
constexpr std::size_t kSizesListed = 8;
// Candidates wider than this are listed but not drawn in the terminal.
constexpr int kWidestDrawn = 256;
// The width drawings are laid out in when the terminal's is not known.
constexpr int kDefaultColumns = 160;

std::string Shown(const std::string& input) {
    return input == kStandardStream ? "standard input" : input;
}

// The input as --array and --endian ask, standard input read whole.
Input InputOf(const std::string& name, const Invocation& inv, const Console& console) {
    // Standard input is read here in full because it cannot be read twice; --from reaches only
    // this branch, a named file getting its kind from NamedInput.
    Input input = name == kStandardStream
                      ? StandardInput(ReadStream(console.in), inv.from, inv.layout)
                      : NamedInput(name, inv.layout);
    input.array = inv.array;
    input.endian = inv.cFormat.endian;
    return input;
}

// The bytes a guess is made on: a file's (a screen file's too), standard
// input's, or a C array's.
std::vector<std::uint8_t> DumpOf(const Input& input, std::string& what) {
    // The parameter what is written only for a C array, so the caller must pass it empty for the
    // other kinds to print nothing extra.
    switch (input.kind) {
        case InputKind::Raw:
        case InputKind::ScreenFile:
            return input.standardInput ? input.content : ReadWholeFile(input.name);
        case InputKind::Source: {
            SourceBytes source = ReadSourceBytes(input);
            what = "array " + source.name + ", ";
            // The explicit move matters: a member of a local is not moved on return by itself, so
            // without it the whole array would be copied.
            return std::move(source.bytes);
        }
        // Both picture kinds leave the switch for the throw below it, while a font throws its own
        // text.
        case InputKind::WindowPicture:
        case InputKind::Foreign:
            break;
        case InputKind::Font:
            throw vcl::EInvalidGraphic("is a font; guess reads raw bytes and C arrays");
    }
    throw vcl::EInvalidGraphic("is a picture; guess reads raw bytes and C arrays");
}

std::string BitsText(double bits) {
    // Three decimals keep close candidates apart in the list: 0.4567 prints as 0.457.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", bits);
    return text;
}

std::string Describe(const Layout& layout) {
    std::string text = std::to_string(layout.width) + " x " + std::to_string(layout.height) + ", " +
                       std::string(kPackings.Name(layout.packing));
    // Only the unusual sense is spelled out, so a layout without this suffix has black set bits.
    if (layout.setBit == SetBit::White) {
        text += ", set bit white";
    }
    return text;
}

// The arguments that read the input in the layout.
std::string ReadingArguments(const Layout& layout) {
    std::string text = "--size " + render::SizeText({layout.width, layout.height}) + " --layout " +
                       std::string(kPackings.Name(layout.packing));
    // Describe's "set bit white" has to become --invert here, or the printed command would show
    // the picture with its colours swapped.
    if (layout.setBit == SetBit::White) {
        text += " --invert";
    }
    return text;
}

std::string SizesText(const std::vector<render::PictureSize>& sizes) {
    std::string text;
    // Stops at the shorter of the list and kSizesListed: 11 sizes give 8 pairs and " and 3 more",
    // exactly 8 give no tail, none give an empty text.
    for (std::size_t i = 0; i < sizes.size() && i < kSizesListed; ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(sizes[i].width) + " x " +
                std::to_string(sizes[i].height);
    }
    if (sizes.size() > kSizesListed) {
        text += " and " + std::to_string(sizes.size() - kSizesListed) + " more";
    }
    return text;
}

// The picture a candidate reads the bytes as, black as black.
render::MonoImage PictureOf(const std::vector<std::uint8_t>& bytes, const Layout& layout) {
    return Unpack(bytes, layout);
}

// One guess run over all inputs. It keeps references to the caller's invocation, streams and
// console, so it must not outlive them; failed_ is the only state carried from one input to the
// next.
class Guesser {
  public:
    Guesser(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console)
        : inv_(inv), out_(out), err_(err), console_(console) {}

    int Run() {
        for (const std::string& name : inv_.inputs) {
            try {
                Guess(name);
            } catch (const vcl::Exception& e) {
                // Reporting inside the loop lets the next input go on; the failure survives in
                // failed_ until the exit status is chosen.
                Fail(Shown(name), e.Message());
            } catch (const std::bad_alloc&) {
                // Running out of memory is no vcl::Exception and has no Message(), so it borrows
                // the readers' own text for it.
                Fail(Shown(name), vcl::FaultText(vcl::ReaderFault::OutOfResources));
            }
        }
        return failed_ ? kExitSomeFailed : kExitDone;
    }

  private:
    void Guess(const std::string& name) {
        const Input input = InputOf(name, inv_, console_);
        std::string what;
        const std::vector<std::uint8_t> bytes = DumpOf(input, what);
        GuessLimits limits;
        limits.size = inv_.render.size;
        // The invocation's layout holds a packing even when none was named, so it narrows the
        // search only when the user gave one.
        if (inv_.packingNamed) {
            limits.packing = inv_.layout.packing;
        }
        const std::vector<LayoutCandidate> ranked = RankLayouts(bytes, limits);
        const std::string shown = Shown(name);
        out_ << shown << ": " << what << bytes.size() << (bytes.size() == 1 ? " byte" : " bytes");
        // The length is already on the output line by now, so that line is ended before the error
        // is written. Returning here also guarantees that ranked[0] exists below.
        if (ranked.empty()) {
            out_ << "\n";
            Fail(shown, "no size of 8 to " + std::to_string(kMaxSide) + " pixels a side" +
                            (limits.size || limits.packing ? " in the layout given" : "") +
                            " has " + std::to_string(bytes.size()) + " bytes");
            return;
        }
        // The list depends on the byte count alone, so it would be noise once --size has fixed the
        // answer.
        if (!limits.size) {
            out_ << "; sizes that fit: " << SizesText(SizesFor(bytes.size()));
        }
        out_ << "\n";
        // With --top 3 and two candidates, two are shown.
        const std::size_t shownCount = std::min(ranked.size(), static_cast<std::size_t>(inv_.top));
        for (std::size_t i = 0; i < shownCount; ++i) {
            out_ << "  " << i + 1 << ". " << Describe(ranked[i].layout) << ": "
                 << BitsText(ranked[i].bitsPerPixel) << " bits a pixel\n";
        }
        // Uses the name as given, not the shown one, so that standard input stays '-' in a command
        // meant to be typed.
        out_ << "  read it with: vux show " << name << " " << ReadingArguments(ranked[0].layout)
             << (input.array ? " --array " + *input.array : "") << "\n";
        // The list is in rank order, so its first entries are the best; both ways of drawing get
        // the same ones and number them alike.
        std::vector<LayoutCandidate> best(ranked.begin(),
                                          ranked.begin() + static_cast<std::ptrdiff_t>(shownCount));
        if (inv_.output) {
            WriteSheet(bytes, best);
        } else {
            Draw(bytes, best);
        }
    }

    void Draw(const std::vector<std::uint8_t>& bytes, const std::vector<LayoutCandidate>& best) {
        ShowStyle style = inv_.style;
        // A console without UTF-8 gets ASCII drawings even when --ascii was not given.
        style.ascii = style.ascii || !console_.utf8;
        std::vector<TitledDrawing> drawings;
        for (std::size_t i = 0; i < best.size(); ++i) {
            // A skipped candidate keeps its number: if 2 is too wide, the drawings are titled 1
            // and 3, matching the list above them.
            if (best[i].layout.width > kWidestDrawn) {
                out_ << "  (" << i + 1 << ". is wider than " << kWidestDrawn
                     << " pixels; write the drawings to a PNG with -o)\n";
                continue;
            }
            drawings.push_back({std::to_string(i + 1) + ". " + Describe(best[i].layout),
                                RenderForTerminal(PictureOf(bytes, best[i].layout), style)});
        }
        out_ << SideBySide(drawings, console_.columns > 0 ? console_.columns : kDefaultColumns);
    }

    void WriteSheet(const std::vector<std::uint8_t>& bytes,
                    const std::vector<LayoutCandidate>& best) {
        std::vector<LabelledPicture> pictures;
        for (std::size_t i = 0; i < best.size(); ++i) {
            const Layout& layout = best[i].layout;
            // Labels are shorter than the terminal titles, such as "2 128x64 rows-msb white".
            std::string label = std::to_string(i + 1) + " " + std::to_string(layout.width) + "x" +
                                std::to_string(layout.height) + " " +
                                std::string(kPackings.Name(layout.packing));
            if (layout.setBit == SetBit::White) {
                label += " white";
            }
            pictures.push_back({label, PictureOf(bytes, layout)});
        }
        const std::vector<std::uint8_t> png = WritePng(ContactSheet(pictures));
        if (*inv_.output == kStandardStream) {
            out_.write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
            return;
        }
        // The batch reports through Fail, so an output error it passes on marks the run as failed
        // without an exception.
        OutputBatch batch(
            false, [this](const std::string& path, const std::string& text) { Fail(path, text); });
        batch.Add(StageOutput(*inv_.output, png, false));
        batch.Finish();
    }

    void Fail(const std::string& file, const std::string& text) {
        err_ << "vux: " << file << ": " << text << "\n";
        // Set here and nowhere reset: one bad input decides the exit status whatever follows.
        failed_ = true;
    }

    const Invocation& inv_;
    std::ostream& out_;
    std::ostream& err_;
    const Console& console_;
    bool failed_ = false;
};

}  // namespace

int RunGuess(const Invocation& inv, std::ostream& out, std::ostream& err, const Console& console) {
    return Guesser(inv, out, err, console).Run();
}

int RunShowLayouts(const Invocation& inv, std::ostream& out, std::ostream& err,
                   const Console& console) {
    // Two levels of faults are kept apart below: one that spoils the whole input sets this flag,
    // one that spoils a single packing only becomes text in its drawing.
    bool failed = false;
    ShowStyle style = inv.style;
    style.ascii = style.ascii || !console.utf8;
    for (const std::string& name : inv.inputs) {
        std::vector<TitledDrawing> drawings;
        try {
            const Input input = InputOf(name, inv, console);
            // Stricter than guess, which accepts a screen file's bytes too.
            if (input.kind != InputKind::Raw && input.kind != InputKind::Source) {
                throw vcl::EInvalidGraphic(
                    "is a picture or a screen file; --layout all draws raw bytes and C arrays");
            }
            for (const std::string_view packing : kPackings.Names()) {
                // A fresh copy for each packing keeps the changed layout out of the next round and
                // lets standard input, already read, be converted again.
                Input in = input;
                in.layout.packing = *kPackings.Find(packing);
                TitledDrawing drawing{std::string(packing), ""};
                try {
                    const Conversion conversion = Convert(in, inv.render);
                    // An input may hold several pictures, such as a source with several arrays;
                    // they follow one another in the packing's single drawing.
                    for (const render::MonoImage& picture : conversion.pictures) {
                        drawing.drawing += RenderForTerminal(picture, style);
                    }
                } catch (const vcl::Exception& e) {
                    // Assigned, not appended, so the message replaces whatever was drawn before
                    // the fault.
                    drawing.drawing = e.Message() + "\n";
                }
                drawings.push_back(drawing);
            }
        } catch (const vcl::Exception& e) {
            err << "vux: " << Shown(name) << ": " << e.Message() << "\n";
            failed = true;
            continue;
        }
        // A single input needs no heading; with several, the name tells whose drawings follow.
        if (inv.inputs.size() > 1) {
            out << Shown(name) << "\n";
        }
        out << SideBySide(drawings, console.columns > 0 ? console.columns : kDefaultColumns);
    }
    return failed ? kExitSomeFailed : kExitDone;
}

}  // namespace cli
