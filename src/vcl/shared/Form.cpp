// The parts of vcl/Forms.h's TForm that no toolkit touches: reading the
// form description, the frame's settings as recorded and the form's
// form-description properties.
#include <cstdint>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/core/FormDescriptionReader.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/Resources.h"

namespace vcl {

void TForm::ReadFormDescription(const std::string& resource) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(resource);
    const std::string folder = resource.substr(0, resource.find_last_of('/') + 1) + "resources/";
    ReadFormDescriptionText(*this, std::string(bytes.begin(), bytes.end()), folder);
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    ApplyFrame();
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    borderStyle_ = value;
    ApplyFrame();
}

void TForm::SetBorderIcons(unsigned value) {
    borderIcons_ = value;
    ApplyFrame();
}

bool TForm::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Caption") {
        SetCaption(ToString(value));
    } else if (name == "ClientWidth") {
        SetClientSize(ToInt(value), clientHeight_);
    } else if (name == "ClientHeight") {
        SetClientSize(clientWidth_, ToInt(value));
    } else if (name == "Width" || name == "Height") {
        // The client size decides; an outer size stands in only without one.
        const int size = ToInt(value);
        if (clientWidth_ == 0 && name == "Width") {
            SetClientSize(size, clientHeight_);
        } else if (clientHeight_ == 0 && name == "Height") {
            SetClientSize(clientWidth_, size);
        }
    } else if (name == "BorderStyle") {
        SetBorderStyle(
            static_cast<TFormBorderStyle>(ToEnum(value, {{"bsNone", bsNone},
                                                         {"bsSingle", bsSingle},
                                                         {"bsSizeable", bsSizeable},
                                                         {"bsDialog", bsDialog},
                                                         {"bsToolWindow", bsToolWindow},
                                                         {"bsSizeToolWin", bsSizeToolWin}})));
    } else if (name == "BorderIcons") {
        SetBorderIcons(ToSet(value, {{"biSystemMenu", biSystemMenu},
                                     {"biMinimize", biMinimize},
                                     {"biMaximize", biMaximize},
                                     {"biHelp", biHelp}}));
    } else if (name == "Position") {
        SetPosition(
            static_cast<TPosition>(ToEnum(value, {{"poDesigned", poDesigned},
                                                  {"poDefault", poDefault},
                                                  {"poDefaultPosOnly", poDefaultPosOnly},
                                                  {"poDefaultSizeOnly", poDefaultSizeOnly},
                                                  {"poScreenCenter", poScreenCenter},
                                                  {"poMainFormCenter", poMainFormCenter},
                                                  {"poOwnerFormCenter", poOwnerFormCenter}})));
    } else if (name == "PopupMenu") {
        // Found once the whole description has been read (Loaded).
        popupMenuName_ = ToIdentifier(value);
    } else if (name == "KeyPreview") {
        SetKeyPreview(ToBool(value));
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // Checked and passed over: the layout is kept in the designed pixels,
        // and the windowing system scales it (or not) for the desktop.
        ToInt(value);
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

}  // namespace vcl
