// The parts of vcl/ExtCtrls.h's TImage that no toolkit touches: its canvas,
// its zoom, the picture the form description names and its form-description
// properties.
#include "vcl/ExtCtrls.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/Resources.h"

namespace vcl {

TCanvas* TImage::Canvas() {
    return picture_->Bitmap()->Canvas();
}

void TImage::SetZoom(int value) {
    if (value < 1 || value > 4) {
        throw EInvalidOperation(Format("Zoom %d is not 1 to 4", value));
    }
    if (value != zoom_) {
        zoom_ = value;
        Repaint();
    }
}

void TImage::LoadPictureResource(const std::string& path) {
    std::unique_ptr<TGraphic> graphic = FileFormatOf(path).Create();
    TMemoryStream stream(ResourceBytes(path));
    graphic->LoadFromStream(stream);
    picture_->SetGraphic(std::move(graphic));
}

bool TImage::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Picture.Resource") {
        LoadPictureResource(ToString(value));
        return true;
    }
    if (name == "Zoom") {
        SetZoom(ToInt(value));
        return true;
    }
    if (name == "AutoSize" || name == "Center" || name == "Stretch" || name == "Transparent") {
        // Accepted as the form description gives them; only false is drawn.
        if (ToBool(value)) {
            throw EReadError("Invalid property value");
        }
        return true;
    }
    return TControl::SetProperty(name, value);
}

}  // namespace vcl
