#include "app/Qibdropfile.h"

#include <any>
#include <cstring>

#include "vcl/Designer.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

constexpr std::size_t kFirstBufferSize = 256;
constexpr UINT kAllFiles = 0xFFFFFFFF;

struct PathParts {
    std::string FileName;
    std::string Extension;
};

// Scans the zero-terminated path from its end towards its start: a dot makes
// the text after it the extension and the scan goes on; the platform's folder
// separator (PathDelim) makes the text after it the file name and ends the
// scan. The first byte is never examined.
PathParts SplitPath(const char* path) {
    PathParts parts;
    const std::size_t length = std::strlen(path);
    for (std::size_t k = length; k >= 1; --k) {
        if (path[k] == '.') {
            parts.Extension.assign(path + k + 1);
        } else if (path[k] == PathDelim) {
            parts.FileName.assign(path + k + 1);
            break;
        }
    }
    return parts;
}

// The windowed control behind a component, or null when it is none. An owner
// that is being destroyed has no window left to offer.
TWinControl* AsWindowed(TComponent* component) {
    if (component == nullptr || component->ComponentState().Contains(csDestroying)) {
        return nullptr;
    }
    return dynamic_cast<TWinControl*>(component);
}

template <class Event>
Event HandlerAs(const std::string& name, const std::any& handler) {
    const Event* event = std::any_cast<Event>(&handler);
    if (event == nullptr) {
        throw EReadError("Invalid property value: " + name);
    }
    return *event;
}

}  // namespace

TQibDropFile::TQibDropFile(TComponent* AOwner) : TComponent(AOwner) {
    FFileCount = 0;
    FEnableDrop = true;
    FDropTarget = nullptr;
    if (!Designing()) {
        InitControl();
        SetEnabled(FEnableDrop);
    }
}

TQibDropFile::~TQibDropFile() {
    DestroyControl();
    SetEnabled(false);
}

void TQibDropFile::InitControl() {
    if (TWinControl* owner = AsWindowed(Owner())) {
        TakeOver(owner->Handle());
    } else {
        FEnableDrop = false;
    }
}

void TQibDropFile::TakeOver(HWND Window) {
    TargetWindow = Window;
    OldWindowProc = GetWindowLongA(TargetWindow, GWL_WNDPROC);
    WindowProcStub = MakeObjectInstance([this](TMessage& Message) { SubWndProc(Message); });
    SetWindowLongA(TargetWindow, GWL_WNDPROC, WindowProcStub);
}

void TQibDropFile::DestroyControl() {
    if (WindowProcStub == 0) {
        return;
    }
    SetWindowLongA(TargetWindow, GWL_WNDPROC, OldWindowProc);
    FreeObjectInstance(WindowProcStub);
    WindowProcStub = 0;
}

// In a designer the value is only stored: the designer's own windows are
// never taken over or registered.
void TQibDropFile::SetEnabled(bool Value) {
    FEnableDrop = Value;
    if (!Designing()) {
        DragAcceptFiles(TargetWindow, Value);
    }
}

void TQibDropFile::SetDropTarget(TWinControl* Value) {
    if (Designing()) {
        FDropTarget = Value;
        return;
    }
    DragAcceptFiles(TargetWindow, false);
    DestroyControl();
    // Being told when the target is destroyed keeps a dead control from
    // being held; the owner's window needs no such watch.
    if (FDropTarget != nullptr && FDropTarget != Value) {
        RemoveFreeNotification(FDropTarget);
        FDropTarget = nullptr;
    }

    HWND window = nullptr;
    if (Value != nullptr) {
        window = Value->Handle();
    } else if (TWinControl* owner = AsWindowed(Owner())) {
        window = owner->Handle();
    } else {
        FEnableDrop = false;
        FDropTarget = nullptr;
        return;
    }
    TakeOver(window);
    DragAcceptFiles(TargetWindow, FEnableDrop);
    FDropTarget = Value;
    if (Value != nullptr) {
        FreeNotification(Value);
    }
}

void TQibDropFile::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FDropTarget) {
        // Its window is gone or going: give it back and fall back to the
        // owner's window, never asking the dying control for anything.
        FDropTarget = nullptr;
        SetDropTarget(nullptr);
    }
}

void TQibDropFile::SubWndProc(TMessage& Message) {
    if (Message.Msg == WM_DROPFILES) {
        try {
            DropFiles(Message.WParam);
        } catch (...) {
            if (Application != nullptr) {
                Application->HandleException(this);
            }
            Message.Result = 0;
            return;
        }
    }
    Message.Result =
        CallWindowProcA(OldWindowProc, TargetWindow, Message.Msg, Message.WParam, Message.LParam);
}

void TQibDropFile::DropFiles(HDROP Drop) {
    // The count and the buffer belong to this drop alone: a drop reported
    // while a handler pumps messages has its own.
    std::vector<char> buffer(kFirstBufferSize);
    const std::vector<char>* outerBuffer = ActiveBuffer;
    ActiveBuffer = &buffer;
    const UINT count = DragQueryFileA(Drop, kAllFiles, nullptr, kFirstBufferSize);
    FFileCount = static_cast<int>(count);
    try {
        if (OnBeginFileDrop) {
            OnBeginFileDrop(this);
        }
        for (UINT i = 0; i < count; ++i) {
            const std::size_t need = std::size_t{DragQueryFileA(Drop, i, nullptr, 0)} + 1;
            if (need > buffer.size()) {
                buffer.assign(need, '\0');
            }
            DragQueryFileA(Drop, i, buffer.data(), static_cast<UINT>(buffer.size()));
            PathParts parts = SplitPath(buffer.data());
            if (OnDropFile) {
                OnDropFile(this, std::string(buffer.data()), std::move(parts.FileName),
                           std::move(parts.Extension));
            }
        }
    } catch (...) {
        DragFinish(Drop);
        ActiveBuffer = outerBuffer;
        throw;
    }
    DragFinish(Drop);
    ActiveBuffer = outerBuffer;
    std::vector<char>().swap(buffer);
    if (OnEndFileDrop) {
        OnEndFileDrop(this);
    }
}

bool TQibDropFile::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "EnableDrop" && value.kind == TFormValue::Identifier) {
        if (value.text == "True" || value.text == "False") {
            SetEnabled(value.text == "True");
            return true;
        }
    }
    return TComponent::SetProperty(name, value);
}

bool TQibDropFile::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnDropFile") {
        OnDropFile = HandlerAs<TDropFileEvent>(name, handler);
        return true;
    }
    if (name == "OnBeginFileDrop") {
        OnBeginFileDrop = HandlerAs<TNotifyEvent>(name, handler);
        return true;
    }
    if (name == "OnEndFileDrop") {
        OnEndFileDrop = HandlerAs<TNotifyEvent>(name, handler);
        return true;
    }
    return TComponent::SetEvent(name, handler);
}

void Register() {
    RegisterComponents("System", {ComponentClass<TQibDropFile>("TQibDropFile")});
}
