/*
 * Loads graphics by file name and keeps the one graphic a picture owns. Each replacement goes
 * through SetGraphic, which hooks the new graphic's OnChange so that its changes reach the
 * picture's own handler.
 */
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace vcl {

void TGraphic::LoadFromFile(const std::string& FileName) {
    TFileStream stream(FileName);
    LoadFromStream(stream);
}

TPicture::TPicture() {
    TFileFormatsList();
}

TPicture::~TPicture() = default;

// A graphic of another class is not converted: it is destroyed and an empty bitmap takes its
// place, which also fires OnChange.
TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) {
        return bitmap;
    }
    auto bitmap = std::make_unique<TBitmap>();
    TBitmap* result = bitmap.get();
    SetGraphic(std::move(bitmap));
    return result;
}

void TPicture::LoadFromFile(const std::string& FileName) {
    // Read into a new graphic first: a failure leaves ours as it was.
    std::unique_ptr<TGraphic> graphic = FileFormatOf(FileName).Create();
    graphic->LoadFromFile(FileName);
    SetGraphic(std::move(graphic));
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (graphic_) {
        graphic_->OnChange = [this] { Changed(); };
    }
    Changed();
}

void TPicture::Changed() {
    if (OnChange) {
        OnChange();
    }
}

}  // namespace vcl
