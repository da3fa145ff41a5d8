// Implements vcl/ExtDlgs.h: the open dialog's preview, built from a dialog
// template made in memory. Beside the dialog's own controls (placed where the
// template's stc32 area is) stand a label and a pane. The hook procedure
// reads each selected file with the picture loader's reader and shows it
// centred, scaled down where it is larger than the pane, or "(None)" for
// anything else: a folder, nothing selected, a new folder.
#include "vcl/win32/PicturePreview.h"

// clang-format off
#include <shlobj.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/PreviewReader.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/Colours.h"

namespace vcl {

namespace {

const char* const kNoPictureLabel = "Picture:";
const char* const kNoPictureText = "(None)";
constexpr WORD kStandardControlsArea = 0x045f;  // stc32
constexpr WORD kStaticClass = 0x0082;
// Asks a common file dialog for the shell browser of its file list.
constexpr UINT kGetShellBrowser = WM_USER + 7;
// The clipboard format of a list of shell items (CFSTR_SHELLIDLIST).
const char* const kShellItemList = "Shell IDList Array";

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

// What the pane shows: the selected file's picture, fitted into the pane,
// once the picture loader's reader has read it.
struct PreviewState {
    bool shown = false;
    PreviewPicture picture;
};

PreviewState* StateOf(::HWND dialog) {
    return reinterpret_cast<PreviewState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

PreviewPane PaneOf(::HWND dialog) {
    RECT area{};
    GetClientRect(GetDlgItem(dialog, kPreviewPaneId), &area);
    return PreviewPane{area.right, area.bottom, ColorRefOf(clSystemColor | COLOR_WINDOW)};
}

void ShowFile(::HWND dialog, PreviewState& state, const std::string& path) {
    state = PreviewState{};
    std::error_code error;
    if (!path.empty() && FindFileFormat(path) != nullptr &&
        std::filesystem::is_regular_file(FileSystemPath(path), error)) {
        // The picture loader's reader decides: what it cannot read (screen
        // files among them) shows nothing. The picture is read here, on the
        // dialog's thread, scaled straight to the pane.
        try {
            state.picture = ReadPreviewFile(path, PaneOf(dialog), [](int, int) {}, {});
            state.shown = true;
        } catch (...) {
            // What the loader cannot read shows nothing.
        }
    }
    if (state.shown) {
        SetDlgItemTextA(dialog, kPreviewLabelId,
                        Format(" (%dx%d)", state.picture.width, state.picture.height).c_str());
        SetDlgItemTextA(dialog, kPreviewPaneId, "");
    } else {
        SetDlgItemTextA(dialog, kPreviewLabelId, kNoPictureLabel);
        SetDlgItemTextA(dialog, kPreviewPaneId, kNoPictureText);
    }
    InvalidateRect(GetDlgItem(dialog, kPreviewPaneId), nullptr, TRUE);
}

// The item selected in the dialog's file list, by the shell view that shows
// it: its path when exactly one item with a place in the file system is
// selected (a folder's among them), empty otherwise. The dialog's own path
// (CDM_GETFILEPATH) will not do: it joins the name box, which a folder's
// selection leaves alone, to the current folder, and so names the file
// selected before.
std::string SelectedItemPath(::HWND dialog) {
    auto* browser =
        reinterpret_cast<IShellBrowser*>(::SendMessageA(GetParent(dialog), kGetShellBrowser, 0, 0));
    IShellView* view = nullptr;
    if (browser == nullptr || FAILED(browser->QueryActiveShellView(&view)) || view == nullptr) {
        return {};
    }
    IDataObject* selection = nullptr;
    const HRESULT got =
        view->GetItemObject(SVGIO_SELECTION, IID_IDataObject, reinterpret_cast<void**>(&selection));
    view->Release();
    if (FAILED(got) || selection == nullptr) {
        return {};
    }
    std::string path;
    FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatA(kShellItemList)), nullptr,
                     DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (SUCCEEDED(selection->GetData(&format, &medium))) {
        // The number of items, the offsets of the folder's item list and of
        // one relative list for each item, then the lists.
        if (const auto* base = static_cast<const BYTE*>(GlobalLock(medium.hGlobal))) {
            UINT offsets[3] = {};
            if (GlobalSize(medium.hGlobal) >= sizeof offsets) {
                std::memcpy(offsets, base, sizeof offsets);
            }
            if (offsets[0] == 1) {
                PIDLIST_ABSOLUTE item =
                    ILCombine(reinterpret_cast<PCIDLIST_ABSOLUTE>(base + offsets[1]),
                              reinterpret_cast<PCUIDLIST_RELATIVE>(base + offsets[2]));
                char buffer[MAX_PATH] = {};
                if (item != nullptr && SHGetPathFromIDListA(item, buffer)) {
                    path = buffer;
                }
                CoTaskMemFree(item);
            }
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
    }
    selection->Release();
    return path;
}

// The fitted picture in the middle of the pane, pixel for pixel.
void DrawCentred(HDC dc, const ArgbImage& image, const RECT& pane) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int left = pane.left + (pane.right - pane.left - image.width) / 2;
    const int top = pane.top + (pane.bottom - pane.top - image.height) / 2;
    StretchDIBits(dc, left, top, image.width, image.height, 0, 0, image.width, image.height,
                  image.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void DrawPane(::HWND dialog, const DRAWITEMSTRUCT& item) {
    const RECT& pane = item.rcItem;
    FillRect(item.hDC, &pane, GetSysColorBrush(COLOR_WINDOW));
    const PreviewState* state = StateOf(dialog);
    if (state != nullptr && state->shown) {
        if (!state->picture.image.Empty()) {
            DrawCentred(item.hDC, state->picture.image, pane);
        }
    } else {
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
            if (state == nullptr) {
                return 0;
            }
            if (notify->hdr.code == CDN_SELCHANGE) {
                ShowFile(dialog, *state, SelectedItemPath(dialog));
            } else if (notify->hdr.code == CDN_FOLDERCHANGE) {
                // A new folder starts with nothing selected.
                ShowFile(dialog, *state, {});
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
