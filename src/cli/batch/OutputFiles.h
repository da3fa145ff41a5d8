// Where outputs go and how they are written: every file through a
// replacing write, so an existing output is never left half-written, with
// one sync for a whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/ReplacingFile.h"

namespace cli {

// The output path of frame `frame` of `frames` for one input. With -o the
// path is OUT itself for a single frame; with -d it is DIR/STEM followed by
// extension. Several frames are numbered before the extension from 000
// (more digits when there are more than 1,000): out.bit -> out-000.bit.
std::string OutputPath(const std::string& input, const std::string& output,
                       const std::string& directory, const std::string& extension, int frame,
                       int frames);

// The path of one plane of an output (export --planes): the plane's name
// after the stem, out.png -> out-black.png, out-000.png -> out-000-red.png.
std::string PlanePath(const std::string& path, const std::string& plane);

// The name of a file without its folder and its extension.
std::string Stem(const std::string& path);

// An output written to its temporary file, not yet in place.
struct StagedOutput {
    std::string path;
    std::unique_ptr<files::ReplacingFile> file;  // empty when it failed
    std::string error;                           // the window's text for that
};

// Writes the bytes beside path, to be moved into place by OutputBatch. Any
// number may be staged at once on different threads. With keepExisting an
// existing path is refused.
StagedOutput StageOutput(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         bool keepExisting);

// The outputs of one run: Add takes each staged output (or reports its
// failure); Finish makes them all durable with one sync of each folder's
// file system, then moves them into place in the order they were added.
// Once a stop is requested (StopRequest.h) no more are moved; the staged
// outputs not moved are removed, by Finish or by the destructor.
class OutputBatch {
  public:
    // Receives a failure: the output's path and the window's text for it.
    using FailureSink = std::function<void(const std::string& path, const std::string& text)>;

    OutputBatch(bool keepExisting, FailureSink fail);
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

    // False when the output failed (and was reported).
    bool Add(StagedOutput output);
    // Answers how many were moved into place.
    std::size_t Finish();

    static constexpr const char* kExists = "exists; not overwritten (--no-clobber)";

  private:
    bool keepExisting_;
    FailureSink fail_;
    std::vector<StagedOutput> staged_;
};

}  // namespace cli
