// Dropped files arrive as real WM_DROPFILES messages through the window's
// procedure, which the drop component has taken over.
#include <gtest/gtest.h>

#include <memory>

#include "Drops.h"
#include "ModalBoxes.h"
#include "TestFiles.h"
#include "app/MainFrm.h"
#include "app/Qibdropfile.h"
#include "vcl/Forms.h"

namespace {

// Holds what one OnDropFile call delivered, with the buffer capacity at that moment. The defaulted
// equality lets a whole drop be compared as one vector.
struct Reported {
    std::string path, name, extension;
    std::size_t capacity = 0;
    bool operator==(const Reported&) const = default;
};

}  // namespace

TEST(DroppedFiles, EachFileIsReportedWithItsNameAndExtensionByTheWindowsRules) {
    vcl::TForm form(nullptr);
    auto* drop = new TQibDropFile(&form);
    std::vector<std::string> events;
    std::vector<Reported> files;
    drop->OnBeginFileDrop = [&](vcl::TObject*) {
        // Read inside the begin handler, so "begin 9" shows that the count is known before any
        // file is reported.
        events.push_back("begin " + std::to_string(drop->FileCount()));
    };
    drop->OnDropFile = [&](vcl::TObject*, std::string path, std::string name, std::string ext) {
        files.push_back({path, name, ext, drop->BufferCapacity()});
    };
    drop->OnEndFileDrop = [&](vcl::TObject*) { events.push_back("end"); };

    // 3 + 248 + 4 characters make 255, which with the terminating null just fill a buffer of 256.
    // The next path is one longer and needs 257.
    const std::string fits = "C:\\" + std::string(248, 'f') + ".bmp";    // 255 characters
    const std::string longer = "C:\\" + std::string(249, 'g') + ".bmp";  // 256
    const std::vector<std::string> paths = {"C:\\pics\\logo.bmp",
                                            "C:\\pics\\logo.old.bmp",
                                            "C:\\old.pics\\README",
                                            "C:\\pics\\.hidden",
                                            "C:\\pics\\",
                                            "logo.bmp",
                                            fits,
                                            longer,
                                            "C:\\x.y"};
    // The message is only queued here. The handlers run inside ProcessMessages, so nothing can be
    // checked before that call.
    PostDrop(vcl::NativeWindow(form.Handle()), paths);
    vcl::Application->ProcessMessages();

    // The extension begins after the first dot of the name, so logo.old.bmp gives old.bmp, while
    // the dot in the directory old.pics does not count. Without a backslash the name is empty, yet
    // the extension is still found.
    const std::vector<Reported> expected = {
        {paths[0], "logo.bmp", "bmp", 256},
        {paths[1], "logo.old.bmp", "old.bmp", 256},
        {paths[2], "README", "", 256},
        {paths[3], ".hidden", "hidden", 256},
        {paths[4], "", "", 256},
        {paths[5], "", "bmp", 256},
        {fits, fits.substr(3), "bmp", 256},
        {longer, longer.substr(3), "bmp", 257},
        {paths[8], "x.y", "y", 257},  // the enlarged buffer serves the rest of the drop
    };
    EXPECT_EQ(files, expected);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 9", "end"}));
    EXPECT_EQ(drop->FileCount(), 9);
}

TEST(DroppedFiles, AFailedFileEndsTheDropInTheErrorBoxAndTheWindowGoesOn) {
    TempDir dir;
    TMainForm form(vcl::Application);
    const std::string first = dir.Write("first.bit", Bytes(576, 0xFF));
    // The refused file stands in the middle: the one before it must be shown and the one after it
    // must not be reached.
    const std::string text = dir.Write("notes.txt", Bytes{'h', 'i'});
    const std::string third = dir.Write("third.bit", Bytes(576, 0x00));
    const ::HWND window = vcl::NativeWindow(form.Handle());

    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([&] {
        // The error box holds up ProcessMessages until it is answered, so the drop has to be
        // handled inside Run.
        PostDrop(window, {first, text, third});
        vcl::Application->ProcessMessages();
    });
    ASSERT_EQ(answer.Boxes().size(), 1u);
    EXPECT_EQ(answer.Boxes()[0].text, "Unknown picture file extension (.txt)");
    EXPECT_TRUE(answer.Boxes()[0].anyIcon);
    // Bytes of 0xFF are black and zero bytes white, so black also shows that the third file was
    // not loaded.
    EXPECT_EQ(form.VuxImage->Canvas()->Pixels(0, 0), vcl::clBlack) << "the first file is shown";

    // A later drop is taken as usual; of several files the last stays shown.
    PostDrop(window, {first, third});
    vcl::Application->ProcessMessages();
    EXPECT_EQ(form.VuxImage->Canvas()->Pixels(0, 0), vcl::clWhite);
}
