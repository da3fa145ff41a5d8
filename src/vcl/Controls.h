// Controls: places, captions, hints, windowed controls with handles.
#pragma once

#include <memory>
#include <string>

#include "vcl/Classes.h"
#include "vcl/Windows.h"

class QWidget;

namespace vcl {

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);

    bool SetProperty(const std::string& name, const TFormValue& value) override;

    // The Qt widget that shows this control (created with the control).
    QWidget* Widget() const { return widget_; }

protected:
    void AttachWidget(QWidget* widget);
    virtual void BoundsChanged();

private:
    TWinControl* parent_ = nullptr;
    QWidget* widget_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
};

// A control with a window of its own, created on first request of Handle.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }

    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Destroys the window; the control keeps living and can make a new one.
    void DestroyHandle();

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value) { tabOrder_ = value; }

    bool SetProperty(const std::string& name, const TFormValue& value) override;

private:
    HWND handle_ = nullptr;
    int tabOrder_ = -1;
};

}  // namespace vcl
