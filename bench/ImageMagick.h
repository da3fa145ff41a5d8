// ImageMagick's convert beside our own code, a process a call: the program
// VUX_BENCH_CONVERT names (convert when unset). A benchmark that finds none
// is skipped.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// A file of these bytes in /tmp, and a path beside it for an output; both
// are removed when it goes.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::vector<std::uint8_t>& bytes) {
        char pattern[] = "/tmp/vux-bench-XXXXXX";
        const int fd = ::mkstemp(pattern);
        ::close(fd);
        path_ = pattern;
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ~TemporaryFile() {
        std::remove(path_.c_str());
        std::remove(Output().c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    std::string Output() const { return path_ + ".out"; }

  private:
    std::string path_;
};

// Runs convert with these arguments once each iteration.
inline void RunConvert(benchmark::State& state, const std::string& arguments) {
    const char* named = std::getenv("VUX_BENCH_CONVERT");
    const std::string convert = named != nullptr ? named : "convert";
    if (std::system(("command -v '" + convert + "' >/dev/null 2>&1").c_str()) != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const std::string command = "'" + convert + "' " + arguments;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
}

}  // namespace bench
