// Implements vcl/Windows.h: window procedures named by 32-bit values, on the
// system's own window procedures.
//
// A window procedure of 64-bit Windows is a pointer and does not fit the
// library's 32-bit LONG. So the library names every procedure it meets by a
// number from a table: a procedure read from a window gets a number the first
// time it is seen, and SetWindowLongA, CallWindowProcA and SendMessageA hand
// the real pointers to SetWindowLongPtrA, CallWindowProcA and SendMessageA.
// Object instances are real window procedures too: a fixed set of small
// functions, each of which calls the method held in its own slot.
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>

#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/Win32.h"

namespace vcl {

namespace {

struct ProcedureTable {
    std::unordered_map<LONG, WNDPROC> byNumber;
    std::unordered_map<WNDPROC, LONG> byProcedure;
    LONG next = 1;
};

ProcedureTable& Procedures() {
    static ProcedureTable table;
    return table;
}

LONG NumberOf(WNDPROC procedure) {
    if (procedure == nullptr) {
        return 0;
    }
    ProcedureTable& table = Procedures();
    const auto it = table.byProcedure.find(procedure);
    if (it != table.byProcedure.end()) {
        return it->second;
    }
    const LONG number = table.next++;
    table.byNumber[number] = procedure;
    table.byProcedure[procedure] = number;
    return number;
}

WNDPROC ProcedureOf(LONG number) {
    const auto& byNumber = Procedures().byNumber;
    const auto it = byNumber.find(number);
    return it == byNumber.end() ? nullptr : it->second;
}

void Forget(LONG number) {
    ProcedureTable& table = Procedures();
    const auto it = table.byNumber.find(number);
    if (it != table.byNumber.end()) {
        table.byProcedure.erase(it->second);
        table.byNumber.erase(it);
    }
}

// The object instances: as many as components that take a window over at
// once, which is a handful in any program.
constexpr std::size_t kInstanceSlots = 64;

struct InstanceSlot {
    // Shared, so that a method freed from inside itself lives to its end.
    std::shared_ptr<const TWndMethod> method;
};

std::array<InstanceSlot, kInstanceSlots>& Slots() {
    static std::array<InstanceSlot, kInstanceSlots> slots;
    return slots;
}

LRESULT CallSlot(std::size_t slot, ::HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    const std::shared_ptr<const TWndMethod> method = Slots()[slot].method;
    if (!method) {
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }
    TMessage message{Msg, WParam, LParam, 0};
    Guarded(nullptr, [&] { (*method)(message); });
    return message.Result;
}

template <std::size_t Slot>
LRESULT CALLBACK SlotProcedure(::HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return CallSlot(Slot, Wnd, Msg, WParam, LParam);
}

template <std::size_t... Slot>
constexpr std::array<WNDPROC, sizeof...(Slot)> MakeSlotProcedures(std::index_sequence<Slot...>) {
    return {&SlotProcedure<Slot>...};
}

constexpr auto kSlotProcedures = MakeSlotProcedures(std::make_index_sequence<kInstanceSlots>{});

bool IsLiveWindow(HWND Wnd) {
    return Wnd != nullptr && ::IsWindow(NativeWindow(Wnd)) != FALSE;
}

}  // namespace

bool IsWindow(HWND Wnd) {
    return IsLiveWindow(Wnd);
}

LONG GetWindowLongA(HWND Wnd, int Index) {
    if (!IsLiveWindow(Wnd) || Index != GWL_WNDPROC) {
        return 0;
    }
    return NumberOf(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(NativeWindow(Wnd), GWLP_WNDPROC)));
}

LONG SetWindowLongA(HWND Wnd, int Index, LONG NewLong) {
    const WNDPROC procedure = ProcedureOf(NewLong);
    if (!IsLiveWindow(Wnd) || Index != GWL_WNDPROC || procedure == nullptr) {
        return 0;
    }
    const LONG_PTR old =
        SetWindowLongPtrA(NativeWindow(Wnd), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return NumberOf(reinterpret_cast<WNDPROC>(old));
}

LRESULT CallWindowProcA(LONG WndProc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    const WNDPROC procedure = ProcedureOf(WndProc);
    if (procedure == nullptr) {
        return 0;
    }
    return ::CallWindowProcA(procedure, NativeWindow(Wnd), Msg, WParam, LParam);
}

LRESULT SendMessageA(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (!IsLiveWindow(Wnd)) {
        return 0;
    }
    return ::SendMessageA(NativeWindow(Wnd), Msg, WParam, LParam);
}

LONG MakeObjectInstance(TWndMethod Method) {
    auto& slots = Slots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (!slots[slot].method) {
            slots[slot].method = std::make_shared<const TWndMethod>(std::move(Method));
            return NumberOf(kSlotProcedures[slot]);
        }
    }
    Raise(ReaderFault::OutOfResources);
}

void FreeObjectInstance(LONG ObjectInstance) {
    const WNDPROC procedure = ProcedureOf(ObjectInstance);
    auto& slots = Slots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (kSlotProcedures[slot] == procedure) {
            slots[slot].method.reset();
            // The slot's next instance gets a number of its own.
            Forget(ObjectInstance);
            return;
        }
    }
}

}  // namespace vcl
