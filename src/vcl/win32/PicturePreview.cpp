// Implements vcl/ExtDlgs.h: the open dialog's preview, built from a dialog
// template made in memory. Beside the dialog's own controls (placed where the
// template's stc32 area is) stand a label and a pane. The hook procedure
// loads each selected file with the picture loader and shows it centred,
// scaled down where it is larger than the pane, or "(None)".
#include "vcl/win32/PicturePreview.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/win32/BitmapDrawing.h"
#include "vcl/win32/Guard.h"

namespace vcl {

namespace {

const char* const kNoPictureLabel = "Picture:";
const char* const kNoPictureText = "(None)";
constexpr WORD kStandardControlsArea = 0x045f;  // stc32
constexpr WORD kStaticClass = 0x0082;

// A dialog template in dialog units: DLGTEMPLATE and its items, each item
// DWORD-aligned, with no menu, class, title or font of its own.
class TemplateWriter {
  public:
    void Dialog(DWORD style, short width, short height, WORD items) {
        Dword(style);
        Dword(0);
        Word(items);
        Word(0), Word(0), Word(static_cast<WORD>(width)), Word(static_cast<WORD>(height));
        Word(0), Word(0), Word(0);  // menu, class, title
    }
    void Item(DWORD style, short x, short y, short width, short height, WORD id,
              const wchar_t* text) {
        while ((words_.size() % 2) != 0) {
            Word(0);
        }
        Dword(style);
        Dword(0);
        Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(width)), Word(static_cast<WORD>(height));
        Word(id);
        Word(0xFFFF), Word(kStaticClass);
        for (; *text != 0; ++text) {
            Word(static_cast<WORD>(*text));
        }
        Word(0);
        Word(0);  // no creation data
    }
    const std::vector<WORD>& Words() const { return words_; }

  private:
    void Word(WORD value) { words_.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    std::vector<WORD> words_;
};

// The template, in fixed memory whose address is its handle.
HGLOBAL PreviewTemplate() {
    static const HGLOBAL block = [] {
        TemplateWriter writer;
        writer.Dialog(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL, 120, 130,
                      3);
        // The standard controls take stc32's place; what lies to its right
        // (within its height) is moved to the right of them.
        writer.Item(WS_CHILD, 0, 0, 1, 130, kStandardControlsArea, L"");
        writer.Item(WS_CHILD | WS_VISIBLE | SS_LEFT, 6, 6, 108, 9, kPreviewLabelId, L"Picture:");
        writer.Item(WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 6, 18, 108, 100, kPreviewPaneId,
                    L"(None)");
        const std::vector<WORD>& words = writer.Words();
        HGLOBAL memory = GlobalAlloc(GMEM_FIXED, words.size() * sizeof(WORD));
        if (memory != nullptr) {
            std::copy(words.begin(), words.end(), static_cast<WORD*>(memory));
        }
        return memory;
    }();
    return block;
}

// What the pane shows: the selected file's picture, if the loader reads it.
struct PreviewState {
    std::unique_ptr<TPicture> picture;
};

PreviewState* StateOf(::HWND dialog) {
    return reinterpret_cast<PreviewState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void ShowFile(::HWND dialog, PreviewState& state, const std::string& path) {
    state.picture.reset();
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(FileSystemPath(path), error)) {
        // The picture loader decides: what it cannot read (screen files among
        // them) shows nothing.
        auto picture = std::make_unique<TPicture>();
        try {
            picture->LoadFromFile(path);
            if (picture->Graphic() != nullptr) {
                state.picture = std::move(picture);
            }
        } catch (const Exception&) {
        }
    }
    if (state.picture) {
        const TGraphic& graphic = *state.picture->Graphic();
        SetDlgItemTextA(dialog, kPreviewLabelId,
                        Format(" (%dx%d)", graphic.Width(), graphic.Height()).c_str());
        SetDlgItemTextA(dialog, kPreviewPaneId, "");
    } else {
        SetDlgItemTextA(dialog, kPreviewLabelId, kNoPictureLabel);
        SetDlgItemTextA(dialog, kPreviewPaneId, kNoPictureText);
    }
    InvalidateRect(GetDlgItem(dialog, kPreviewPaneId), nullptr, TRUE);
}

// The picture centred, scaled down to fit where it is larger than the pane.
RECT FitCentred(const RECT& pane, int width, int height) {
    const int paneWidth = pane.right - pane.left;
    const int paneHeight = pane.bottom - pane.top;
    if (width > paneWidth || height > paneHeight) {
        const double scale = std::min(static_cast<double>(paneWidth) / width,
                                      static_cast<double>(paneHeight) / height);
        width = std::max(1, static_cast<int>(width * scale));
        height = std::max(1, static_cast<int>(height * scale));
    }
    const int left = pane.left + (paneWidth - width) / 2;
    const int top = pane.top + (paneHeight - height) / 2;
    return RECT{left, top, left + width, top + height};
}

void DrawIconGraphic(HDC dc, const TIcon& icon, const RECT& pane) {
    std::vector<std::uint8_t> data = icon.Data();
    const int entry = LookupIconIdFromDirectoryEx(data.data(), TRUE, 0, 0, LR_DEFAULTCOLOR);
    if (entry <= 0 || data.size() < 6) {
        return;
    }
    // The directory entry's offset and size name the image the system chose.
    const auto* directory = data.data() + 6;
    const int count = data[4] | (data[5] << 8);
    for (int i = 0; i < count && 6 + (i + 1) * 16 <= static_cast<int>(data.size()); ++i) {
        const std::uint8_t* e = directory + i * 16;
        if (i + 1 != entry) {
            continue;
        }
        const DWORD size = e[8] | (e[9] << 8) | (e[10] << 16) | (static_cast<DWORD>(e[11]) << 24);
        const DWORD offset =
            e[12] | (e[13] << 8) | (e[14] << 16) | (static_cast<DWORD>(e[15]) << 24);
        if (offset >= data.size() || size > data.size() - offset) {
            return;
        }
        HICON handle = CreateIconFromResourceEx(data.data() + offset, size, TRUE, 0x00030000, 0, 0,
                                                LR_DEFAULTCOLOR);
        if (handle != nullptr) {
            const RECT place = FitCentred(pane, icon.Width(), icon.Height());
            DrawIconEx(dc, place.left, place.top, handle, place.right - place.left,
                       place.bottom - place.top, 0, nullptr, DI_NORMAL);
            DestroyIcon(handle);
        }
    }
}

void DrawPane(::HWND dialog, const DRAWITEMSTRUCT& item) {
    const RECT& pane = item.rcItem;
    FillRect(item.hDC, &pane, GetSysColorBrush(COLOR_WINDOW));
    const PreviewState* state = StateOf(dialog);
    const TGraphic* graphic =
        state != nullptr && state->picture ? state->picture->Graphic() : nullptr;
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(graphic); bitmap && !bitmap->Empty()) {
        const RECT place = FitCentred(pane, bitmap->Width(), bitmap->Height());
        DrawBitmap(item.hDC, *bitmap, bitmap->Width(), bitmap->Height(), place.left, place.top,
                   place.right - place.left, place.bottom - place.top);
    } else if (const auto* icon = dynamic_cast<const TIcon*>(graphic)) {
        DrawIconGraphic(item.hDC, *icon, pane);
    } else if (graphic == nullptr) {
        RECT text = pane;
        SetBkMode(item.hDC, TRANSPARENT);
        DrawTextA(item.hDC, kNoPictureText, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    FrameRect(item.hDC, &pane, GetSysColorBrush(COLOR_BTNSHADOW));
}

UINT_PTR HandleHook(::HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(new PreviewState));
            return FALSE;  // the focus stays on the file name
        case WM_DESTROY:
            delete StateOf(dialog);
            SetWindowLongPtrA(dialog, DWLP_USER, 0);
            return 0;
        case WM_NOTIFY: {
            const auto* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
            PreviewState* state = StateOf(dialog);
            if (notify->hdr.code == CDN_SELCHANGE && state != nullptr) {
                char path[MAX_PATH] = {};
                const LRESULT length = ::SendMessageA(GetParent(dialog), CDM_GETFILEPATH, MAX_PATH,
                                                      reinterpret_cast<LPARAM>(path));
                ShowFile(dialog, *state, length > 0 ? std::string(path) : std::string());
            }
            return 0;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID == kPreviewPaneId) {
                DrawPane(dialog, *item);
                return TRUE;
            }
            return 0;
        }
        default:
            return 0;
    }
}

UINT_PTR CALLBACK PreviewHook(::HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    UINT_PTR result = 0;
    Guarded(nullptr, [&] { result = HandleHook(dialog, msg, wParam, lParam); });
    return result;
}

}  // namespace

void AddPicturePreview(OPENFILENAMEA& dialog) {
    HGLOBAL block = PreviewTemplate();
    if (block == nullptr) {
        return;
    }
    dialog.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
    dialog.hInstance = static_cast<HINSTANCE>(block);
    dialog.lpfnHook = PreviewHook;
}

}  // namespace vcl
