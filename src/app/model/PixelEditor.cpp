/*
 * Applies pointer, keyboard and text edits to a one-bit screen and keeps those that changed cells
 * as undo steps. An edit calls BeginStep to copy the screen and selection, draws, and calls
 * EndStep to store the difference; a drag spreads this from PointerDown to FinishDrag. Moved
 * selections, pastes and unanchored text live in floating_: they are already drawn on screen_, and
 * the cells they cover are kept so that a move can give them back. A new edit must first call
 * FinishDrag, or BeginStep would overwrite the open step's copy. Edits that draw over the screen
 * also call Anchor, because the kept covered cells would no longer be right.
 */
#include "app/model/PixelEditor.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/model/PixelDrawing.h"
#include "app/model/PixelFont.h"
#include "screen/ScreenFile.h"

namespace app {

namespace {

// How far off the screen a pointer position still counts as it is: a shape
// dragged further is drawn as if the pointer stopped there.
constexpr std::int64_t kReach = 4096;

// The inner max keeps the range valid when high is below low, as std::clamp requires. On a screen
// of width 0, Clamp(x, 0, -1) gives 0.
int Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

bool IsShapeTool(EditTool tool) {
    return tool == EditTool::Line || tool == EditTool::Rectangle ||
           tool == EditTool::FilledRectangle || tool == EditTool::Ellipse;
}

void DrawShape(PixelCanvas& canvas, EditTool tool, Cell from, Cell to, bool black) {
    switch (tool) {
        case EditTool::Line:
            DrawLine(canvas, from, to, black);
            break;
        case EditTool::Rectangle:
            DrawRectangle(canvas, from, to, black);
            break;
        case EditTool::FilledRectangle:
            FillRectangle(canvas, from, to, black);
            break;
        case EditTool::Ellipse:
            DrawEllipse(canvas, from, to, black);
            break;
        default:
            break;
    }
}

// The cells of image within rect (clipped), as an image of rect's size;
// cells of rect outside image are white.
render::MonoImage CellsOf(const render::MonoImage& image, Cell origin, int width, int height) {
    render::MonoImage cells(width, height);
    const CellRect visible =
        Intersection({origin.x, origin.y, origin.x + width, origin.y + height}, WholeOf(image));
    for (int y = visible.top; y < visible.bottom; ++y) {
        for (int x = visible.left; x < visible.right; ++x) {
            // Loop positions are the image's and the subtraction makes them the copy's: with
            // origin.x at -2, image column 0 goes to column 2 of cells, and columns 0 and 1 stay
            // white.
            cells.SetBlack(x - origin.x, y - origin.y, image.Black(x, y));
        }
    }
    return cells;
}

// Draws cells with their top-left cell at origin, clipped to image; with
// onlyBlack, the white cells leave the image as it is.
void DrawCells(render::MonoImage& image, const render::MonoImage& cells, Cell origin,
               bool onlyBlack = false) {
    const CellRect visible = Intersection(
        {origin.x, origin.y, origin.x + cells.width, origin.y + cells.height}, WholeOf(image));
    for (int y = visible.top; y < visible.bottom; ++y) {
        for (int x = visible.left; x < visible.right; ++x) {
            const bool black = cells.Black(x - origin.x, y - origin.y);
            if (black || !onlyBlack) {
                image.SetBlack(x, y, black);
            }
        }
    }
}

CellRect RectAt(Cell origin, const render::MonoImage& cells) {
    return {origin.x, origin.y, origin.x + cells.width, origin.y + cells.height};
}

// Turns an empty rectangle into no selection, so code that finds selection_ set can count on at
// least one cell.
std::optional<CellRect> NonEmpty(CellRect rect) {
    return rect.Empty() ? std::nullopt : std::optional<CellRect>(rect);
}

}  // namespace

ScreenFilePlace PlaceInScreenFile(int x, int y) {
    const int page = y / screen::kRowsPerPage;
    return {page, static_cast<int>(screen::PixelIndex(x, y)), y % screen::kRowsPerPage};
}

std::string CursorStatusText(int x, int y) {
    std::string text = "x " + std::to_string(x) + ", y " + std::to_string(y);
    // Stops before the place is worked out, since division and remainder truncate towards zero: y
    // = -3 would give page 0 and bit -3.
    if (x < 0 || y < 0 || x >= screen::kWidth || y >= screen::kHeight) {
        return text;
    }
    const ScreenFilePlace place = PlaceInScreenFile(x, y);
    return text + " \u00b7 page " + std::to_string(place.page) + ", byte " +
           std::to_string(place.byte) + ", bit " + std::to_string(place.bit);
}

PixelEditor::PixelEditor(render::MonoImage screen) : screen_(std::move(screen)) {
    // An image whose pixels do not match its size is taken at its size, white
    // where pixels are missing, so that no call reads past them.
    if (screen_.width < 0 || screen_.height < 0) {
        // A negative size would turn into a huge std::size_t in the resize below.
        screen_ = {};
    }
    screen_.black.resize(static_cast<std::size_t>(screen_.width) *
                         static_cast<std::size_t>(screen_.height));
}

EditTool PixelEditor::Tool() const {
    return tool_;
}

void PixelEditor::SetTool(EditTool tool) {
    // This also happens when the tool is the one already chosen, so picking Text again puts
    // floating text down.
    FinishDrag();
    Anchor();
    tool_ = tool;
}

Cell PixelEditor::Reachable(Cell at) const {
    // On a screen 96 wide, x is held between -4096 and 95 + 4096 = 4191.
    return {Clamp(at.x, -kReach, screen_.width - 1 + kReach),
            Clamp(at.y, -kReach, screen_.height - 1 + kReach)};
}

CellRect PixelEditor::PointerDown(Cell at, bool black) {
    // Must come before dragStart_ and dragLast_ are overwritten: FinishDrag compares them to tell
    // a click from a drag.
    FinishDrag();
    at = Reachable(at);
    dragStart_ = at;
    dragLast_ = at;
    dragBlack_ = black;
    // Has to be handled before the Anchor further down, which would put the text down even when
    // the press is meant to move it. A press that puts text down does nothing else.
    if (tool_ == EditTool::Text && TextFloating()) {
        // On the floating text a press moves it; anywhere else puts it down.
        if (selection_ && Contains(*selection_, at)) {
            BeginStep();
            floatingStart_ = floating_->origin;
            drag_ = Drag::Moving;
        } else {
            PutTextDown();
        }
        return {};
    }
    if (tool_ == EditTool::Select) {
        if (selection_ && Contains(*selection_, at)) {
            // Lift leaves a selection that already floats alone, so dragging a pasted block again
            // still gives back the cells it covers now.
            Lift();
            BeginStep();
            floatingStart_ = floating_->origin;
            drag_ = Drag::Moving;
            return {};
        }
        Anchor();
        // No step is begun, because selecting changes no cells and is not undone on its own.
        drag_ = Drag::Selecting;
        return ShowSelecting(at);
    }
    Anchor();
    if (tool_ == EditTool::Fill) {
        // The fill is a whole step within the press. drag_ stays None, so the move and release
        // that follow do nothing.
        BeginStep();
        PixelCanvas canvas(screen_);
        FloodFill(canvas, at, black);
        return EndStep();
    }
    if (tool_ == EditTool::Pencil) {
        // The step stays open until FinishDrag, so the whole stroke is undone at once.
        BeginStep();
        drag_ = Drag::Stroke;
        PixelCanvas canvas(screen_);
        canvas.Set(at.x, at.y, black);
        return canvas.Changed();
    }
    if (IsShapeTool(tool_)) {
        BeginStep();
        drag_ = Drag::Shape;
        return ShowShape(at);
    }
    return {};  // Text: the form asks for the text and calls PlaceText
}

CellRect PixelEditor::PointerMove(Cell at) {
    at = Reachable(at);
    switch (drag_) {
        case Drag::Stroke:
            return Stroke(at);
        case Drag::Shape:
            return ShowShape(at);
        case Drag::Selecting:
            return ShowSelecting(at);
        case Drag::Moving:
            return MoveFloating(at);
        case Drag::None:
            break;
    }
    return {};
}

CellRect PixelEditor::PointerUp(Cell at) {
    if (drag_ == Drag::None) {
        return {};
    }
    // The release position is applied like a last move, so a drag counts to its end even if no
    // move was reported there. The result covers only this last change, not the whole step.
    const CellRect changed = PointerMove(at);
    FinishDrag();
    return changed;
}

bool PixelEditor::Dragging() const {
    return drag_ != Drag::None;
}

CellRect PixelEditor::Stroke(Cell to) {
    PixelCanvas canvas(screen_);
    // Joins the last position to the new one, because a fast pointer skips cells between two
    // moves.
    DrawLine(canvas, dragLast_, to, dragBlack_);
    dragLast_ = to;
    return canvas.Changed();
}

CellRect PixelEditor::ShowShape(Cell end) {
    // Puts back what the last preview covered, then draws the shape anew.
    const CellRect region = Intersection(
        Union(SpanOf(dragStart_, dragLast_), SpanOf(dragStart_, end)), WholeOf(screen_));
    const RegionCopy shown(screen_, region);
    RegionCopy(stepBase_, region).WriteTo(screen_);
    PixelCanvas canvas(screen_);
    DrawShape(canvas, tool_, dragStart_, end, dragBlack_);
    dragLast_ = end;
    // Compares with the preview shown before, not with stepBase_, so cells that look the same in
    // both previews are not reported.
    return shown.Differences(screen_);
}

CellRect PixelEditor::ShowSelecting(Cell end) {
    dragLast_ = end;
    selection_ = NonEmpty(Intersection(SpanOf(dragStart_, end), WholeOf(screen_)));
    return {};
}

void PixelEditor::Lift() {
    if (floating_ || !selection_) {
        return;
    }
    const Cell origin{selection_->left, selection_->top};
    const int width = selection_->right - selection_->left;
    const int height = selection_->bottom - selection_->top;
    // The screen is not touched yet. The blank second image is the covered cells, which
    // PlaceFloating draws over the old place on the first move, leaving white there.
    floating_ = Floating{CellsOf(screen_, origin, width, height),
                         render::MonoImage(width, height),
                         origin,
                         false,
                         {},
                         {}};
}

CellRect PixelEditor::MoveFloating(Cell to) {
    dragLast_ = to;
    // Measured from the start of the drag, not from the last move, so a pointer that overshoots an
    // edge and returns finds the pixels under it again. With floatingStart_ at (10, 5), a press at
    // (12, 6) and the pointer at (20, 6), the origin becomes (18, 5).
    return PlaceFloating(
        {floatingStart_.x + (to.x - dragStart_.x), floatingStart_.y + (to.y - dragStart_.y)});
}

CellRect PixelEditor::PlaceFloating(Cell origin) {
    Floating& floating = *floating_;
    // At least one cell stays on the screen, so the selection can be caught again.
    origin = {Clamp(origin.x, 1 - std::int64_t{floating.pixels.width}, screen_.width - 1),
              Clamp(origin.y, 1 - std::int64_t{floating.pixels.height}, screen_.height - 1)};
    const CellRect region = Intersection(
        Union(RectAt(floating.origin, floating.pixels), RectAt(origin, floating.pixels)),
        WholeOf(screen_));
    const RegionCopy shown(screen_, region);
    // The order matters: the old place is given back first, then the new place is read, then the
    // pixels are drawn. Read any earlier, the covered cells would include the block's own pixels
    // wherever the two places overlap.
    DrawCells(screen_, floating.under, floating.origin);
    floating.under = CellsOf(screen_, origin, floating.under.width, floating.under.height);
    floating.origin = origin;
    DrawCells(screen_, floating.pixels, origin, floating.transparent);
    selection_ = NonEmpty(Intersection(RectAt(origin, floating.pixels), WholeOf(screen_)));
    return shown.Differences(screen_);
}

void PixelEditor::FinishDrag() {
    // Clears drag_ whatever the drag was, so a second call does nothing and cannot end a step
    // twice.
    const Drag drag = std::exchange(drag_, Drag::None);
    if (drag == Drag::Stroke || drag == Drag::Shape || drag == Drag::Moving) {
        EndStep();
    } else if (drag == Drag::Selecting && dragStart_ == dragLast_) {
        selection_.reset();  // a click without a drag selects nothing
    }
}

void PixelEditor::Anchor() {
    // Tested before floating_ is reset, as that is where the text mark lives. For other pixels the
    // selection stays, and dragging it again lifts it afresh, leaving white behind.
    if (TextFloating()) {
        selection_.reset();  // text put down is no selection
    }
    floating_.reset();
}

Cell PixelEditor::Cursor() const {
    return cursor_;
}

void PixelEditor::MoveCursor(int dx, int dy) {
    // Added in 64 bits so that a large dx or dy cannot overflow before the clamp.
    SetCursor({Clamp(std::int64_t{cursor_.x} + dx, 0, screen_.width - 1),
               Clamp(std::int64_t{cursor_.y} + dy, 0, screen_.height - 1)});
}

void PixelEditor::SetCursor(Cell at) {
    cursor_ = {Clamp(at.x, 0, screen_.width - 1), Clamp(at.y, 0, screen_.height - 1)};
}

CellRect PixelEditor::ToggleAtCursor() {
    FinishDrag();
    Anchor();
    BeginStep();
    // On an empty screen the cursor is still clamped to (0, 0), which is no cell of it.
    if (Contains(WholeOf(screen_), cursor_)) {
        screen_.SetBlack(cursor_.x, cursor_.y, !screen_.Black(cursor_.x, cursor_.y));
    }
    return EndStep();
}

std::optional<CellRect> PixelEditor::Selection() const {
    return selection_;
}

void PixelEditor::SelectAll() {
    FinishDrag();
    Anchor();
    selection_ = NonEmpty(WholeOf(screen_));
}

void PixelEditor::ClearSelection() {
    FinishDrag();
    Anchor();
    selection_.reset();
}

void PixelEditor::CopySelection() {
    // The floating pixels are copied whole, with those that hang off the screen, while selection_
    // holds only the visible part. With neither set, the clipboard keeps what it had.
    if (floating_) {
        clipboard_ = floating_->pixels;
    } else if (selection_) {
        clipboard_ =
            CellsOf(screen_, {selection_->left, selection_->top},
                    selection_->right - selection_->left, selection_->bottom - selection_->top);
    }
}

bool PixelEditor::CanPaste() const {
    return clipboard_.has_value();
}

CellRect PixelEditor::Paste() {
    FinishDrag();
    Anchor();
    if (!clipboard_ || !Contains(WholeOf(screen_), cursor_)) {
        return {};
    }
    BeginStep();
    // Floating at the cursor over what was there, so that a drag can still
    // move it off those cells and give them back.
    floating_ =
        Floating{*clipboard_, CellsOf(screen_, cursor_, clipboard_->width, clipboard_->height),
                 cursor_,     false,
                 {},          {}};
    DrawCells(screen_, floating_->pixels, cursor_);
    // The selection is clipped, but floating_ keeps the full block, so a paste cut off at the
    // right edge shows its hidden columns when dragged left.
    selection_ = NonEmpty(Intersection(RectAt(cursor_, floating_->pixels), WholeOf(screen_)));
    return EndStep();
}

CellRect PixelEditor::Invert() {
    FinishDrag();
    Anchor();
    BeginStep();
    // Floating text has lost its selection in Anchor by now, so the whole screen is inverted, text
    // included.
    const CellRect area = selection_ ? *selection_ : WholeOf(screen_);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            screen_.SetBlack(x, y, !screen_.Black(x, y));
        }
    }
    return EndStep();
}

CellRect PixelEditor::ShiftScreen(int dx, int dy) {
    FinishDrag();
    Anchor();
    BeginStep();
    render::MonoImage shifted(screen_.width, screen_.height);
    // Only the signs count, so dx = 5 moves by one cell. The old screen is drawn one cell over on
    // a blank one, and DrawCells clips what leaves the edge.
    DrawCells(shifted, screen_, {Sign(dx), Sign(dy)});
    screen_ = std::move(shifted);
    return EndStep();
}

CellRect PixelEditor::PlaceText(Cell at, std::string_view text) {
    FinishDrag();
    Anchor();
    BeginStep();
    PixelCanvas canvas(screen_);
    // Only the characters whose cells reach the screen are drawn, however
    // long the text.
    const std::int64_t firstX = at.x;
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    // Skips characters wholly left of the screen: with at.x = -20, 20 / 6 = 3, and character 3
    // starts at -20 + 18 = -2, partly visible. The clamp gives length, and so no character, when
    // the whole text lies to the left.
    const std::int64_t first =
        std::clamp<std::int64_t>(firstX < 0 ? (-firstX) / kTextCellWidth : 0, 0, length);
    for (std::int64_t index = first; index < length; ++index) {
        const std::int64_t left = firstX + index * kTextCellWidth;
        if (left >= screen_.width) {
            break;
        }
        const GlyphRows& glyph = Glyph(text[static_cast<std::size_t>(index)]);
        for (int row = 0; row < kGlyphHeight; ++row) {
            const std::int64_t y = std::int64_t{at.y} + row;
            if (y < 0 || y >= screen_.height) {
                continue;
            }
            for (int column = 0; column < kGlyphWidth; ++column) {
                // The leftmost column is the highest of the five bits, so column 0 shifts by 4 and
                // column 4 by 0. Columns beyond a side edge are left to canvas.Set, which ignores
                // them.
                if ((glyph[static_cast<std::size_t>(row)] >> (kGlyphWidth - 1 - column) & 1) != 0) {
                    canvas.Set(static_cast<int>(left + column), static_cast<int>(y), true);
                }
            }
        }
    }
    return EndStep();
}

CellRect PixelEditor::FloatText(Cell origin, render::MonoImage ink, CellRect box) {
    FinishDrag();
    // Begun before the old text is taken off, so that replacing one text by another is a single
    // undo step. Anchor is not called because it would leave the old text's cells on the screen.
    BeginStep();
    if (TextFloating()) {
        DrawCells(screen_, floating_->under, floating_->origin);  // the old text taken off
    }
    floating_.reset();
    origin = {Clamp(origin.x, -kReach, screen_.width - 1 + kReach),
              Clamp(origin.y, -kReach, screen_.height - 1 + kReach)};
    const int width = ink.width;
    const int height = ink.height;
    floating_ =
        Floating{std::move(ink), CellsOf(screen_, origin, width, height), origin, true, box, {}};
    // Placed as a move would place it: at least a cell of it on the screen.
    PlaceFloating(origin);
    // An ink of size 0 x 0 gives PlaceFloating no rectangle to select, so at least one cell is
    // used here, giving the pointer something to catch.
    if (!selection_) {
        // Text without ink (spaces) still floats where its box is.
        selection_ = NonEmpty(Intersection(
            {origin.x, origin.y, origin.x + std::max(width, 1), origin.y + std::max(height, 1)},
            WholeOf(screen_)));
    }
    return EndStep();
}

CellRect PixelEditor::FloatText(Cell at, TextInk ink) {
    const CellRect changed =
        FloatText({at.x + ink.offset.x, at.y + ink.offset.y}, std::move(ink.ink), ink.box);
    // Set only after the call, which builds a new Floating with an empty list.
    floating_->missing = std::move(ink.missing);
    return changed;
}

bool PixelEditor::TextFloating() const {
    // The transparent flag doubles as the mark of text: Lift and Paste set it to false.
    return floating_ && floating_->transparent;
}

std::optional<CellRect> PixelEditor::FloatingTextBox() const {
    if (!TextFloating()) {
        return std::nullopt;
    }
    const Cell at = floating_->origin;
    const CellRect& box = floating_->box;
    // With the origin at (11, 7) and a box from (-1, -2) to (36, 14), the result runs from (10, 5)
    // to (47, 21), which is 37 x 16 cells.
    return CellRect{at.x + box.left, at.y + box.top, at.x + box.right, at.y + box.bottom};
}

std::optional<std::string> PixelEditor::FloatingTextStatus() const {
    const std::optional<CellRect> box = FloatingTextBox();
    if (!box) {
        return std::nullopt;
    }
    std::string status = TextBoxStatusText(*box);
    if (!floating_->missing.empty()) {
        status += " \u00b7 not in the font: " + MissingCharactersText(floating_->missing);
    }
    return status;
}

CellRect PixelEditor::NudgeText(int dx, int dy) {
    if (!TextFloating()) {
        return {};
    }
    FinishDrag();
    BeginStep();
    // PlaceFloating stops the text at its limits, and a nudge that changes no cell leaves no step.
    PlaceFloating({floating_->origin.x + dx, floating_->origin.y + dy});
    return EndStep();
}

void PixelEditor::PutTextDown() {
    // Records no step and reports no cells, since the text is already part of the screen and its
    // placing was a step of its own.
    if (TextFloating()) {
        FinishDrag();
        Anchor();
    }
}

CellRect PixelEditor::TakeTextOff() {
    if (!TextFloating()) {
        return {};
    }
    FinishDrag();
    BeginStep();
    DrawCells(screen_, floating_->under, floating_->origin);
    // Comes after the covered cells are drawn back, because it discards them, and before EndStep,
    // so that the step records no selection after it.
    Anchor();
    return EndStep();
}

void PixelEditor::BeginStep() {
    stepBase_ = screen_;
    stepSelection_ = selection_;
}

CellRect PixelEditor::EndStep() {
    const CellRect changed = DifferencesBetween(stepBase_, screen_);
    // A step without changed cells is dropped, which also leaves the steps still open to Redo
    // alone.
    if (changed.Empty()) {
        stepBase_ = {};
        return {};
    }
    Step step{changed, {}, stepSelection_, selection_};
    const int width = changed.right - changed.left;
    // One bit per cell, rounded up to whole bytes: 5 x 3 cells need (15 + 7) / 8 = 2 bytes. In the
    // loop below, cell 10 is bit 2 of byte 1.
    step.flips.assign(
        (static_cast<std::size_t>(width) * static_cast<std::size_t>(changed.bottom - changed.top) +
         7) /
            8,
        0);
    std::size_t bit = 0;
    for (int y = changed.top; y < changed.bottom; ++y) {
        for (int x = changed.left; x < changed.right; ++x, ++bit) {
            if (screen_.Black(x, y) != stepBase_.Black(x, y)) {
                step.flips[bit / 8] =
                    static_cast<std::uint8_t>(step.flips[bit / 8] | 1u << bit % 8);
            }
        }
    }
    stepBase_ = {};
    // A new change after an undo forgets the undone steps, as their flips no longer fit the
    // screen.
    steps_.resize(stepsDone_);
    steps_.push_back(std::move(step));
    ++stepsDone_;
    return changed;
}

// Flipping is its own inverse, so one routine serves Undo and Redo. It is right only if the screen
// is as the neighbouring step left it, so changes to screen_ must be recorded as steps and applied
// in order.
CellRect PixelEditor::ApplyStep(const Step& step) {
    std::size_t bit = 0;
    for (int y = step.rect.top; y < step.rect.bottom; ++y) {
        for (int x = step.rect.left; x < step.rect.right; ++x, ++bit) {
            if ((step.flips[bit / 8] >> bit % 8 & 1) != 0) {
                screen_.SetBlack(x, y, !screen_.Black(x, y));
            }
        }
    }
    return step.rect;
}

bool PixelEditor::CanUndo() const {
    return stepsDone_ > 0;
}

bool PixelEditor::CanRedo() const {
    return stepsDone_ < steps_.size();
}

CellRect PixelEditor::Undo() {
    // A drag still going on is closed as a step first, and that step is then the one undone.
    FinishDrag();
    Anchor();
    if (!CanUndo()) {
        return {};
    }
    const Step& step = steps_[--stepsDone_];
    // Only the selection comes back, not what floated. Dragging it afterwards lifts it anew and
    // leaves white behind.
    selection_ = step.selectionBefore;
    return ApplyStep(step);
}

CellRect PixelEditor::Redo() {
    FinishDrag();
    Anchor();
    // Checked after FinishDrag, because closing a drag may record a step and so drop the undone
    // ones.
    if (!CanRedo()) {
        return {};
    }
    const Step& step = steps_[stepsDone_++];
    selection_ = step.selectionAfter;
    return ApplyStep(step);
}

}  // namespace app
