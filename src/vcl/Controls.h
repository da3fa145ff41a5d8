// Controls: places, captions, hints, fonts, windowed controls with handles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"

namespace vcl {

// System colours name a colour of the desktop's palette, looked up when used.
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A control's font. A negative height is the character height in pixels; a
// positive one the cell height, internal leading included.
struct TFont {
    std::string Name;
    int Height = 0;  // 0: the desktop's default size
    int Charset = 1;
    TColor Color = clWindowText;
    unsigned Style = 0;
};

// Keys and mouse buttons held during an input event, as a set of these.
enum TShiftStateFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,  // the press is the second of a double click
};
using TShiftState = unsigned;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Mouse events give the position in the control's own pixels, from its top-left corner.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// WheelDelta is 120 a notch, positive away from the user; a handler that takes
// the turn sets Handled, otherwise it goes on to the parent.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            int X, int Y, bool& Handled)>;
// Key is a virtual-key code (VK_LEFT, 'A'); a handler that takes the key sets
// it to 0, and nothing else acts on it.
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
// Key is the character typed (ASCII); a handler that takes it sets it to 0.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// How a modal form was closed: the ModalResult of the button that closed it.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

class TWinControl;
// The windowing half's record of the widget or window that shows a control.
// Each windowing half defines it; nothing outside that half looks inside.
struct TWidgetRef;

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* AParent);
    // A windowed Value becomes the control's parent.
    void SetParentComponent(TComponent* Value) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    // Whether resting the pointer on the control shows its hint.
    bool HintShown() const;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    bool SetProperty(const std::string& name, const TFormValue& value) override;

  protected:
    virtual void BoundsChanged();
    // Brings the tooltip in line with Hint, ShowHint and the parents' ShowHint.
    virtual void UpdateToolTip();

  private:
    friend class TWinControl;
    friend struct TWidgetRef;

    // Each windowing half defines these three, and the constructor, the
    // destructor, BoundsChanged and UpdateToolTip.
    //
    // Puts the control's widget in its new parent's (or takes it out).
    void ReparentWidget();
    // Shows Color and Font as set.
    void ApplyColor();
    void ApplyFont();

    TWinControl* parent_ = nullptr;
    std::unique_ptr<TWidgetRef> widget_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = clBtnFace;
    bool colorSet_ = false;
    TFont font_;
    bool fontSet_ = false;
};

// A control with a window of its own, created on first request of Handle.
class TWinControl : public TControl {
  public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }

    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Destroys the window handle; the control keeps living and can make a new one.
    void DestroyHandle();

    // Gives the control the keyboard focus (when its window is active, at once;
    // otherwise as soon as it is).
    void SetFocus();
    // Whether the control has the keyboard focus.
    bool Focused() const;

    // Position in the parent's tab order (lowest first); -1 until set.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value);

    // The controls placed on this one, in the order they were placed.
    const std::vector<TControl*>& Controls() const { return controls_; }

    bool SetProperty(const std::string& name, const TFormValue& value) override;

  protected:
    void UpdateToolTip() override;
    // Chains the windowed children in tab order; the first gets the focus
    // when the window is activated.
    void UpdateTabOrder();

  private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    // Each windowing half defines this one, and Handle, DestroyHandle,
    // UpdateTabOrder, SetFocus and Focused.
    //
    // Whether Tab stops at the control.
    void ApplyTabStop(bool value);

    HWND handle_ = nullptr;
    int tabOrder_ = -1;
    std::vector<TControl*> controls_;
};

}  // namespace vcl
