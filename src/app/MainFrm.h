// The main window: the screen image, the Load and Save commands and the
// screen-file reader and writer.
#pragma once

#include <iosfwd>
#include <string>

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtDlgs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TQibDropFile;

class TMainForm : public vcl::TForm {
  public:
    // Published members, in the order the form description creates them.
    vcl::TImage* VuxImage = nullptr;
    vcl::TButton* LoadBtn = nullptr;
    vcl::TButton* SaveBtn = nullptr;
    vcl::TOpenPictureDialog* OpenDialog = nullptr;
    vcl::TSaveDialog* SaveDialog = nullptr;
    TQibDropFile* QibDropFile1 = nullptr;

    // Published handlers.
    void LoadBtnClick(vcl::TObject* Sender);
    void SaveBtnClick(vcl::TObject* Sender);
    void QibDropFile1DropFile(vcl::TObject* Sender, std::string FileWithPath, std::string FileName,
                              std::string Extension);

    explicit TMainForm(vcl::TComponent* Owner);
    std::string ClassName() const override { return "TMainForm"; }
    void DefinePublished(vcl::TPublished& published) override;

    // Loads a screen file (extension exactly ".bit") or a picture, then makes
    // sure the screen is one bit per pixel, telling the user when it was not.
    void LoadPictureFile(const std::string& FileName);
    // Draws the screen file into the top-left 96 x 48 of the screen bitmap.
    void ReadScreenFile(const std::string& FileName);
    // Writes the top-left 96 x 48 of the screen bitmap as the 576 bytes of a screen file.
    void WriteScreenFile(std::ostream& Stream);
};

extern TMainForm* MainForm;
