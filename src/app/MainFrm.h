// The main window: the screen image, the Load and Save commands and the
// screen-file reader and writer.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/AdjustSettings.h"
#include "app/model/UndoHistory.h"
#include "render/MonoImage.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtDlgs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

class TQibDropFile;
class TAdjustForm;
class TEditForm;
class TFramesForm;

class TMainForm : public vcl::TForm {
  public:
    // Published members, in the order the form description creates them.
    vcl::TImage* VuxImage = nullptr;
    vcl::TButton* LoadBtn = nullptr;
    vcl::TButton* SaveBtn = nullptr;
    vcl::TOpenPictureDialog* OpenDialog = nullptr;
    vcl::TSaveDialog* SaveDialog = nullptr;
    TQibDropFile* QibDropFile1 = nullptr;
    vcl::TPopupMenu* ContextMenu = nullptr;
    vcl::TMenuItem* AdjustItem = nullptr;
    vcl::TMenuItem* EditItem = nullptr;
    vcl::TMenuItem* FramesItem = nullptr;
    vcl::TMenuItem* Line1 = nullptr;
    vcl::TMenuItem* UndoItem = nullptr;
    vcl::TMenuItem* RedoItem = nullptr;
    vcl::TMenuItem* Line2 = nullptr;
    vcl::TMenuItem* CopyItem = nullptr;
    vcl::TMenuItem* PasteItem = nullptr;
    vcl::TMenuItem* Line3 = nullptr;
    vcl::TMenuItem* InvertItem = nullptr;
    vcl::TMenuItem* ZoomItem = nullptr;
    vcl::TMenuItem* Zoom1Item = nullptr;
    vcl::TMenuItem* Zoom2Item = nullptr;
    vcl::TMenuItem* Zoom3Item = nullptr;
    vcl::TMenuItem* Zoom4Item = nullptr;
    vcl::TMenuItem* Line4 = nullptr;
    vcl::TMenuItem* ZoomInItem = nullptr;
    vcl::TMenuItem* ZoomOutItem = nullptr;

    // Published handlers.
    void LoadBtnClick(vcl::TObject* Sender);
    void SaveBtnClick(vcl::TObject* Sender);
    void QibDropFile1DropFile(vcl::TObject* Sender, std::string FileWithPath, std::string FileName,
                              std::string Extension);
    void ContextMenuPopup(vcl::TObject* Sender);
    void AdjustItemClick(vcl::TObject* Sender);
    void EditItemClick(vcl::TObject* Sender);
    void FramesItemClick(vcl::TObject* Sender);
    void UndoItemClick(vcl::TObject* Sender);
    void RedoItemClick(vcl::TObject* Sender);
    void CopyItemClick(vcl::TObject* Sender);
    void PasteItemClick(vcl::TObject* Sender);
    void InvertItemClick(vcl::TObject* Sender);
    void ZoomItemClick(vcl::TObject* Sender);
    void ZoomInItemClick(vcl::TObject* Sender);
    void ZoomOutItemClick(vcl::TObject* Sender);

    explicit TMainForm(vcl::TComponent* Owner);
    ~TMainForm() override;
    std::string ClassName() const override { return "TMainForm"; }
    void DefinePublished(vcl::TPublished& published) override;

    // Loads a screen file (extension exactly ".bit") or a picture, then makes
    // sure the screen is one bit per pixel, telling the user when it was not.
    // The menu's commands given meanwhile run once the file is loaded.
    void LoadPictureFile(const std::string& FileName);
    // Draws the screen file into the top-left 96 x 48 of the screen bitmap.
    void ReadScreenFile(const std::string& FileName);
    // Writes the top-left 96 x 48 of the screen bitmap as the 576 bytes of a screen file.
    void WriteScreenFile(std::ostream& Stream);

    // The picture as the last Load, drop or Paste gave it, before the
    // reduction (for a screen file, the screen itself): what Adjust
    // Picture works from.
    const vcl::TBitmap& KeptPicture() const { return *history_->Current().picture; }
    // The screen as Save writes it.
    render::MonoImage ScreenImage();

    // Opens Adjust Picture over picture, starting from settings; Reset goes
    // back to opening. OK puts its result on the screen as one step of the
    // undo history.
    void AdjustPicture(std::shared_ptr<const vcl::TBitmap> picture,
                       const app::AdjustSettings& settings, const app::AdjustSettings& opening);
    // The Adjust Picture dialog while it is open; null otherwise.
    TAdjustForm* AdjustForm() const { return adjustForm_; }

    // Opens Edit Pixels on the screen; OK puts the edited screen on the
    // screen as one step of the undo history, keeping the picture and the
    // settings Adjust works from.
    void EditPixels();
    // The Edit Pixels dialog while it is open; null otherwise.
    TEditForm* EditForm() const { return editForm_; }

    // Opens the Frames dialog, starting from the screen as a single frame;
    // OK puts the chosen frame on the screen as one step of the undo history.
    void ShowFrames();
    // The Frames dialog while it is open; null otherwise.
    TFramesForm* FramesForm() const { return framesForm_; }

    bool CanUndo() const { return history_->CanUndo(); }
    bool CanRedo() const { return history_->CanRedo(); }

    // How many device pixels per screen pixel the image is drawn with, 1 to 4;
    // the window grows with it.
    int Zoom() const { return VuxImage->Zoom(); }
    void SetZoom(int zoom);

  private:
    // One step of the undo history: the screen bitmap as it was (of any size,
    // as Load left it), the kept picture, the settings Adjust last put on it,
    // and those its Reset goes back to: the picture as loaded for a Load, a
    // drop or the start (what the screen then shows), the best start
    // (app::OpeningSettings) for a pasted picture, which Adjust opens on.
    struct ScreenState {
        std::shared_ptr<const vcl::TBitmap> screen;
        std::shared_ptr<const vcl::TBitmap> picture;
        app::AdjustSettings settings;
        app::AdjustSettings opening;
    };
    // LoadPictureFile's work, while the load is counted.
    void LoadFile(const std::string& FileName);
    // Paste's work: the clipboard's files loaded, or its picture adjusted.
    void Paste();
    // Records the screen as it is now, with its kept picture and settings.
    void Record(std::shared_ptr<const vcl::TBitmap> picture, const app::AdjustSettings& settings,
                const app::AdjustSettings& opening);
    // Records the screen as it is now, with the current kept picture and
    // settings (an edit or an inversion of the screen).
    void RecordScreenChange();
    // Puts a copy of the state's screen into the image.
    void Restore(const ScreenState& state);
    // Replaces the screen by a 96 x 48 one-bit bitmap holding image.
    void ShowScreen(const render::MonoImage& image);
    void PasteFileNames(const std::vector<std::string>& fileNames);
    // Runs a command of the menu that reads or changes the screen now, or,
    // while a file is being loaded, once it has been. The screen-file reader
    // serves the message queue between columns, so such a command would
    // otherwise see half a screen, and the reader would then draw the rest
    // of the file over the command's result.
    void WhenLoaded(std::function<void()> command);
    void RunWaitingCommands();

    // Made once the form description has made the image.
    std::optional<app::UndoHistory<ScreenState>> history_;
    TAdjustForm* adjustForm_ = nullptr;
    TEditForm* editForm_ = nullptr;
    TFramesForm* framesForm_ = nullptr;
    // Loads under way (a Load inside the reader's pump nests), and the
    // commands waiting for the last of them to end, in the order given.
    int loads_ = 0;
    std::vector<std::function<void()>> waitingCommands_;
};

extern TMainForm* MainForm;
