#include "formats/read/WicPicture.h"

#include <new>

#include "vcl/SysUtils.h"

namespace formats {

namespace {

// COM for the calling thread, joined once and never left: the thread stays
// in the multithreaded apartment until it ends. Leaving it from a thread's
// end would run after ole32, loaded late, was taken down at the program's
// exit.
void JoinCom(const Ole32& ole) {
    thread_local const HRESULT joined = ole.initialize(nullptr, COINIT_MULTITHREADED);
    (void)joined;
}

// A function of module as type T; null when it is missing. The cast goes
// through a plain function pointer, as FARPROC has no true type.
template <typename T>
T Function(HMODULE module, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Pixels of sixteen-bit channels, which vux rounds to eight itself: where
// each channel sits among a pixel's values (alpha absent when negative).
struct WideLayout {
    const GUID* format;
    int channels;
    int red;
    int green;
    int blue;
    int alpha;
};

constexpr WideLayout kWideLayouts[] = {
    {&GUID_WICPixelFormat16bppGray, 1, 0, 0, 0, -1}, {&GUID_WICPixelFormat48bppRGB, 3, 0, 1, 2, -1},
    {&GUID_WICPixelFormat48bppBGR, 3, 2, 1, 0, -1},  {&GUID_WICPixelFormat64bppRGBA, 4, 0, 1, 2, 3},
    {&GUID_WICPixelFormat64bppBGRA, 4, 2, 1, 0, 3},
};

const WideLayout* WideLayoutOf(const WICPixelFormatGUID& format) {
    for (const WideLayout& layout : kWideLayouts) {
        if (format == *layout.format) {
            return &layout;
        }
    }
    return nullptr;
}

UINT Bytes(std::uint64_t count) {
    if (count > 0xFFFFFFFFu) {
        throw std::bad_alloc();
    }
    return static_cast<UINT>(count);
}

}  // namespace

FrameSize CheckedFrameSize(IWICBitmapSource* frame, PictureFormat format,
                           const ImportLimits& limits, std::uint64_t share) {
    FrameSize size;
    if (FAILED(frame->GetSize(&size.width, &size.height))) {
        ImportNotValid(format);
    }
    CheckImportSize(size.width, size.height, limits, format);
    if (share > 1) {  // the first check keeps this product small
        CheckImportSize(size.width, std::uint64_t{size.height} * share, limits, format);
    }
    return size;
}

const Ole32& Ole(PictureFormat format) {
    static const Ole32 ole = [] {
        // From the system folder (a Windows 7 without its loader update knows
        // no such flag; ole32 is a known DLL there, found in it anyway).
        // Never freed: COM stays in use until the program ends.
        HMODULE module = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module == nullptr) {
            module = LoadLibraryW(L"ole32.dll");
        }
        Ole32 functions{};
        if (module != nullptr) {
            functions.initialize =
                Function<decltype(functions.initialize)>(module, "CoInitializeEx");
            functions.createInstance =
                Function<decltype(functions.createInstance)>(module, "CoCreateInstance");
            functions.clearVariant =
                Function<decltype(functions.clearVariant)>(module, "PropVariantClear");
        }
        return functions;
    }();
    if (ole.initialize == nullptr || ole.createInstance == nullptr || ole.clearVariant == nullptr) {
        ImportNotValid(format);
    }
    return ole;
}

WicPicture::WicPicture(const GUID& container, PictureFormat format,
                       const std::vector<std::uint8_t>& file)
    : format_(format) {
    const Ole32& ole = Ole(format);
    JoinCom(ole);
    Check(ole.createInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(&factory_)));
    const HRESULT found = factory_->CreateDecoder(container, nullptr, &decoder_);
    if (found == WINCODEC_ERR_COMPONENTNOTFOUND) {
        const std::string name(kPictureFormats.Title(format));
        throw vcl::EInvalidGraphic(name + " image cannot be read: Windows has no " + name +
                                   " codec here (Microsoft's " + name +
                                   " Image Extensions add it)");
    }
    Check(found);
    Check(factory_->CreateStream(&stream_));
    // The stream reads the caller's bytes in place; they outlive the picture.
    Check(stream_->InitializeFromMemory(const_cast<BYTE*>(file.data()), Bytes(file.size())));
    Check(decoder_->Initialize(stream_.Get(), WICDecodeMetadataCacheOnDemand));
}

void WicPicture::Check(HRESULT result) const {
    if (result == E_OUTOFMEMORY) {
        throw std::bad_alloc();
    }
    if (FAILED(result)) {
        ImportNotValid(format_);
    }
}

std::size_t WicPicture::Frames() const {
    UINT count = 0;
    Check(decoder_->GetFrameCount(&count));
    return count;
}

ComPtr<IWICBitmapFrameDecode> WicPicture::Frame(std::size_t index) const {
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder_->GetFrame(static_cast<UINT>(index), &frame));
    return frame;
}

render::RgbImage WicPicture::Pixels(IWICBitmapFrameDecode* frame,
                                    const ImportLimits& limits) const {
    WICPixelFormatGUID native{};
    Check(frame->GetPixelFormat(&native));
    if (const WideLayout* wide = WideLayoutOf(native)) {
        // Decoded beside the image first: up to twice its memory again.
        const FrameSize size = CheckedFrameSize(frame, format_, limits, 3);
        const auto channels = static_cast<std::size_t>(wide->channels);
        std::vector<std::uint16_t> values(std::size_t{size.width} * size.height * channels);
        Check(frame->CopyPixels(nullptr, Bytes(std::uint64_t{size.width} * channels * 2),
                                Bytes(values.size() * 2), reinterpret_cast<BYTE*>(values.data())));
        render::RgbImage image(static_cast<int>(size.width), static_cast<int>(size.height));
        for (std::size_t i = 0; i < image.argb.size(); ++i) {
            const std::uint16_t* p = values.data() + channels * i;
            const std::uint32_t alpha = wide->alpha < 0 ? 0xFFu : EightBits(p[wide->alpha]);
            image.argb[i] = alpha << 24 | EightBits(p[wide->red]) << 16 |
                            EightBits(p[wide->green]) << 8 | EightBits(p[wide->blue]);
        }
        return image;
    }
    const FrameSize size = CheckedFrameSize(frame, format_, limits);
    render::RgbImage image(static_cast<int>(size.width), static_cast<int>(size.height));
    auto* bytes = reinterpret_cast<BYTE*>(image.argb.data());
    const UINT stride = Bytes(std::uint64_t{size.width} * 4);
    const UINT total = Bytes(image.argb.size() * 4);
    if (native == GUID_WICPixelFormat32bppCMYK) {
        // Cyan, magenta, yellow and black ink, each taking its share of white.
        Check(frame->CopyPixels(nullptr, stride, total, bytes));
        for (std::uint32_t& pixel : image.argb) {
            const auto* ink = reinterpret_cast<const std::uint8_t*>(&pixel);
            const std::uint32_t k = 255u - ink[3];
            const std::uint32_t r = (255u - ink[0]) * k / 255;
            const std::uint32_t g = (255u - ink[1]) * k / 255;
            const std::uint32_t b = (255u - ink[2]) * k / 255;
            pixel = 0xFF000000u | r << 16 | g << 8 | b;
        }
        return image;
    }
    // Blue, green, red, alpha bytes are 0xAARRGGBB values in memory. The
    // converter comes from the factory, not WICConvertBitmapSource: vux.exe
    // then imports nothing from WindowsCodecs.dll, which is loaded only when
    // a picture needs it (loading it costs a run as much again as starting).
    ComPtr<IWICFormatConverter> converter;
    Check(factory_->CreateFormatConverter(&converter));
    Check(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom));
    Check(converter->CopyPixels(nullptr, stride, total, bytes));
    return image;
}

}  // namespace formats
