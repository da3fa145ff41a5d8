// Implements vcl/shared/MessageBoxes.h: the simple message box (MB_OK) and
// the error box (MB_OK | MB_ICONERROR), both MessageBoxA, modal over the
// program's active window.
#include "vcl/shared/MessageBoxes.h"

#include "vcl/win32/Win32.h"

namespace vcl {

namespace {

// Measures text in the font the system draws message boxes with.
class MessageFont {
  public:
    MessageFont() : dc_(CreateCompatibleDC(nullptr)) {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE) {
            font_ = CreateFontIndirectA(&metrics.lfMessageFont);
        }
        if (font_ != nullptr) {
            old_ = SelectObject(dc_, font_);
        }
    }
    ~MessageFont() {
        if (old_ != nullptr) {
            SelectObject(dc_, old_);
        }
        if (font_ != nullptr) {
            DeleteObject(font_);
        }
        DeleteDC(dc_);
    }
    MessageFont(const MessageFont&) = delete;
    MessageFont& operator=(const MessageFont&) = delete;

    int Width(const std::string& text) const {
        SIZE size{};
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

  private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The box is modal over the window the user works in: the main window, or a
// dialog open over it.
::HWND BoxOwner() {
    return GetActiveWindow();
}

}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
    const MessageFont font;
    const int halfScreen = GetSystemMetrics(SM_CXSCREEN) / 2;
    const auto width = [&font](const std::string& line) { return font.Width(line); };
    MessageBoxA(BoxOwner(), WrapText(text, width, halfScreen).c_str(), caption.c_str(), MB_OK);
}

void ShowErrorBox(const std::string& caption, const std::string& message) {
    MessageBoxA(BoxOwner(), ErrorBoxText(message).c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace vcl
