// The parts of vcl/Dialogs.h and vcl/ExtDlgs.h that no toolkit touches: which
// dialog Execute shows and the dialogs' form-description properties.
#include "vcl/Dialogs.h"
#include "vcl/ExtDlgs.h"
#include "vcl/core/FormDescriptionValues.h"

namespace vcl {

// Both dialogs open through RunDialog, with false from TOpenDialog and true from
// TOpenPictureDialog. SetProperty converts each value of a form description to the type its setter
// takes, so a description goes through the same setters as program code. It returns true for a
// name handled here and leaves the others to TComponent.
TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
    return RunDialog(false);
}

bool TOpenPictureDialog::Execute() {
    return RunDialog(true);
}

bool TOpenDialog::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "FileName") {
        SetFileName(ToString(value));
    } else if (name == "Filter") {
        SetFilter(ToString(value));
    } else if (name == "FilterIndex") {
        SetFilterIndex(ToInt(value));
    } else if (name == "Options") {
        // The table pairs an option's name in the description with its flag; a new option needs an
        // entry here before a description can name it.
        SetOptions(ToSet(value, {{"ofReadOnly", ofReadOnly},
                                 {"ofOverwritePrompt", ofOverwritePrompt},
                                 {"ofHideReadOnly", ofHideReadOnly},
                                 {"ofPathMustExist", ofPathMustExist},
                                 {"ofFileMustExist", ofFileMustExist},
                                 {"ofEnableSizing", ofEnableSizing},
                                 {"ofAllowMultiSelect", ofAllowMultiSelect}}));
    } else if (name == "DefaultExt") {
        SetDefaultExt(ToString(value));
    } else if (name == "InitialDir") {
        SetInitialDir(ToString(value));
    } else if (name == "Title") {
        SetTitle(ToString(value));
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}

}  // namespace vcl
