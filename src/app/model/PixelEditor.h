// The pixel editor's model: a 96 x 48 screen (or any one-bit image) drawn on
// cell by cell with tools, a keyboard cell cursor, a selection, text in a
// built-in font and its own undo history. It knows nothing of windows: the
// editor form turns mouse and key events into these calls and repaints the
// cells each call reports as changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/Cells.h"
#include "app/model/TextFont.h"
#include "render/MonoImage.h"

namespace app {

enum class EditTool {
    Pencil,           // left button black, right button white; a drag draws a connected line
    Line,             // drag from one end to the other
    Rectangle,        // outline, drag from corner to corner
    FilledRectangle,  // drag from corner to corner
    Ellipse,          // outline inside the rectangle dragged
    Fill,             // flood fill of the 4-connected area under the pointer
    Select,           // drag a rectangle; drag inside it to move its pixels
    Text,             // a click places the text's top-left corner
};

// Where pixel (x, y) of a 96 x 48 screen lives in a screen file: the page
// (y / 8), the byte offset from the file's start (page * 96 + x) and the bit
// of that byte (y % 8, 0 the least significant).
struct ScreenFilePlace {
    int page = 0;
    int byte = 0;
    int bit = 0;
    bool operator==(const ScreenFilePlace&) const = default;
};
ScreenFilePlace PlaceInScreenFile(int x, int y);
// The status line for the pixel under the cursor, for example
// "x 17, y 21 · page 2, byte 209, bit 5" (the dot is U+00B7, in UTF-8);
// only "x 100, y -3" for a cell off the screen, which no byte holds.
std::string CursorStatusText(int x, int y);

class PixelEditor {
  public:
    explicit PixelEditor(render::MonoImage screen);

    const render::MonoImage& Screen() const { return screen_; }
    int Width() const { return screen_.width; }
    int Height() const { return screen_.height; }

    EditTool Tool() const;
    // Ends any drag in progress and drops a floating selection in place.
    void SetTool(EditTool tool);

    // The pointer, in cells (positions outside the screen are allowed and
    // clipped; a drag may leave the canvas). Each call returns the cells it
    // changed on the screen, so the form repaints only those; an empty
    // rectangle when nothing changed. A shape being dragged shows on the
    // screen and becomes one undo step when the button is released. A press
    // during a drag ends that drag first. With the Text tool a press changes
    // nothing: the form asks for the text and calls PlaceText.
    CellRect PointerDown(Cell at, bool black);
    CellRect PointerMove(Cell at);
    CellRect PointerUp(Cell at);
    bool Dragging() const;

    // The keyboard cell cursor: moved by the arrow keys, clamped to the screen.
    Cell Cursor() const;
    void MoveCursor(int dx, int dy);
    void SetCursor(Cell at);
    // Space: black for white and white for black under the cursor, one undo step.
    CellRect ToggleAtCursor();

    // The selected rectangle, if any (Select tool, or a paste), always on
    // the screen. A change of it changes no cells, so no call reports it: the
    // form draws its outline from here after each call. A click of the Select
    // tool without a drag selects nothing.
    std::optional<CellRect> Selection() const;
    void SelectAll();
    void ClearSelection();
    // Copies the selection's pixels into the editor's own clipboard.
    void CopySelection();
    bool CanPaste() const;
    // Puts the copied pixels at the cursor as the new selection, which the
    // Select tool can then drag; one undo step.
    CellRect Paste();

    // Inverts the selection, or the whole screen when nothing is selected.
    CellRect Invert();
    // Moves every pixel by (dx, dy), one of -1, 0, 1 each; what leaves one
    // edge is lost and white comes in at the other. One undo step.
    CellRect ShiftScreen(int dx, int dy);

    // Writes text (ASCII 32..126; anything else draws the cell for '?') in
    // the built-in 5 x 7 font on 6 x 8 cells, top-left corner at at, in
    // black; clipped at the screen's edges. One undo step.
    CellRect PlaceText(Cell at, std::string_view text);

    // Text in a font: its ink (black where a glyph is) floats over the
    // screen with its top-left cell at origin, as a pasted selection does,
    // but only its black cells are drawn; box is the text's own box (its
    // lines' width and height) relative to the ink's top-left. Replaces a
    // text still floating. One undo step; the Text tool's press and drag
    // then move it, and another press, another tool or any other change
    // puts it down.
    CellRect FloatText(Cell origin, render::MonoImage ink, CellRect box);
    // Text as TextFont::Ink gives it, the pen's start at at: its ink floats
    // with its top-left cell ink.offset from there, and the characters its
    // font lacks float with it, for the status line.
    CellRect FloatText(Cell at, TextInk ink);
    bool TextFloating() const;
    // The floating text's box on the screen's cells (it may reach off it).
    std::optional<CellRect> FloatingTextBox() const;
    // The status line while text floats: "text 37 x 16 at x 10, y 5", and
    // " · not in the font: é (U+00E9)" after it when its font lacks some.
    std::optional<std::string> FloatingTextStatus() const;
    // Moves the floating text by dx, dy cells; one undo step.
    CellRect NudgeText(int dx, int dy);
    // Puts the floating text down where it is.
    void PutTextDown();
    // Takes the floating text off the screen, giving back what it covered;
    // one undo step.
    CellRect TakeTextOff();

    bool CanUndo() const;
    bool CanRedo() const;
    // Each returns the cells that changed (the whole screen is fine).
    CellRect Undo();
    CellRect Redo();

  private:
    enum class Drag { None, Stroke, Shape, Selecting, Moving };
    // One undo step: the cells it flipped, which Undo and Redo flip again,
    // and the selection before and after it.
    struct Step {
        CellRect rect;
        std::vector<std::uint8_t> flips;  // a bit per cell of rect, row by row
        std::optional<CellRect> selectionBefore;
        std::optional<CellRect> selectionAfter;
    };
    // A selection lifted off the screen to be moved: its pixels, drawn with
    // their top-left cell at origin, and the cells they cover, which come back
    // when it moves on (white where it was lifted from).
    struct Floating {
        render::MonoImage pixels;
        render::MonoImage under;
        Cell origin;
        // Text: only its black cells are drawn, and its box moves with it.
        bool transparent = false;
        CellRect box;
        std::vector<char32_t> missing;  // text: the characters its font lacks
    };

    // A pointer position brought within a bounded distance of the screen, so
    // that a shape dragged far off it costs little.
    Cell Reachable(Cell at) const;
    CellRect Stroke(Cell to);
    CellRect ShowShape(Cell end);
    CellRect ShowSelecting(Cell end);
    CellRect MoveFloating(Cell to);
    void Lift();
    CellRect PlaceFloating(Cell origin);
    // Ends a drag in progress as its PointerUp would, where it last was.
    void FinishDrag();
    // Forgets what a floating selection covers: its pixels stay where they are.
    void Anchor();
    void BeginStep();
    // Records the step begun when any cell changed; returns the cells changed.
    CellRect EndStep();
    CellRect ApplyStep(const Step& step);

    render::MonoImage screen_;
    EditTool tool_ = EditTool::Pencil;
    Cell cursor_;
    std::optional<CellRect> selection_;
    std::optional<Floating> floating_;
    std::optional<render::MonoImage> clipboard_;

    Drag drag_ = Drag::None;
    bool dragBlack_ = true;
    Cell dragStart_;
    Cell dragLast_;
    Cell floatingStart_;

    render::MonoImage stepBase_;
    std::optional<CellRect> stepSelection_;
    std::vector<Step> steps_;
    std::size_t stepsDone_ = 0;
};

// The built-in font: for each printable ASCII character, seven rows of five
// bits (bit 4 the leftmost column); a glyph sits at the top-left of its 6 x 8
// cell, leaving a blank column on the right and a blank row below.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kTextCellWidth = 6;
constexpr int kTextCellHeight = 8;

}  // namespace app
