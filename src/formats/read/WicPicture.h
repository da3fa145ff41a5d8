// A picture read with the Windows Imaging Component, the system's own
// decoders (Windows builds only): its frames, and their pixels as vux takes
// them. Each thread that reads one joins COM for as long as it runs.
#pragma once

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <vector>

#include "formats/read/PictureImport.h"
#include "render/RgbImage.h"

namespace formats {

template <typename T>
using ComPtr = Microsoft::WRL::ComPtr<T>;

// The functions of ole32 that reading through WIC needs, loaded with the
// first picture read. Linked directly, ole32 (and user32 with it) would load
// at every start of vux.exe, which costs a run as much again as starting.
struct Ole32 {
    decltype(&CoInitializeEx) initialize;
    decltype(&CoCreateInstance) createInstance;
    decltype(&PropVariantClear) clearVariant;
};
// Raises what ImportNotValid raises for format when ole32 cannot be had.
const Ole32& Ole(PictureFormat format);

class WicPicture {
  public:
    // Opens file with the system's decoder for container. Raises what
    // ImportNotValid raises when the decoder refuses it, and names the
    // missing codec when the system has none for the format.
    WicPicture(const GUID& container, PictureFormat format, const std::vector<std::uint8_t>& file);

    std::size_t Frames() const;
    ComPtr<IWICBitmapFrameDecode> Frame(std::size_t index) const;
    // The frame's pixels, unpremultiplied 0xAARRGGBB, once its size has
    // passed the limits.
    render::RgbImage Pixels(IWICBitmapFrameDecode* frame, const ImportLimits& limits) const;

    IWICBitmapDecoder* Decoder() const { return decoder_.Get(); }
    IWICImagingFactory* Factory() const { return factory_.Get(); }
    // Raises ImportNotValid for a failed call.
    void Check(HRESULT result) const;

  private:
    PictureFormat format_;
    ComPtr<IWICImagingFactory> factory_;
    ComPtr<IWICStream> stream_;
    ComPtr<IWICBitmapDecoder> decoder_;
};

// The frame's size, checked against the limits (share: how many times its
// pixel count the decoding holds at once).
struct FrameSize {
    UINT width = 0;
    UINT height = 0;
};
FrameSize CheckedFrameSize(IWICBitmapSource* frame, PictureFormat format,
                           const ImportLimits& limits, std::uint64_t share = 1);

}  // namespace formats
