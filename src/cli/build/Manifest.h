// The manifest `vux build` reads (vux.toml): outputs, each with its inputs
// and the options of the vux command that makes it, and defaults for all.
//
//   [defaults]                      # optional: options every output takes
//   size = "128x64"
//   fit = true
//
//   [[output]]
//   file = "include/images.h"       # the file written
//   inputs = ["art/a.png", "art/b.png"]
//   to = "c"                        # c, bin, pbm, png, xbm, bmp, gif, or bit
//   name = "images"
//
// A C header, a GIF and a compressed bin (compress = "rle" or "delta") are
// one file of every frame of their inputs, in order: an animation is one
// output, whether its frames come from one file or several.
//
// Every other key is a long option of `vux export` without its dashes
// (`to = "bit"` makes a screen file as `vux convert` does, and takes the
// options of convert): a switch takes true or false, an option with a value
// a string or a number, and --fit, --fill and --stretch true or the
// resampling's name. An output's own fit, fill or stretch (layout or
// preset) replaces the defaults' one. Paths are relative to the manifest's
// folder and stay inside it (ConfinedPaths.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct ManifestOutput {
    std::string file;  // as the manifest names it
    int line = 0;      // of its [[output]] table
    // The vux command that makes it: the command, the inputs, the options
    // and -o with the output, paths joined to the manifest's folder.
    std::vector<std::string> args;
};

struct Manifest {
    std::string path;              // as given
    std::filesystem::path folder;  // the manifest's, "." for the current one
    std::vector<ManifestOutput> outputs;
};

// Reads and checks the manifest. Each problem is one line of errors,
// "FILE:LINE: KEY: TEXT" (or "FILE:LINE: TEXT", or "FILE: TEXT" when the
// file cannot be read); the manifest is usable only when there are none.
Manifest ReadManifest(const std::string& path, std::vector<std::string>& errors);

// The same for text already read, as if it were the file at path.
Manifest ParseManifest(std::string_view text, const std::string& path,
                       std::vector<std::string>& errors);

}  // namespace cli
