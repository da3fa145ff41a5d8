// Fuzz target: the pixel editor's model driven by any sequence of the calls
// its form can make, on a small image of any size. Two bytes give the size,
// then each call takes three bytes: which call, and two values for its
// position or arguments (positions reach well off the image), text floating
// in a font among them. Every call
// must report at least the cells it changed, and undoing every step must
// give back the image the editor started from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/model/PixelEditor.h"
#include "render/MonoImage.h"

namespace {

constexpr std::size_t kCallBytes = 3;
// Long enough for a drag with moves between its ends and some steps around it.
constexpr std::size_t kMaxCalls = 64;

// A position from a byte: mostly on an image of up to 20 cells, sometimes far off it.
int Position(std::uint8_t byte) {
    if (byte >= 250) {
        return byte % 2 == 0 ? -1000000 : 1000000;
    }
    return byte % 30 - 5;
}

bool Covers(const app::CellRect& reported, const render::MonoImage& before,
            const render::MonoImage& after) {
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (before.Black(x, y) != after.Black(x, y) &&
                (x < reported.left || x >= reported.right || y < reported.top ||
                 y >= reported.bottom)) {
                return false;
            }
        }
    }
    return true;
}

app::CellRect Call(app::PixelEditor& editor, const std::uint8_t* b) {
    const app::Cell at{Position(b[1]), Position(b[2])};
    switch (b[0] % 22) {
        case 0:
            editor.SetTool(static_cast<app::EditTool>(b[1] % 8));
            return {};
        case 1:
            return editor.PointerDown(at, b[0] / 18 % 2 == 0);
        case 2:
        case 3:
            return editor.PointerMove(at);
        case 4:
            return editor.PointerUp(at);
        case 5:
            editor.MoveCursor(static_cast<std::int8_t>(b[1]), static_cast<std::int8_t>(b[2]));
            return {};
        case 6:
            editor.SetCursor(at);
            return {};
        case 7:
            return editor.ToggleAtCursor();
        case 8:
            editor.SelectAll();
            return {};
        case 9:
            editor.ClearSelection();
            return {};
        case 10:
            editor.CopySelection();
            return {};
        case 11:
            return editor.Paste();
        case 12:
            return editor.Invert();
        case 13:
            return editor.ShiftScreen(b[1] % 3 - 1, b[2] % 3 - 1);
        case 14:
            return editor.PlaceText(at, std::string(b[0] % 7, static_cast<char>(b[1] ^ b[2])));
        case 15:
            return editor.Undo();
        case 16:
            return editor.Redo();
        case 18: {
            // Text's ink: a small pattern, its box about it.
            render::MonoImage ink(b[1] % 6, b[2] % 6);
            for (std::size_t i = 0; i < ink.black.size(); ++i) {
                ink.black[i] = static_cast<std::uint8_t>((i + b[0]) % 3 == 0);
            }
            return editor.FloatText(at, std::move(ink), {-1, 0, b[1] % 7, b[2] % 7});
        }
        case 19:
            return editor.NudgeText(static_cast<std::int8_t>(b[1]) % 9,
                                    static_cast<std::int8_t>(b[2]) % 9);
        case 20:
            editor.PutTextDown();
            return {};
        case 21:
            return editor.TakeTextOff();
        default:
            editor.SetTool(app::EditTool::Select);
            return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    render::MonoImage start(data[0] % 21, data[1] % 21);
    for (std::size_t i = 0; i < start.black.size(); ++i) {
        start.black[i] = static_cast<std::uint8_t>((i * 7 + data[0]) % 5 == 0);
    }
    app::PixelEditor editor(start);
    const std::size_t calls = std::min((size - 2) / kCallBytes, kMaxCalls);
    for (std::size_t i = 0; i < calls; ++i) {
        const render::MonoImage before = editor.Screen();
        const app::CellRect reported = Call(editor, data + 2 + i * kCallBytes);
        if (!Covers(reported, before, editor.Screen())) {
            std::abort();
        }
        if (editor.Selection() &&
            (editor.Selection()->Empty() || editor.Selection()->left < 0 ||
             editor.Selection()->top < 0 || editor.Selection()->right > editor.Width() ||
             editor.Selection()->bottom > editor.Height())) {
            std::abort();
        }
    }
    editor.SetTool(app::EditTool::Pencil);  // ends a drag in progress as a step
    while (editor.CanUndo()) {
        editor.Undo();
    }
    if (editor.Screen() != start) {
        std::abort();
    }
    return 0;
}
