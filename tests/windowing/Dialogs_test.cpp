// The open and save dialogs: filters, memory, checks, the overwrite question
// and the picture preview, driven as a person would.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>

#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../graphics/MetafileIconData.h"
#include "../support/ModalBoxes.h"
#include "TestForm.h"
#include "vcl/qt/PicturePreview.h"

using namespace vcl;

namespace {

// Runs the open and save dialogs over a temporary folder of small files, with a ModalAnswerer in
// the user's place. Execute returns only when the dialog has closed, so each test first lists its
// answers, runs Execute through the fixture, and afterwards compares what the answers copied into
// local variables. The form lives through the whole test, which lets a second run show what the
// first one left in FileName and FilterIndex. The preview is filled while the dialog is open, so
// those tests wait for each expected state before they go on. A filter is a chain of description
// and pattern pairs split by bars.
const char* const kOpenFilter =
    "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
    "(*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles "
    "(*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|VUX Screen File (*.bit)|*.bit";

class FileDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TTestForm>(Application, files.Path());
        form->OpenDialog->SetFilter(kOpenFilter);
        form->OpenDialog->SetInitialDir(folder.Path().string());
        form->SaveDialog->SetInitialDir(folder.Path().string());
        // The 10 by 6 size is what the preview tests expect to see as " (10x6)".
        folder.Write("a.bmp", OneBitBmp(10, 6, [](int x, int) { return x < 5; }));
        // The capital extension checks that patterns ignore letter case.
        folder.Write("B.BMP", OneBitBmp(8, 8, [](int, int) { return false; }));
        folder.Write("c.bit", Bytes(576, 0));
        // A bare signature is enough here, as the file list goes by name and not by content.
        folder.Write("d.gif", Bytes{'G', 'I', 'F', '8', '9', 'a'});
        folder.Write("note.txt", Bytes{'h', 'i'});
    }

    // Gives the full path of a name in the temporary folder; an empty name gives the folder
    // itself.
    QString In(const std::string& name) { return QString::fromStdString(folder.File(name)); }

    // Runs Execute of dialog with the answers given.
    bool Execute(TOpenDialog* dialog, ModalAnswerer& answer) {
        bool confirmed = false;
        // Execute is called from inside Run so that the answers are at hand while it blocks. Its
        // result has to come out through the captured variable.
        answer.Run([&] { confirmed = dialog->Execute(); });
        return confirmed;
    }

    // Members are destroyed in reverse order, so the form goes first, while both folders it was
    // given still exist.
    TestFormFiles files;
    TempDir folder;
    std::unique_ptr<TTestForm> form;
};

TEST_F(FileDialogs, EntriesShowTheirDescriptionsAndMatchInAnyLetterCase) {
    QStringList texts;
    QStringList all, bitmaps, screens;
    ModalAnswerer answer;
    answer.Dialog([&](QFileDialog& d) {
        texts = FilterTexts(d);
        // The list fills after the dialog opens, so the test waits for the count. The result is
        // not checked here: if the wait runs out, the comparisons after the dialog show what was
        // listed.
        WaitUntil([&] { return ListedFiles(d).size() == 3; });
        all = ListedFiles(d);
        // ChooseFilter counts from 0, so 4 is the fifth entry, "Bitmaps (*.bmp)", and 8 the ninth,
        // for *.bit.
        ChooseFilter(d, 4);
        WaitUntil([&] { return ListedFiles(d).size() == 2; });
        bitmaps = ListedFiles(d);
        ChooseFilter(d, 8);
        WaitUntil([&] { return ListedFiles(d).size() == 1; });
        screens = ListedFiles(d);
        Cancel(d);
    });
    EXPECT_FALSE(Execute(form->OpenDialog, answer));
    EXPECT_EQ(texts, QStringList({"All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)",
                                  "CompuServe GIF Image (*.gif)", "JPEG Image File (*.jpg)",
                                  "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)", "Icons (*.ico)",
                                  "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)",
                                  "VUX Screen File (*.bit)"}));
    // Capitals sort before small letters, so B.BMP leads. c.bit and note.txt match none of the
    // patterns of the first entry.
    EXPECT_EQ(all, QStringList({"B.BMP", "a.bmp", "d.gif"}));
    EXPECT_EQ(bitmaps, QStringList({"B.BMP", "a.bmp"}));
    EXPECT_EQ(screens, QStringList({"c.bit"}));
}

TEST_F(FileDialogs, AConfirmedChoiceIsRememberedAndACancelChangesNothing) {
    ModalAnswerer first;
    first.Dialog([&](QFileDialog& d) {
        ChooseFilter(d, 4);
        TypeFileName(d, In("a.bmp"));
        Accept(d);
    });
    ASSERT_TRUE(Execute(form->OpenDialog, first));
    EXPECT_EQ(form->OpenDialog->FileName(), folder.File("a.bmp"));
    // FilterIndex counts from 1, so position 4 in the dialog is stored as 5.
    EXPECT_EQ(form->OpenDialog->FilterIndex(), 5);

    int filterShown = -1;
    QString nameShown;
    QString folderShown;
    ModalAnswerer second;
    second.Dialog([&](QFileDialog& d) {
        filterShown = CurrentFilter(d);
        nameShown = FileNameText(d);
        folderShown = d.directory().absolutePath();
        // Changes both the filter and the name before cancelling, so that anything wrongly kept
        // would show below.
        ChooseFilter(d, 0);
        TypeFileName(d, In("B.BMP"));
        Cancel(d);
    });
    EXPECT_FALSE(Execute(form->OpenDialog, second));
    EXPECT_EQ(filterShown, 4);
    // The stored full path is shown as a bare name, with its folder as the dialog's directory.
    EXPECT_EQ(nameShown, "a.bmp");
    // Both sides are written by QDir, so a separator at the end makes no difference.
    EXPECT_EQ(folderShown, QDir(In("")).absolutePath());
    EXPECT_EQ(form->OpenDialog->FileName(), folder.File("a.bmp"));
    EXPECT_EQ(form->OpenDialog->FilterIndex(), 5);
    // The save dialog keeps its own memory.
    EXPECT_EQ(form->SaveDialog->FileName(), "Screen.bit");
}

TEST_F(FileDialogs, TheSaveDialogProposesItsNameAndAddsNoExtension) {
    QString proposed;
    QStringList texts;
    ModalAnswerer answer;
    answer.Dialog([&](QFileDialog& d) {
        proposed = FileNameText(d);
        texts = FilterTexts(d);
        TypeFileName(d, In("logo"));
        Accept(d);
    });
    ASSERT_TRUE(Execute(form->SaveDialog, answer));
    EXPECT_EQ(proposed, "Screen.bit");
    EXPECT_EQ(texts, QStringList{"VUX Screen Files (*.bit)"});
    // The name typed was "logo", and it must come back without ".bit".
    EXPECT_EQ(form->SaveDialog->FileName(), folder.File("logo"));
}

TEST_F(FileDialogs, TheFolderOfATypedNameMustExist) {
    ModalAnswerer answer;
    // After OK in the message box the dialog is open again, so a third answer has to cancel it or
    // Execute would not end.
    answer
        .Dialog([&](QFileDialog& d) {
            TypeFileName(d, In("missing/Screen.bit"));
            Accept(d);
        })
        .Press("OK")
        .Dialog([&](QFileDialog& d) { Cancel(d); });
    EXPECT_FALSE(Execute(form->SaveDialog, answer));
    ASSERT_EQ(answer.Boxes().size(), 1u);
    EXPECT_TRUE(answer.Boxes()[0].text.contains("Path not found"));
    // The refused name must not replace the one proposed before.
    EXPECT_EQ(form->SaveDialog->FileName(), "Screen.bit");
}

TEST_F(FileDialogs, TheOpenDialogWantsAnExistingFile) {
    ModalAnswerer answer;
    answer
        .Dialog([&](QFileDialog& d) {
            TypeFileName(d, In("nothing.bmp"));
            Accept(d);
        })
        .Press("OK")
        .Dialog([&](QFileDialog& d) { Cancel(d); });
    EXPECT_FALSE(Execute(form->OpenDialog, answer));
    ASSERT_EQ(answer.Boxes().size(), 1u);
    EXPECT_TRUE(answer.Boxes()[0].text.contains("File not found"));
    EXPECT_EQ(form->OpenDialog->FileName(), "");
}

TEST_F(FileDialogs, AnExistingSaveTargetIsReplacedOnlyAfterAYes) {
    ModalAnswerer declined;
    // "No" leads back to the dialog, which then needs a cancel. "Yes" below ends the run, so that
    // chain has no third answer. c.bit is there from SetUp.
    declined
        .Dialog([&](QFileDialog& d) {
            TypeFileName(d, In("c.bit"));
            Accept(d);
        })
        .Press("No")
        .Dialog([&](QFileDialog& d) { Cancel(d); });
    EXPECT_FALSE(Execute(form->SaveDialog, declined));
    ASSERT_EQ(declined.Boxes().size(), 1u);
    EXPECT_TRUE(declined.Boxes()[0].text.contains("already exists"));
    EXPECT_EQ(form->SaveDialog->FileName(), "Screen.bit");

    ModalAnswerer accepted;
    accepted
        .Dialog([&](QFileDialog& d) {
            TypeFileName(d, In("c.bit"));
            Accept(d);
        })
        .Press("Yes");
    EXPECT_TRUE(Execute(form->SaveDialog, accepted));
    EXPECT_EQ(form->SaveDialog->FileName(), folder.File("c.bit"));
}

// What the preview shows of one file: the label, the pane's text and the
// size of the picture drawn.
struct PreviewSeen {
    QString label;
    QString pane;
    QSize picture;
    // Compares label, text and size together, both for the waits and for the checks on whole
    // vectors.
    bool operator==(const PreviewSeen&) const = default;
};

// Looks the pane up by its object name. The result is null if there is none, and callers use it at
// once, so call this only for a dialog with a preview.
QWidget* Pane(const QFileDialog& d) {
    return d.findChild<QWidget*>(QString::fromLatin1(kPreviewPaneName));
}

// An image that is null has a size of 0 by 0, which is what the "(None)" cases expect.
PreviewSeen Seen(const QFileDialog& d) {
    return {PreviewLabel(d), PreviewPaneText(d), PreviewImage(d).size()};
}

// GoogleTest finds this function by its argument's namespace, so it must stay beside PreviewSeen.
// A failure then prints, for example, " (10x6)" "" 10x6 with the texts in quotes.
void PrintTo(const PreviewSeen& seen, std::ostream* out) {
    *out << '"' << seen.label.toStdString() << "\" \"" << seen.pane.toStdString() << "\" "
         << seen.picture.width() << "x" << seen.picture.height();
}

TEST_F(FileDialogs, ThePreviewShowsWhatThePictureLoaderReads) {
    // Lists every file, so that those which are not pictures can be selected too.
    form->OpenDialog->SetFilter("Everything|*");
    folder.Write("e.ico", BuildIcon());
    folder.Write("f.emf", BuildEmf());
    // A bitmap by name only: its 64 bytes have no bitmap header.
    folder.Write("g.bmp", Bytes(64, 'x'));
    struct Look {
        const char* name;
        PreviewSeen expected;
    };
    // Neighbouring entries expect different results. That matters, because the wait below would
    // otherwise be met at once by the preview of the file before. a.bmp comes twice to show that a
    // picture returns after an unreadable file.
    const Look looks[] = {
        {"a.bmp", {" (10x6)", "", {10, 6}}},
        {"c.bit", {"Picture:", "(None)", {0, 0}}},
        {"e.ico", {" (2x2)", "", {2, 2}}},
        {"f.emf", {" (32x16)", "", {32, 16}}},  // a metafile, as our playback draws it
        {"g.bmp", {"Picture:", "(None)", {0, 0}}},
        {"a.bmp", {" (10x6)", "", {10, 6}}},
        {"note.txt", {"Picture:", "(None)", {0, 0}}},
    };
    std::vector<PreviewSeen> seen;
    QImage icon;
    QColor background;
    ModalAnswerer answer;
    answer.Dialog([&](QFileDialog& d) {
        for (const Look& look : looks) {
            EXPECT_TRUE(SelectListed(d, look.name)) << look.name;
            WaitUntil([&] { return Seen(d) == look.expected; });
            seen.push_back(Seen(d));
            // The image and the pane's colour must be copied now, while the dialog exists.
            if (QString::fromLatin1(look.name).endsWith(".ico")) {
                icon = PreviewImage(d);
                background = Pane(d)->palette().color(QPalette::Base);
            }
        }
        Cancel(d);
    });
    EXPECT_FALSE(Execute(form->OpenDialog, answer));
    // Stops here on a wrong count, before the loop pairs the two lists by index.
    ASSERT_EQ(seen.size(), std::size(looks));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], looks[i].expected) << looks[i].name;
    }
    // The icon as our own reader draws it: the pixel its mask hides shows
    // the pane's background.
    ASSERT_EQ(icon.size(), QSize(2, 2));
    EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(icon.pixel(1, 1), background.rgb());
}

// Whatever is not a readable file shows "(None)": a folder, and a new
// folder, where nothing is selected yet.
TEST_F(FileDialogs, ThePreviewShowsNoneForAFolderAndANewFolder) {
    std::filesystem::create_directory(folder.Path() / "sub");
    form->OpenDialog->SetFilter("Everything|*");
    const PreviewSeen picture{" (10x6)", "", {10, 6}};
    const PreviewSeen none{"Picture:", "(None)", {0, 0}};
    std::vector<PreviewSeen> seen;
    ModalAnswerer answer;
    answer.Dialog([&](QFileDialog& d) {
        const auto look = [&](const PreviewSeen& expected) {
            // Each expected state differs from the one before it, so an old preview cannot satisfy
            // the wait.
            WaitUntil([&] { return Seen(d) == expected; });
            seen.push_back(Seen(d));
        };
        EXPECT_TRUE(SelectListed(d, "a.bmp"));
        look(picture);
        EXPECT_TRUE(SelectListed(d, "sub"));
        look(none);
        EXPECT_TRUE(SelectListed(d, "a.bmp"));
        look(picture);
        // Comes straight after a picture was shown, so "(None)" can only result from the change of
        // folder.
        d.setDirectory(In("sub"));  // as the folder list or the sidebar goes there
        look(none);
        Cancel(d);
    });
    EXPECT_FALSE(Execute(form->OpenDialog, answer));
    EXPECT_EQ(seen, (std::vector<PreviewSeen>{picture, none, picture, none}));
}

// 62 bytes claiming a one-bit picture of 131072 x 65536: 1 GiB of pixel
// memory, just inside the reader's cap, and no pixel data at all. A 1 KB
// run-length file claiming 32768 x 32768 keeps its reader busy for a while.
TEST_F(FileDialogs, ThePreviewShowsHugePicturesScaledDownAndNeverWaitsForOne) {
    // At one bit a pixel a row takes 131072 / 8 = 16384 bytes, and 65536 such rows make 1 GiB. The
    // file's 62 bytes are headers of 14 and 40 and two table entries of 4.
    BmpFields huge;
    huge.width = 131072;
    huge.height = 65536;
    huge.bitCount = 1;
    // Index 0 is red, so red in the preview shows that missing pixels are read as index 0.
    huge.table = {RGB(255, 0, 0), clBlack};
    folder.Write("huge.bmp", BuildBmp(huge));
    BmpFields rle;
    rle.width = 32768;
    rle.height = 32768;
    rle.bitCount = 8;
    // In the bitmap format, 1 stands for run-length coding with 8 bits a pixel. There, each pair
    // of zero bytes ends a line, so 1000 bytes end 500 of the 32768 lines.
    rle.compression = 1;
    rle.coloursUsed = 1;
    rle.table = {clBlack};
    rle.pixels = Bytes(1000, 0);  // ends of line
    folder.Write("rle.bmp", BuildBmp(rle));

    PreviewSeen bomb;
    QImage picture;
    QSize pane;
    PreviewSeen afterRle;
    bool rleSizeShown = false;
    ModalAnswerer answer;
    answer.Dialog([&](QFileDialog& d) {
        EXPECT_TRUE(SelectListed(d, "huge.bmp"));
        // Waits for the image and not just the label, under a larger limit because this read is
        // long.
        WaitUntil([&] { return !PreviewImage(d).isNull(); }, 20000);
        bomb = Seen(d);
        picture = PreviewImage(d);
        pane = Pane(d)->size();
        // A newer selection stops the read under way and wins.
        EXPECT_TRUE(SelectListed(d, "rle.bmp"));
        // Only the label is awaited: the size has to show while the pixels are still being read.
        rleSizeShown = WaitUntil([&] { return PreviewLabel(d) == " (32768x32768)"; });
        EXPECT_TRUE(SelectListed(d, "a.bmp"));
        // If the abandoned read could still deliver its result, it would replace this small
        // picture.
        WaitUntil([&] { return Seen(d) == PreviewSeen{" (10x6)", "", {10, 6}}; }, 20000);
        afterRle = Seen(d);
        // Closing while a read is under way stops it.
        EXPECT_TRUE(SelectListed(d, "rle.bmp"));
        Cancel(d);
    });
    EXPECT_FALSE(Execute(form->OpenDialog, answer));
    EXPECT_EQ(bomb.label, " (131072x65536)");
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.width(), pane.width());
    EXPECT_LE(picture.height(), pane.height());
    // 131072 / 65536 is 2, and scaling down must keep that ratio.
    EXPECT_EQ(picture.width(), 2 * picture.height()) << "the picture's aspect is kept";
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0)) << "index 0 where the file has no pixels";
    EXPECT_TRUE(rleSizeShown) << "the size shows as soon as the header is read";
    EXPECT_EQ(afterRle, (PreviewSeen{" (10x6)", "", {10, 6}}));
}

}  // namespace

// What the dialogs remember lasts for the run: Qt's file dialog reads and
// writes settings of its own in the user's configuration folder unless it is
// kept from doing so. (CTest runs each test in a process of its own, so the
// folders set here are the ones Qt looks in.)
TEST_F(FileDialogs, NothingIsReadFromOrWrittenToTheUsersFolders) {
    TempDir home;
    const std::string config = home.File(".config");
    std::filesystem::create_directory(config);
    // A settings file in Qt's own format with a made-up sidebar folder: were Qt to read it, the
    // marker would appear among the sidebar's entries.
    const std::string text = "[FileDialog]\nshortcuts=file:///vux-marker\n";
    const Bytes stored(text.begin(), text.end());
    const std::string file = config + "/QtProject.conf";
    WriteBytes(file, stored);
    // The old values are put back below. The checks in between use EXPECT, which does not leave
    // the test, so a failure cannot skip that step.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.Path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));

    QList<QUrl> sidebar;
    ModalAnswerer open;
    open.Dialog([&](QFileDialog& d) {
        // Taken while the dialog is open, and compared after the environment is restored.
        sidebar = d.sidebarUrls();
        TypeFileName(d, In("a.bmp"));
        Accept(d);
    });
    EXPECT_TRUE(Execute(form->OpenDialog, open));
    ModalAnswerer save;
    save.Dialog([&](QFileDialog& d) {
        TypeFileName(d, In("new.bit"));
        Accept(d);
    });
    EXPECT_TRUE(Execute(form->SaveDialog, save));

    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_FALSE(sidebar.contains(QUrl(QStringLiteral("file:///vux-marker"))));
    // The same bytes as before mean that nothing was saved into the file.
    EXPECT_EQ(ReadBytes(file), stored);
    int entries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path())) {
        // The comparison adds 1 for each entry besides the two made above, so one new file or
        // folder at any depth makes the count non-zero.
        entries += entry.path() != config && entry.path() != file;
    }
    EXPECT_EQ(entries, 0);
}
