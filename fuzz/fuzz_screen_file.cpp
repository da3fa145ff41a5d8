// Fuzz target: reading a screen file from disk, as both programs do. Any
// bytes make a screen: its 576 bytes are the file's first 576, zeros standing
// in for bytes the file does not have, and unpacking them into pixels and
// packing the pixels again gives them back. (The window program's own reader
// draws the same bytes pixel by pixel with a pump after every column; the
// window's tests cover it, since no byte sequence is invalid.)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "screen/ScreenFile.h"
#include "screen/ScreenFileIO.h"

namespace {

std::string folder;

void RemoveFolder() {
    std::filesystem::remove_all(folder);
}

// A folder of its own for the input file, in memory (/dev/shm) where there
// is one: writing to a disk costs ten times as much as the reading fuzzed.
// It goes when the run ends.
std::string InputPath() {
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(base) + "/vux-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
            std::atexit(RemoveFolder);
            return folder + "/input.bit";
        }
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = InputPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const screen::ScreenFileContent content = screen::ReadScreenFileContent(path);
    if (content.length != size || content.Short() != (size < screen::kFileBytes)) {
        std::abort();
    }
    screen::ScreenBytes repacked{};
    for (int page = 0; page < screen::kPages; ++page) {
        for (int x = 0; x < screen::kWidth; ++x) {
            repacked[screen::ByteIndex(page, x)] = screen::PackColumn(
                [&](int k) { return screen::IsBlack(content.bytes, x, page * 8 + k); });
        }
    }
    for (std::size_t i = 0; i < repacked.size(); ++i) {
        const std::uint8_t expected = i < size ? data[i] : 0;
        if (content.bytes[i] != expected || repacked[i] != expected) {
            std::abort();
        }
    }
    return 0;
}
