// The Frames dialog: a strip of screens, each with its duration, opened
// from an animation or several files, edited frame by frame (in Edit
// Pixels, over an onion skin of the frame before), adjusted, played and
// saved as numbered screen files, one C header or an animated GIF. The
// strip itself is app::FrameStrip; this form shows it and takes the input.
// OK hands the chosen frame back to the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/FrameStrip.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TQibDropFile;
class TEditForm;
class TAdjustForm;

class TFramesForm : public vcl::TForm {
  public:
    // Published members, in the order the form description creates them.
    vcl::TLabel* StripLabel = nullptr;
    vcl::TListBox* StripList = nullptr;
    vcl::TImage* FrameImage = nullptr;
    vcl::TLabel* DurationLabel = nullptr;
    vcl::TEdit* DurationEdit = nullptr;
    vcl::TButton* BlankBtn = nullptr;
    vcl::TButton* CopyBtn = nullptr;
    vcl::TButton* DeleteBtn = nullptr;
    vcl::TButton* LeftBtn = nullptr;
    vcl::TButton* RightBtn = nullptr;
    vcl::TButton* EditBtn = nullptr;
    vcl::TButton* OpenBtn = nullptr;
    vcl::TButton* AdjustBtn = nullptr;
    vcl::TButton* PlayBtn = nullptr;
    vcl::TButton* SaveBtn = nullptr;
    vcl::TButton* OkBtn = nullptr;
    vcl::TButton* CancelBtn = nullptr;
    vcl::TOpenDialog* OpenDialog = nullptr;
    vcl::TSaveDialog* SaveDialog = nullptr;
    vcl::TTimer* PlayTimer = nullptr;
    TQibDropFile* StripDrop = nullptr;

    // Published handlers.
    void StripListClick(vcl::TObject* Sender);
    void DurationEditChange(vcl::TObject* Sender);
    void BlankBtnClick(vcl::TObject* Sender);
    void CopyBtnClick(vcl::TObject* Sender);
    void DeleteBtnClick(vcl::TObject* Sender);
    void LeftBtnClick(vcl::TObject* Sender);
    void RightBtnClick(vcl::TObject* Sender);
    void EditBtnClick(vcl::TObject* Sender);
    void OpenBtnClick(vcl::TObject* Sender);
    void AdjustBtnClick(vcl::TObject* Sender);
    void PlayBtnClick(vcl::TObject* Sender);
    void SaveBtnClick(vcl::TObject* Sender);
    void PlayTimerTimer(vcl::TObject* Sender);
    void StripDropDropFile(vcl::TObject* Sender, std::string FileWithPath, std::string FileName,
                           std::string Extension);
    void StripDropEndFileDrop(vcl::TObject* Sender);

    // Starts from the screen, as a single frame.
    TFramesForm(vcl::TComponent* Owner, render::MonoImage screen);
    ~TFramesForm() override;
    std::string ClassName() const override { return "TFramesForm"; }
    void DefinePublished(vcl::TPublished& published) override;

    app::FrameStrip& Strip() { return strip_; }
    // Replaces the strip by the frames of the files, in name order.
    void OpenFiles(const std::vector<std::string>& paths);
    bool Playing() const { return PlayTimer->Enabled(); }
    // The dialogs this one opens while they are open; null otherwise.
    TEditForm* EditForm() const { return editForm_; }
    TAdjustForm* AdjustForm() const { return adjustForm_; }

  private:
    // Shows the strip: its list, the chosen frame, its duration and which
    // commands can be used.
    void ShowStrip();
    void ShowFrame();
    void Stop();

    app::FrameStrip strip_;
    std::vector<std::string> dropped_;  // the files of the drop under way
    bool showing_ = false;              // the duration box is being set by ShowFrame
    TEditForm* editForm_ = nullptr;
    TAdjustForm* adjustForm_ = nullptr;
};
