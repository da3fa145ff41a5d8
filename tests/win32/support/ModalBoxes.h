// Answering the real Win32 message boxes and common dialogs from a test.
//
//   ModalAnswerer answer;
//   answer.Dialog([&](HWND d) { TypeFileName(d, path); Accept(d); return true; }).Press("OK");
//   answer.Run([&] { form->LoadBtn->Click(); });
//   EXPECT_EQ(answer.Boxes().at(0).text, "...");
//
// While the call runs, a thread timer fires inside the modal loops and looks
// for a new dialog window of the thread (class #32770) that takes input; each
// one takes the next step of the script. A box the script does not expect,
// or a wait of more than thirty seconds, fails the test and closes the box, so a
// test never hangs.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The system headers, in the order the Win32 half settles.
#include "vcl/win32/Win32.h"

// What a message box showed.
struct BoxRecord {
    std::string title;
    std::string text;
    bool anyIcon = false;
    std::vector<std::string> buttons;  // texts without '&', in window order
};

class ModalAnswerer {
  public:
    // Drives a dialog; true once it has accepted or cancelled it, false to be
    // called again on the next tick (while the dialog fills its list, say).
    using DialogAction = std::function<bool(HWND dialog)>;

    // The next dialog is a message box: record it and press the button with
    // this text ('&' ignored).
    ModalAnswerer& Press(const std::string& button = "OK");
    // The next dialog is a file dialog (or any other): action drives it.
    ModalAnswerer& Dialog(DialogAction action);

    // Runs call, answering the dialogs as they appear; fails the test when a
    // step of the script is left over.
    void Run(const std::function<void()>& call);

    const std::vector<BoxRecord>& Boxes() const { return boxes_; }

  private:
    struct Step {
        bool isDialog = false;
        std::string button;
        DialogAction action;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Poll();

    std::deque<Step> steps_;
    std::vector<BoxRecord> boxes_;
    std::set<HWND> answered_;
    HWND current_ = nullptr;  // a dialog whose action asked to be called again
    DWORD lastProgress_ = 0;
};

// Records what a message box shows.
BoxRecord ReadBox(HWND box);
// The text of a window, and of a dialog's control.
std::string WindowText(HWND window);
std::string ItemText(HWND dialog, int id);

// Helpers for a common file dialog, doing what a person does with it.
void TypeFileName(HWND dialog, const std::string& text);  // into the name box
std::string FileNameText(HWND dialog);                    // the name box's text
std::vector<std::string> FilterTexts(HWND dialog);        // the type box's entries
int CurrentFilter(HWND dialog);                           // 0-based
void ChooseFilter(HWND dialog, int index);                // 0-based
void Accept(HWND dialog);                                 // Open / Save
void Cancel(HWND dialog);
// Selects the file of that name in the dialog's list; false while it is not
// listed (yet).
bool SelectListed(HWND dialog, const std::string& name);
// The open-picture dialog's preview: its label, and the pane's text
// ("(None)", or empty while it draws a picture).
std::string PreviewLabel(HWND dialog);
std::string PreviewPaneText(HWND dialog);
