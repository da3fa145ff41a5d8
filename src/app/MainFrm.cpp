#include "app/MainFrm.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>

#include "app/AdjustFrm.h"
#include "app/EditFrm.h"
#include "app/FramesFrm.h"
#include "app/Qibdropfile.h"
#include "app/ShowingForm.h"
#include "app/model/ScreenImage.h"
#include "files/ReplacingFile.h"
#include "screen/Messages.h"
#include "screen/ScreenFile.h"
#include "screen/ScreenFileIO.h"
#include "vcl/Clipbrd.h"

using namespace vcl;

TMainForm* MainForm = nullptr;

namespace {

const char* const kBitDepthMessage =
    "The bit-depth is not 1-bit.\nConverting... May result in corruption";

// The image's place and the window's size at 1x; at a zoom of z the image
// is z times as large and the window grows by as much, keeping its buttons
// below the image.
constexpr int kImageLeft = 32;
constexpr int kImageTop = 8;
constexpr int kExtraWidth = 64;   // 160 - 96
constexpr int kExtraHeight = 46;  // 94 - 48
constexpr int kButtonsBelow = 8;  // from the image's bottom to the buttons' top
constexpr int kLoadLeft = 8;      // from the window's left side
constexpr int kSaveRight = 72;    // from the window's right side to Save's left
constexpr int kMaxZoom = 4;

}  // namespace

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) {
    ReadFormDescription("MainFrm.dfm");
    // The initial picture is the first screen and the first kept picture.
    auto first = std::make_shared<TBitmap>();
    first->Assign(*VuxImage->Picture()->Bitmap());
    history_.emplace(ScreenState{first, first, {}, {}});
}

TMainForm::~TMainForm() = default;

void TMainForm::DefinePublished(TPublished& published) {
    published.Member("VuxImage", VuxImage);
    published.Member("LoadBtn", LoadBtn);
    published.Member("SaveBtn", SaveBtn);
    published.Member("OpenDialog", OpenDialog);
    published.Member("SaveDialog", SaveDialog);
    published.Member("QibDropFile1", QibDropFile1);
    published.Member("ContextMenu", ContextMenu);
    published.Member("AdjustItem", AdjustItem);
    published.Member("EditItem", EditItem);
    published.Member("FramesItem", FramesItem);
    published.Member("Line1", Line1);
    published.Member("UndoItem", UndoItem);
    published.Member("RedoItem", RedoItem);
    published.Member("Line2", Line2);
    published.Member("CopyItem", CopyItem);
    published.Member("PasteItem", PasteItem);
    published.Member("Line3", Line3);
    published.Member("InvertItem", InvertItem);
    published.Member("ZoomItem", ZoomItem);
    published.Member("Zoom1Item", Zoom1Item);
    published.Member("Zoom2Item", Zoom2Item);
    published.Member("Zoom3Item", Zoom3Item);
    published.Member("Zoom4Item", Zoom4Item);
    published.Member("Line4", Line4);
    published.Member("ZoomInItem", ZoomInItem);
    published.Member("ZoomOutItem", ZoomOutItem);
    published.Handler("ContextMenuPopup", this, &TMainForm::ContextMenuPopup);
    published.Handler("AdjustItemClick", this, &TMainForm::AdjustItemClick);
    published.Handler("EditItemClick", this, &TMainForm::EditItemClick);
    published.Handler("FramesItemClick", this, &TMainForm::FramesItemClick);
    published.Handler("UndoItemClick", this, &TMainForm::UndoItemClick);
    published.Handler("RedoItemClick", this, &TMainForm::RedoItemClick);
    published.Handler("CopyItemClick", this, &TMainForm::CopyItemClick);
    published.Handler("PasteItemClick", this, &TMainForm::PasteItemClick);
    published.Handler("InvertItemClick", this, &TMainForm::InvertItemClick);
    published.Handler("ZoomItemClick", this, &TMainForm::ZoomItemClick);
    published.Handler("ZoomInItemClick", this, &TMainForm::ZoomInItemClick);
    published.Handler("ZoomOutItemClick", this, &TMainForm::ZoomOutItemClick);
    published.Handler("LoadBtnClick", this, &TMainForm::LoadBtnClick);
    published.Handler("SaveBtnClick", this, &TMainForm::SaveBtnClick);
    published.Handler("QibDropFile1DropFile", this, &TMainForm::QibDropFile1DropFile);
}

void TMainForm::LoadBtnClick(TObject*) {
    if (!OpenDialog->Execute()) {
        return;
    }
    // A copy: a Load that runs while the screen-file reader pumps messages
    // changes the dialog's FileName, and the reader must keep its own name.
    const std::string fileName = OpenDialog->FileName();
    LoadPictureFile(fileName);
}

void TMainForm::SaveBtnClick(TObject*) {
    if (!SaveDialog->Execute()) {
        return;
    }
    VuxImage->Picture()->Bitmap()->SetPixelFormat(pf1bit);
    const std::string fileName = SaveDialog->FileName();

    // The new content goes to a file beside the target, which replaces the
    // target only once it is complete: a failed write keeps the old file.
    files::ReplacingFile file(fileName);
    if (!file.IsOpen()) {
        ShowMessage(screen::kOpenForWriteFailed);
        return;
    }
    WriteScreenFile(file.Stream());
    if (!file.Commit()) {
        ShowMessage(screen::kWriteFailed);
    }
}

void TMainForm::QibDropFile1DropFile(TObject*, std::string FileWithPath, std::string, std::string) {
    LoadPictureFile(FileWithPath);
}

void TMainForm::LoadPictureFile(const std::string& FileName) {
    // Counted for as long as it runs, with the loads it lets run meanwhile. A
    // load that fails drops the commands that wait for it: the error box
    // tells the user what became of their file.
    ++loads_;
    try {
        LoadFile(FileName);
    } catch (...) {
        if (--loads_ == 0) {
            waitingCommands_.clear();
        }
        throw;
    }
    if (--loads_ == 0) {
        RunWaitingCommands();
    }
}

void TMainForm::LoadFile(const std::string& FileName) {
    if (screen::IsScreenFileName(FileName)) {
        ReadScreenFile(FileName);
    } else {
        VuxImage->Picture()->LoadFromFile(FileName);
    }
    if (VuxImage->Picture()->Bitmap()->PixelFormat() != pf1bit) {
        ShowMessage(kBitDepthMessage);
    }
    // The reduction hands back the pixels it replaced: the picture as loaded
    // is kept without a copy of it. A one-bit picture is kept as a copy, and
    // a screen file's picture is the screen it holds.
    std::shared_ptr<const TBitmap> kept = VuxImage->Picture()->Bitmap()->ReduceKeepingOriginal();
    if (screen::IsScreenFileName(FileName)) {
        kept = app::BitmapOf(ScreenImage());
    } else if (!kept) {
        auto copy = std::make_shared<TBitmap>();
        copy->Assign(*VuxImage->Picture()->Bitmap());
        kept = std::move(copy);
    }
    Record(std::move(kept), {}, {});
}

void TMainForm::ReadScreenFile(const std::string& FileName) {
    VuxImage->Picture()->Bitmap()->SetPixelFormat(pf1bit);
    VuxImage->Canvas()->Brush()->SetColor(clWhite);
    VuxImage->Canvas()->FillRect(VuxImage->Canvas()->ClipRect());
    Application->ProcessMessages();

    std::ifstream file;
    if (!screen::OpenForReading(FileName, file)) {
        ShowMessage(screen::kOpenForReadFailed);
        return;
    }

    // The canvas is fetched anew for every pixel: a command that runs while
    // the queue is served may have put another bitmap into the picture.
    int delivered = 0;
    for (int page = 0; page < screen::kPages; ++page) {
        for (int x = 0; x < screen::kWidth; ++x) {
            std::uint8_t bits = 0;
            char byte = 0;
            if (file.get(byte)) {
                ++delivered;
                bits = static_cast<std::uint8_t>(byte);
            }
            for (int k = 0; k < screen::kRowsPerPage; ++k) {
                const TColor colour = screen::RowIsBlack(bits, k) ? clBlack : clWhite;
                VuxImage->Canvas()->SetPixels(x, page * screen::kRowsPerPage + k, colour);
            }
            Application->ProcessMessages();
        }
    }
    if (delivered < screen::kFileBytes) {
        ShowMessage(screen::kNotEnoughPixels);
    }
}

void TMainForm::WriteScreenFile(std::ostream& Stream) {
    for (int page = 0; page < screen::kPages; ++page) {
        for (int x = 0; x < screen::kWidth; ++x) {
            const std::uint8_t bits = screen::PackColumn([&](int k) {
                return VuxImage->Canvas()->Pixels(x, page * screen::kRowsPerPage + k) == clBlack;
            });
            Stream.put(static_cast<char>(bits));
        }
    }
}

render::MonoImage TMainForm::ScreenImage() {
    return app::ScreenOf(*VuxImage->Picture()->Bitmap());
}

void TMainForm::Record(std::shared_ptr<const TBitmap> picture, const app::AdjustSettings& settings,
                       const app::AdjustSettings& opening) {
    auto snapshot = std::make_shared<TBitmap>();
    snapshot->Assign(*VuxImage->Picture()->Bitmap());
    history_->Record(ScreenState{std::move(snapshot), std::move(picture), settings, opening});
}

void TMainForm::RecordScreenChange() {
    // The kept picture and its settings stay: Adjust starts again from them.
    const ScreenState& current = history_->Current();
    Record(current.picture, current.settings, current.opening);
}

void TMainForm::Restore(const ScreenState& state) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*state.screen);
    VuxImage->Picture()->SetGraphic(std::move(copy));
}

void TMainForm::ShowScreen(const render::MonoImage& image) {
    VuxImage->Picture()->SetGraphic(app::BitmapOf(image));
}

void TMainForm::WhenLoaded(std::function<void()> command) {
    if (loads_ > 0) {
        waitingCommands_.push_back(std::move(command));
    } else {
        command();
    }
}

void TMainForm::RunWaitingCommands() {
    // A command may pump messages (Edit Pixels is modal): those given then
    // run at once or wait for a load of their own.
    std::vector<std::function<void()>> commands = std::exchange(waitingCommands_, {});
    for (const std::function<void()>& command : commands) {
        command();
    }
}

void TMainForm::ContextMenuPopup(TObject*) {
    UndoItem->SetEnabled(history_->CanUndo());
    RedoItem->SetEnabled(history_->CanRedo());
    PasteItem->SetEnabled(Clipboard()->HasFormat(cfPicture) || Clipboard()->HasFormat(cfFileNames));
    const int zoom = Zoom();
    TMenuItem* const zoomItems[] = {Zoom1Item, Zoom2Item, Zoom3Item, Zoom4Item};
    for (int i = 0; i < kMaxZoom; ++i) {
        zoomItems[i]->SetChecked(zoom == i + 1);
    }
    ZoomInItem->SetEnabled(zoom < kMaxZoom);
    ZoomOutItem->SetEnabled(zoom > 1);
}

void TMainForm::AdjustItemClick(TObject*) {
    WhenLoaded([this] {
        const ScreenState& current = history_->Current();
        AdjustPicture(current.picture, current.settings, current.opening);
    });
}

void TMainForm::AdjustPicture(std::shared_ptr<const TBitmap> picture,
                              const app::AdjustSettings& settings,
                              const app::AdjustSettings& opening) {
    if (adjustForm_ != nullptr) {
        return;
    }
    auto dialog = std::make_unique<TAdjustForm>(this, picture, settings, opening);
    const app::ShowingForm showing(adjustForm_, *dialog);
    if (dialog->ShowModal() != mrOk) {
        return;
    }
    ShowScreen(dialog->Adjuster().Preview());
    Record(std::move(picture), dialog->Adjuster().Settings(), opening);
}

void TMainForm::EditItemClick(TObject*) {
    WhenLoaded([this] { EditPixels(); });
}

void TMainForm::EditPixels() {
    if (editForm_ != nullptr) {
        return;
    }
    const render::MonoImage before = ScreenImage();
    auto dialog = std::make_unique<TEditForm>(this, before);
    const app::ShowingForm showing(editForm_, *dialog);
    if (dialog->ShowModal() != mrOk || dialog->Editor().Screen() == before) {
        return;
    }
    ShowScreen(dialog->Editor().Screen());
    RecordScreenChange();
}

void TMainForm::FramesItemClick(TObject*) {
    WhenLoaded([this] { ShowFrames(); });
}

void TMainForm::ShowFrames() {
    if (framesForm_ != nullptr) {
        return;
    }
    auto dialog = std::make_unique<TFramesForm>(this, ScreenImage());
    const app::ShowingForm showing(framesForm_, *dialog);
    if (dialog->ShowModal() != mrOk) {
        return;
    }
    const app::FrameStrip& strip = dialog->Strip();
    const app::StripFrame& frame = strip.Frame(strip.Current());
    ShowScreen(frame.screen);
    // A frame of a picture keeps it and its settings for Adjust, as a Load
    // of it would; any other frame is kept as the screen it is.
    if (frame.picture) {
        Record(frame.picture, strip.Settings(), {});
    } else {
        Record(app::BitmapOf(frame.screen), {}, {});
    }
}

void TMainForm::UndoItemClick(TObject*) {
    WhenLoaded([this] {
        if (history_->CanUndo()) {
            Restore(history_->Undo());
        }
    });
}

void TMainForm::RedoItemClick(TObject*) {
    WhenLoaded([this] {
        if (history_->CanRedo()) {
            Restore(history_->Redo());
        }
    });
}

void TMainForm::CopyItemClick(TObject*) {
    WhenLoaded([this] { Clipboard()->Assign(*app::BitmapOf(ScreenImage())); });
}

void TMainForm::PasteItemClick(TObject*) {
    WhenLoaded([this] { Paste(); });
}

void TMainForm::Paste() {
    // File names come first: a file manager's copy often offers the files'
    // icons as a picture too.
    const std::vector<std::string> fileNames = Clipboard()->FileNames();
    if (!fileNames.empty()) {
        PasteFileNames(fileNames);
        return;
    }
    std::shared_ptr<const TBitmap> picture = Clipboard()->GetBitmap();
    if (picture) {
        // A pasted picture has no screen of its own yet: it opens on the
        // best start for its size.
        const app::AdjustSettings opening =
            app::OpeningSettings(picture->Width(), picture->Height());
        AdjustPicture(std::move(picture), opening, opening);
    }
}

void TMainForm::PasteFileNames(const std::vector<std::string>& fileNames) {
    // One at a time, as a drop of them loads them.
    for (const std::string& fileName : fileNames) {
        LoadPictureFile(fileName);
    }
}

void TMainForm::InvertItemClick(TObject*) {
    WhenLoaded([this] {
        ShowScreen(app::Inverted(ScreenImage()));
        RecordScreenChange();
    });
}

void TMainForm::ZoomItemClick(TObject* Sender) {
    TMenuItem* const zoomItems[] = {Zoom1Item, Zoom2Item, Zoom3Item, Zoom4Item};
    for (int i = 0; i < kMaxZoom; ++i) {
        if (Sender == zoomItems[i]) {
            SetZoom(i + 1);
        }
    }
}

void TMainForm::ZoomInItemClick(TObject*) {
    SetZoom(std::min(Zoom() + 1, kMaxZoom));
}

void TMainForm::ZoomOutItemClick(TObject*) {
    SetZoom(std::max(Zoom() - 1, 1));
}

void TMainForm::SetZoom(int zoom) {
    VuxImage->SetZoom(zoom);
    const int width = screen::kWidth * zoom;
    const int height = screen::kHeight * zoom;
    SetClientSize(width + kExtraWidth, height + kExtraHeight);
    VuxImage->SetBounds(kImageLeft, kImageTop, width, height);
    const int buttonsTop = kImageTop + height + kButtonsBelow;
    LoadBtn->SetBounds(kLoadLeft, buttonsTop, LoadBtn->Width(), LoadBtn->Height());
    SaveBtn->SetBounds(ClientWidth() - kSaveRight, buttonsTop, SaveBtn->Width(), SaveBtn->Height());
}
