/*
 * Drives a strip of frames from the form's controls. Handlers change strip_ and then call
 * ShowStrip, which fills the list, image and duration box from it again, so strip_ is the one
 * source of what is shown. Playback is a timer that moves the strip's current frame, so the
 * handlers that open a dialog, load or save call Stop first. Files come in through OpenFiles,
 * whether from the dialog or gathered from a drop.
 */
#include "app/FramesFrm.h"

#include <algorithm>
#include <optional>

#include "app/AdjustFrm.h"
#include "app/EditFrm.h"
#include "app/FrameFiles.h"
#include "app/Qibdropfile.h"
#include "app/ShowingForm.h"
#include "app/model/ScreenImage.h"
#include "render/VuxArguments.h"

using namespace vcl;

namespace {

// A frame of no duration (GIF's "as fast as can be") plays at this pace, as
// browsers play it.
constexpr unsigned kFastestFrame = 20;

// How long playback shows the strip's current frame, in milliseconds.
unsigned PlayInterval(const app::FrameStrip& strip) {
    // A duration of 0 or 5 gives 20 and one of 100 stays 100. The cast gives std::max two
    // arguments of the same type.
    return std::max(static_cast<unsigned>(strip.Frame(strip.Current()).duration), kFastestFrame);
}

// The image shows the chosen frame at twice its size.
constexpr int kImageZoom = 2;

const char* const kNoPicture =
    "No frame came from a picture: Adjust works on the frames of pictures.";

}  // namespace

TFramesForm::TFramesForm(TComponent* Owner, render::MonoImage screen)
    : TForm(Owner), strip_(std::move(screen)) {
    // Must come first: the member pointers are null until the form description has created the
    // controls that the next lines use.
    ReadFormDescription("FramesFrm.dfm");
    FrameImage->SetZoom(kImageZoom);
    ShowStrip();
}

TFramesForm::~TFramesForm() = default;

// Ties the names used in the form description to members and handlers, so a name changed here must
// change in FramesFrm.dfm as well.
void TFramesForm::DefinePublished(TPublished& published) {
    published.Member("StripLabel", StripLabel);
    published.Member("StripList", StripList);
    published.Member("FrameImage", FrameImage);
    published.Member("DurationLabel", DurationLabel);
    published.Member("DurationEdit", DurationEdit);
    published.Member("BlankBtn", BlankBtn);
    published.Member("CopyBtn", CopyBtn);
    published.Member("DeleteBtn", DeleteBtn);
    published.Member("LeftBtn", LeftBtn);
    published.Member("RightBtn", RightBtn);
    published.Member("EditBtn", EditBtn);
    published.Member("OpenBtn", OpenBtn);
    published.Member("AdjustBtn", AdjustBtn);
    published.Member("PlayBtn", PlayBtn);
    published.Member("SaveBtn", SaveBtn);
    published.Member("OkBtn", OkBtn);
    published.Member("CancelBtn", CancelBtn);
    published.Member("OpenDialog", OpenDialog);
    published.Member("SaveDialog", SaveDialog);
    published.Member("PlayTimer", PlayTimer);
    published.Member("StripDrop", StripDrop);
    published.Handler("StripListClick", this, &TFramesForm::StripListClick);
    published.Handler("DurationEditChange", this, &TFramesForm::DurationEditChange);
    published.Handler("BlankBtnClick", this, &TFramesForm::BlankBtnClick);
    published.Handler("CopyBtnClick", this, &TFramesForm::CopyBtnClick);
    published.Handler("DeleteBtnClick", this, &TFramesForm::DeleteBtnClick);
    published.Handler("LeftBtnClick", this, &TFramesForm::LeftBtnClick);
    published.Handler("RightBtnClick", this, &TFramesForm::RightBtnClick);
    published.Handler("EditBtnClick", this, &TFramesForm::EditBtnClick);
    published.Handler("OpenBtnClick", this, &TFramesForm::OpenBtnClick);
    published.Handler("AdjustBtnClick", this, &TFramesForm::AdjustBtnClick);
    published.Handler("PlayBtnClick", this, &TFramesForm::PlayBtnClick);
    published.Handler("SaveBtnClick", this, &TFramesForm::SaveBtnClick);
    published.Handler("PlayTimerTimer", this, &TFramesForm::PlayTimerTimer);
    published.Handler("StripDropDropFile", this, &TFramesForm::StripDropDropFile);
    published.Handler("StripDropEndFileDrop", this, &TFramesForm::StripDropEndFileDrop);
}

void TFramesForm::ShowStrip() {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < strip_.Count(); ++i) {
        items.push_back(strip_.ItemText(i));
    }
    StripList->SetItems(items);
    // Set after the items, because the index refers to the new list.
    StripList->SetItemIndex(static_cast<int>(strip_.Current()));
    ShowFrame();
}

void TFramesForm::ShowFrame() {
    const app::StripFrame& frame = strip_.Frame(strip_.Current());
    FrameImage->Picture()->SetGraphic(app::BitmapOf(frame.screen));
    // Setting the text raises DurationEditChange, which returns at once while this flag is set.
    // Without it, merely showing a frame would count as the user typing a duration.
    showing_ = true;
    DurationEdit->SetText(std::to_string(frame.duration));
    showing_ = false;
}

void TFramesForm::StripListClick(TObject*) {
    // The index is negative when no row is chosen; the strip then keeps its current frame.
    if (StripList->ItemIndex() >= 0) {
        strip_.Select(static_cast<std::size_t>(StripList->ItemIndex()));
        ShowStrip();
    }
}

void TFramesForm::DurationEditChange(TObject*) {
    if (showing_) {
        return;
    }
    const std::optional<int> duration = render::ParseWholeNumber(DurationEdit->Text());
    if (!duration) {
        return;  // a number being typed; the frame keeps its duration
    }
    strip_.SetDuration(*duration);
    // Renews just the current row, with the text the strip gives after the change. ShowStrip is
    // not used because it would set the text of the duration box while the user is typing in it.
    const std::size_t current = strip_.Current();
    std::vector<std::string> items = StripList->Items();
    items[current] = strip_.ItemText(current);
    StripList->SetItems(items);
    StripList->SetItemIndex(static_cast<int>(current));
}

// This handler and the four below leave the choice of the current frame to the strip and then show
// it. They do not call Stop, so playback runs on over the changed strip.
void TFramesForm::BlankBtnClick(TObject*) {
    strip_.AddBlank();
    ShowStrip();
}

void TFramesForm::CopyBtnClick(TObject*) {
    strip_.AddCopy();
    ShowStrip();
}

void TFramesForm::DeleteBtnClick(TObject*) {
    strip_.Delete();
    ShowStrip();
}

void TFramesForm::LeftBtnClick(TObject*) {
    strip_.MoveLeft();
    ShowStrip();
}

void TFramesForm::RightBtnClick(TObject*) {
    strip_.MoveRight();
    ShowStrip();
}

void TFramesForm::EditBtnClick(TObject*) {
    // A click that arrives while the editor is already open does nothing.
    if (editForm_ != nullptr) {
        return;
    }
    // Playback must end before the index is taken: a tick during the dialog would move the current
    // frame, and SetScreen would then put the edited screen into a different one.
    Stop();
    const std::size_t current = strip_.Current();
    auto dialog = std::make_unique<TEditForm>(this, strip_.Frame(current).screen);
    // The first frame has no frame before it and gets no underlay; frame 3 is drawn over frame 2.
    if (current > 0) {
        dialog->SetUnderlay(strip_.Frame(current - 1).screen);
    }
    // Declared after the dialog so that it is destroyed first: editForm_ is null again before the
    // dialog goes away.
    const app::ShowingForm showing(editForm_, *dialog);
    if (dialog->ShowModal() == mrOk) {
        strip_.SetScreen(dialog->Editor().Screen());
        ShowStrip();
    }
}

void TFramesForm::OpenBtnClick(TObject*) {
    Stop();
    if (OpenDialog->Execute()) {
        const std::vector<std::string> files = OpenDialog->Files();
        OpenFiles(files);
    }
}

void TFramesForm::OpenFiles(const std::vector<std::string>& paths) {
    // Reading finishes before the strip is touched, so a file that raises, or files that give no
    // frames, leave the present strip as it was.
    std::vector<app::StripFrame> frames = app::ReadFrameFiles(paths);
    if (!frames.empty()) {
        strip_.Replace(std::move(frames));
        ShowStrip();
    }
}

void TFramesForm::AdjustBtnClick(TObject*) {
    std::shared_ptr<const TBitmap> picture = strip_.AdjustPicture();
    if (adjustForm_ != nullptr) {
        return;
    }
    if (picture == nullptr) {
        ShowMessage(kNoPicture);
        return;
    }
    // Comes after both checks, so a refused Adjust does not interrupt playback.
    Stop();
    auto dialog = std::make_unique<TAdjustForm>(this, picture, strip_.Settings());
    const app::ShowingForm showing(adjustForm_, *dialog);
    if (dialog->ShowModal() == mrOk) {
        strip_.SetSettings(dialog->Adjuster().Settings());
        ShowStrip();
    }
}

void TFramesForm::PlayBtnClick(TObject*) {
    if (Playing()) {
        Stop();
        return;
    }
    // Set before the timer is enabled, so the current frame gets its full duration before the
    // first step.
    PlayTimer->SetInterval(PlayInterval(strip_));
    PlayTimer->SetEnabled(true);
    PlayBtn->SetCaption("Sto&p");
}

void TFramesForm::PlayTimerTimer(TObject*) {
    // A tick means the current frame has had its time, so the strip steps first and the interval
    // is then taken from the new frame. With durations 100 and 0 the waits are 100 and then 20.
    strip_.Select(strip_.Next());
    StripList->SetItemIndex(static_cast<int>(strip_.Current()));
    ShowFrame();
    PlayTimer->SetInterval(PlayInterval(strip_));
}

// Does nothing when playback is not running, so handlers can call it without asking first.
void TFramesForm::Stop() {
    if (Playing()) {
        PlayTimer->SetEnabled(false);
        PlayBtn->SetCaption("&Play");
        ShowStrip();
    }
}

void TFramesForm::SaveBtnClick(TObject*) {
    Stop();
    if (!SaveDialog->Execute()) {
        return;
    }
    // The name serves twice: its extension helps to choose the kind, and it is the path or the
    // pattern for the numbered files.
    const std::string name = SaveDialog->FileName();
    const std::string message =
        app::SaveFrames(strip_, app::SaveKindOf(name, SaveDialog->FilterIndex()), name);
    if (!message.empty()) {
        ShowMessage(message);
    }
}

void TFramesForm::StripDropDropFile(TObject*, std::string FileWithPath, std::string, std::string) {
    // Files are only gathered here. Opening each as it arrives would replace the strip every time
    // and leave the frames of the last file alone.
    dropped_.push_back(FileWithPath);
}

void TFramesForm::StripDropEndFileDrop(TObject*) {
    // Emptied before anything is opened, so a file that raises does not turn up again in the next
    // drop.
    const std::vector<std::string> files = std::exchange(dropped_, {});
    Stop();
    OpenFiles(files);
}
