/*
 * Exports the wanted characters of one font file as text, to standard output or to a file. The
 * whole text is made in memory before any output is opened, so a font that cannot be read or
 * exported leaves an existing output file untouched. Messages go to the error stream, apart from
 * the exported text.
 */
#include "cli/FontCommand.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "cli/TextCommand.h"
#include "cli/Vux.h"
#include "cli/batch/OutputFiles.h"
#include "files/ReplacingFile.h"
#include "formats/read/FontFile.h"
#include "formats/read/Input.h"
#include "formats/write/CIdentifiers.h"
#include "screen/Messages.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

namespace cli {

namespace {

// The name of a font file without its extensions: "6x13" of "6x13.pcf.gz".
std::string FontStem(const std::string& path) {
    // The extension is compared in lower case, so "6x13.PCF.GZ" loses both endings, while
    // "6x13.bdf" loses just one.
    const std::string stem = Stem(path);
    return vcl::AnsiLowerCase(vcl::ExtractFileExt(path)) == ".gz" ? Stem(stem) : stem;
}

}  // namespace

int RunFont(const Invocation& inv, std::ostream& out, std::ostream& err, const Console&) {
    // Needs at least one input; front() on an empty list is undefined.
    const std::string& input = inv.inputs.front();
    auto fail = [&](const std::string& file, const std::string& text) {
        err << "vux: " << file << ": " << text << "\n";
        return kExitSomeFailed;
    };
    FontExport exported;
    try {
        const std::unique_ptr<Font> font = ReadFontAtSize(input, inv.fontSize);
        // A given name wins; otherwise BDF keeps the font's own name, and other formats get an
        // identifier made from the file name.
        const std::string name = inv.name ? *inv.name
                                 : inv.fontFormat == FontFormat::Bdf
                                     ? font->Info().name
                                     : IdentifierFrom(FontStem(input));
        exported = ExportFont(*font, inv.chars, inv.fontFormat, name);
    } catch (const vcl::Exception& e) {
        // bad_alloc derives from std::exception, so its handler has to come before the general
        // one.
        return fail(input, e.Message());
    } catch (const std::bad_alloc&) {
        return fail(input, vcl::FaultText(vcl::ReaderFault::OutOfResources));
    } catch (const std::exception& e) {
        return fail(input, e.what());
    }
    // Missing characters are reported one by one but do not change the exit code.
    for (const char32_t c : exported.missing) {
        err << "vux: " << input << ": " << MissingCharacterText(c) << "\n";
    }
    if (!inv.output || *inv.output == kStandardStream) {
        out << exported.text;
        return kExitDone;
    }
    files::ReplacingFile file(*inv.output);
    if (!file.IsOpen()) {
        return fail(*inv.output, screen::kOpenForWriteFailed);
    }
    file.Stream() << exported.text;
    // Commit's result decides between success and a reported write failure.
    if (!file.Commit()) {
        return fail(*inv.output, screen::kWriteFailed);
    }
    if (inv.verbose) {
        err << "vux: " << input << " -> " << *inv.output << "\n";
    }
    return kExitDone;
}

}  // namespace cli
