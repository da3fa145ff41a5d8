// A dialog with one of each of the class library's controls and a popup
// menu, built from ControlsForm.dfm; its handlers record what they saw. Both
// windowing halves' tests use it.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

// Gives the tests a form whose controls, menu items and handlers are tied by name to a form
// description. The constructor reads that description, and DefinePublished offers the member
// pointers and handlers its names refer to. Handlers turn events into short text entries in log,
// so a test can compare a whole sequence at once, while Paint fills paints and paintRatio. Tests
// steer the handlers through onPopup, formTakes and canvasTakes, which are looked at when an event
// arrives and so may be changed between events.
class TControlsForm : public vcl::TForm {
  public:
    vcl::TLabel* NameLabel = nullptr;
    vcl::TEdit* NameEdit = nullptr;
    vcl::TLabel* LevelLabel = nullptr;
    vcl::TTrackBar* LevelBar = nullptr;
    vcl::TCheckBox* InvertBox = nullptr;
    vcl::TLabel* DitherLabel = nullptr;
    vcl::TComboBox* DitherBox = nullptr;
    vcl::TPaintBox* Canvas = nullptr;
    vcl::TButton* OkBtn = nullptr;
    vcl::TButton* CancelBtn = nullptr;
    vcl::TPopupMenu* ContextMenu = nullptr;
    vcl::TMenuItem* UndoItem = nullptr;
    vcl::TMenuItem* RedoItem = nullptr;
    vcl::TMenuItem* Line1 = nullptr;
    vcl::TMenuItem* CopyItem = nullptr;
    vcl::TMenuItem* ZoomItem = nullptr;
    vcl::TMenuItem* Zoom1Item = nullptr;
    vcl::TMenuItem* Zoom2Item = nullptr;
    vcl::TMenuItem* ZoomInItem = nullptr;

    // What the handlers saw, in order: "Undo", "Redo", "Copy", "Zoom &2x",
    // "ZoomIn", "Popup", "Level 130", "Invert 1", "Dither 2", "Name",
    // "FormKey 37", "Down 0 8 10 20", "Move 8 11 21", "Up 0 0 11 21",
    // "Wheel -120", "Key 32", "Char a".
    std::vector<std::string> log;
    // What OnPopup does before the menu opens or a shortcut acts.
    std::function<void()> onPopup;
    // Keys the form's preview takes (sets to 0), and the box's.
    std::vector<vcl::WORD> formTakes;
    std::vector<vcl::WORD> canvasTakes;
    // The paint box's paints: the clip rectangle of each, and the ratio.
    std::vector<vcl::TRect> paints;
    double paintRatio = 0;

    // The description is read in this body because the nullptr initialisers of the members run
    // after TForm's constructor: pointers filled in any earlier would be wiped. DefinePublished is
    // virtual too, and its override here is not reached while the base class is being built.
    explicit TControlsForm(vcl::TComponent* owner, const std::string& description) : TForm(owner) {
        ReadFormDescription(description);
    }
    std::string ClassName() const override { return "TControlsForm"; }

    void DefinePublished(vcl::TPublished& p) override;

  private:
    void Log(std::string entry) { log.push_back(std::move(entry)); }
    // Draws the paint box: white, a black frame round it, and a black square
    // of 8 x 8 control pixels at (8, 8).
    void Paint();
};

// The strings are the names a description uses, so renaming one here means renaming it there. The
// handlers capture this and must not be run after the form is gone.
inline void TControlsForm::DefinePublished(vcl::TPublished& p) {
    using namespace vcl;
    p.Member("NameLabel", NameLabel);
    p.Member("NameEdit", NameEdit);
    p.Member("LevelLabel", LevelLabel);
    p.Member("LevelBar", LevelBar);
    p.Member("InvertBox", InvertBox);
    p.Member("DitherLabel", DitherLabel);
    p.Member("DitherBox", DitherBox);
    p.Member("Canvas", Canvas);
    p.Member("OkBtn", OkBtn);
    p.Member("CancelBtn", CancelBtn);
    p.Member("ContextMenu", ContextMenu);
    p.Member("UndoItem", UndoItem);
    p.Member("RedoItem", RedoItem);
    p.Member("Line1", Line1);
    p.Member("CopyItem", CopyItem);
    p.Member("ZoomItem", ZoomItem);
    p.Member("Zoom1Item", Zoom1Item);
    p.Member("Zoom2Item", Zoom2Item);
    p.Member("ZoomInItem", ZoomInItem);
    p.Handler("UndoItemClick", TNotifyEvent([this](TObject*) { Log("Undo"); }));
    p.Handler("RedoItemClick", TNotifyEvent([this](TObject*) { Log("Redo"); }));
    p.Handler("CopyItemClick", TNotifyEvent([this](TObject*) { Log("Copy"); }));
    p.Handler("ZoomInItemClick", TNotifyEvent([this](TObject*) { Log("ZoomIn"); }));
    // Tells the zoom items apart by the sender's caption, with its & kept, as in "Zoom &2x". The
    // cast is unchecked, so only menu items may be given this handler.
    p.Handler("ZoomItemClick", TNotifyEvent([this](TObject* sender) {
                  Log("Zoom " + static_cast<TMenuItem*>(sender)->Caption());
              }));
    p.Handler("ContextMenuPopup", TNotifyEvent([this](TObject*) {
                  // Logged before onPopup runs, so that whatever the callback logs follows
                  // "Popup". Calling an empty std::function would throw, hence the test.
                  Log("Popup");
                  if (onPopup) {
                      onPopup();
                  }
              }));
    p.Handler("LevelBarChange", TNotifyEvent([this](TObject*) {
                  Log("Level " + std::to_string(LevelBar->Position()));
              }));
    p.Handler("InvertBoxClick", TNotifyEvent([this](TObject*) {
                  Log(std::string("Invert ") + (InvertBox->Checked() ? "1" : "0"));
              }));
    p.Handler("DitherBoxChange", TNotifyEvent([this](TObject*) {
                  Log("Dither " + std::to_string(DitherBox->ItemIndex()));
              }));
    p.Handler("NameEditChange", TNotifyEvent([this](TObject*) { Log("Name"); }));
    // The key comes by reference, and 0 marks it as taken. It is logged first, since the entry
    // would otherwise read "FormKey 0". A key not in formTakes leaves no entry and keeps its
    // value.
    p.Handler("FormKeyDown", TKeyEvent([this](TObject*, WORD& key, TShiftState) {
                  if (std::find(formTakes.begin(), formTakes.end(), key) != formTakes.end()) {
                      Log("FormKey " + std::to_string(key));
                      key = 0;
                  }
              }));
    p.Handler("CanvasPaint", TNotifyEvent([this](TObject*) { Paint(); }));
    // Builds the handlers for button presses and releases, which differ only in their first word.
    // The lambda keeps the bare pointer what, so pass string literals. "Down 0 8 10 20" is button
    // 0, shift state 8, x 10 and y 20.
    const auto mouse = [this](const char* what) {
        return TMouseEvent(
            [this, what](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
                Log(std::string(what) + " " + std::to_string(button) + " " + std::to_string(shift) +
                    " " + std::to_string(x) + " " + std::to_string(y));
            });
    };
    p.Handler("CanvasMouseDown", mouse("Down"));
    p.Handler("CanvasMouseUp", mouse("Up"));
    // A move has no button, so its entry holds three numbers: shift state, x and y.
    p.Handler("CanvasMouseMove", TMouseMoveEvent([this](TObject*, TShiftState shift, int x, int y) {
                  Log("Move " + std::to_string(shift) + " " + std::to_string(x) + " " +
                      std::to_string(y));
              }));
    p.Handler("CanvasMouseWheel",
              TMouseWheelEvent([this](TObject*, TShiftState, int delta, int, int, bool& handled) {
                  Log("Wheel " + std::to_string(delta));
                  handled = true;
              }));
    p.Handler("CanvasKeyDown", TKeyEvent([this](TObject*, WORD& key, TShiftState) {
                  if (std::find(canvasTakes.begin(), canvasTakes.end(), key) != canvasTakes.end()) {
                      Log("Key " + std::to_string(key));
                      key = 0;
                  }
              }));
    p.Handler("CanvasKeyPress", TKeyPressEvent([this](TObject*, char& key) {
                  // Only lower-case letters are taken; other characters go on unchanged and
                  // unlogged.
                  if (key >= 'a' && key <= 'z') {
                      Log(std::string("Char ") + key);
                      key = 0;
                  }
              }));
}

inline void TControlsForm::Paint() {
    using namespace vcl;
    TCanvas* canvas = Canvas->Canvas();
    // The clip rectangle and ratio are recorded before any drawing, one paints entry for each
    // call.
    paints.push_back(canvas->ClipRect());
    paintRatio = Canvas->DevicePixelRatio();
    // Control sizes are multiplied up to canvas pixels. At a ratio of 2, a box 100 wide is filled
    // 200 wide, and the square runs from 16 to 32.
    const int scale = static_cast<int>(paintRatio);
    const TRect whole{0, 0, Canvas->Width() * scale, Canvas->Height() * scale};
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(whole);
    canvas->Brush()->SetColor(clBlack);
    canvas->FrameRect(whole);
    canvas->FillRect({8 * scale, 8 * scale, 16 * scale, 16 * scale});
}
