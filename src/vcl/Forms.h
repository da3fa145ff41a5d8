// The application object and forms.
#pragma once

#include <functional>
#include <string>

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"

namespace vcl {

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};

class TButton;
class TPopupMenu;

class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    std::string ClassName() const override { return "TForm"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    // A set of TBorderIcon values.
    unsigned BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(unsigned value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }

    void Show();
    // Closes the form; a form shown modally ends its ShowModal with mrCancel.
    void Close();
    bool Visible() const;

    // Shows the form over the active window, which takes no input meanwhile,
    // and serves events until ModalResult is set (by a button's ModalResult,
    // by code, or mrCancel when the form is closed); then hides the form and
    // answers that result. Enter presses the default button (or the focused
    // button), Escape the cancel button, or closes the form without one. A
    // form already shown raises EInvalidOperation.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }

    // The menu that opens on a right click anywhere in the form (controls
    // with a menu of their own aside), on Shift+F10 and on the Menu key; its
    // items' shortcuts work whatever control has the focus.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* value);

    // With KeyPreview, OnKeyDown sees every key pressed in the form before
    // the control with the focus; setting Key to 0 keeps it from the control.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    TKeyEvent OnKeyDown;

    // Whether the key is a shortcut of the popup menu, which has then acted
    // on it. A punctuation key held with Shift also matches its shortcut
    // without Shift ("Ctrl++" typed as Ctrl+Shift+= is Ctrl+=).
    bool IsShortCut(WORD Key, TShiftState Shift);
    // Enter and Escape as a dialog takes them (see ShowModal), on a form shown
    // modally or one with a default or cancel button; answers whether the key
    // was taken. focusedButton is the button with the focus, if any.
    bool DialogKey(WORD Key, TShiftState Shift, TButton* focusedButton);

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;
    void Loaded() override;

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Builds the form's components from its form description, a resource of
    // the program named by its file name (for example "MainFrm.dfm"). Files
    // the description names (Picture.Resource) are resources too, kept in a
    // "resources" folder beside it.
    void ReadFormDescription(const std::string& resource);
    void BoundsChanged() override;

  private:
    // Each windowing half defines this one, and the constructor, the
    // destructor, SetCaption, Show, Close, Visible, ShowModal and BoundsChanged.
    //
    // Shows the frame's settings: border style and icons, client size.
    void ApplyFrame();

    std::string caption_;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;  // ShowModal is serving events
    TPopupMenu* popupMenu_ = nullptr;
    std::string popupMenuName_;  // read from the form description, found once loaded
    bool keyPreview_ = false;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TFormBorderStyle borderStyle_ = bsSizeable;
    unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDefaultPosOnly;
};

class TApplication : public TComponent {
  public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // Creates the form; the first form created becomes the main form.
    template <class T>
    void CreateForm(T*& Reference) {
        Reference = new T(this);
        RegisterForm(Reference);
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and serves events until it is closed.
    void Run();
    // Serves every pending event, repaints included, and returns.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Shows the exception that is being handled in the error box (nothing for
    // EAbort); call it inside a catch block.
    void HandleException(TObject* Sender);
    // The error box for one failure.
    void ShowException(const Exception& E);

  private:
    // Each windowing half defines Run, ProcessMessages and Terminate, and
    // RunApplication below.

    friend class TForm;
    void RegisterForm(TForm* form);
    // A form tells the application when it closes and when it goes away.
    void FormClosed(TForm* form);
    void FormDestroyed(TForm* form);

    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;

// The form a control is on (itself for a form); null when it is on none.
TForm* GetParentForm(TControl* Control);

// The desktop the program's windows are on, in the desktop's pixels: the
// primary screen's size and the part of it that windows may take (the task
// bar and panels left out).
class TScreen : public TComponent {
  public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TScreen"; }

    // Each windowing half defines these three.
    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
};

extern TScreen* Screen;

// Runs a program: makes the windowing system and the application object,
// runs body under the entry guard (a failure that reaches it is shown in the
// error box and ends the program) and returns 0 on every path. The command
// line is not passed on. When the windowing system cannot start at all (no
// display), nothing can be shown: one line goes to standard error and the
// process ends with status 1.
int RunApplication(int argc, char* argv[], const std::function<void()>& body);

}  // namespace vcl
