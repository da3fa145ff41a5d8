// The PBM reader behind `export --to pbm` round trips: both forms, comments,
// and files it must refuse.
#include "CliFixtures.h"
#include "formats/read/PictureImport.h"
#include "vcl/SysUtils.h"

namespace {

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The callback overwrites the image on each frame, so the last one handed over is returned. An
// exception from the import passes straight through, which RefusesBadFiles relies on.
render::RgbImage ReadPbm(const Bytes& file) {
    render::RgbImage image;
    formats::ImportPicture(
        formats::PictureFormat::Pbm, file,
        [&](const render::RgbImage& frame, formats::FrameDuration) { image = frame; });
    return image;
}

TEST(Pbm, ReadsPlainAndRawForms) {
    SKIP_FOR_PROGRAM("the PBM reader is tested in process, the program's by the corpus check");
    // Line breaks do not end a row: the digits after the size run 1 0 1 0 1 0, and the width of 3
    // splits them into 1 0 1 and 0 1 0, with 1 as black.
    const render::RgbImage plain = ReadPbm(Text("P1\n# a comment\n3 2\n1 0 1\n0\n1 0\n"));
    ASSERT_EQ(plain.width, 3);
    ASSERT_EQ(plain.height, 2);
    EXPECT_EQ(plain.argb, (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF, 0xFF000000,
                                                      0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}));
    // Ten pixels take two bytes: 0x80 sets pixel 0, and 0x40, the second bit of the second byte,
    // sets pixel 8 + 1 = 9.
    Bytes raw = Text("P4 10 1\n");
    raw.push_back(0x80);
    raw.push_back(0x40);  // pixel 9 black; the row's padding bits are ignored
    const render::RgbImage image = ReadPbm(raw);
    ASSERT_EQ(image.width, 10);
    EXPECT_EQ(image.At(0, 0), 0xFF000000u);
    EXPECT_EQ(image.At(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(9, 0), 0xFF000000u);
    // Only the pixel limit bounds a side.
    Bytes wide = Text("P4 70000 1\n");
    // 70000 / 8 is exactly 8750 bytes, so the one row is complete without padding.
    wide.resize(wide.size() + 70000 / 8, 0xFF);
    EXPECT_EQ(ReadPbm(wide).width, 70000);
}

TEST(Pbm, RefusesBadFiles) {
    SKIP_FOR_PROGRAM("the PBM reader is tested in process, the program's by the corpus check");
    struct Row {
        const char* name;
        Bytes file;
        const char* text;
    };
    // The two oversized files carry no pixel data, so their expected message shows that the size
    // is refused before a short read is noticed. The short ones lack a single item: three digits
    // of 2 x 2 = 4, and three bytes of 2 rows x 2 bytes = 4.
    const std::vector<Row> rows = {
        {"other magic", Text("P2\n1 1\n0\n"), "PBM image is not valid"},
        {"no size", Text("P1\n"), "PBM image is not valid"},
        {"zero width", Text("P1 0 5\n"), "PBM image is not valid"},
        {"huge", Text("P4 70000 70000\n"), "Out of system resources"},
        {"sides beyond any number", Text("P4 99999999999999999999 1\n"), "Out of system resources"},
        {"plain digit 2", Text("P1 1 1 2"), "PBM image is not valid"},
        {"plain short", Text("P1 2 2 1 0 1"), "Stream read error"},
        {"raw short", Text("P4 16 2\n\x01\x02\x03"), "Stream read error"},
    };
    for (const Row& row : rows) {
        // Stays empty when nothing is thrown, so a file that is wrongly accepted fails the
        // comparison below.
        std::string text;
        try {
            ReadPbm(row.file);
        } catch (const vcl::Exception& e) {
            text = e.Message();
        }
        EXPECT_EQ(text, row.text) << row.name;
    }
}

}  // namespace
