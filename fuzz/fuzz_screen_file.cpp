// Fuzz target: the main window's screen-file reader and writer. Any bytes make
// a screen: reading a file and writing the screen back must give its first
// 576 bytes, zeros standing in for bytes the file does not have.
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/MainFrm.h"
#include "vcl/Forms.h"

namespace {

struct Window {
    Window() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qt = std::make_unique<QApplication>(argc, argv);
        application = std::make_unique<vcl::TApplication>(nullptr);
        vcl::Application = application.get();
        application->SetTitle("VUX Writer");
        form = std::make_unique<TMainForm>(application.get());
        char pattern[] = "/tmp/vux-fuzz-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/input.bit";
        // A short file makes the reader show a message; nobody is there to
        // close it, so this does.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        closer.start(0);
    }

    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<vcl::TApplication> application;
    std::unique_ptr<TMainForm> form;
    QTimer closer;
    std::string folder;
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Window window;
    {
        std::ofstream out(window.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    window.form->LoadPictureFile(window.path);

    std::ostringstream written;
    window.form->WriteScreenFile(written);
    std::string expected(reinterpret_cast<const char*>(data), size < 576 ? size : 576);
    expected.resize(576, '\0');
    if (written.str() != expected) {
        std::abort();
    }
    return 0;
}
