// The application object and forms.
#pragma once

#include <functional>
#include <string>

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"

namespace vcl {

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };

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
    void Close();
    bool Visible() const;

    bool SetProperty(const std::string& name, const TFormValue& value) override;

  protected:
    // Builds the form's components from its form description, a resource of
    // the program named by its file name (for example "MainFrm.dfm"). Files
    // the description names (Picture.Resource) are resources too, kept in a
    // "resources" folder beside it.
    void ReadFormDescription(const std::string& resource);
    void BoundsChanged() override;

  private:
    // Each windowing half defines this one, and the constructor, the
    // destructor, SetCaption, Show, Close, Visible and BoundsChanged.
    //
    // Shows the frame's settings: border style and icons, client size.
    void ApplyFrame();

    std::string caption_;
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

// Runs a program: makes the windowing system and the application object,
// runs body under the entry guard (a failure that reaches it is shown in the
// error box and ends the program) and returns 0 on every path. The command
// line is not passed on. When the windowing system cannot start at all (no
// display), nothing can be shown: one line goes to standard error and the
// process ends with status 1.
int RunApplication(int argc, char* argv[], const std::function<void()>& body);

}  // namespace vcl
