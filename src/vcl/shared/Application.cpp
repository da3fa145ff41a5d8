// The parts of vcl/Forms.h's TApplication that no toolkit touches: the forms
// it keeps, the error box for failures and the application object's life.
#include <memory>
#include <string>

#include "vcl/Forms.h"
#include "vcl/shared/Guard.h"
#include "vcl/shared/MessageBoxes.h"

namespace vcl {

TApplication* Application = nullptr;

void RunWithApplicationObject(const std::function<void()>& body) {
    TApplication* previous = Application;
    auto application = std::make_unique<TApplication>(nullptr);
    Application = application.get();
    try {
        body();
    } catch (...) {
        HandleCurrentException(nullptr);
    }
    application.reset();
    Application = previous;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    // The forms go first, while the application object is still whole.
    while (ComponentCount() > 0) {
        delete Components(ComponentCount() - 1);
    }
}

void TApplication::Initialize() {}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
}

void TApplication::RegisterForm(TForm* form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form;
    }
}

void TApplication::FormClosed(TForm* form) {
    if (form == mainForm_) {
        Terminate();
    }
}

void TApplication::FormDestroyed(TForm* form) {
    if (form == mainForm_) {
        mainForm_ = nullptr;
    }
}

void TApplication::HandleException(TObject*) {
    try {
        bool silent = false;
        const std::string message = CurrentExceptionMessage(silent);
        if (!silent) {
            ShowErrorBox(title_, message);
        }
    } catch (...) {
        // Showing the failure failed too; the toolkit's code must not see it.
    }
}

void TApplication::ShowException(const Exception& E) {
    ShowErrorBox(title_, E.Message());
}

}  // namespace vcl
