// Implements vcl/StdCtrls.h: TButton on QPushButton.
#include <QPushButton>

#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormValues.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    auto* button = new QPushButton();
    // Neither the default nor the cancel button: Enter and Escape do not press it.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, [this] { Guarded(this, [this] { Click(); }); });
    TWidgetRef::Attach(*this, button);
}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    // '&' marks the accelerator the same way in Qt: underlined, pressed with Alt.
    if (auto* button = qobject_cast<QPushButton*>(ControlWidget(*this))) {
        button->setText(QString::fromStdString(caption_));
    }
}

void TButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

bool TButton::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Caption") {
        SetCaption(ToString(value));
        return true;
    }
    return TWinControl::SetProperty(name, value);
}

bool TButton::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnClick") {
        if (const auto* event = std::any_cast<TNotifyEvent>(&handler)) {
            OnClick = *event;
            return true;
        }
        throw EReadError("Invalid property value");
    }
    return TWinControl::SetEvent(name, handler);
}

}  // namespace vcl
