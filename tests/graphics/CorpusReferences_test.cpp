// Conformance against the BMP suite in the test data: the good files our
// rules read must give the pixels of their reference images. The references
// are PNG files, read with the PNG library the Linux build links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../support/TestFiles.h"
#include "PngReader.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

fs::path Suite() {
    return TestDataDir() / "bmpsuite";
}

// Good files where our rules give another result than the suite's reference,
// and why. Every other file of g/ must match its reference exactly.
const std::map<std::string, std::string> kKnownDifferences = {};

std::map<std::string, std::vector<std::string>> References(const fs::path& suite) {
    std::map<std::string, std::vector<std::string>> refs;
    std::ifstream tsv(suite / "png-references.tsv");
    std::string line;
    std::getline(tsv, line);  // column names
    while (std::getline(tsv, line)) {
        std::istringstream fields(line);
        std::string bmp;
        std::string pngs;
        std::getline(fields, bmp, '\t');
        std::getline(fields, pngs);
        std::istringstream each(pngs);
        std::string png;
        while (each >> png) {
            refs[bmp].push_back(png);
        }
    }
    return refs;
}

// Empty when the bitmap matches the reference; else the first difference.
std::string Compare(const TBitmap& bitmap, const PngImage& png) {
    if (bitmap.Width() != png.width || bitmap.Height() != png.height) {
        return "size " + std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()) +
               " against " + std::to_string(png.width) + "x" + std::to_string(png.height);
    }
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            if (bitmap.GetPixel(x, y) != png.At(x, y)) {
                std::ostringstream s;
                s << std::hex << "pixel (" << std::dec << x << "," << y << ") " << std::hex
                  << bitmap.GetPixel(x, y) << " against " << png.At(x, y);
                return s.str();
            }
        }
    }
    return {};
}

}  // namespace

TEST(BmpSuite, GoodFilesMatchTheirReferences) {
    const fs::path suite = Suite();
    ASSERT_TRUE(fs::is_directory(suite / "g")) << suite.string();
    const auto refs = References(suite);
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(suite / "g")) {
        const std::string name = "g/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        TBitmap bitmap;
        try {
            bitmap.LoadFromFile(entry.path().string());
        } catch (const Exception& e) {
            ADD_FAILURE() << "refused: " << e.Message();
            continue;
        }
        const auto ref = refs.find(name);
        if (ref == refs.end()) {
            continue;
        }
        std::string differences;
        bool matched = false;
        for (const std::string& png : ref->second) {
            const auto image = ReadPng((suite / png).string());
            ASSERT_TRUE(image) << "cannot decode " << png;
            const std::string d = Compare(bitmap, *image);
            matched = matched || d.empty();
            differences += png + ": " + d + "; ";
        }
        const auto known = kKnownDifferences.find(name);
        if (known != kKnownDifferences.end()) {
            EXPECT_FALSE(matched) << "no longer differs: " << known->second;
        } else {
            EXPECT_TRUE(matched) << differences;
        }
        ++compared;
    }
    EXPECT_GT(compared, 20);
}
