// The screen file: byte and bit order both ways, short and long files, files
// that cannot be read, bitmaps of other sizes, and the reader's pumping.
#include <sys/stat.h>
#include <QCoreApplication>
#include <QEvent>

#include <map>
#include <numeric>
#include <sstream>

#include "MainFormFixture.h"
#include "ModalBoxes.h"
#include "TestFiles.h"

using namespace vcl;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Builds a file of 576 bytes: 6 pages of 8 rows, 96 columns each. Pixel (x, y) lives in byte (y /
// 8) * 96 + x, at bit y % 8 counted from the lowest. The map overrides single bytes of the fill;
// its indexes must lie within 0 to 575, as they are not checked.
Bytes ScreenFileBytes(const std::map<int, std::uint8_t>& nonZero, std::uint8_t fill = 0) {
    Bytes bytes(576, fill);
    for (const auto& [index, value] : nonZero) {
        bytes[static_cast<std::size_t>(index)] = value;
    }
    return bytes;
}

// The full 96 x 48 screen, 4608 pixels. Besides being an example of its own, it serves as the
// black starting picture that a reader has to clear.
PixelSet AllPixels() {
    PixelSet all;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            all.insert({x, y});
        }
    }
    return all;
}

PixelSet Row(int y) {
    PixelSet row;
    for (int x = 0; x < 96; ++x) {
        row.insert({x, y});
    }
    return row;
}

PixelSet Column(int x) {
    PixelSet column;
    for (int y = 0; y < 48; ++y) {
        column.insert({x, y});
    }
    return column;
}

// A picture and the file that stands for it. The two are written down independently, so a bit
// order that is wrong in the same way in the reader and the writer cannot cancel out.
struct WorkedExample {
    const char* name;
    PixelSet black;
    Bytes file;
};

// Traced for (10,20): page 20 / 8 = 2, byte 2 * 96 + 10 = 202, bit 20 % 8 = 4, hence 0x10. For
// (95,47): page 5, byte 480 + 95 = 575, bit 7, hence 0x80. Byte 0xA5 is 10100101 in binary, so
// rows 0, 2, 5 and 7 of column 0 are black.
std::vector<WorkedExample> WorkedExamples() {
    return {
        {"all white", {}, ScreenFileBytes({})},
        {"all black", AllPixels(), ScreenFileBytes({}, 0xFF)},
        {"pixel (0,0)", {{0, 0}}, ScreenFileBytes({{0, 0x01}})},
        {"pixel (0,7)", {{0, 7}}, ScreenFileBytes({{0, 0x80}})},
        {"pixel (0,8)", {{0, 8}}, ScreenFileBytes({{96, 0x01}})},
        {"pixel (1,0)", {{1, 0}}, ScreenFileBytes({{1, 0x01}})},
        {"pixel (10,20)", {{10, 20}}, ScreenFileBytes({{202, 0x10}})},
        {"pixel (95,47)", {{95, 47}}, ScreenFileBytes({{575, 0x80}})},
        {"row 0", Row(0),
         [] {
             Bytes b(576, 0);
             // Row 0 is the lowest bit of all 96 bytes in the first page, which is simpler to fill
             // as a range than to list in the map.
             std::fill(b.begin(), b.begin() + 96, 0x01);
             return b;
         }()},
        {"column 0", Column(0),
         ScreenFileBytes(
             {{0, 0xFF}, {96, 0xFF}, {192, 0xFF}, {288, 0xFF}, {384, 0xFF}, {480, 0xFF}})},
        {"byte 0xA5", {{0, 0}, {0, 2}, {0, 5}, {0, 7}}, ScreenFileBytes({{0, 0xA5}})},
    };
}

}  // namespace

class ScreenFileTest : public MainFormTest {
  protected:
    // Collects the writer's output in memory, so the exact bytes can be compared without a file in
    // between.
    Bytes Write() {
        std::ostringstream out;
        form->WriteScreenFile(out);
        const std::string s = out.str();
        return Bytes(s.begin(), s.end());
    }

    // Reads the file, answering the boxes the reader shows; returns their texts.
    std::vector<QString> Read(const std::string& path, int boxes) {
        // One "OK" is arranged for each box the caller expects, before the reader starts, since a
        // modal box holds the reader up. Callers compare the returned texts to see which boxes
        // really came.
        ModalAnswerer answer;
        for (int i = 0; i < boxes; ++i) {
            answer.Press("OK");
        }
        answer.Run([&] { form->ReadScreenFile(path); });
        std::vector<QString> texts;
        for (const BoxRecord& box : answer.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    void Draw(const PixelSet& black) {
        TCanvas* canvas = form->VuxImage->Canvas();
        // Whitens the whole canvas first, so the result depends on the given set alone and not on
        // what an earlier step drew.
        canvas->Brush()->SetColor(clWhite);
        canvas->FillRect(canvas->ClipRect());
        for (const auto& [x, y] : black) {
            canvas->SetPixels(x, y, clBlack);
        }
    }

    TempDir dir;
};

TEST_F(ScreenFileTest, WorkedExamplesHoldInBothDirections) {
    for (const WorkedExample& example : WorkedExamples()) {
        SCOPED_TRACE(example.name);
        Draw(example.black);
        EXPECT_EQ(Write(), example.file);

        // Starting from black shows that the reader also clears pixels; on a white start a reader
        // that just set bits would pass.
        Draw(AllPixels());
        EXPECT_TRUE(Read(dir.Write("example.bit", example.file), 0).empty());
        EXPECT_EQ(BlackPixels(), example.black);
        EXPECT_EQ(Screen()->PixelFormat(), pf1bit);
    }
}

TEST_F(ScreenFileTest, EveryByteValueSurvivesReadingAndWriting) {
    Bytes bytes(576);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 37 is odd, so any 256 consecutive indexes produce all 256 byte values, and 576 bytes
        // cover them more than twice.
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    // Line feed, carriage return, 0x1A and zero are the bytes that text-mode or string handling
    // would change or stop at. The four values they replace come round again at indexes 256 to
    // 259, so full coverage is kept.
    bytes[0] = 0x0A;
    bytes[1] = 0x0D;
    bytes[2] = 0x1A;
    bytes[3] = 0x00;
    Read(dir.Write("all.bit", bytes), 0);
    EXPECT_EQ(Write(), bytes);
}

TEST_F(ScreenFileTest, ShortAndLongFiles) {
    // The border is at 576: one byte less brings the message, while anything beyond is ignored
    // without one.
    const struct {
        const char* name;
        std::size_t length;
        bool complains;
    } cases[] = {
        {"empty", 0, true},          {"100 bytes", 100, true},  {"575 bytes", 575, true},
        {"exactly 576", 576, false}, {"577 bytes", 577, false}, {"twice as long", 1152, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("screen.bit", Bytes(c.length, 0xFF));
        // Black beforehand, so that white pixels in the missing part must come from the reader.
        Draw(AllPixels());
        const auto texts = Read(path, c.complains ? 1 : 0);
        if (c.complains) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], "Error: Not enough pixels read");
        } else {
            EXPECT_TRUE(texts.empty());
        }
        // Delivered bytes are drawn; the pixels of missing bytes are white.
        PixelSet expected;
        // Bytes past 576 have no place on the screen. With 100 bytes, page 0 is complete and page
        // 1 reaches column 3, because the last index 99 gives 99 / 96 = 1 and 99 % 96 = 3.
        for (std::size_t i = 0; i < std::min<std::size_t>(c.length, 576); ++i) {
            const int page = static_cast<int>(i / 96);
            const int x = static_cast<int>(i % 96);
            for (int k = 0; k < 8; ++k) {
                expected.insert({x, page * 8 + k});
            }
        }
        EXPECT_EQ(BlackPixels(), expected);
    }
}

TEST_F(ScreenFileTest, AFileThatCannotBeReadLeavesAWhiteScreenAndOneMessage) {
    std::filesystem::create_directory(dir.File("folder.bit"));
    // A plain blocking open of a pipe for reading waits until somebody opens it for writing, which
    // nobody does here. A reader that tried this would hang the test instead of reporting the
    // error.
    ASSERT_EQ(::mkfifo(dir.File("pipe.bit").c_str(), 0600), 0);
    const std::string cases[] = {dir.File("missing.bit"), dir.File("folder.bit"),
                                 dir.File("pipe.bit"), ""};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Shows that the screen is whitened even though no data can be read.
        Draw(AllPixels());
        const auto texts = Read(path, 1);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "Error opening file for read");
        EXPECT_TRUE(BlackPixels().empty());
        EXPECT_EQ(Screen()->PixelFormat(), pf1bit);
    }
}

TEST_F(ScreenFileTest, ASmallerBitmapKeepsItsSize) {
    NewScreen(32, 32);
    Draw({{0, 0}, {31, 31}});
    const Bytes written = Write();
    // The file keeps its 96-byte pages whatever the bitmap's width. Pixel (31,31) is in page 3 at
    // byte 3 * 96 + 31 = 319, bit 7; a page length of 32 would put it at byte 127.
    EXPECT_EQ(written, ScreenFileBytes({{0, 0x01}, {96 * 3 + 31, 0x80}}))
        << "pixels outside the bitmap are written as clear bits";

    Read(dir.Write("black.bit", Bytes(576, 0xFF)), 0);
    EXPECT_EQ(Screen()->Width(), 32);
    EXPECT_EQ(Screen()->Height(), 32);
    EXPECT_EQ(Pixel(31, 31), clBlack);
    // Column 32 is outside the bitmap, so the invalid colour confirms that the black file did not
    // widen it.
    EXPECT_EQ(Pixel(32, 0), clInvalidPixel);
}

TEST_F(ScreenFileTest, ALargerBitmapIsWhitenedAndDrawnInItsCorner) {
    NewScreen(200, 100);
    // (95,47) is the last pixel that belongs to the file. Its neighbours (96,47) and (95,48) each
    // lie one step outside, where an off-by-one limit would let them in.
    Draw({{150, 80}, {95, 47}, {96, 47}, {95, 48}});
    EXPECT_EQ(Write(), ScreenFileBytes({{575, 0x80}})) << "only the top-left 96 x 48 is written";

    Read(dir.Write("black.bit", Bytes(576, 0xFF)), 0);
    EXPECT_EQ(Screen()->Width(), 200);
    EXPECT_EQ(Screen()->Height(), 100);
    EXPECT_EQ(Pixel(95, 47), clBlack);
    EXPECT_EQ(Pixel(150, 80), clWhite) << "the whole bitmap was whitened first";
    EXPECT_EQ(Pixel(96, 47), clWhite);
}

TEST_F(ScreenFileTest, OnlyExactBlackIsASetPixel) {
    // A one-bit bitmap could not hold the near-black colours below, so the test needs one with
    // more colours.
    NewScreen(96, 48, /*oneBit=*/false);
    TCanvas* canvas = form->VuxImage->Canvas();
    canvas->SetPixels(0, 0, clBlack);
    canvas->SetPixels(1, 0, RGB(0, 0, 1));
    canvas->SetPixels(2, 0, RGB(1, 0, 0));
    canvas->SetPixels(3, 0, RGB(16, 16, 16));
    // Bit 0 of byte 0 stands for the exact black at (0,0). The other three colours, even the one a
    // single step of blue away, count as white.
    EXPECT_EQ(Write(), ScreenFileBytes({{0, 0x01}}));
}

// Counts the reader's pumps: an event that posts itself again is delivered
// once per pump, and records how many columns are black at that moment.
class PumpProbe : public QObject {
  public:
    // sample runs inside the pump, so it sees the bitmap as it is between two drawing steps of the
    // reader.
    explicit PumpProbe(std::function<int()> sample) : sample_(std::move(sample)) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) {
            return QObject::event(e);
        }
        samples.push_back(sample_());
        // Posting again keeps one event waiting for the next pump. Clearing running ends the
        // chain, which lets the queue drain once the read is over.
        if (running) {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return true;
    }
    std::vector<int> samples;
    bool running = true;

  private:
    std::function<int()> sample_;
};

TEST_F(ScreenFileTest, TheReaderPumpsAfterTheFillAndAfterEveryColumn) {
    const std::string path = dir.Write("black.bit", Bytes(576, 0xFF));
    Draw(AllPixels());
    PumpProbe probe([this] {
        int columns = 0;
        for (int page = 0; page < 6; ++page) {
            for (int x = 0; x < 96; ++x) {
                // A byte of 0xFF blackens eight rows at once, so its top and bottom pixel are
                // enough to tell a finished column from an undrawn one.
                columns += Pixel(x, page * 8) == clBlack && Pixel(x, page * 8 + 7) == clBlack;
            }
        }
        return columns;
    });
    // Posted before the read starts, so the first pump, right after the white fill, already finds
    // it and samples 0.
    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    form->ReadScreenFile(path);
    probe.running = false;
    QCoreApplication::sendPostedEvents(&probe);

    // A pump may deliver the probe more than once; what counts is that the
    // queue was served with 0, 1, 2 ... 576 columns drawn, in that order.
    std::vector<int> seen;
    // Folds repeated equal samples into one. Drawing two columns between pumps would still show,
    // as a number missing from the sequence.
    for (int columns : probe.samples) {
        if (seen.empty() || seen.back() != columns) {
            seen.push_back(columns);
        }
    }
    // 577 values, because the count runs from 0 after the fill up to and including 576.
    std::vector<int> expected(577);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(seen, expected);
}

TEST_F(ScreenFileTest, AnotherBitmapPutInDuringTheReadIsDrawnInto) {
    const std::string path = dir.Write("black.bit", Bytes(576, 0xFF));
    int pumps = 0;
    PumpProbe probe([&] {
        // Halfway through, a command replaces the screen bitmap by a small
        // one, as a Load inside the reader's pump would.
        if (++pumps == 50) {
            NewScreen(10, 10);
        }
        return 0;
    });
    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    form->ReadScreenFile(path);
    probe.running = false;
    QCoreApplication::sendPostedEvents(&probe);

    // The reader has to fetch the bitmap afresh as it goes on. Holding on to the first one would
    // leave the new one white at (9,9), and putting the first one back would change the size.
    EXPECT_EQ(Screen()->Width(), 10);
    EXPECT_EQ(Screen()->Height(), 10);
    EXPECT_EQ(Pixel(0, 0), clWhite) << "page 0 was drawn before the swap";
    EXPECT_EQ(Pixel(9, 9), clBlack) << "page 1 was drawn after it";
}
