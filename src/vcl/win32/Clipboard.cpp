// Implements vcl/Clipbrd.h on the system clipboard: pictures as CF_DIB,
// CF_DIBV5, PNG (where a program registered it) or CF_BITMAP, file names as
// CF_HDROP, text as CF_UNICODETEXT. Every picture goes through the BMP
// reader, so the picture loader's limits hold here too.
#include "vcl/Clipbrd.h"

// clang-format off
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/win32/Win32.h"
#include <initguid.h>
#include <shlobj.h>
#include <wincodec.h>
// clang-format on

#include <cstring>
#include <string>
#include <vector>

#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"
#include "vcl/shared/ClipboardPictures.h"
#include "vcl/win32/GraphicImage.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

// Another program may hold the clipboard for a moment.
constexpr int kOpenAttempts = 10;
// The pause follows every failed attempt, so ten failures take about 200 ms before the exception.
constexpr DWORD kOpenPauseMs = 20;

// Also thrown by PutBlock when the open clipboard refuses the data.
[[noreturn]] void CannotOpen() {
    throw EInvalidOperation("Cannot open clipboard");
}

// The clipboard, open while the session lives.
class ClipboardSession {
  public:
    // A window is passed because EmptyClipboard makes it the clipboard's owner; after opening with
    // a null window, SetClipboardData would fail. When the constructor throws, the destructor does
    // not run, so a clipboard that was never opened is not closed.
    ClipboardSession() {
        for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
            if (OpenClipboard(ParkingWindow()) != FALSE) {
                return;
            }
            Sleep(kOpenPauseMs);
        }
        CannotOpen();
    }
    ~ClipboardSession() { CloseClipboard(); }
    // A copy would close the clipboard a second time, perhaps while another session has it open.
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
};

UINT PngFormat() {
    // Windows returns the same number to every program that registers this name, which is how the
    // PNG data of other programs is found. It is asked for once.
    static const UINT format = RegisterClipboardFormatA("PNG");
    return format;
}

// The bytes of a clipboard block; empty when the clipboard has none of the format.
std::vector<std::uint8_t> BlockBytes(UINT format) {
    // The caller must hold a ClipboardSession. The handle stays the clipboard's property, so it is
    // locked, copied and unlocked here but not freed.
    HANDLE block = GetClipboardData(format);
    const auto* data =
        block != nullptr ? static_cast<const std::uint8_t*>(GlobalLock(block)) : nullptr;
    if (data == nullptr) {
        return {};
    }
    // GlobalSize can exceed the size first asked for, so the copy may end in extra bytes; callers
    // must find the end of the data from its content.
    std::vector<std::uint8_t> bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// Puts bytes on the clipboard in format, in place of what it held.
void PutBlock(UINT format, const void* data, std::size_t size) {
    // SetClipboardData needs movable memory. The block is filled before the clipboard is opened,
    // which keeps the session short and leaves the old contents alone when memory runs out.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = block != nullptr ? GlobalLock(block) : nullptr;
    if (target == nullptr) {
        if (block != nullptr) {
            GlobalFree(block);
        }
        Raise(ReaderFault::OutOfResources);
    }
    std::memcpy(target, data, size);
    GlobalUnlock(block);
    const ClipboardSession session;
    EmptyClipboard();
    // On success the system owns the block and it must not be freed here; only a refused block is
    // still ours.
    if (SetClipboardData(format, block) == nullptr) {
        GlobalFree(block);
        CannotOpen();
    }
}

// The first call measures and the second fills. The size is passed explicitly, so no closing zero
// is counted, and empty text gives an empty string.
std::wstring Wide(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// The reverse of Wide, also in two calls; size counts UTF-16 units without a closing zero.
std::string Narrow(const wchar_t* text, std::size_t size) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

// Owns one COM reference and releases it at the end of the scope.
template <class T>
class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr() {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    // For calls that hand back a new reference. It does not release one already held, so use it
    // only while the pointer is still null.
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }

  private:
    T* p_ = nullptr;
};

// A PNG decoded by the system's imaging component (through COM, so the
// program links no more system libraries), as a BMP file of its
// pixels laid over white; empty when it cannot be decoded.
std::vector<std::uint8_t> BmpFileOfPng(const std::vector<std::uint8_t>& png) {
    // A thread that already has COM in this mode gets S_FALSE, which counts as success and still
    // needs its CoUninitialize. If the thread uses another mode the call fails and must not be
    // balanced. The guard is declared before the pointers so that it is destroyed after they have
    // released their interfaces.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    struct Uninitialize {
        bool needed;
        ~Uninitialize() {
            if (needed) {
                CoUninitialize();
            }
        }
    } uninitialize{SUCCEEDED(com)};
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converted;
    UINT width = 0;
    UINT height = 0;
    // Each step uses what the one before it produced, and || stops at the first failure, so no
    // null pointer is followed. The stream reads png in place, so those bytes must outlive it.
    // Only the first frame is decoded, converted to 32 bits a pixel with alpha in the top byte.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()))) ||
        FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()),
                                            static_cast<DWORD>(png.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(converted.Out())) ||
        FAILED(converted->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) {
        return {};
    }
    // The header's size is checked before anything large is allocated.
    const std::uint64_t bytes = std::uint64_t{width} * height * 4;
    // The product is taken in 64 bits: 70000 x 70000 x 4 is 19,600,000,000, which would wrap in
    // 32. The checks on each side allow the casts to int below.
    if (bytes > limits::kMaxPixelBytes || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        Raise(ReaderFault::TooLarge);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // Rows are packed without padding: a picture 3 pixels wide has a stride of 12 bytes.
    if (FAILED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(bytes),
                                     reinterpret_cast<BYTE*>(pixels.data())))) {
        return {};
    }
    return BmpFileOfArgb(static_cast<int>(width), static_cast<int>(height), pixels.data());
}

// A device-dependent bitmap's pixels, through GetDIBits, as a BMP file.
std::vector<std::uint8_t> BmpFileOfBitmapHandle(HBITMAP handle) {
    BITMAP info{};
    if (handle == nullptr || GetObjectA(handle, sizeof info, &info) == 0 || info.bmWidth <= 0 ||
        info.bmHeight <= 0) {
        return {};
    }
    const std::uint64_t bytes = std::uint64_t{static_cast<std::uint32_t>(info.bmWidth)} *
                                static_cast<std::uint32_t>(info.bmHeight) * 4;
    if (bytes > limits::kMaxPixelBytes) {
        Raise(ReaderFault::TooLarge);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bytes / 4));
    // The request asks for 32-bit rows, so GetDIBits converts from whatever depth the bitmap has.
    BITMAPINFO request = TopDownArgbInfo(info.bmWidth, info.bmHeight);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, handle, 0, static_cast<UINT>(info.bmHeight), pixels.data(),
                               &request, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // Fewer rows than asked for would leave part of the picture blank, so it counts as unreadable.
    if (rows != info.bmHeight) {
        return {};
    }
    // The fourth byte of a device bitmap's pixel is no alpha: opaque.
    for (std::uint32_t& pixel : pixels) {
        // 0x00FF0000 becomes 0xFFFF0000, for example.
        pixel |= 0xFF000000u;
    }
    return BmpFileOfArgb(info.bmWidth, info.bmHeight, pixels.data());
}

}  // namespace

// These queries do not need the clipboard open, so this works with or without a session, and
// GetBitmap calls it inside its own. CF_TEXT alone counts as text because Windows converts it to
// CF_UNICODETEXT on request.
bool TClipboard::HasFormat(TClipboardFormat Format) const {
    switch (Format) {
        case cfText:
            return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE ||
                   IsClipboardFormatAvailable(CF_TEXT) != FALSE;
        case cfPicture:
            return IsClipboardFormatAvailable(CF_DIB) != FALSE ||
                   IsClipboardFormatAvailable(CF_DIBV5) != FALSE ||
                   IsClipboardFormatAvailable(CF_BITMAP) != FALSE ||
                   IsClipboardFormatAvailable(PngFormat()) != FALSE;
        case cfFileNames:
            return IsClipboardFormatAvailable(CF_HDROP) != FALSE;
    }
    return false;
}

// Black on white for every program: a 24-bit device-independent bitmap,
// from which the system makes the other picture formats on request.
void TClipboard::Assign(const TBitmap& Source) {
    // An empty bitmap empties the clipboard instead of leaving the previous contents there.
    if (Source.Empty()) {
        Clear();
        return;
    }
    const std::vector<std::uint8_t> dib = PackedDibOf(Source);
    PutBlock(CF_DIB, dib.data(), dib.size());
}

// Tries the formats in turn until one yields a BMP file. The result is null only when no picture
// format is offered.
std::unique_ptr<TBitmap> TClipboard::GetBitmap() const {
    std::vector<std::uint8_t> file;
    {
        // The inner scope closes the clipboard before the BMP is parsed; file is a copy and does
        // not depend on the session.
        const ClipboardSession session;
        for (const UINT format : {static_cast<UINT>(CF_DIB), static_cast<UINT>(CF_DIBV5)}) {
            if (file.empty() && IsClipboardFormatAvailable(format) != FALSE) {
                const std::vector<std::uint8_t> dib = BlockBytes(format);
                file = BmpFileOfPackedDib(dib.data(), dib.size());
            }
        }
        if (file.empty() && IsClipboardFormatAvailable(PngFormat()) != FALSE) {
            file = BmpFileOfPng(BlockBytes(PngFormat()));
        }
        if (file.empty() && IsClipboardFormatAvailable(CF_BITMAP) != FALSE) {
            file = BmpFileOfBitmapHandle(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)));
        }
        if (file.empty()) {
            // A picture that is offered but that no route could read is an error, unlike having no
            // picture at all.
            if (HasFormat(cfPicture)) {
                Raise(ReaderFault::InvalidBitmap);
            }
            return nullptr;
        }
    }
    return ReadBmpBytes(std::move(file));
}

std::vector<std::string> TClipboard::FileNames() const {
    // Checked before opening, so a clipboard without files returns at once even while another
    // program holds it.
    if (IsClipboardFormatAvailable(CF_HDROP) == FALSE) {
        return {};
    }
    const ClipboardSession session;
    auto* drop = static_cast<::HDROP>(GetClipboardData(CF_HDROP));
    if (drop == nullptr) {
        return {};
    }
    std::vector<std::string> names;
    // The index 0xFFFFFFFF asks for the number of files. The drop handle belongs to the clipboard,
    // so DragFinish is not called on it.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length returned excludes the closing zero, hence the extra one: a path of 8 units
        // needs a buffer of 9, and the second call returns 8.
        std::vector<wchar_t> name(DragQueryFileW(drop, i, nullptr, 0) + 1);
        const UINT length = DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size()));
        names.push_back(Narrow(name.data(), length));
    }
    return names;
}

// A DROPFILES block: its header, then each full path in UTF-16 with its
// zero, then one more zero.
void TClipboard::SetFileNames(const std::vector<std::string>& FileNames) {
    std::wstring paths;
    for (const std::string& name : FileNames) {
        paths += Wide(name);
        paths += L'\0';
    }
    // Two paths of 4 units make 4 + 1 + 4 + 1 + 1 = 11 units, or 22 bytes after the header. An
    // empty name in the list would look like this end mark to a reader.
    paths += L'\0';
    std::vector<std::uint8_t> block(sizeof(DROPFILES) + paths.size() * sizeof(wchar_t));
    DROPFILES header{};
    // The offset from the start of the block to the first path.
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, paths.data(), paths.size() * sizeof(wchar_t));
    PutBlock(CF_HDROP, block.data(), block.size());
}

std::string TClipboard::AsText() const {
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) == FALSE) {
        return {};
    }
    const ClipboardSession session;
    const std::vector<std::uint8_t> bytes = BlockBytes(CF_UNICODETEXT);
    // The division drops an odd last byte.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    // The text ends at its first zero, which cuts off extra bytes in the block; c_str supplies a
    // zero if the block had none.
    return Narrow(text.c_str(), std::wcslen(text.c_str()));
}

void TClipboard::SetAsText(const std::string& Text) {
    const std::wstring text = Wide(Text);
    // The closing zero is part of the format: "ab" takes 6 bytes, and empty text still puts 2 on
    // the clipboard.
    PutBlock(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void TClipboard::Clear() {
    // PutBlock empties the clipboard itself, so there is no need to call this before setting new
    // contents.
    const ClipboardSession session;
    EmptyClipboard();
}

}  // namespace vcl
