// Reading a screen file into the shown window (all 577 pumps and repaints
// included) and writing one, on Qt's offscreen platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/MainFrm.h"
#include "vcl/Forms.h"

namespace {

// Byte i is i * 73 + 5 cut to 8 bits: 5, 78, 151, 224, then 297 - 256 = 41. As 73 is odd, 256
// bytes pass before the pattern repeats.
std::string MakeScreenFile() {
    char pattern[] = "/tmp/vux-bench-XXXXXX";
    // mkstemp creates the file and writes its name over the X's, so pattern must be a writable
    // array and is the path from here on.
    const int fd = ::mkstemp(pattern);
    ::close(fd);
    std::ofstream out(pattern, std::ios::binary);
    for (int i = 0; i < 576; ++i) {
        out.put(static_cast<char>(i * 73 + 5));
    }
    return pattern;
}

void BM_ReadScreenFile(benchmark::State& state) {
    const std::string path = MakeScreenFile();
    TMainForm form(vcl::Application);
    form.Show();
    for (auto _ : state) {
        form.ReadScreenFile(path);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadScreenFile)->Unit(benchmark::kMillisecond);

void BM_WriteScreenFile(benchmark::State& state) {
    TMainForm form(vcl::Application);
    for (auto _ : state) {
        std::ostringstream out;
        form.WriteScreenFile(out);
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(BM_WriteScreenFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so the variable is set before that;
    // a value from the caller is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication qt(argc, argv);
    auto application = std::make_unique<vcl::TApplication>(nullptr);
    // The benchmarks pass this pointer to TMainForm, so it is set before they run.
    vcl::Application = application.get();
    application->SetTitle("VUX Writer");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    application.reset();
    return 0;
}
