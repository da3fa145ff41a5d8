// The open and save dialogs: filters, memory, checks, the overwrite question
// and the picture preview, driven as a person would.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>

#include <memory>
#include <string>

#include "../support/ModalBoxes.h"
#include "TestForm.h"

using namespace vcl;

namespace {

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
        folder.Write("a.bmp", OneBitBmp(10, 6, [](int x, int) { return x < 5; }));
        folder.Write("B.BMP", OneBitBmp(8, 8, [](int, int) { return false; }));
        folder.Write("c.bit", Bytes(576, 0));
        folder.Write("d.gif", Bytes{'G', 'I', 'F', '8', '9', 'a'});
        folder.Write("note.txt", Bytes{'h', 'i'});
    }

    QString In(const std::string& name) { return QString::fromStdString(folder.File(name)); }

    // Runs Execute of dialog with the answers given.
    bool Execute(TOpenDialog* dialog, ModalAnswerer& answer) {
        bool confirmed = false;
        answer.Run([&] { confirmed = dialog->Execute(); });
        return confirmed;
    }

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
        WaitUntil([&] { return ListedFiles(d).size() == 3; });
        all = ListedFiles(d);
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
    EXPECT_EQ(form->OpenDialog->FilterIndex(), 5);

    int filterShown = -1;
    QString nameShown;
    QString folderShown;
    ModalAnswerer second;
    second.Dialog([&](QFileDialog& d) {
        filterShown = CurrentFilter(d);
        nameShown = FileNameText(d);
        folderShown = d.directory().absolutePath();
        ChooseFilter(d, 0);
        TypeFileName(d, In("B.BMP"));
        Cancel(d);
    });
    EXPECT_FALSE(Execute(form->OpenDialog, second));
    EXPECT_EQ(filterShown, 4);
    EXPECT_EQ(nameShown, "a.bmp");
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
    EXPECT_EQ(form->SaveDialog->FileName(), folder.File("logo"));
}

TEST_F(FileDialogs, TheFolderOfATypedNameMustExist) {
    ModalAnswerer answer;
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

TEST_F(FileDialogs, ThePreviewShowsReadablePicturesAndNoneForOtherFiles) {
    form->OpenDialog->SetFilter("Everything|*");
    struct Seen {
        QString label;
        QString pane;
    };
    Seen bitmap, screen, text;
    ModalAnswerer answer;
    answer.Dialog([&](QFileDialog& d) {
        auto look = [&](const QString& name, Seen& seen, const QString& label) {
            EXPECT_TRUE(SelectListed(d, name)) << name.toStdString();
            WaitUntil([&] { return PreviewLabel(d) == label; });
            seen = {PreviewLabel(d), PreviewPaneText(d)};
        };
        look("a.bmp", bitmap, " (10x6)");
        look("c.bit", screen, "Picture:");
        look("a.bmp", bitmap, " (10x6)");
        look("note.txt", text, "Picture:");
        Cancel(d);
    });
    EXPECT_FALSE(Execute(form->OpenDialog, answer));
    EXPECT_EQ(bitmap.label, " (10x6)");
    EXPECT_EQ(bitmap.pane, "");
    EXPECT_EQ(screen.label, "Picture:");
    EXPECT_EQ(screen.pane, "(None)");
    EXPECT_EQ(text.label, "Picture:");
    EXPECT_EQ(text.pane, "(None)");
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
    const std::string text = "[FileDialog]\nshortcuts=file:///vux-marker\n";
    const Bytes stored(text.begin(), text.end());
    const std::string file = config + "/QtProject.conf";
    WriteBytes(file, stored);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.Path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));

    QList<QUrl> sidebar;
    ModalAnswerer open;
    open.Dialog([&](QFileDialog& d) {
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
    EXPECT_EQ(ReadBytes(file), stored);
    int entries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path())) {
        entries += entry.path() != config && entry.path() != file;
    }
    EXPECT_EQ(entries, 0);
}
