#include "app/MainFrm.h"

#include <cstdint>
#include <fstream>

#include "app/Qibdropfile.h"
#include "screen/Messages.h"
#include "screen/ReplacingFile.h"
#include "screen/ScreenFile.h"
#include "screen/ScreenFileIO.h"

using namespace vcl;

TMainForm* MainForm = nullptr;

namespace {

const char* const kBitDepthMessage =
    "The bit-depth is not 1-bit.\nConverting... May result in corruption";

}  // namespace

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) {
    ReadFormDescription("MainFrm.dfm");
}

void TMainForm::DefinePublished(TPublished& published) {
    published.Member("VuxImage", VuxImage);
    published.Member("LoadBtn", LoadBtn);
    published.Member("SaveBtn", SaveBtn);
    published.Member("OpenDialog", OpenDialog);
    published.Member("SaveDialog", SaveDialog);
    published.Member("QibDropFile1", QibDropFile1);
    published.Handler("LoadBtnClick", TNotifyEvent([this](TObject* s) { LoadBtnClick(s); }));
    published.Handler("SaveBtnClick", TNotifyEvent([this](TObject* s) { SaveBtnClick(s); }));
    published.Handler(
        "QibDropFile1DropFile",
        TDropFileEvent([this](TObject* s, std::string path, std::string name, std::string ext) {
            QibDropFile1DropFile(s, std::move(path), std::move(name), std::move(ext));
        }));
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
    screen::ReplacingFile file(fileName);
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
    if (screen::IsScreenFileName(FileName)) {
        ReadScreenFile(FileName);
    } else {
        VuxImage->Picture()->LoadFromFile(FileName);
    }
    if (VuxImage->Picture()->Bitmap()->PixelFormat() != pf1bit) {
        ShowMessage(kBitDepthMessage);
    }
    VuxImage->Picture()->Bitmap()->SetPixelFormat(pf1bit);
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
