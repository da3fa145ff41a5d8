// Window handles and window procedures. A handle names a record that holds the
// Qt widget and the number of its current procedure; procedures are kept in a
// table under 32-bit numbers, so they can be read, replaced and chained.
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

#include "vcl/Windows.h"
#include "vcl/qt/WindowRecord.h"

namespace vcl {

struct TWindowRecord {
    QPointer<QWidget> widget;
    LONG procedure = 0;
};

namespace {

using Procedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct Registry {
    std::map<HWND, std::unique_ptr<TWindowRecord>> windows;
    std::map<const QWidget*, HWND> byWidget;
    std::map<LONG, Procedure> procedures;
    LONG nextProcedure = 1;
    LONG defaultProcedure = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

LONG AddProcedure(Procedure procedure) {
    Registry& r = registry();
    const LONG id = r.nextProcedure++;
    r.procedures[id] = std::move(procedure);
    return id;
}

// The default procedure answers 0: messages that are no Qt event have no
// handling of their own.
LONG DefaultProcedure() {
    Registry& r = registry();
    if (r.defaultProcedure == 0) {
        r.defaultProcedure = AddProcedure([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    }
    return r.defaultProcedure;
}

TWindowRecord* Find(HWND Wnd) {
    Registry& r = registry();
    const auto it = r.windows.find(Wnd);
    return it == r.windows.end() ? nullptr : it->second.get();
}

}  // namespace

HWND CreateWindowHandle(QWidget* widget) {
    auto record = std::make_unique<TWindowRecord>();
    record->widget = widget;
    record->procedure = DefaultProcedure();
    HWND handle = record.get();
    registry().windows[handle] = std::move(record);
    registry().byWidget[widget] = handle;
    return handle;
}

void DestroyWindowHandle(HWND Wnd) {
    Registry& r = registry();
    const auto it = r.windows.find(Wnd);
    if (it == r.windows.end()) {
        return;
    }
    for (auto w = r.byWidget.begin(); w != r.byWidget.end(); ++w) {
        if (w->second == Wnd) {
            r.byWidget.erase(w);
            break;
        }
    }
    r.windows.erase(it);
}

QWidget* WidgetOf(HWND Wnd) {
    TWindowRecord* record = Find(Wnd);
    return record == nullptr ? nullptr : record->widget.data();
}

HWND HandleOf(const QWidget* widget) {
    const auto& byWidget = registry().byWidget;
    const auto it = byWidget.find(widget);
    return it == byWidget.end() ? nullptr : it->second;
}

bool IsWindow(HWND Wnd) { return Find(Wnd) != nullptr; }

LONG GetWindowLongA(HWND Wnd, int Index) {
    TWindowRecord* record = Find(Wnd);
    if (record == nullptr || Index != GWL_WNDPROC) {
        return 0;
    }
    return record->procedure;
}

LONG SetWindowLongA(HWND Wnd, int Index, LONG NewLong) {
    TWindowRecord* record = Find(Wnd);
    if (record == nullptr || Index != GWL_WNDPROC) {
        return 0;
    }
    const LONG old = record->procedure;
    record->procedure = NewLong;
    return old;
}

LRESULT CallWindowProcA(LONG WndProc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    const auto& procedures = registry().procedures;
    const auto it = procedures.find(WndProc);
    if (it == procedures.end()) {
        return 0;
    }
    // A copy: the procedure may free itself while it runs.
    const Procedure procedure = it->second;
    return procedure(Wnd, Msg, WParam, LParam);
}

LRESULT SendMessageA(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWindowRecord* record = Find(Wnd);
    if (record == nullptr) {
        return 0;
    }
    return CallWindowProcA(record->procedure, Wnd, Msg, WParam, LParam);
}

LONG MakeObjectInstance(TWndMethod Method) {
    return AddProcedure([Method = std::move(Method)](HWND, UINT Msg, WPARAM WParam,
                                                     LPARAM LParam) -> LRESULT {
        TMessage message{Msg, WParam, LParam, 0};
        Method(message);
        return message.Result;
    });
}

void FreeObjectInstance(LONG ObjectInstance) { registry().procedures.erase(ObjectInstance); }

void DragAcceptFiles(HWND, bool) {}
UINT DragQueryFileA(HDROP, UINT, char*, UINT) { return 0; }
void DragFinish(HDROP) {}

}  // namespace vcl
