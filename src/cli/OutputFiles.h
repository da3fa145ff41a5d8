// Where outputs go and how they are written: every file through a
// replacing write, so an existing output is never left half-written, with
// one sync for a whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/ReplacingFile.h"

namespace cli {

// The output path of frame `frame` of `frames` for one input. With -o the
// path is OUT itself for a single frame; with -d it is DIR/STEM followed by
// extension. Several frames are numbered before the extension from 000
// (more digits when there are more than 1,000): out.bit -> out-000.bit.
std::string OutputPath(const std::string& input, const std::string& output,
                       const std::string& directory, const std::string& extension, int frame,
                       int frames);

// The name of a file without its folder and its extension.
std::string Stem(const std::string& path);

// The outputs of one run. Add writes each to its temporary file at once;
// Finish makes them all durable with one sync of each folder's file system,
// then moves them into place in the order they were added.
class OutputBatch {
  public:
    // Receives a failure: the output's path and the window's text for it.
    using FailureSink = std::function<void(const std::string& path, const std::string& text)>;

    OutputBatch(bool keepExisting, FailureSink fail);
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

    // False when the output failed (and was reported).
    bool Add(const std::string& path, const std::vector<std::uint8_t>& bytes);
    void Finish();

    static constexpr const char* kExists = "exists; not overwritten (--no-clobber)";

  private:
    struct Staged {
        std::string path;
        std::unique_ptr<screen::ReplacingFile> file;
    };

    bool keepExisting_;
    FailureSink fail_;
    std::vector<Staged> staged_;
};

}  // namespace cli
