// A small form for the windowing tests, built from a form description the
// test writes, and a writer of one-bit BMP files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/TestFiles.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtDlgs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// Lets a windowing test build a real form from text it controls. TestFormFiles writes the
// description and the picture it names into a folder; its Path() goes to TTestForm's constructor,
// or into DefaultPath() when only an owner can be passed. The constructor then reads the
// description, so the files have to be written first. DefinePublished pairs the names used in the
// text with the C++ fields and the click handler. A click on FirstBtn shows up in clicks and
// onFirstClick.
class TTestForm : public vcl::TForm {
  public:
    vcl::TImage* Image = nullptr;
    vcl::TButton* FirstBtn = nullptr;
    vcl::TButton* SecondBtn = nullptr;
    vcl::TOpenPictureDialog* OpenDialog = nullptr;
    vcl::TSaveDialog* SaveDialog = nullptr;
    int clicks = 0;
    std::function<void()> onFirstClick;

    // Reads the description at path (a file or a ":/" resource).
    TTestForm(vcl::TComponent* owner, const std::string& path) : TForm(owner) {
        // Reading in the constructor body matters: the member initialisers have already run, so
        // they cannot reset a pointer to null afterwards, and virtual calls made from here reach
        // this class's overrides.
        ReadFormDescription(path);
    }
    // Reads the description at DefaultPath, as Application->CreateForm needs.
    explicit TTestForm(vcl::TComponent* owner) : TTestForm(owner, DefaultPath()) {}
    // Returned by reference so that a test can assign the path before the form is created. The
    // string is static, so the value stays set for later tests in the same process.
    static std::string& DefaultPath() {
        static std::string path;
        return path;
    }
    std::string ClassName() const override { return "TTestForm"; }

    // The strings have to match the object names and the OnClick value in the description; rename
    // one side and the other must follow. SecondBtn has no handler in kTestFormText.
    void DefinePublished(vcl::TPublished& published) override {
        published.Member("Image", Image);
        published.Member("FirstBtn", FirstBtn);
        published.Member("SecondBtn", SecondBtn);
        published.Member("OpenDialog", OpenDialog);
        published.Member("SaveDialog", SaveDialog);
        published.Handler("FirstBtnClick", vcl::TNotifyEvent([this](vcl::TObject*) {
                              // Counted before the callback, so onFirstClick sees a total that
                              // includes the current click. The callback is optional, and calling
                              // an empty std::function would throw.
                              ++clicks;
                              if (onFirstClick) {
                                  onFirstClick();
                              }
                          }));
    }
};

// The main window's layout, with the test's own names.
inline const char* const kTestFormText = R"(object TestForm: TTestForm
  Left = 195
  Top = 109
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'VUX '#87'riter'
  ClientHeight = 94
  ClientWidth = 160
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDefaultPosOnly
  PixelsPerInch = 96
  TextHeight = 13
  object Image: TImage
    Left = 32
    Top = 8
    Width = 96
    Height = 48
    Hint = '96x48 pixels, 1-bit'
    AutoSize = False
    ParentShowHint = False
    Picture.Resource = 'picture.bmp'
    ShowHint = True
  end
  object FirstBtn: TButton
    Left = 8
    Top = 64
    Width = 65
    Height = 25
    Caption = '&Load...'
    TabOrder = 0
    OnClick = FirstBtnClick
  end
  object SecondBtn: TButton
    Left = 88
    Top = 64
    Width = 65
    Height = 25
    Caption = '&Save...'
    TabOrder = 1
  end
  object OpenDialog: TOpenPictureDialog
    Filter = 'Bitmaps (*.bmp)|*.bmp|All (*.bmp;*.bit)|*.bmp;*.bit'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing]
  end
  object SaveDialog: TSaveDialog
    FileName = 'Screen.bit'
    Filter = 'VUX Screen Files (*.bit)|*.bit'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing]
  end
end
)";

// A one-bit BMP (index 0 white, 1 black) of width x height; black(x, y) says
// which pixels are set.
inline std::vector<std::uint8_t> OneBitBmp(int width, int height,
                                           const std::function<bool(int, int)>& black) {
    // Rows are padded to whole 32-bit units: width 96 gives 12 bytes, width 33 gives 8.
    const int stride = ((width + 31) / 32) * 4;
    const int pixels = stride * height;
    // File header, info header and two palette entries of four bytes: 62 bytes before the pixels.
    // A 96 x 48 picture adds 576, making 638 in all.
    const int offset = 14 + 40 + 8;
    std::vector<std::uint8_t> out;
    // Low byte first, whatever the host's byte order; put32 builds on this by sending the low half
    // first.
    auto put16 = [&out](int v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](int v) {
        put16(v & 0xFFFF);
        put16((v >> 16) & 0xFFFF);
    };
    out.push_back('B');
    out.push_back('M');
    put32(offset + pixels);
    put32(0);
    put32(offset);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(1);
    put32(0);
    put32(pixels);
    put32(0);
    put32(0);
    put32(2);
    put32(2);
    // Palette entry 0 is white and entry 1 black, so a set bit means black.
    put32(0x00FFFFFF);
    put32(0);
    // A positive height in the header means the bottom row is stored first, while black() still
    // counts y from the top.
    for (int row = height - 1; row >= 0; --row) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            if (black(x, row)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Pixels left
                // alone and padding stay 0.
                line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// A folder holding a form description and the resources it names.
class TestFormFiles {
  public:
    // Writes text as the description, and a 96 x 48 picture with a diagonal.
    explicit TestFormFiles(const std::string& text = kTestFormText) {
        std::filesystem::create_directories(dir.Path() / "resources");
        // The size matches the Image control in kTestFormText. The diagonal sets one pixel per
        // row, from (0, 0) to (94, 47).
        WriteBytes((dir.Path() / "resources" / "picture.bmp").string(),
                   OneBitBmp(96, 48, [](int x, int y) { return x == 2 * y; }));
        Rewrite(text);
    }
    // Replaces only the description and leaves the picture as it was. Being const, it can be
    // called through a const reference, since only the file changes.
    void Rewrite(const std::string& text) const {
        WriteBytes(Path(), Bytes(text.begin(), text.end()));
    }
    std::string Path() const { return dir.File("TestForm.dfm"); }

    TempDir dir;
};
