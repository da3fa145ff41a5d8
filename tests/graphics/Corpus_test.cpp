// The BMP suite in the test data: no file of any set may crash the reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "../support/TestFiles.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

fs::path Suite() {
    return TestDataDir() / "bmpsuite";
}

}  // namespace

// Every file of every set either loads or fails with one of the reader's
// own failures; the reduction of whatever loads works too. Under the
// sanitizers this also shows that nothing reads or writes out of bounds.
TEST(BmpSuite, NoFileCrashesTheReader) {
    const fs::path suite = Suite();
    int files = 0;
    for (const char* set : {"g", "q", "b", "x"}) {
        for (const auto& entry : fs::directory_iterator(suite / set)) {
            SCOPED_TRACE(entry.path().string());
            TBitmap bitmap;
            try {
                bitmap.LoadFromFile(entry.path().string());
            } catch (const EInvalidGraphic&) {
                continue;
            } catch (const EReadError&) {
                continue;
            } catch (const EOutOfResources&) {
                continue;
            }
            std::vector<std::uint32_t> row(static_cast<std::size_t>(bitmap.Width()));
            for (int y = 0; y < bitmap.Height(); ++y) {
                bitmap.ReadRowArgb(y, row.data());
            }
            bitmap.SetPixelFormat(pf1bit);
            EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}
