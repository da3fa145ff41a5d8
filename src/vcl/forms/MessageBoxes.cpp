// The parts of vcl/Dialogs.h and vcl/Forms.h's boxes that no toolkit
// touches: ShowMessage's caption and the error box's text.
#include "vcl/forms/MessageBoxes.h"

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace vcl {

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

void ShowMessage(const std::string& Msg) {
    ShowMessageBox(Application != nullptr ? Application->Title() : std::string(), Msg);
}

}  // namespace vcl
