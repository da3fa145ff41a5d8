// The open dialog's preview on hostile and large pictures, next to Qt's own
// image reader asked for a picture of the pane's size (what a preview built
// on Qt alone would do). For each picture it reports:
//   size      ms until the label shows the picture's size
//   picture   ms until the pane shows the picture, or "(None)"
//   switch    ms until a small picture shows when it is selected while the
//             large one is still being read (the preview only)
//   stall     the longest the user-interface thread did not answer: the
//             largest gap between the ticks of a 10 ms timer
//   peak      peak resident memory of the whole process, in MiB
// The pictures are written to a temporary folder first: three files of a
// few bytes that claim pictures at the 1 GiB cap, and one real photo-sized
// picture, and four enhanced metafiles that keep the playback busy until its
// budget of work is spent. Each case runs in a fresh offscreen process (the program runs
// itself with --case ENGINE FILE SMALL), so its peak memory is its own.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "vcl/qt/PicturePreview.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPaneWidth = 240;
constexpr int kPaneHeight = 200;
constexpr int kTickMs = 10;
constexpr int kGiveUpMs = 120000;

using Bytes = std::vector<std::uint8_t>;

void PutLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A bitmap file: headers, a colour table of greys and the pixel data given.
Bytes Bmp(int width, int height, int bitCount, std::uint32_t compression, int colours,
          const Bytes& pixels) {
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(colours) * 4;
    Bytes file = {'B', 'M'};
    PutLe(file, offset + pixels.size(), 4);
    PutLe(file, 0, 4);
    PutLe(file, offset, 4);
    PutLe(file, 40, 4);
    PutLe(file, static_cast<std::uint32_t>(width), 4);
    PutLe(file, static_cast<std::uint32_t>(height), 4);
    PutLe(file, 1, 2);
    PutLe(file, static_cast<std::uint64_t>(bitCount), 2);
    for (const std::uint64_t v :
         std::initializer_list<std::uint64_t>{compression, compression != 0 ? pixels.size() : 0,
                                              2835, 2835, static_cast<std::uint64_t>(colours), 0}) {
        PutLe(file, v, 4);
    }
    for (int i = 0; i < colours; ++i) {
        PutLe(file, static_cast<std::uint32_t>(i * 255 / std::max(colours - 1, 1)) * 0x010101u, 4);
    }
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

Bytes Photo(int width, int height) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    Bytes pixels(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(x * 255 / width);
            row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / height);
            row[3 * x + 2] = static_cast<std::uint8_t>((x ^ y) >> 4);
        }
    }
    return Bmp(width, height, 24, 0, 0, pixels);
}

// About 1 KB of runs and ends of line.
Bytes RleRuns() {
    Bytes data;
    for (int i = 0; i < 250; ++i) {
        data.insert(data.end(), {255, static_cast<std::uint8_t>(i % 4), 0, 0});
    }
    data.insert(data.end(), {0, 1});
    return data;
}

// An enhanced metafile of 2000 x 1000 device pixels holding count copies of
// one record; the playback's budget of work is what ends it.
Bytes Emf(std::uint32_t type, const Bytes& fields, int count) {
    Bytes records;
    for (int i = 0; i < count; ++i) {
        PutLe(records, type, 4);
        PutLe(records, 8 + fields.size(), 4);
        records.insert(records.end(), fields.begin(), fields.end());
    }
    Bytes file;
    for (const std::uint64_t v :
         {1, 100, 0, 0, 1999, 999, 0, 0, 52916, 26458, 0x464D4520, 0x10000}) {
        PutLe(file, v, 4);
    }
    PutLe(file, 100 + records.size() + 20, 4);
    PutLe(file, static_cast<std::uint64_t>(count) + 2, 4);
    PutLe(file, 16, 2);
    file.resize(100, 0);
    file.insert(file.end(), records.begin(), records.end());
    for (const std::uint64_t v : {14, 20, 0, 0, 20}) {
        PutLe(file, v, 4);
    }
    return file;
}

// Fields of a record of 16-bit points: bounds, count, points.
Bytes Points16(const std::vector<std::pair<int, int>>& points) {
    Bytes fields(16, 0);
    PutLe(fields, points.size(), 4);
    for (const auto& [x, y] : points) {
        PutLe(fields, static_cast<std::uint16_t>(x), 2);
        PutLe(fields, static_cast<std::uint16_t>(y), 2);
    }
    return fields;
}

// One polygon zigzagging across the picture: every row of the pane crosses
// all its edges.
Bytes Zigzag(int points) {
    std::vector<std::pair<int, int>> zigzag;
    for (int i = 0; i < points; ++i) {
        zigzag.emplace_back(i * 1999 / points, i % 2 == 0 ? 0 : 999);
    }
    return Points16(zigzag);
}

// StretchDIBits of a 256 x 256 24-bit bitmap over the whole picture.
Bytes BitmapFields() {
    Bytes fields(16, 0);
    const std::uint64_t pixels = 256 * 256 * 3;
    // Destination, source and its size, the header's offset and size, the
    // pixels' offset and size, colour use, raster operation, destination size.
    for (const std::uint64_t v :
         {std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{0},
          std::uint64_t{256}, std::uint64_t{256}, std::uint64_t{80}, std::uint64_t{40},
          std::uint64_t{120}, pixels, std::uint64_t{0}, std::uint64_t{0x00CC0020},
          std::uint64_t{2000}, std::uint64_t{1000}}) {
        PutLe(fields, v, 4);
    }
    for (const std::uint64_t v : {40, 256, 256}) {
        PutLe(fields, v, 4);
    }
    PutLe(fields, 1, 2);
    PutLe(fields, 24, 2);
    fields.resize(16 + 56 + 40, 0);
    fields.resize(fields.size() + pixels, 0x80);
    return fields;
}

struct Picture {
    const char* name;
    const char* description;
    Bytes bytes;
};

std::vector<Picture> Pictures() {
    // Just inside the cap: 24 bits a pixel, rows of 16384 pixels.
    const int height24 = static_cast<int>((std::uint64_t{1} << 30) / (16384 * 3));
    return {
        {"bomb1.bmp", "1-bit 131072 x 65536, 62 B", Bmp(131072, 65536, 1, 0, 2, {})},
        {"bomb24.bmp", "24-bit 16384 x 21845, 54 B", Bmp(16384, height24, 24, 0, 0, {})},
        {"bombrle.bmp", "RLE8 32768 x 32768, 1 KB", Bmp(32768, 32768, 8, 1, 4, RleRuns())},
        {"photo.bmp", "24-bit 6000 x 4000, 69 MiB", Photo(6000, 4000)},
        {"lines.emf", "EMF 1M lines, 36 MiB", Emf(87, Points16({{0, 0}, {1999, 999}}), 1 << 20)},
        {"ellipses.emf", "EMF 1M ellipses, 24 MiB",
         Emf(42, {0, 0, 0, 0, 0, 0, 0, 0, 0xCF, 7, 0, 0, 0xE7, 3, 0, 0}, 1 << 20)},
        {"zigzag.emf", "EMF zigzag 60k points, 8 MiB", Emf(86, Zigzag(60000), 32)},
        {"bitmaps.emf", "EMF 256 bitmaps, 48 MiB", Emf(81, BitmapFields(), 256)},
    };
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs the event loop and keeps the largest gap between ticks of a timer.
class StallMeter {
  public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void Start() {
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    qint64 Longest() const { return longest_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

struct Result {
    qint64 size = -1;
    qint64 picture = -1;
    qint64 switched = -1;
    bool shown = false;
};

// Serves events until done() holds; the meter's ticks wake it at least
// every 10 ms, the preview's results as they come.
void WaitFor(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < kGiveUpMs) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

Result RunPreview(const QString& file, const QString& small) {
    vcl::PicturePreview preview(nullptr);
    preview.resize(kPaneWidth, kPaneHeight + 20);
    preview.show();
    const auto* label = preview.findChild<QLabel*>(QString::fromLatin1(vcl::kPreviewLabelName));
    const auto* pane = static_cast<const vcl::PicturePane*>(
        preview.findChild<QWidget*>(QString::fromLatin1(vcl::kPreviewPaneName)));
    auto finished = [pane] { return !pane->Picture().isNull() || !pane->Text().isEmpty(); };
    auto sized = [label] { return label->text().startsWith(QLatin1String(" (")); };

    Result result;
    QElapsedTimer clock;
    clock.start();
    preview.ShowFile(file);
    WaitFor([&] {
        if (result.size < 0 && sized()) {
            result.size = clock.elapsed();
        }
        return finished();
    });
    result.picture = clock.elapsed();
    result.shown = !pane->Picture().isNull();

    // The small picture, selected as soon as the large one shows its size.
    preview.ShowFile(QString());
    preview.ShowFile(file);
    WaitFor(sized);
    clock.restart();
    preview.ShowFile(small);
    WaitFor([&] { return sized() && finished(); });
    result.switched = clock.elapsed();
    return result;
}

Result RunQtReader(const QString& file) {
    Result result;
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(file);
    const QSize size = reader.size();
    result.size = clock.elapsed();
    if (size.width() > kPaneWidth || size.height() > kPaneHeight) {
        reader.setScaledSize(size.scaled(kPaneWidth, kPaneHeight, Qt::KeepAspectRatio));
    }
    result.shown = !reader.read().isNull();
    result.picture = clock.elapsed();
    return result;
}

int RunCase(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::string engine = argv[2];
    const QString file = QString::fromLocal8Bit(argv[3]);
    const QString small = QString::fromLocal8Bit(argv[4]);
    StallMeter meter;
    Result result;
    QTimer::singleShot(0, [&] {
        meter.Start();
        // Let the meter tick once before the work starts.
        QTimer::singleShot(2 * kTickMs, [&] {
            result = engine == "preview" ? RunPreview(file, small) : RunQtReader(file);
            QTimer::singleShot(2 * kTickMs, &app, &QApplication::quit);
        });
    });
    app.exec();
    std::printf("%lld %lld %lld %lld %d %.0f\n", static_cast<long long>(result.size),
                static_cast<long long>(result.picture), static_cast<long long>(result.switched),
                static_cast<long long>(meter.Longest()), result.shown ? 1 : 0, PeakMiB());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--case") {
        return RunCase(argc, argv);
    }
    std::string pattern = (fs::temp_directory_path() / "vux-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path dir = pattern;
    auto write = [&dir](const char* name, const Bytes& bytes) {
        std::FILE* f = std::fopen((dir / name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    const std::vector<Picture> pictures = Pictures();
    for (const Picture& picture : pictures) {
        write(picture.name, picture.bytes);
    }
    write("small.bmp", Bmp(64, 48, 1, 0, 2, Bytes(8 * 48, 0x0F)));

    std::printf("Preview pane %d x %d; times in ms, peak in MiB.\n", kPaneWidth, kPaneHeight);
    std::printf("%-28s %-12s %7s %8s %7s %7s %7s %s\n", "picture", "reader", "size", "picture",
                "switch", "stall", "peak", "shown");
    for (const Picture& picture : pictures) {
        for (const char* engine : {"preview", "qt-reader"}) {
            const std::string command = std::string(argv[0]) + " --case " + engine + " " +
                                        (dir / picture.name).string() + " " +
                                        (dir / "small.bmp").string() + " 2>/dev/null";
            std::FILE* child = ::popen(command.c_str(), "r");
            long long size = 0;
            long long shown = 0;
            long long switched = 0;
            long long stall = 0;
            int drawn = 0;
            double peak = 0;
            if (child == nullptr || std::fscanf(child, "%lld %lld %lld %lld %d %lf", &size, &shown,
                                                &switched, &stall, &drawn, &peak) != 6) {
                std::printf("%-28s %-12s failed\n", picture.description, engine);
            } else {
                const std::string switchText =
                    switched < 0 ? std::string("-") : std::to_string(switched);
                std::printf("%-28s %-12s %7lld %8lld %7s %7lld %7.0f %s\n", picture.description,
                            engine, size, shown, switchText.c_str(), stall, peak,
                            drawn != 0 ? "yes" : "no");
            }
            if (child != nullptr) {
                ::pclose(child);
            }
        }
    }
    fs::remove_all(dir);
    return 0;
}
