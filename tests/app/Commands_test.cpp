// The Load and Save commands through their real dialogs and boxes: which
// reader a name goes to, every outcome the commands leave behind, what the
// dialogs remember, and a Load that runs inside a screen-file read.
#include <sys/stat.h>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <filesystem>

#include "../graphics/BmpBuilder.h"
#include "../graphics/MetafileIconData.h"
#include "MainFormFixture.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "vcl/qt/WidgetRef.h"

using namespace vcl;

namespace {

// Compared with the box's whole text, so the line break and the dots have to match too.
const QString kBitDepthText = "The bit-depth is not 1-bit.\nConverting... May result in corruption";

// A 96 x 48 screen file whose only set pixel is (x, y).
Bytes ScreenWithPixel(int x, int y) {
    // The file holds 6 pages of 96 bytes, one byte for 8 rows of a column, lowest bit at the top.
    // Pixel (10, 20) is in page 2, so byte 96 * 2 + 10 = 202, bit 4, value 0x10. Nothing checks
    // the range: x must be below 96 and y below 48.
    Bytes bytes(576, 0);
    bytes[static_cast<std::size_t>(96 * (y / 8) + x)] = static_cast<std::uint8_t>(1u << (y % 8));
    return bytes;
}

// A one-bit bitmap file, white then black like the initial picture, with one
// black pixel at (x, y).
Bytes OneBitBmp(int width, int height, int x, int y) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = 1;
    // Entry 0 is white and entry 1 black, so the true that the lambda gives for the chosen pixel
    // comes out black.
    fields.table = {clWhite, clBlack};
    fields.pixels = Rows(width, height, 1, [&](int px, int py) { return px == x && py == y; });
    return BuildBmp(fields);
}

// A 24-bit bitmap file: black left half, white right half, one red pixel.
Bytes TrueColourBmp(int width, int height) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = 24;
    fields.pixels = Rows(width, height, 24, [&](int x, int y) {
        // The red pixel sits in the black half and is expected to turn black when the picture is
        // reduced, so the reduced picture is a plain black half beside a white one.
        if (x == 1 && y == 1) {
            return Bgr(RGB(255, 0, 0));
        }
        return Bgr(x < width / 2 ? clBlack : clWhite);
    });
    return BuildBmp(fields);
}

}  // namespace

// Presses the form's real buttons and answers what they open. A Load or Save does not return until
// its dialog and boxes are closed, so the helpers queue the answers first and then click inside
// Run.
class CommandsTest : public MainFormTest {
  protected:
    QPushButton* Button(TButton* button) {
        // The cast gives null if the button's widget were another class, and the click that
        // follows would then crash.
        return qobject_cast<QPushButton*>(ControlWidget(*button));
    }

    // Presses Load, chooses path in the open dialog, and answers the boxes
    // that follow with OK; returns the boxes' records.
    std::vector<BoxRecord> Load(const std::string& path, int boxes) {
        ModalAnswerer answer;
        answer.Dialog([path](QFileDialog& d) {
            TypeFileName(d, QString::fromStdString(path));
            Accept(d);
        });
        // Queued after the file dialog's answer, in the order the boxes appear. The records
        // returned let a test check what they said.
        for (int i = 0; i < boxes; ++i) {
            answer.Press("OK");
        }
        answer.Run([&] { Button(form->LoadBtn)->click(); });
        return answer.Boxes();
    }

    std::vector<BoxRecord> Save(const std::string& path, int boxes,
                                const QString& firstButton = "OK") {
        ModalAnswerer answer;
        answer.Dialog([path](QFileDialog& d) {
            TypeFileName(d, QString::fromStdString(path));
            Accept(d);
        });
        for (int i = 0; i < boxes; ++i) {
            // The first button differs because the question about overwriting comes before other
            // messages. With 2 boxes and "Yes", the file is overwritten and the box after that
            // gets OK.
            answer.Press(i == 0 ? firstButton : "OK");
        }
        answer.Run([&] { Button(form->SaveBtn)->click(); });
        return answer.Boxes();
    }

    void CancelDialogOf(TButton* button) {
        ModalAnswerer answer;
        answer.Dialog([](QFileDialog& d) { Cancel(d); });
        answer.Run([&] { Button(button)->click(); });
    }

    // Puts a 24-bit picture into the screen without reducing it.
    void LoadTrueColourDirectly() {
        // Goes to the image's picture and not through the form's load, which would warn and reduce
        // it to one bit. Tests that need a 24-bit screen to see whether a command reduces it start
        // from here.
        form->VuxImage->Picture()->LoadFromFile(dir.Write("colour.bmp", TrueColourBmp(8, 4)));
        ASSERT_EQ(Screen()->PixelFormat(), pf24bit);
    }

    TempDir dir;
};

TEST_F(CommandsTest, TheExtensionDecidesBetweenTheScreenFileReaderAndThePictureLoader) {
    // A folder with the screen file's extension: for "old.bit/logo" the dot in the folder's name
    // must not count as the file's extension.
    std::filesystem::create_directory(dir.File("old.bit"));
    std::filesystem::create_directory(dir.File("screens"));
    const struct {
        const char* name;
        const char* failure;  // null: read as a screen file
    } cases[] = {
        {"screens/logo.bit", nullptr},
        {"screens/logo.tar.bit", nullptr},
        {"screens/.bit", nullptr},
        {"screens/LOGO.BIT", "Unknown picture file extension (.BIT)"},
        {"screens/logo.Bit", "Unknown picture file extension (.Bit)"},
        {"screens/logo.bit.bmp", "Bitmap image is not valid"},
        {"old.bit/logo", "Unknown picture file extension (.)"},
        {"screens/logo.", "Unknown picture file extension (.)"},
        {"screens/photo.gif", "Unknown picture file extension (.gif)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The content is a whole screen file under each name, so the name alone decides the
        // outcome. That is why logo.bit.bmp fails as a bitmap.
        const std::string path = dir.Write(c.name, ScreenWithPixel(5, 6));
        // Put back for each case, so that a pixel left by the case before cannot pass for this
        // one's result. Its black pixel (1, 1) differs from the file's (5, 6).
        form->VuxImage->Picture()->LoadFromFile(dir.Write("start.bmp", OneBitBmp(96, 48, 1, 1)));
        std::string failure;
        ModalAnswerer answer;
        answer.Run([&] {
            try {
                // Called directly, not through the button, the load lets its exception out. The
                // bare message can then be compared, without the box.
                form->LoadPictureFile(path);
            } catch (const Exception& e) {
                failure = e.Message();
            }
        });
        if (c.failure == nullptr) {
            EXPECT_EQ(failure, "");
            EXPECT_EQ(BlackPixels(), (std::set<std::pair<int, int>>{{5, 6}}));
        } else {
            EXPECT_EQ(failure, c.failure);
            EXPECT_EQ(BlackPixels(), (std::set<std::pair<int, int>>{{1, 1}})) << "image unchanged";
        }
    }
}

TEST_F(CommandsTest, APictureThatIsAPipeIsRefusedNotWaitedFor) {
    const std::string pipe = dir.File("pipe.bmp");
    // A pipe with no writer blocks whoever opens it for reading in the usual way, so a load that
    // did not refuse it would hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        form->LoadPictureFile(pipe);
        ADD_FAILURE() << "a pipe was read";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + pipe);
    }
}

// Whatever is loaded, the screen ends up as a one-bit bitmap. The cases differ in whether the
// warning comes and in the size left: an empty file, an icon and the metafiles load without an
// error box but leave a bitmap of 0 x 0.
TEST_F(CommandsTest, LoadingPictures) {
    const struct {
        const char* name;
        Bytes content;
        bool warns;
        int width, height;
        std::set<std::pair<int, int>> black;
    } cases[] = {
        {"one-bit.bmp", OneBitBmp(96, 48, 10, 20), false, 96, 48, {{10, 20}}},
        {"small.BMP", OneBitBmp(32, 32, 31, 31), false, 32, 32, {{31, 31}}},
        {"colour.bmp",
         TrueColourBmp(8, 4),
         true,
         8,
         4,
         {{0, 0},
          {1, 0},
          {2, 0},
          {3, 0},
          {0, 1},
          {1, 1},
          {2, 1},
          {3, 1},
          {0, 2},
          {1, 2},
          {2, 2},
          {3, 2},
          {0, 3},
          {1, 3},
          {2, 3},
          {3, 3}}},
        {"empty.bmp", {}, true, 0, 0, {}},
        {"icon.ico", BuildIcon(), true, 0, 0, {}},
        {"drawing.emf", BuildEmf(), true, 0, 0, {}},
        {"drawing.wmf", BuildPlaceable(), true, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One answer is queued for the warning where it is due. One-bit bitmaps get none.
        const auto boxes = Load(dir.Write(c.name, c.content), c.warns ? 1 : 0);
        if (c.warns) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, kBitDepthText);
            EXPECT_EQ(boxes[0].title, "VUX Writer");
            EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
        }
        EXPECT_EQ(Screen()->PixelFormat(), pf1bit);
        EXPECT_EQ(Screen()->Width(), c.width);
        EXPECT_EQ(Screen()->Height(), c.height);
        // Compares the whole set of black pixels, so a stray one fails as surely as a missing one.
        EXPECT_EQ(BlackPixels(), c.black);
    }
}

TEST_F(CommandsTest, ALoaderFailureShowsTheErrorBoxAndLeavesTheImageUnreduced) {
    // Loaded once for all the cases: a failed load must leave it as it is, so each case also
    // checks what the one before left.
    LoadTrueColourDirectly();
    const struct {
        const char* name;
        Bytes content;
        QString text;
    } cases[] = {
        {"photo.gif", Bytes{'G', 'I', 'F'}, "Unknown picture file extension (.gif)"},
        {"photo.jpeg", Bytes{1}, "Unknown picture file extension (.jpeg)"},
        {"SCREEN.BIT", Bytes(576, 0xFF), "Unknown picture file extension (.BIT)"},
        {"logo", Bytes(576, 0xFF), "Unknown picture file extension (.)"},
        {"text.bmp",
         Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'},
         "Bitmap image is not valid."},
        {"short.bmp", Bytes(10, 'B'), "Stream read error."},
        {"cursor.ico", BuildIcon(2), "Icon image is not valid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto boxes = Load(dir.Write(c.name, c.content), 1);
        // Just the error box: the warning about the bit depth must not follow a failed load,
        // though the picture on the screen is still 24-bit.
        ASSERT_EQ(boxes.size(), 1u);
        // The box adds a full stop when the message ends in a letter, as in "Bitmap image is not
        // valid", but not after a closing bracket. The messages caught as exceptions in the
        // extension test have none.
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].title, "VUX Writer");
        EXPECT_EQ(Screen()->PixelFormat(), pf24bit) << "no reduction after a failure";
        EXPECT_EQ(Screen()->Width(), 8);
    }
}

TEST_F(CommandsTest, CancellingChangesNothing) {
    LoadTrueColourDirectly();
    const std::string existing = dir.Write("keep.bit", Bytes{1, 2, 3});
    // A 24-bit screen shows that a cancelled Save does not reduce the picture either, though one
    // carried out does.
    for (TButton* button : {form->LoadBtn, form->SaveBtn}) {
        CancelDialogOf(button);
        EXPECT_EQ(Screen()->PixelFormat(), pf24bit);
        EXPECT_EQ(Screen()->Width(), 8);
    }
    EXPECT_EQ(ReadBytes(existing), (Bytes{1, 2, 3}));
}

TEST_F(CommandsTest, SavingWritesTheScreenUnderTheNameAsTyped) {
    // The picture is 96 x 48, so what is saved can be compared byte for byte with the file that
    // was loaded.
    Load(dir.Write("pixel.bit", ScreenWithPixel(10, 20)), 0);
    EXPECT_TRUE(Save(dir.File("logo"), 0).empty());
    EXPECT_EQ(ReadBytes(dir.File("logo")), ScreenWithPixel(10, 20)) << "no extension added";

    // The extension does not choose a format on saving: the same 576 bytes are written as for
    // "logo". Loading goes by the extension, so the file just saved is refused as a bitmap.
    EXPECT_TRUE(Save(dir.File("logo.bmp"), 0).empty());
    EXPECT_EQ(ReadBytes(dir.File("logo.bmp")), ScreenWithPixel(10, 20));
    const auto boxes = Load(dir.File("logo.bmp"), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Bitmap image is not valid.");
}

TEST_F(CommandsTest, SavingReducesTheScreenFirst) {
    LoadTrueColourDirectly();
    EXPECT_TRUE(Save(dir.File("colour.bit"), 0).empty());
    EXPECT_EQ(Screen()->PixelFormat(), pf1bit);
    Bytes expected(576, 0);
    for (int x = 0; x < 4; ++x) {
        // The picture is 8 x 4, so its rows 0 to 3 are the low four bits of page 0, giving 0x0F in
        // columns 0 to 3. The red pixel has become black, and what lies outside the picture is
        // written as 0.
        expected[static_cast<std::size_t>(x)] = 0x0F;  // the black half, rows 0-3
    }
    EXPECT_EQ(ReadBytes(dir.File("colour.bit")), expected);
}

TEST_F(CommandsTest, SavingOverAnExistingFileAsksFirst) {
    Load(dir.Write("pixel.bit", ScreenWithPixel(0, 0)), 0);
    // Longer than a screen file on purpose: a save that wrote over the start without cutting the
    // file would leave 424 old bytes at the end.
    const std::string target = dir.Write("old.bit", Bytes(1000, 0x55));

    // "No" returns to the dialog, which the person then cancels.
    ModalAnswerer declined;
    // The answers must follow this order, because "No" brings the file dialog back and a second
    // dialog answer has to be waiting for it.
    declined
        .Dialog([&](QFileDialog& d) {
            TypeFileName(d, QString::fromStdString(target));
            Accept(d);
        })
        .Press("No")
        .Dialog([](QFileDialog& d) { Cancel(d); });
    declined.Run([&] { Button(form->SaveBtn)->click(); });
    // Checked before the second save, which writes to the same target.
    EXPECT_EQ(ReadBytes(target), Bytes(1000, 0x55));

    const auto boxes = Save(target, 1, "Yes");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ReadBytes(target), ScreenWithPixel(0, 0)) << "exactly 576 bytes";
}

TEST_F(CommandsTest, SaveFailuresAreReportedAndTheScreenIsStillReduced) {
    const struct {
        const char* name;
        std::string path;
        int boxes;  // the overwrite question comes first for an existing target
        QString text;
    } cases[] = {
        // A folder that takes no new file, not even for the superuser.
        {"folder refuses new files", "/proc/vux-test.bit", 1, "Error opening file for write"},
        {"disk full", "/dev/full", 2, "Error writing file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, as the failed save before it has already reduced the screen
        // to one bit.
        LoadTrueColourDirectly();
        // /dev/full exists, so the overwrite question needs a "Yes" before the error. It opens
        // normally and fails when written to, which reaches the second message and not the first.
        const auto boxes = Save(c.path, c.boxes, c.boxes == 2 ? "Yes" : "OK");
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.boxes));
        // The last box is the error in both cases, with or without the question before it.
        EXPECT_EQ(boxes.back().text, c.text);
        EXPECT_EQ(boxes.back().icon, QMessageBox::NoIcon);
        EXPECT_EQ(Screen()->PixelFormat(), pf1bit);
    }
}

TEST_F(CommandsTest, EachDialogRemembersItsOwnFileAndFilter) {
    const std::string loaded = dir.Write("first.bmp", OneBitBmp(96, 48, 0, 0));
    ModalAnswerer first;
    first.Dialog([&](QFileDialog& d) {
        // The dialog's filters count from 0 here and FilterIndex from 1, so filter 0 is the first
        // and the 4 chosen below is read back as 5.
        EXPECT_EQ(CurrentFilter(d), 0);
        EXPECT_EQ(FileNameText(d), "");
        ChooseFilter(d, 4);  // Bitmaps (*.bmp)
        TypeFileName(d, QString::fromStdString(loaded));
        Accept(d);
    });
    first.Run([&] { Button(form->LoadBtn)->click(); });
    EXPECT_EQ(form->OpenDialog->FileName(), loaded);
    EXPECT_EQ(form->OpenDialog->FilterIndex(), 5);

    ModalAnswerer cancelled;
    cancelled.Dialog([&](QFileDialog& d) {
        EXPECT_EQ(CurrentFilter(d), 4);
        EXPECT_EQ(FileNameText(d), "first.bmp");
        // Another filter is picked before the cancel, since an untouched dialog could not show
        // that a cancelled choice is dropped.
        ChooseFilter(d, 8);
        Cancel(d);
    });
    cancelled.Run([&] { Button(form->LoadBtn)->click(); });
    EXPECT_EQ(form->OpenDialog->FilterIndex(), 5) << "a cancel changes nothing";

    ModalAnswerer save;
    save.Dialog([&](QFileDialog& d) {
        // The Load before this one has left a file name in its own dialog; Save still offers its
        // default.
        EXPECT_EQ(FileNameText(d), "Screen.bit");
        TypeFileName(d, QString::fromStdString(dir.File("saved.bit")));
        Accept(d);
    });
    save.Run([&] { Button(form->SaveBtn)->click(); });
    EXPECT_EQ(form->SaveDialog->FileName(), dir.File("saved.bit"));

    // A load between the two saves, so that a name shared by both dialogs would show up as
    // second.bit.
    Load(dir.Write("second.bit", Bytes(576, 0)), 0);
    ModalAnswerer again;
    again.Dialog([&](QFileDialog& d) {
        EXPECT_EQ(FileNameText(d), "saved.bit") << "not Screen.bit, not the file last loaded";
        Cancel(d);
    });
    again.Run([&] { Button(form->SaveBtn)->click(); });
}

TEST_F(CommandsTest, ALoadDuringAScreenFileReadRunsToItsEndInsideIt) {
    // All 576 bytes are 0xFF, so each pixel the reader draws is black and can be told from the
    // white of the small picture.
    const std::string screen = dir.Write("black.bit", Bytes(576, 0xFF));
    const std::string picture = dir.Write("small.bmp", OneBitBmp(40, 40, 39, 39));

    // After the reader's 50th pump the person presses Load and picks a picture.
    class Clicker : public QObject {
      public:
        std::function<void()> onPump;
        // Runs onPump when a posted event is delivered, which happens while the reader handles
        // waiting events. Other events go on to QObject.
        bool event(QEvent* e) override {
            if (e->type() != QEvent::User) {
                return QObject::event(e);
            }
            onPump();
            return true;
        }
    } clicker;
    int pumps = 0;
    bool innerLoadDone = false;
    clicker.onPump = [&] {
        // Each event posts the next, so the count moves on with the reader's pumps. At 50 the
        // chain stops and Load runs to its end inside the reader, with its own dialog; the picture
        // is one-bit, so an empty list of boxes is the expected result.
        if (++pumps == 50) {
            innerLoadDone = Load(picture, 0).empty();
        } else if (pumps < 50) {
            QCoreApplication::postEvent(&clicker, new QEvent(QEvent::User));
        }
    };
    // The first event is posted before the read starts; without it nothing would begin the chain.
    QCoreApplication::postEvent(&clicker, new QEvent(QEvent::User));
    form->LoadPictureFile(screen);

    EXPECT_TRUE(innerLoadDone);
    EXPECT_EQ(Screen()->Width(), 40) << "the reader went on in the picture the Load left";
    EXPECT_EQ(Screen()->PixelFormat(), pf1bit);
    // Columns drawn after the inner Load are black; the picture's own pixel
    // at (39, 39) lies in page 4, which the reader drew over.
    EXPECT_EQ(Pixel(39, 39), clBlack);
    EXPECT_EQ(Pixel(0, 0), clWhite) << "page 0, column 0 was drawn before the Load";
    // Row 8 is the first of page 1, which the reader came to after the Load, so its first column
    // is drawn in the new picture.
    EXPECT_EQ(Pixel(0, 8), clBlack);
}

TEST_F(CommandsTest, ALoadAtTheReadersFirstPumpLeavesTheReaderWithItsOwnFile) {
    const std::string screen = dir.Write("black.bit", Bytes(576, 0xFF));
    const std::string picture = dir.Write("small.bmp", OneBitBmp(40, 40, 39, 39));

    // The reader pumps once after its fill, before it opens its file: a Load
    // chosen then must not change the name the reader opens.
    class Clicker : public QObject {
      public:
        QPushButton* load = nullptr;
        bool event(QEvent* e) override {
            if (e->type() != QEvent::User) {
                return QObject::event(e);
            }
            // Opens a second file dialog from inside the reader's pump and returns once that Load
            // is over, so the reader waits for it.
            load->click();
            return true;
        }
    } clicker;
    clicker.load = Button(form->LoadBtn);
    ModalAnswerer answer;
    answer.Dialog([&](QFileDialog& d) {
        TypeFileName(d, QString::fromStdString(screen));
        Accept(d);
        // Posted after the name is accepted, so that the second click falls into the read of the
        // screen file and not into the choice of it.
        QCoreApplication::postEvent(&clicker, new QEvent(QEvent::User));
    });
    // Answers the inner Load's dialog. Answers are used in the order queued, so this one has to
    // come second.
    answer.Dialog([&](QFileDialog& d) {
        TypeFileName(d, QString::fromStdString(picture));
        Accept(d);
    });
    answer.Run([&] { Button(form->LoadBtn)->click(); });

    EXPECT_TRUE(answer.Boxes().empty()) << "the screen file is whole: no message";
    // The width is that of small.bmp: the inner Load's picture is the one on the screen, and the
    // outer read draws into it.
    EXPECT_EQ(Screen()->Width(), 40);
    // These points are white in small.bmp, so black there can have come from black.bit alone. (39,
    // 39) is left out because it is black in both.
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {20, 20}}) {
        EXPECT_EQ(Pixel(x, y), clBlack) << "drawn from black.bit at " << x << "," << y;
    }
}

TEST_F(CommandsTest, AScreenFileReadOverATrueColourPictureLeavesOneBitAndNoMessage) {
    LoadTrueColourDirectly();
    ModalAnswerer answer;
    // No answer is queued, and Boxes must stay empty: the warning that a true-colour bitmap file
    // brings does not come for a screen file, even over a 24-bit picture.
    answer.Run([&] { form->LoadPictureFile(dir.Write("screen.bit", Bytes(576, 0xFF))); });
    EXPECT_TRUE(answer.Boxes().empty());
    EXPECT_EQ(Screen()->PixelFormat(), pf1bit);
    // The reader keeps the size of the picture it draws into, 8 x 4, and does not make it 96 x 48.
    EXPECT_EQ(Screen()->Width(), 8);
    EXPECT_EQ(Screen()->Height(), 4);
    // The bottom right pixel was white in the colour picture, so black shows that the file was
    // drawn over it.
    EXPECT_EQ(Pixel(7, 3), clBlack);
}
