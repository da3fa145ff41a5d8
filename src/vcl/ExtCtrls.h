// The image control.
#pragma once

#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace vcl {

// Shows its picture's bitmap from its top-left corner, clipped to its size in
// bitmap pixels, each pixel a square of as many whole device pixels as the
// desktop's scale allows; repaints when the picture changes; takes no focus.
class TImage : public TControl {
  public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    std::string ClassName() const override { return "TImage"; }

    TPicture* Picture() const { return picture_.get(); }
    // The canvas of the picture's bitmap.
    TCanvas* Canvas();

    bool SetProperty(const std::string& name, const TFormValue& value) override;

  private:
    // Each windowing half defines the constructor and the destructor.

    // Reads the picture from the program's resource of that name.
    void LoadPictureResource(const std::string& path);

    std::unique_ptr<TPicture> picture_;
};

}  // namespace vcl
