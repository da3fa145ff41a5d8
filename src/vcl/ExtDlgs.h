// The open dialog with a picture preview.
#pragma once

#include "vcl/Dialogs.h"

namespace vcl {

class TOpenPictureDialog : public TOpenDialog {
  public:
    using TOpenDialog::TOpenDialog;
    std::string ClassName() const override { return "TOpenPictureDialog"; }
    bool Execute() override;
};

}  // namespace vcl
