// Buttons.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* AOwner);
    std::string ClassName() const override { return "TButton"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void Click();

    TNotifyEvent OnClick;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  private:
    // Each windowing half defines the constructor and SetCaption.

    std::string caption_;
};

}  // namespace vcl
