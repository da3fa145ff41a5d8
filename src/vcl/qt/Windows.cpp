// Implements vcl/Windows.h: window handles and window procedures. A handle
// names a record that holds the Qt widget and the number of its current
// procedure; procedures are kept in a table under 32-bit numbers, so they can
// be read, replaced and chained.
#include <QObject>

#include <memory>
#include <unordered_map>
#include <vector>

#include "vcl/Windows.h"
#include "vcl/qt/WindowEvents.h"
#include "vcl/qt/WindowRecord.h"

namespace vcl {

namespace {

using Procedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct Registry {
    std::unordered_map<HWND, std::unique_ptr<TWindowRecord>> windows;
    std::unordered_map<const QWidget*, HWND> byWidget;
    // Records of destroyed windows stay allocated, so that a stale handle
    // never comes to name a newer window.
    std::vector<std::unique_ptr<TWindowRecord>> destroyed;
    std::unordered_map<LONG, std::shared_ptr<const Procedure>> procedures;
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
    r.procedures[id] = std::make_shared<const Procedure>(std::move(procedure));
    return id;
}

// A window's original procedure: it has no handling of its own for any
// message and answers 0, which hands Qt events back to Qt.
LONG DefaultProcedure() {
    Registry& r = registry();
    if (r.defaultProcedure == 0) {
        r.defaultProcedure = AddProcedure([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    }
    return r.defaultProcedure;
}

}  // namespace

HWND CreateWindowHandle(QWidget* widget) {
    Registry& r = registry();
    if (HWND existing = HandleOf(widget)) {
        return existing;
    }
    auto record = std::make_unique<TWindowRecord>();
    record->widget = widget;
    record->procedure = DefaultProcedure();
    HWND handle = record.get();
    r.windows[handle] = std::move(record);
    r.byWidget[widget] = handle;
    handle->widgetDestroyed =
        QObject::connect(widget, &QObject::destroyed, [handle] { DestroyWindowHandle(handle); });
    WatchWindowEvents(widget);
    return handle;
}

void DestroyWindowHandle(HWND Wnd) {
    Registry& r = registry();
    const auto it = r.windows.find(Wnd);
    if (it == r.windows.end()) {
        return;
    }
    TWindowRecord* record = it->second.get();
    QObject::disconnect(record->widgetDestroyed);
    if (QWidget* widget = record->widget.data()) {
        UnwatchWindowEvents(widget);
    }
    // Found by value: a widget already destroyed leaves only its address.
    for (auto w = r.byWidget.begin(); w != r.byWidget.end(); ++w) {
        if (w->second == Wnd) {
            r.byWidget.erase(w);
            break;
        }
    }
    record->alive = false;
    record->widget = nullptr;
    r.destroyed.push_back(std::move(it->second));
    r.windows.erase(it);
}

TWindowRecord* FindWindowRecord(HWND Wnd) {
    Registry& r = registry();
    const auto it = r.windows.find(Wnd);
    return it == r.windows.end() ? nullptr : it->second.get();
}

QWidget* WidgetOf(HWND Wnd) {
    TWindowRecord* record = FindWindowRecord(Wnd);
    return record == nullptr ? nullptr : record->widget.data();
}

HWND HandleOf(const QWidget* widget) {
    const auto& byWidget = registry().byWidget;
    const auto it = byWidget.find(widget);
    return it == byWidget.end() ? nullptr : it->second;
}

bool IsWindow(HWND Wnd) {
    return FindWindowRecord(Wnd) != nullptr;
}

LONG GetWindowLongA(HWND Wnd, int Index) {
    TWindowRecord* record = FindWindowRecord(Wnd);
    if (record == nullptr || Index != GWL_WNDPROC) {
        return 0;
    }
    return record->procedure;
}

LONG SetWindowLongA(HWND Wnd, int Index, LONG NewLong) {
    TWindowRecord* record = FindWindowRecord(Wnd);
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
    // Held while it runs: the procedure may be freed from inside itself.
    const std::shared_ptr<const Procedure> procedure = it->second;
    return (*procedure)(Wnd, Msg, WParam, LParam);
}

LRESULT SendMessageA(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWindowRecord* record = FindWindowRecord(Wnd);
    if (record == nullptr) {
        return 0;
    }
    return CallWindowProcA(record->procedure, Wnd, Msg, WParam, LParam);
}

LONG MakeObjectInstance(TWndMethod Method) {
    return AddProcedure(
        [Method = std::move(Method)](HWND, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            TMessage message{Msg, WParam, LParam, 0};
            Method(message);
            return message.Result;
        });
}

void FreeObjectInstance(LONG ObjectInstance) {
    if (ObjectInstance != registry().defaultProcedure) {
        registry().procedures.erase(ObjectInstance);
    }
}

}  // namespace vcl
