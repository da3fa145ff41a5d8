// The picture loader: choosing the reader by extension, the failures that
// come before and after opening the file, keeping the old graphic on
// failure, and the picture's bitmap.
#include <gtest/gtest.h>

#include <filesystem>

#include "BmpBuilder.h"
#include "GraphicsTestSupport.h"
#include "MetafileIconData.h"
#include "UnreadableFile.h"

using namespace vcl;

namespace {

// Gives every pixel the value 0x336699. In 24 bits it reads back as RGB(0x33, 0x66, 0x99), the
// colour Fixture::Unchanged looks for.
Bytes SmallBmp(int width, int height) {
    BmpFields s;
    s.width = width;
    s.height = height;
    s.bitCount = 24;
    s.pixels = Rows(width, height, 24, [](int, int) { return 0x336699u; });
    return BuildBmp(s);
}

// A picture holding a 3 x 2 bitmap, with its change count.
struct Fixture {
    // Members are destroyed in reverse order, so the picture goes before the folder its file came
    // from.
    TempDir dir;
    TPicture picture;
    int changes = 0;
    Fixture() {
        // The first load comes before the handler is set, so it is not counted and changes starts
        // at 0. The handler holds this, so a Fixture must stay where it was built.
        picture.LoadFromFile(dir.Write("start.bmp", SmallBmp(3, 2)));
        picture.OnChange = [this] { ++changes; };
    }
    // The cast gives null for an absent graphic or one of another class, and the chain stops there
    // before the pointer is used. The 3 x 2 size tells the starting picture from the 2 x 2 bitmaps
    // some failure cases write.
    bool Unchanged() const {
        const auto* bitmap = dynamic_cast<const TBitmap*>(picture.Graphic());
        return changes == 0 && bitmap != nullptr && bitmap->Width() == 3 && bitmap->Height() == 2 &&
               bitmap->GetPixel(0, 0) == RGB(0x33, 0x66, 0x99);
    }
};

}  // namespace

TEST(FileFormats, ListsTheFourKindsInOrder) {
    const auto& formats = TFileFormatsList();
    // A fatal check, because the loop below indexes two arrays of four entries by the size of the
    // list.
    ASSERT_EQ(formats.size(), 4u);
    const char* expected[][2] = {
        {"wmf", "Metafiles"}, {"emf", "Enhanced Metafiles"}, {"ico", "Icons"}, {"bmp", "Bitmaps"}};
    const char* classes[] = {"TMetafile", "TMetafile", "TIcon", "TBitmap"};
    for (std::size_t i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(formats[i].Extension, expected[i][0]);
        EXPECT_EQ(formats[i].Description, expected[i][1]);
        // Both metafile entries must create the same class, so the extension alone does not tell
        // the two kinds apart.
        EXPECT_EQ(formats[i].Create()->ClassName(), classes[i]);
    }
}

TEST(PictureLoader, ChoosesTheReaderByExtensionInAnyCase) {
    struct Case {
        const char* name;
        Bytes content;
        const char* className;
    };
    // The extension picks the class, and for metafiles the content decides the rest: enhanced data
    // loads under .wmf and placeable data under .emf. Only the part after the last dot counts in
    // a.b.bmp, and a file of no bytes still loads as a bitmap.
    const Case cases[] = {
        {"PHOTO.BMP", SmallBmp(5, 4), "TBitmap"},  {"photo.Bmp", SmallBmp(5, 4), "TBitmap"},
        {"a.b.bmp", SmallBmp(5, 4), "TBitmap"},    {"icon.ICO", BuildIcon(), "TIcon"},
        {"enhanced.wmf", BuildEmf(), "TMetafile"}, {"placeable.emf", BuildPlaceable(), "TMetafile"},
        {"empty.bmp", Bytes{}, "TBitmap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so the change count starts from 0 and the load replaces a
        // known bitmap.
        Fixture f;
        f.picture.LoadFromFile(f.dir.Write(c.name, c.content));
        ASSERT_NE(f.picture.Graphic(), nullptr);
        EXPECT_EQ(f.picture.Graphic()->ClassName(), c.className);
        // One load reports one change, also when the new graphic is of the same class as the old
        // one.
        EXPECT_EQ(f.changes, 1);
    }
}

TEST(PictureLoader, FailuresKeepTheOldGraphic) {
    struct Case {
        const char* name;  // written to the folder unless content is absent
        bool write;
        Bytes content;
        Failure failure;
        std::string text;  // "%s" stands for the full path
    };
    // Icon data that the icon reader refuses as not valid, although it is long enough to be read.
    Bytes cursor = BuildIcon(2);
    // The extension is judged before the file is opened: photo.jpg does not exist and still fails
    // for its extension, while missing.bmp fails to open. The message keeps the case of the
    // extension and shows a lone dot when there is none. Too little data is a read error: 10 bytes
    // cannot fill the 14-byte bitmap file header, while 40 bytes of 'x' can and are refused for
    // what they say.
    const Case cases[] = {
        {"photo.gif", true, SmallBmp(2, 2), Failure::InvalidGraphic,
         "Unknown picture file extension (.gif)"},
        {"photo.jpg", false, {}, Failure::InvalidGraphic, "Unknown picture file extension (.jpg)"},
        {"photo.Jpeg",
         false,
         {},
         Failure::InvalidGraphic,
         "Unknown picture file extension (.Jpeg)"},
        {"screen.BIT", true, Bytes(576, 0), Failure::InvalidGraphic,
         "Unknown picture file extension (.BIT)"},
        {"noextension", true, SmallBmp(2, 2), Failure::InvalidGraphic,
         "Unknown picture file extension (.)"},
        {"endsindot.", true, SmallBmp(2, 2), Failure::InvalidGraphic,
         "Unknown picture file extension (.)"},
        {"missing.bmp", false, {}, Failure::OpenError, "Cannot open file %s"},
        {"text.bmp", true, Bytes(40, 'x'), Failure::InvalidGraphic, "Bitmap image is not valid"},
        {"short.bmp", true, Bytes(10, 'B'), Failure::ReadError, "Stream read error"},
        {"cursor.ico", true, cursor, Failure::InvalidGraphic, "Icon image is not valid"},
        {"tiny.ico", true, Bytes(4, 0), Failure::ReadError, "Stream read error"},
        {"plain.wmf", true, BuildWmf(), Failure::InvalidGraphic, "Metafile is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // For cases that are not written only the path is made, so the loader is given a name with
        // no file behind it.
        const std::string path = c.write ? f.dir.Write(c.name, c.content) : f.dir.File(c.name);
        const Outcome outcome = Capture([&] { f.picture.LoadFromFile(path); });
        std::string text = c.text;
        // The folder is known only at run time, so the full path is put into the expected text
        // here.
        if (const auto at = text.find("%s"); at != std::string::npos) {
            text.replace(at, 2, path);
        }
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(outcome.text, text);
        EXPECT_TRUE(f.Unchanged());
    }
}

TEST(PictureLoader, CannotOpenAFolder) {
    Fixture f;
    const std::string folder = f.dir.File("folder.bmp");
    // The folder's name ends in .bmp so that it gets past the choice of reader. The failure then
    // has to come from opening it.
    std::filesystem::create_directory(folder);
    Outcome outcome = Capture([&] { f.picture.LoadFromFile(folder); });
    EXPECT_EQ(outcome.failure, Failure::OpenError);
    EXPECT_EQ(outcome.text, "Cannot open file " + folder);
    EXPECT_TRUE(f.Unchanged());
}

TEST(PictureLoader, CannotOpenAnUnreadableFile) {
    Fixture f;
    const std::string locked = f.dir.Write("locked.bmp", SmallBmp(2, 2));
    const UnreadableFile unreadable(locked);
    // Stops the test if the file can still be read, since the load would then succeed and the
    // checks below would say nothing about access. The content is a valid bitmap, which leaves
    // access as the only reason to fail.
    ASSERT_TRUE(unreadable.Unreadable());
    const Outcome outcome = Capture([&] { f.picture.LoadFromFile(locked); });
    EXPECT_EQ(outcome.failure, Failure::OpenError);
    EXPECT_EQ(outcome.text, "Cannot open file " + locked);
    EXPECT_TRUE(f.Unchanged());
}

TEST(Picture, BitmapReplacesAnIconOrMetafileByAnEmptyBitmap) {
    for (const auto& [name, content] :
         {std::pair<const char*, Bytes>{"a.ico", BuildIcon()}, {"a.emf", BuildEmf()}}) {
        SCOPED_TRACE(name);
        Fixture f;
        f.picture.LoadFromFile(f.dir.Write(name, content));
        TBitmap* bitmap = f.picture.Bitmap();
        // One change for the load and one for the icon or metafile giving way to the empty bitmap.
        EXPECT_EQ(f.changes, 2);
        EXPECT_TRUE(bitmap->Empty());
        EXPECT_EQ(bitmap->PixelFormat(), pfDevice);
        // The picture holds the very bitmap it returned, so edits through the pointer are edits of
        // the picture. A second call must not make another one.
        EXPECT_EQ(f.picture.Graphic(), bitmap);
        EXPECT_EQ(f.picture.Bitmap(), bitmap) << "a bitmap is the answer, unchanged";
        EXPECT_EQ(f.changes, 2);
        // An empty bitmap has no pixels to convert but still takes on and reports the new format.
        bitmap->SetPixelFormat(pf1bit);
        EXPECT_EQ(bitmap->PixelFormat(), pf1bit);
    }
}

TEST(Picture, ForwardsChangesOfItsBitmap) {
    Fixture f;
    // The graphic is a bitmap already, so asking for it replaces nothing and reports no change.
    TBitmap* bitmap = f.picture.Bitmap();
    EXPECT_EQ(f.changes, 0);
    bitmap->Canvas()->SetPixels(1, 1, clBlack);
    bitmap->SetPixelFormat(pf1bit);
    // One change from the canvas pixel and one from the reduction, both made on the bitmap and
    // passed on by the picture.
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(f.picture.Bitmap(), bitmap) << "the reduction keeps the bitmap object";
    bitmap->SetPixelFormat(pf1bit);
    EXPECT_EQ(f.changes, 2) << "already one bit: nothing happens";
}
