// Fuzz target: the manifest vux build reads, which may come from someone
// else's branch. Whatever the text, reading it ends with errors or with
// outputs whose commands parse, each writing inside the manifest's folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/build/ConfinedPaths.h"
#include "cli/build/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const cli::Manifest manifest = cli::ParseManifest(text, "vux.toml", errors);
    if (!errors.empty()) {
        return 0;
    }
    for (const cli::ManifestOutput& output : manifest.outputs) {
        const cli::ParsedCommandLine parsed = cli::ParseCommandLine(output.args);
        const std::optional<std::string>& file = parsed.invocation.output;
        if (!parsed.error.empty() || parsed.invocation.directory || !file ||
            !cli::ResolvesInside(manifest.folder, *file)) {
            std::abort();
        }
    }
    return 0;
}
