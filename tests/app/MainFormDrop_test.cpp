// Files dropped on the main window are loaded in turn, as the Load command
// loads them; a failure shows the error box and ends that drop only.
#include <memory>
#include <string>
#include <vector>

#include "DropEvents.h"
#include "MainFormFixture.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/Qibdropfile.h"
#include "vcl/qt/WidgetRef.h"
#include "vcl/qt/WindowRecord.h"

using namespace vcl;

namespace {

const Bytes kAllBlack(576, 0xFF);
const Bytes kAllWhite(576, 0x00);

class MainFormDrop : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        window_ = form->Handle();
        // In front of the drop component: sees each drop once it is through.
        passOn_ = GetWindowLongA(window_, GWL_WNDPROC);
        front_ = MakeObjectInstance([this](TMessage& m) {
            m.Result = CallWindowProcA(passOn_, window_, m.Msg, m.WParam, m.LParam);
            if (m.Msg == WM_DROPFILES) {
                ++dropsDone_;
            }
        });
        SetWindowLongA(window_, GWL_WNDPROC, front_);
    }
    void TearDown() override {
        SetWindowLongA(window_, GWL_WNDPROC, passOn_);
        FreeObjectInstance(front_);
        MainFormTest::TearDown();
    }

    // Drops the files on the window as a file manager would and serves
    // events until the drop has been handled.
    void Drop(const std::vector<std::string>& paths) {
        const int before = dropsDone_;
        const droptest::DropOutcome outcome = droptest::DropFiles(ControlWidget(*form), paths);
        EXPECT_TRUE(outcome.accepted);
        EXPECT_TRUE(droptest::ServeUntil([&] { return dropsDone_ > before; }));
    }

    bool AllBlack() { return BlackPixels().size() == 96u * 48u; }
    bool AllWhite() { return BlackPixels().empty(); }

    TempDir dir;

  private:
    HWND window_ = nullptr;
    LONG passOn_ = 0;
    LONG front_ = 0;
    int dropsDone_ = 0;
};

}  // namespace

TEST_F(MainFormDrop, TheDropComponentServesTheMainWindow) {
    ASSERT_NE(form->QibDropFile1, nullptr);
    EXPECT_EQ(form->QibDropFile1->Owner(), form.get());
    EXPECT_EQ(form->QibDropFile1->DropTarget(), nullptr);
    EXPECT_TRUE(form->QibDropFile1->EnableDrop());
    EXPECT_EQ(form->QibDropFile1->Window(), form->Handle());
    EXPECT_TRUE(ControlWidget(*form)->acceptDrops());
}

TEST_F(MainFormDrop, SeveralFilesLoadInTurnAndTheLastStaysShown) {
    const std::string black = dir.Write("black.bit", kAllBlack);
    const std::string white = dir.Write("white.bit", kAllWhite);
    std::vector<bool> blackAfterEach;
    // Watch each file go by: the one before it has been loaded by then.
    const TDropFileEvent load = form->QibDropFile1->OnDropFile;
    form->QibDropFile1->OnDropFile = [&](TObject* s, std::string path, std::string name,
                                         std::string ext) {
        load(s, std::move(path), std::move(name), std::move(ext));
        blackAfterEach.push_back(AllBlack());
    };
    ModalAnswerer answer;
    answer.Run([&] { Drop({white, black, white}); });
    EXPECT_EQ(blackAfterEach, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(AllWhite());
    EXPECT_TRUE(answer.Boxes().empty());
}

TEST_F(MainFormDrop, AFileThatFailsShowsTheErrorBoxAndEndsTheDrop) {
    const std::string black = dir.Write("black.bit", kAllBlack);
    const std::string text = dir.Write("notes.txt", Bytes{'h', 'i', '\n'});
    const std::string white = dir.Write("white.bit", kAllWhite);

    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([&] { Drop({black, text, white}); });
    ASSERT_EQ(answer.Boxes().size(), 1u);
    EXPECT_EQ(answer.Boxes()[0].title.toStdString(), "VUX Writer");
    EXPECT_EQ(answer.Boxes()[0].text.toStdString(), "Unknown picture file extension (.txt)");
    EXPECT_EQ(answer.Boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(AllBlack()) << "the first file loaded, the third did not";

    ModalAnswerer later;
    later.Run([&] { Drop({white}); });
    EXPECT_TRUE(later.Boxes().empty());
    EXPECT_TRUE(AllWhite());
}
