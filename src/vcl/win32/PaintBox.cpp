// Implements vcl/ExtCtrls.h: TPaintBox on a child window of its own class
// that shows the canvas's bitmap and hands the mouse and the keyboard to the
// events. The program is not told the desktop's scale (it is not DPI aware),
// so a control pixel is a device pixel here.
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/GraphicImage.h"
#include "vcl/win32/Input.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

// Window messages reach PaintBoxProcedure, which finds the control bound to the window and runs
// the handler that the TPaintBox constructor set. The handler passes them to one BoxMessages per
// box, which turns input into events and answers a paint by asking the painter,
// TPaintBox::PaintArea, for the bitmap and copying the dirty part to the screen. What BoxMessages
// declines goes to DefWindowProcA. A key press and the character after it are linked by skipChar_,
// so their messages must arrive in that order.
const char* const kPaintBoxClass = "VuxWriterPaintBox";

using Painter = std::function<TBitmap&(int width, int height, const TRect& clip)>;

// WM_NCDESTROY is the last message a window receives, so the binding is dropped there and the
// message goes straight to the default procedure. A window with no control bound gets default
// handling throughout.
LRESULT CALLBACK PaintBoxProcedure(::HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        TWidgetRef::Unbind(window);
        return DefWindowProcA(window, msg, wParam, lParam);
    }
    LRESULT result = 0;
    bool handled = false;
    if (TControl* box = TWidgetRef::ControlOf(window)) {
        // handled is set only when Handle returns: a call cut short by an exception leaves it
        // false.
        Guarded(box, [&] { handled = TWidgetRef::Handle(window, msg, wParam, lParam, result); });
    }
    return handled ? result : DefWindowProcA(window, msg, wParam, lParam);
}

void RegisterPaintBoxClass() {
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = PaintBoxProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
        windowClass.lpszClassName = kPaintBoxClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    if (!registered) {
        Raise(ReaderFault::OutOfResources);
    }
}

// Shows the clipped area of the canvas's bitmap through a 32-bit DIB.
void ShowArea(HDC dc, const TBitmap& surface, const TRect& clip) {
    if (clip.Width() <= 0 || clip.Height() <= 0 || surface.Empty()) {
        return;
    }
    // Each row is read from column 0 up to clip.Right, then its first clip.Left pixels are
    // dropped. For columns 10 to 30 and rows 5 to 8, three rows of 30 pixels are read and 20 of
    // each kept, giving the packed 20 x 3 block DrawArgb receives.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(clip.Right));
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(clip.Width()) *
                   static_cast<std::size_t>(clip.Height()));
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        surface.ReadRowArgb(y, row.data(), clip.Right);
        pixels.insert(pixels.end(), row.begin() + clip.Left, row.end());
    }
    DrawArgb(dc, clip.Left, clip.Top, clip.Width(), clip.Height(), pixels.data());
}

// While the mouse is captured it can be left of or above the box: a low word of 0xFFFB must read
// as -5, not 65531.
int SignedLow(LPARAM value) {
    return static_cast<short>(LOWORD(value));
}
int SignedHigh(LPARAM value) {
    return static_cast<short>(HIWORD(value));
}

// The messages of one paint box.
class BoxMessages {
  public:
    BoxMessages(TPaintBox& box, Painter painter) : box_(box), painter_(std::move(painter)) {}

    bool Handle(::HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        result = 0;
        switch (msg) {
            case WM_ERASEBKGND:
                result = 1;
                return true;
            case WM_PAINT:
                Paint(window);
                return true;
            case WM_GETDLGCODE: {
                result = DLGC_WANTARROWS | DLGC_WANTCHARS;
                // Enter and Escape come to the box too, which passes on what
                // it does not take (KeyDown); the dialog manager would send
                // Escape to the form as a command that no button answers.
                const auto* message = reinterpret_cast<const MSG*>(lParam);
                if (message != nullptr && message->message == WM_KEYDOWN &&
                    (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
                    result |= DLGC_WANTMESSAGE;
                }
                return true;
            }
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                InvalidateRect(window, nullptr, FALSE);
                return false;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK:
                Press(window, msg, wParam, lParam);
                return true;
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_MBUTTONUP:
                // Not passed on: the right button opens no context menu here.
                Release(msg, wParam, lParam);
                return true;
            case WM_MOUSEMOVE:
                if (box_.OnMouseMove) {
                    box_.OnMouseMove(&box_, MouseShiftState(wParam), SignedLow(lParam),
                                     SignedHigh(lParam));
                }
                return true;
            case WM_MOUSEWHEEL:
                return Wheel(window, wParam, lParam);
            case WM_KEYDOWN:
                KeyDown(wParam);
                return true;
            case WM_KEYUP:
                if (box_.OnKeyUp) {
                    auto key = static_cast<WORD>(wParam);
                    box_.OnKeyUp(&box_, key, KeyboardShiftState());
                }
                return true;
            case WM_CHAR:
                KeyPress(wParam);
                return true;
            default:
                return false;
        }
    }

  private:
    // The paint ends (EndPaint) even when OnPaint fails, or the window would
    // ask to be painted again at once.
    void Paint(::HWND window) {
        struct Painting {
            ::HWND window;
            // Must stay declared before dc: members are initialised in order, and BeginPaint fills
            // this structure.
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            ~Painting() { EndPaint(window, &paint); }
        } painting{window};
        RECT client{};
        GetClientRect(window, &client);
        const RECT& dirty = painting.paint.rcPaint;
        const TRect clip{dirty.left, dirty.top, dirty.right, dirty.bottom};
        // The painter gets the full client size as well as the dirty rectangle, both in client
        // coordinates.
        const TBitmap& surface = painter_(client.right, client.bottom, clip);
        ShowArea(painting.dc, surface, clip);
    }

    void Press(::HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        SetFocus(window);
        // With the capture, moves and the release still arrive when the mouse has left the box.
        SetCapture(window);
        const bool twice =
            msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
        const TMouseButton button = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK   ? mbLeft
                                    : msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK ? mbRight
                                                                                       : mbMiddle;
        TShiftState shift = MouseShiftState(wParam);
        if (twice) {
            // A double click calls OnMouseDown twice: first for the plain press, then for this one
            // with ssDouble added.
            shift |= ssDouble;
        }
        if (box_.OnMouseDown) {
            box_.OnMouseDown(&box_, button, shift, SignedLow(lParam), SignedHigh(lParam));
        }
    }

    void Release(UINT msg, WPARAM wParam, LPARAM lParam) {
        // The flags name the buttons still down, so the capture lasts until the last is up. With
        // left and right held, releasing left leaves MK_RBUTTON set and keeps it; releasing right
        // then ends it, before OnMouseUp runs.
        if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
            ReleaseCapture();
        }
        const TMouseButton button = msg == WM_LBUTTONUP   ? mbLeft
                                    : msg == WM_RBUTTONUP ? mbRight
                                                          : mbMiddle;
        if (box_.OnMouseUp) {
            box_.OnMouseUp(&box_, button, MouseShiftState(wParam), SignedLow(lParam),
                           SignedHigh(lParam));
        }
    }

    // The wheel's position comes on the screen; a turn the box does not take
    // goes on to its parent.
    bool Wheel(::HWND window, WPARAM wParam, LPARAM lParam) {
        POINT at{SignedLow(lParam), SignedHigh(lParam)};
        ScreenToClient(window, &at);
        bool handled = false;
        if (box_.OnMouseWheel) {
            // The wheel message packs the MK_ flags in the low word of wParam and the signed turn
            // in the high word: 120 for a notch forward, -120 for one back.
            box_.OnMouseWheel(&box_, MouseShiftState(GET_KEYSTATE_WPARAM(wParam)),
                              GET_WHEEL_DELTA_WPARAM(wParam), at.x, at.y, handled);
        }
        return handled;
    }

    // What the box does not take of Enter and Escape goes to its form.
    void KeyDown(WPARAM wParam) {
        auto key = static_cast<WORD>(wParam);
        const TShiftState shift = KeyboardShiftState();
        // Cleared at each key down, so a taken key that types nothing, such as an arrow, does not
        // swallow the next key's character.
        skipChar_ = false;
        if (box_.OnKeyDown) {
            box_.OnKeyDown(&box_, key, shift);
            // A handler takes the key by setting it to 0. Any other value it leaves there is what
            // the Enter and Escape test below sees.
            if (key == 0) {
                skipChar_ = true;
                return;
            }
        }
        if (key == VK_RETURN || key == VK_ESCAPE) {
            if (TForm* form = GetParentForm(&box_)) {
                // When DialogKey returns true, the character that follows Enter or Escape is kept
                // from OnKeyPress.
                skipChar_ = form->DialogKey(key, shift, nullptr);
            }
        }
    }

    // The character a taken key would have typed is not passed on.
    void KeyPress(WPARAM wParam) {
        if (skipChar_) {
            skipChar_ = false;
            return;
        }
        // Only ASCII is passed on: 'A' (0x41) reaches OnKeyPress, while 0xE9 is dropped.
        if (wParam < 0x80 && box_.OnKeyPress) {
            auto typed = static_cast<char>(wParam);
            box_.OnKeyPress(&box_, typed);
        }
    }

    TPaintBox& box_;
    Painter painter_;
    bool skipChar_ = false;
};

}  // namespace

TPaintBox::TPaintBox(TComponent* AOwner)
    : TWinControl(AOwner), surface_(std::make_unique<TBitmap>()) {
    // The class has to exist before CreateWindowExA can make a window of it.
    RegisterPaintBoxClass();
    TWidgetRef::AttachInParent(*this, [this](::HWND parent) {
        return CreateWindowExA(0, kPaintBoxClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, Left(),
                               Top(), Width(), Height(), parent, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
    });
    // The handler shares ownership of this object, so skipChar_ persists from one message to the
    // next.
    auto messages = std::make_shared<BoxMessages>(
        *this, [this](int width, int height, const TRect& clip) -> TBitmap& {
            return PaintArea(width, height, clip);
        });
    TWidgetRef::SetHandler(
        *this, [this, messages](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            return messages->Handle(TWidgetRef::Of(*this), msg, wParam, lParam, result);
        });
}

TPaintBox::~TPaintBox() {
    // The window paints on the surface: it goes first.
    TWidgetRef::Destroy(*this);
}

double TPaintBox::DevicePixelRatio() const {
    return 1.0;
}

void TPaintBox::Invalidate() {
    // Without a window there is nothing to mark. The leading :: picks the Win32 function, which
    // the member of the same name would hide.
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::InvalidateRect(window, nullptr, FALSE);
    }
}

void TPaintBox::InvalidateRect(const TRect& rect) {
    if (::HWND window = TWidgetRef::Of(*this)) {
        // Right and Bottom are exclusive in a RECT: 0 to 10 marks pixels 0 to 9.
        const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
        ::InvalidateRect(window, &area, FALSE);
    }
}

}  // namespace vcl
