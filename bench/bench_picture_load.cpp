// Loading and reducing large pictures, against merely reading the file's
// bytes into memory. Generates a 24-bit, an 8-bit and an RLE8 8000 x 6000
// bitmap file in a temporary folder first.
//
// WriteDecodedSize is the floor for any load: writing as many bytes as the
// decoded image holds into newly allocated memory, which for sizes this
// large comes fresh from the kernel and is paid for page by page. Reading
// the file reuses memory the allocator already holds, so a load can come
// no closer to the read time than this row allows.
//
// Peak memory is measured in separate processes (the program runs itself
// with --peak-rss <file>), each loading and reducing one file, and printed
// after the timings with the file size and the decoded image size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace fs = std::filesystem;

namespace {

// The 8-bit writer puts out rows of exactly kWidth bytes with no padding, so the width has to stay
// a multiple of 4, the row alignment of a bitmap file.
constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

// Appends the lowest byte first: 2835, which is 0x0B13, with 4 bytes becomes 13 0B 00 00. At most
// 4 bytes may be asked for, since a larger count would shift a 32-bit value by 32 or more.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The height is written as a positive number, which in a bitmap file means rows from the bottom
// up, so row 0 in Generate is the lowest row of the picture.
std::vector<std::uint8_t> Headers(std::uint16_t bitCount, std::uint32_t compression,
                                  std::uint32_t imageSize) {
    const std::uint32_t colours = bitCount == 8 ? 256 : 0;
    // The pixels begin after the 14-byte file header, the 40-byte information header and 4 bytes
    // per colour: at 54 for 24 bits, at 54 + 1024 = 1078 for 8 bits.
    const std::uint32_t offset = 14 + 40 + colours * 4;
    std::vector<std::uint8_t> h = {'B', 'M'};
    PutLe(h, offset + imageSize, 4);
    PutLe(h, 0, 4);
    PutLe(h, offset, 4);
    for (const std::uint32_t v :
         {40u, static_cast<std::uint32_t>(kWidth), static_cast<std::uint32_t>(kHeight)}) {
        PutLe(h, v, 4);
    }
    PutLe(h, 1, 2);
    PutLe(h, bitCount, 2);
    for (const std::uint32_t v : {compression, imageSize, 2835u, 2835u, colours, 0u}) {
        PutLe(h, v, 4);
    }
    for (std::uint32_t i = 0; i < colours; ++i) {
        // The multiplication repeats the level in blue, green and red and leaves the fourth byte
        // zero: entry 128 is stored as 80 80 80 00.
        PutLe(h, i * 0x010101u, 4);  // greys
    }
    return h;
}

// A picture with detail everywhere: runs of 1 to 13 equal pixels.
std::uint8_t Level(int x, int y) {
    // Row 12 divides by 13, so x 0 to 12 give 12 and x 13 gives 13; the cast wraps the sum at 256.
    // The value depends on x and y alone, which is what makes the plain and the run-length file
    // hold the same picture.
    return static_cast<std::uint8_t>(x / (1 + y % 13) + y);
}

// With a stream given, the path is ignored and the stream stays open, so that a caller can append
// headers and then row after row. Without one, the path is opened and closed here.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::FILE* f = nullptr) {
    std::FILE* out = f != nullptr ? f : std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    if (f == nullptr) {
        std::fclose(out);
    }
}

void Generate(const fs::path& dir) {
    // 24 bits.
    {
        // Rounds the row up to a multiple of 4 bytes: 24000 here, with no padding, while a width
        // of 8001 would turn 24003 into 24004. The row buffer starts as zeros, so any padding
        // would be zero too.
        const std::uint32_t stride = (kWidth * 3 + 3) / 4 * 4;
        std::FILE* f = std::fopen((dir / "rgb24.bmp").c_str(), "wb");
        Write({}, Headers(24, 0, stride * kHeight), f);
        std::vector<std::uint8_t> row(stride, 0);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto ux = static_cast<std::size_t>(x) * 3;
                row[ux] = Level(x, y);
                row[ux + 1] = static_cast<std::uint8_t>(x ^ y);
                row[ux + 2] = static_cast<std::uint8_t>(y / 24);
            }
            Write({}, row, f);
        }
        std::fclose(f);
    }
    // 8 bits.
    {
        std::FILE* f = std::fopen((dir / "pal8.bmp").c_str(), "wb");
        Write({}, Headers(8, 0, kWidth * kHeight), f);
        std::vector<std::uint8_t> row(kWidth);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                row[static_cast<std::size_t>(x)] = Level(x, y);
            }
            Write({}, row, f);
        }
        std::fclose(f);
    }
    // RLE8: the same picture in encoded runs, one end of line per row.
    {
        std::vector<std::uint8_t> data;
        for (int y = 0; y < kHeight; ++y) {
            int x = 0;
            while (x < kWidth) {
                int run = 1;
                // A run stops at 255 because its length is stored in one byte, and at the row's
                // end because runs may not cross rows. Row 12 takes 616 runs, the last of 5
                // pixels; row 0 has only runs of 1 and so takes 16000 bytes, twice its plain size.
                while (x + run < kWidth && run < 255 && Level(x + run, y) == Level(x, y)) {
                    ++run;
                }
                data.push_back(static_cast<std::uint8_t>(run));
                data.push_back(Level(x, y));
                x += run;
            }
            data.push_back(0);
            // A zero length introduces an escape: 0 0 ends a line and 0 1 ends the bitmap, which
            // the last row gets in place of its end of line.
            data.push_back(y + 1 == kHeight ? 1 : 0);
        }
        std::FILE* f = std::fopen((dir / "rle8.bmp").c_str(), "wb");
        // The header holds the encoded size, so the whole picture is encoded in memory before
        // anything is written.
        Write({}, Headers(8, 1, static_cast<std::uint32_t>(data.size())), f);
        Write({}, data, f);
        std::fclose(f);
    }
}

// Set once by main before the files are generated, then read by the benchmarks. A --peak-rss
// process leaves it empty, as it is handed the full path.
fs::path& Dir() {
    static fs::path dir;
    return dir;
}

void ReadBytes(benchmark::State& state, const char* name) {
    const fs::path path = Dir() / name;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        // The buffer is made anew in each pass, so the time covers allocating and zeroing it as
        // well as the read.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(path)));
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The rate counts bytes of the file, not of the decoded image, so the one for the RLE8 file is
    // per encoded byte.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(path)));
}

void LoadAndReduce(benchmark::State& state, const char* name) {
    const std::string path = (Dir() / name).string();
    for (auto _ : state) {
        // A new picture for each pass, so no pass starts from the bitmap the last one reduced;
        // destroying it is timed as well.
        vcl::TPicture picture;
        picture.LoadFromFile(path);
        picture.Bitmap()->SetPixelFormat(vcl::pf1bit);
        benchmark::DoNotOptimize(picture.Bitmap()->Width());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(path)));
}

void LoadOnly(benchmark::State& state, const char* name) {
    const std::string path = (Dir() / name).string();
    for (auto _ : state) {
        vcl::TPicture picture;
        picture.LoadFromFile(path);
        benchmark::DoNotOptimize(picture.Graphic()->Width());
    }
}

// The RLE8 file counts as 8 bits a pixel, like the plain one: 48,000,000 bytes, against
// 144,000,000 for 24 bits.
std::size_t DecodedBytes(const std::string& name) {
    return name == "rgb24.bmp" ? static_cast<std::size_t>((kWidth * 3 + 3) / 4 * 4) * kHeight
                               : static_cast<std::size_t>(kWidth) * kHeight;
}

void WriteDecodedSize(benchmark::State& state, const char* name) {
    const std::size_t bytes = DecodedBytes(name);
    for (auto _ : state) {
        // Not zero: an allocation followed by clearing may become calloc,
        // which skips touching fresh pages.
        std::unique_ptr<std::uint8_t[]> image(new std::uint8_t[bytes]);
        std::memset(image.get(), 1, bytes);
        benchmark::DoNotOptimize(image.get());
        // Makes the compiler treat the filled memory as read, so that it can't drop the memset as
        // a dead store.
        benchmark::ClobberMemory();
    }
}

// On Linux this is in kilobytes, and it is a high-water mark: it never falls when memory is freed.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Since the peak can only rise, the order of the three readings matters: a third equal to the
// second means that the reduction needed no more than the load had. main reads the line back in
// this order.
int PeakRss(const char* path) {
    const long before = PeakKilobytes();
    vcl::TPicture picture;
    picture.LoadFromFile(path);
    const long loaded = PeakKilobytes();
    picture.Bitmap()->SetPixelFormat(vcl::pf1bit);
    std::printf("%ld %ld %ld\n", before, loaded, PeakKilobytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before anything else, so that a measuring process neither generates files nor starts
    // the benchmarks.
    if (argc == 3 && std::string(argv[1]) == "--peak-rss") {
        return PeakRss(argv[2]);
    }
    std::string pattern = (fs::temp_directory_path() / "vux-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real folder
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    Dir() = pattern;
    Generate(Dir());

    for (const char* name : {"rgb24.bmp", "pal8.bmp", "rle8.bmp"}) {
        // Real time is reported because CPU time would leave out waiting for the file.
        benchmark::RegisterBenchmark((std::string("ReadFileBytes/") + name).c_str(), ReadBytes,
                                     name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("WriteDecodedSize/") + name).c_str(),
                                     WriteDecodedSize, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("LoadOnly/") + name).c_str(), LoadOnly, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("LoadAndReduce/") + name).c_str(), LoadAndReduce,
                                     name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nPeak resident memory, load + reduction in a fresh process (MiB):\n");
    std::printf("%-10s %8s %8s %10s %10s %10s\n", "file", "file", "decoded", "at start", "loaded",
                "reduced");
    for (const char* name : {"rgb24.bmp", "pal8.bmp", "rle8.bmp"}) {
        const fs::path path = Dir() / name;
        const std::string command = std::string(argv[0]) + " --peak-rss " + path.string();
        std::FILE* child = ::popen(command.c_str(), "r");
        long before = 0;
        long loaded = 0;
        long reduced = 0;
        // The null test comes first, so fscanf never gets a null stream; a child that prints fewer
        // than three numbers counts as failed.
        if (child == nullptr ||
            std::fscanf(child, "%ld %ld %ld", &before, &loaded, &reduced) != 3) {
            std::printf("%-10s measurement failed\n", name);
        } else {
            const auto decoded = static_cast<double>(DecodedBytes(name));
            std::printf("%-10s %8.1f %8.1f %10.1f %10.1f %10.1f\n", name,
                        static_cast<double>(fs::file_size(path)) / 1048576.0, decoded / 1048576.0,
                        before / 1024.0, loaded / 1024.0, reduced / 1024.0);
        }
        if (child != nullptr) {
            ::pclose(child);
        }
    }
    // Only now, since the child processes read their files from this folder.
    fs::remove_all(Dir());
    return 0;
}
