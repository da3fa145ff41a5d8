/*
 * Turns mouse, key and control events into calls on the pixel editor and repaints what those calls
 * change. A pointer event goes through CellAt to a cell, then into an editor call wrapped by
 * Change, whose returned rectangle InvalidateCells maps back to control pixels for PixelBoxPaint.
 * Both directions depend on zoom_, which LayOut sets once the form description has been read.
 * Beside the editor's own drag state, pressed_ marks a drag by the mouse and keyDragging_ one by
 * Enter and the arrow keys. Text with the built-in font is placed at once, while a font from a
 * file makes text that floats until it is put down.
 */
#include "app/EditFrm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/model/SystemFonts.h"

using namespace vcl;

namespace {

// The gaps round the screen when the canvas holds more than whole cells.
const TColor kSurround = RGB(128, 128, 128);
// Grid lines sit on each cell's top row and left column; page lines on the
// top row of the cells where a screen file's page begins.
const TColor kGridOnWhite = RGB(200, 200, 200);
const TColor kGridOnBlack = RGB(88, 88, 88);
const TColor kPageLine = RGB(0, 102, 204);
const TColor kCursor = RGB(224, 32, 32);
const TColor kSelection = RGB(0, 168, 72);
// The onion skin: the frame before, faintly beneath the white cells.
const TColor kUnderlay = RGB(218, 226, 240);

// Also the number of cells an arrow key moves with Shift held, so one such step goes from a row to
// the same row of the next page.
constexpr int kRowsPerPage = 8;

// The layout round the canvas, in control pixels.
constexpr int kMargin = 8;
constexpr int kRowGap = 8;
constexpr int kControlRowHeight = 25;
// Keeps the control rows usable under a narrow screen: at 528 the text field starts at 328 and
// still gets 528 - 8 - 328 = 192 pixels.
constexpr int kMinClientWidth = 528;
// Room left on the work area for the window's frame and title bar.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// The tools in the order the tool box lists them.
constexpr app::EditTool kTools[] = {app::EditTool::Pencil,    app::EditTool::Line,
                                    app::EditTool::Rectangle, app::EditTool::FilledRectangle,
                                    app::EditTool::Ellipse,   app::EditTool::Fill,
                                    app::EditTool::Select,    app::EditTool::Text};
// The key that picks each tool, in the same order.
constexpr WORD kToolKeys[] = {'P', 'L', 'R', 'F', 'E', 'B', 'S', 'T'};

// The font list's first two items; the system's fonts and chosen files follow.
constexpr int kBuiltInFont = 0;
// This item is an action, not a font: picking it opens the file dialog, and ChooseFont then moves
// the choice to another item.
constexpr int kFontFile = 1;
// Item i from here on has its file in fonts_[i - 2], so the list and fonts_ must grow together and
// in the same order.
constexpr int kFirstFile = 2;

// Rounds towards minus infinity, where a cast alone would round towards zero: -2 by 4 gives -1,
// not 0, so a point just left of the canvas is not taken for column 0.
int FloorDiv(double value, double by) {
    return static_cast<int>(std::floor(value / by));
}

}  // namespace

// The editor is made first because LayOut and the tool list read it. The form description comes
// next, since the published pointers are null until it is read and each later step uses them.
TEditForm::TEditForm(TComponent* Owner, render::MonoImage screen)
    : TForm(Owner), editor_(std::make_unique<app::PixelEditor>(std::move(screen))) {
    ReadFormDescription("EditFrm.dfm");
    // The place of a tool in kTools is its item index in the tool box, so the two lists must keep
    // the same order.
    const auto tool = std::find(std::begin(kTools), std::end(kTools), editor_->Tool());
    ToolBox->SetItemIndex(static_cast<int>(tool - std::begin(kTools)));
    FillFontBox();
    LayOut();
    ShowStatus(editor_->Cursor());
}

// The strings are the names by which the form description refers to these members and handlers, so
// a rename has to be made in both places.
void TEditForm::DefinePublished(TPublished& published) {
    published.Member("PixelBox", PixelBox);
    published.Member("ToolLabel", ToolLabel);
    published.Member("ToolBox", ToolBox);
    published.Member("GridBox", GridBox);
    published.Member("TextLabel", TextLabel);
    published.Member("TextEdit", TextEdit);
    published.Member("StatusLabel", StatusLabel);
    published.Member("OkBtn", OkBtn);
    published.Member("CancelBtn", CancelBtn);
    published.Member("FontLabel", FontLabel);
    published.Member("FontBox", FontBox);
    published.Member("SizeLabel", SizeLabel);
    published.Member("SizeBox", SizeBox);
    published.Member("FontDialog", FontDialog);
    published.Handler("PixelBoxPaint", this, &TEditForm::PixelBoxPaint);
    published.Handler("ToolBoxChange", this, &TEditForm::ToolBoxChange);
    published.Handler("GridBoxClick", this, &TEditForm::GridBoxClick);
    published.Handler("PixelBoxMouseDown", this, &TEditForm::PixelBoxMouseDown);
    published.Handler("PixelBoxMouseUp", this, &TEditForm::PixelBoxMouseUp);
    published.Handler("PixelBoxMouseMove", this, &TEditForm::PixelBoxMouseMove);
    published.Handler("PixelBoxKeyDown", this, &TEditForm::PixelBoxKeyDown);
    published.Handler("FontBoxChange", this, &TEditForm::FontBoxChange);
    published.Handler("SizeBoxChange", this, &TEditForm::SizeBoxChange);
    published.Handler("TextEditChange", this, &TEditForm::TextEditChange);
}

// The whole box is repainted because a new underlay can change any white cell. An underlay of
// another size is accepted here and passed over when painting.
void TEditForm::SetUnderlay(std::optional<render::MonoImage> underlay) {
    underlay_ = std::move(underlay);
    PixelBox->Invalidate();
}

// Example: a 128 by 64 screen on a 1920 by 1040 work area gives across = 1888 / 128 = 14 and down
// = 877 / 64 = 13, so the zoom is 13 and the client width 1680.
void TEditForm::LayOut() {
    const int width = editor_->Width();
    const int height = editor_->Height();
    const TRect work = Screen->WorkAreaRect();
    // Three rows of controls with a gap above each, and the bottom margin counted as the fourth
    // gap, which works because kMargin and kRowGap are equal. A change to the rows below must be
    // made here too.
    const int panelHeight = 3 * kControlRowHeight + 4 * kRowGap;
    const int across = (work.Width() - kFrameWidth - 2 * kMargin) / std::max(1, width);
    const int down = (work.Height() - kFrameHeight - kMargin - panelHeight) / std::max(1, height);
    // The clamp comes after the fit, so a screen too large for the work area still gets kMinZoom.
    zoom_ = std::clamp(std::min(across, down), kMinZoom, kMaxZoom);

    const int clientWidth = std::max(width * zoom_ + 2 * kMargin, kMinClientWidth);
    PixelBox->SetBounds(kMargin, kMargin, width * zoom_, height * zoom_);
    const int toolsTop = kMargin + height * zoom_ + kRowGap;
    ToolLabel->SetBounds(kMargin, toolsTop + 4, 36, 13);
    ToolBox->SetBounds(kMargin + 40, toolsTop, 160, 21);
    GridBox->SetBounds(kMargin + 212, toolsTop + 2, 60, 17);
    TextLabel->SetBounds(kMargin + 284, toolsTop + 4, 36, 13);
    TextEdit->SetBounds(kMargin + 320, toolsTop, clientWidth - kMargin - (kMargin + 320), 21);
    // The Text tool's font below the tools.
    const int fontTop = toolsTop + kControlRowHeight + kRowGap;
    FontLabel->SetBounds(kMargin, fontTop + 4, 36, 13);
    FontBox->SetBounds(kMargin + 40, fontTop, 280, 21);
    SizeLabel->SetBounds(kMargin + 332, fontTop + 4, 28, 13);
    SizeBox->SetBounds(kMargin + 364, fontTop, 60, 21);
    const int buttonsTop = fontTop + kControlRowHeight + kRowGap;
    OkBtn->SetBounds(clientWidth - 2 * (75 + kMargin) - 2, buttonsTop, 75, 25);
    CancelBtn->SetBounds(clientWidth - 75 - kMargin, buttonsTop, 75, 25);
    // The label runs from the left margin to one margin short of OK, so OkBtn must have its bounds
    // before this line reads its left edge.
    StatusLabel->SetBounds(kMargin, buttonsTop + 6, OkBtn->Left() - 2 * kMargin, 13);
    SetClientSize(clientWidth, buttonsTop + kControlRowHeight + kMargin);
}

// Rounded down to whole device pixels so that all cells are equally large: zoom 13 at a ratio of
// 1.5 gives 19, not 19.5. The remainder becomes a gap at the right and bottom. The minimum of 1
// keeps the divisions by it valid.
int TEditForm::CellSize() const {
    return std::max(1, static_cast<int>(std::floor(zoom_ * PixelBox->DevicePixelRatio())));
}

// With cells of 19 device pixels at a ratio of 1.5, X = 12 gives 18.75 / 19, column 0, and X = 13
// gives 20.25 / 19, column 1. The result is not clamped, so callers must expect cells off the
// screen.
app::Cell TEditForm::CellAt(int X, int Y) const {
    const double ratio = PixelBox->DevicePixelRatio();
    const double cell = CellSize();
    // The middle of the control pixel decides, so that at any scale a click
    // lands in the cell drawn under it.
    return {FloorDiv((X + 0.5) * ratio, cell), FloorDiv((Y + 0.5) * ratio, cell)};
}

void TEditForm::InvalidateCells(const app::CellRect& cells) {
    if (cells.Empty()) {
        return;
    }
    // With cells of 19 at a ratio of 1.5, column 1 spans device pixels 19 to 38, which is 12.67 to
    // 25.33 in control pixels, so 12 to 26 is repainted. Rounding inwards would leave stale
    // slivers at the edges.
    const double ratio = PixelBox->DevicePixelRatio();
    const int cell = CellSize();
    // Device pixels to control pixels, rounded outwards.
    PixelBox->InvalidateRect({FloorDiv(cells.left * cell, ratio), FloorDiv(cells.top * cell, ratio),
                              static_cast<int>(std::ceil(cells.right * cell / ratio)),
                              static_cast<int>(std::ceil(cells.bottom * cell / ratio))});
}

// Right and bottom are exclusive, so one cell is a rectangle that ends one past it.
void TEditForm::InvalidateCell(app::Cell cell) {
    InvalidateCells({cell.x, cell.y, cell.x + 1, cell.y + 1});
}

// A selection is repainted as four strips one cell thick, which spares the cells inside it. The
// corners are in two strips, which does no harm.
void TEditForm::InvalidateMarks() {
    InvalidateCell(editor_->Cursor());
    if (const std::optional<app::CellRect> selection = editor_->Selection()) {
        // The frame runs along the selection's edge cells.
        const app::CellRect& s = *selection;
        InvalidateCells({s.left, s.top, s.right, s.top + 1});
        InvalidateCells({s.left, s.bottom - 1, s.right, s.bottom});
        InvalidateCells({s.left, s.top, s.left + 1, s.bottom});
        InvalidateCells({s.right - 1, s.top, s.right, s.bottom});
    }
}

template <class Call>
void TEditForm::Change(Call call) {
    // The marks are invalidated on both sides of the call because it may move them: the first time
    // erases the old cursor and selection, the second draws the new ones. The call returns the
    // cells it changed, or an empty rectangle when the marks alone are affected.
    InvalidateMarks();
    InvalidateCells(call());
    InvalidateMarks();
}

// The status of floating text goes before the cell's position, whichever cell is passed. A cell
// off the screen leaves the last caption standing.
void TEditForm::ShowStatus(app::Cell cell) {
    if (const std::optional<std::string> status = editor_->FloatingTextStatus()) {
        StatusLabel->SetCaption(*status);
        return;
    }
    if (cell.x < 0 || cell.y < 0 || cell.x >= editor_->Width() || cell.y >= editor_->Height()) {
        return;
    }
    StatusLabel->SetCaption(app::CursorStatusText(cell.x, cell.y));
}

// Works in device pixels and paints from back to front: the surround, the cells with their lines,
// the selection, then the cursor. Marks drawn any earlier would be covered by the cells.
void TEditForm::PixelBoxPaint(TObject*) {
    TCanvas* canvas = PixelBox->Canvas();
    const TRect clip = canvas->ClipRect();
    const int cell = CellSize();
    const render::MonoImage& screen = editor_->Screen();
    const TRect drawn{0, 0, screen.width * cell, screen.height * cell};
    if (clip.Right > drawn.Right || clip.Bottom > drawn.Bottom) {
        canvas->Brush()->SetColor(kSurround);
        canvas->FillRect({drawn.Right, 0, clip.Right, clip.Bottom});
        canvas->FillRect({0, drawn.Bottom, clip.Right, clip.Bottom});
    }
    // Lines are one device pixel wide, two on large cells.
    const bool grid = GridBox->Checked() && cell >= 4;
    const int gridWidth = 1;
    const int pageWidth = cell >= 8 ? 2 : 1;
    // The clip's left and top round down and its right and bottom round up, so cells cut by it are
    // painted whole. With cells of 19, a clip from 30 to 40 gives firstX = 1 and endX = 3, columns
    // 1 and 2.
    const int firstX = std::max(0, clip.Left / cell);
    const int firstY = std::max(0, clip.Top / cell);
    const int endX = std::min(screen.width, (clip.Right + cell - 1) / cell);
    const int endY = std::min(screen.height, (clip.Bottom + cell - 1) / cell);
    for (int y = firstY; y < endY; ++y) {
        for (int x = firstX; x < endX; ++x) {
            const bool black = screen.Black(x, y);
            const TRect area{x * cell, y * cell, (x + 1) * cell, (y + 1) * cell};
            // The size test also keeps Black within the underlay, since x and y run over the
            // edited screen's size.
            const bool faint = !black && underlay_ && underlay_->width == screen.width &&
                               underlay_->height == screen.height && underlay_->Black(x, y);
            canvas->Brush()->SetColor(black ? clBlack : faint ? kUnderlay : clWhite);
            canvas->FillRect(area);
            // Left out below four device pixels a cell, where the lines would swamp the colour: at
            // four they already take 7 of a cell's 16 pixels.
            if (grid) {
                canvas->Brush()->SetColor(black ? kGridOnBlack : kGridOnWhite);
                canvas->FillRect({area.Left, area.Top, area.Right, area.Top + gridWidth});
                canvas->FillRect({area.Left, area.Top, area.Left + gridWidth, area.Bottom});
            }
            // Drawn after the grid so that it covers the grid line on the same row. Row 0 gets
            // none, so the first lines are at rows 8 and 16.
            if (y > 0 && y % kRowsPerPage == 0) {
                canvas->Brush()->SetColor(kPageLine);
                canvas->FillRect({area.Left, area.Top, area.Right, area.Top + pageWidth});
            }
        }
    }
    if (const std::optional<app::CellRect> selection = editor_->Selection()) {
        canvas->Brush()->SetColor(kSelection);
        const TRect frame{selection->left * cell, selection->top * cell, selection->right * cell,
                          selection->bottom * cell};
        canvas->FrameRect(frame);
        canvas->FrameRect({frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1});
    }
    // The cursor shows only while the canvas has the focus, which is when keys reach it. The
    // second frame needs a cell of six, which leaves a 2 by 2 middle to show the cell's colour.
    if (PixelBox->Focused()) {
        const app::Cell at = editor_->Cursor();
        const TRect frame{at.x * cell, at.y * cell, (at.x + 1) * cell, (at.y + 1) * cell};
        canvas->Brush()->SetColor(kCursor);
        canvas->FrameRect(frame);
        if (cell >= 6) {
            canvas->FrameRect({frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1});
        }
    }
}

void TEditForm::PixelBoxMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    // The other button during a drag does nothing; the same one again means
    // its release was lost (the pointer left for another window): the model
    // ends that drag and starts anew.
    if ((pressed_ && Button != pressedButton_) || (Button != mbLeft && Button != mbRight)) {
        return;
    }
    // A drag left open, by a lost release or begun with Enter, may have drawn on cells this press
    // knows nothing of, so the whole box is repainted.
    if (pressed_ || keyDragging_) {
        PixelBox->Invalidate();
    }
    keyDragging_ = false;
    const app::Cell at = CellAt(X, Y);
    // The cursor follows the pointer: Space and Paste then act where the
    // user last clicked.
    Change([&] {
        editor_->SetCursor(at);
        return app::CellRect{};
    });
    if (editor_->Tool() == app::EditTool::Text && !font_.BuiltIn()) {
        // A press on the floating text moves it and one elsewhere puts it
        // down; with none floating, the text floats where it was pressed.
        if (Button != mbLeft) {
            return;
        }
        // Only a press with text already floating counts as a drag. The press that makes the text
        // float leaves pressed_ false, so its release is ignored.
        if (editor_->TextFloating()) {
            pressed_ = true;
            pressedButton_ = Button;
            Change([&] { return editor_->PointerDown(at, true); });
            ShowStatus(at);
        } else {
            FloatTextAt(at);
        }
        return;
    }
    // With the built-in font the text is placed at once and there is nothing to drag, so pressed_
    // stays false.
    if (editor_->Tool() == app::EditTool::Text) {
        if (Button == mbLeft) {
            Change([&] { return editor_->PlaceText(at, TextEdit->Text()); });
        }
        return;
    }
    // The button is remembered so that only its own release ends the drag. The left one draws
    // black, the right one white.
    pressed_ = true;
    pressedButton_ = Button;
    Change([&] { return editor_->PointerDown(at, Button == mbLeft); });
}

void TEditForm::PixelBoxMouseMove(TObject*, TShiftState, int X, int Y) {
    const app::Cell at = CellAt(X, Y);
    // Shown for every move, button or not. It is shown again after a drag step because moving
    // floating text can change its status.
    ShowStatus(at);
    if (pressed_ && editor_->Dragging()) {
        Change([&] { return editor_->PointerMove(at); });
        ShowStatus(at);
    }
}

void TEditForm::PixelBoxMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (!pressed_ || Button != pressedButton_) {
        return;
    }
    // Cleared even when the editor has no drag to end, or the next press would be taken for one
    // whose release was lost.
    pressed_ = false;
    if (editor_->Dragging()) {
        Change([&] { return editor_->PointerUp(CellAt(X, Y)); });
    }
}

bool TEditForm::UseToolAtCursor(bool black) {
    const app::Cell at = editor_->Cursor();
    switch (editor_->Tool()) {
        case app::EditTool::Pencil:
            return false;
        case app::EditTool::Text:
            if (!font_.BuiltIn()) {
                // Enter alternates: the first one floats the text at the cursor and the next puts
                // it down.
                if (editor_->TextFloating()) {
                    Change([&] {
                        editor_->PutTextDown();
                        return app::CellRect{};
                    });
                } else {
                    FloatTextAt(at);
                }
                return true;
            }
            Change([&] { return editor_->PlaceText(at, TextEdit->Text()); });
            return true;
        case app::EditTool::Fill:
            // The fill is done by the press; a click releases at once.
            Change([&] { return editor_->PointerDown(at, black); });
            Change([&] { return editor_->PointerUp(at); });
            return true;
        default:
            break;
    }
    // The first Enter presses, the arrow keys move and the second Enter releases: with Line at
    // column 10, Enter, Shift+Right, Enter draws to column 18. The editor is asked as well, so
    // that if its drag has ended meanwhile, Enter starts a new one.
    if (keyDragging_ && editor_->Dragging()) {
        keyDragging_ = false;
        Change([&] { return editor_->PointerUp(at); });
    } else {
        keyDragging_ = true;
        Change([&] { return editor_->PointerDown(at, black); });
    }
    return true;
}

void TEditForm::ChooseTool(app::EditTool tool) {
    // Both flags go before the tool changes, so that a release or an Enter still to come does not
    // act on the new tool as the end of the old drag.
    pressed_ = false;
    keyDragging_ = false;
    const auto found = std::find(std::begin(kTools), std::end(kTools), tool);
    ToolBox->SetItemIndex(static_cast<int>(found - std::begin(kTools)));
    Change([&] {
        editor_->SetTool(tool);
        // Ending a drag or dropping a floating selection may change any cell.
        return app::CellRect{0, 0, editor_->Width(), editor_->Height()};
    });
}

void TEditForm::ToolBoxChange(TObject*) {
    // The index is checked because a combo box with nothing chosen gives -1.
    const int index = ToolBox->ItemIndex();
    if (index >= 0 && index < static_cast<int>(std::size(kTools))) {
        ChooseTool(kTools[index]);
    }
}

void TEditForm::GridBoxClick(TObject*) {
    PixelBox->Invalidate();
}

// Setting Key to 0 marks the key as used. Keys that are not taken, and everything with Alt, keep
// their value and go on to the form's own handling, as Enter must to reach OK.
void TEditForm::PixelBoxKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    const bool ctrl = (Shift & ssCtrl) != 0;
    const bool shift = (Shift & ssShift) != 0;
    const bool alt = (Shift & ssAlt) != 0;
    if (alt) {
        return;
    }
    int dx = 0;
    int dy = 0;
    switch (Key) {
        case VK_LEFT:
            dx = -1;
            break;
        case VK_RIGHT:
            dx = 1;
            break;
        case VK_UP:
            dy = -1;
            break;
        case VK_DOWN:
            dy = 1;
            break;
        default:
            break;
    }
    bool taken = true;
    // Ctrl is excluded so that Ctrl with an arrow shifts the whole screen even while text floats.
    if ((dx != 0 || dy != 0) && !ctrl && editor_->TextFloating()) {
        // The arrow keys place the floating text (Shift: eight cells).
        const int step = shift ? kRowsPerPage : 1;
        Change([&] { return editor_->NudgeText(dx * step, dy * step); });
    } else if (dx != 0 || dy != 0) {
        if (ctrl) {
            Change([&] { return editor_->ShiftScreen(dx, dy); });
        } else {
            // Shift moves a page's height (or eight columns) at a time.
            const int step = shift ? kRowsPerPage : 1;
            Change([&] {
                // The cursor moves first because the drag is then carried to wherever it ended up,
                // which is what makes the arrow keys draw during an Enter drag.
                editor_->MoveCursor(dx * step, dy * step);
                return keyDragging_ && editor_->Dragging() ? editor_->PointerMove(editor_->Cursor())
                                                           : app::CellRect{};
            });
        }
    } else if (ctrl) {
        switch (Key) {
            case 'Z':
                Change([&] { return shift ? editor_->Redo() : editor_->Undo(); });
                break;
            case 'Y':
                Change([&] { return editor_->Redo(); });
                break;
            case 'C':
                editor_->CopySelection();
                break;
            case 'V':
                // With nothing to paste the key still counts as taken, so it goes no further.
                if (editor_->CanPaste()) {
                    Change([&] { return editor_->Paste(); });
                }
                break;
            case 'A':
                Change([&] {
                    editor_->SelectAll();
                    return app::CellRect{};
                });
                break;
            default:
                taken = false;
        }
    } else if (Key == VK_SPACE) {
        Change([&] { return editor_->ToggleAtCursor(); });
    } else if (Key == VK_RETURN) {
        // Shift+Enter draws white. The result is false for the pencil, which leaves Enter unused
        // here.
        taken = UseToolAtCursor(!shift);
    } else if (Key == 'I' && !shift) {
        Change([&] { return editor_->Invert(); });
    } else if (Key == 'G' && !shift) {
        GridBox->SetChecked(!GridBox->Checked());
    } else if (const WORD* tool = std::find(std::begin(kToolKeys), std::end(kToolKeys), Key);
               tool != std::end(kToolKeys) && !shift) {
        // A key's place in kToolKeys is its tool's place in kTools: F is at index 3, the filled
        // rectangle.
        ChooseTool(kTools[tool - std::begin(kToolKeys)]);
    } else {
        taken = false;
    }
    if (taken) {
        Key = 0;
        ShowStatus(editor_->Cursor());
    }
}

// Meant to run once, while font_ is still the built-in font and gives the first item its title. A
// second run would replace the list but append to fonts_, and break the match between them.
void TEditForm::FillFontBox() {
    std::vector<std::string> items = {font_.Title(), "Font file..."};
    for (const app::SystemFont& font : app::SystemFonts()) {
        items.push_back(font.title);
        fonts_.push_back(font.path);
    }
    FontBox->SetItems(items);
    FontBox->SetItemIndex(kBuiltInFont);
    std::vector<std::string> sizes;
    int chosen = 0;
    for (const int size : app::kTextSizes) {
        if (size == app::kDefaultTextSize) {
            chosen = static_cast<int>(sizes.size());
        }
        sizes.push_back(std::to_string(size));
    }
    SizeBox->SetItems(sizes);
    SizeBox->SetItemIndex(chosen);
}

// Empty text floats nothing. Callers make sure first that the font is not the built-in one.
void TEditForm::FloatTextAt(app::Cell at) {
    const std::string text = TextEdit->Text();
    if (text.empty()) {
        return;
    }
    Change([&] { return editor_->FloatText(at, font_.Ink(text)); });
    ShowStatus(at);
}

// Without floating text this does nothing, so picking a font never puts text on the screen by
// itself. The new text keeps the old one's top left corner, so it grows or shrinks to the right
// and downwards.
void TEditForm::RefloatText() {
    const std::optional<app::CellRect> box = editor_->FloatingTextBox();
    if (!box) {
        return;
    }
    // No text, or the built-in font, which does not float, leaves nothing to show, so the floating
    // text is taken off.
    if (TextEdit->Text().empty() || font_.BuiltIn()) {
        Change([&] { return editor_->TakeTextOff(); });
        ShowStatus(editor_->Cursor());
        return;
    }
    FloatTextAt({box->left, box->top});
}

// The path stays empty for the built-in font. The list goes back to fontIndex_ when the dialog is
// cancelled or the file cannot be read, so it keeps naming the font in use.
void TEditForm::ChooseFont() {
    int index = FontBox->ItemIndex();
    std::string path;
    if (index == kFontFile) {
        if (!FontDialog->Execute()) {
            FontBox->SetItemIndex(fontIndex_);
            return;
        }
        path = FontDialog->FileName();
    } else if (index >= kFirstFile &&
               static_cast<std::size_t>(index - kFirstFile) < fonts_.size()) {
        path = fonts_[static_cast<std::size_t>(index - kFirstFile)];
    }
    const int sizeIndex = SizeBox->ItemIndex();
    const int size = sizeIndex >= 0 && sizeIndex < static_cast<int>(std::size(app::kTextSizes))
                         ? app::kTextSizes[sizeIndex]
                         : app::kDefaultTextSize;
    try {
        // If FromFile throws, the assignment never happens and font_ keeps the font it had.
        font_ = path.empty() ? app::TextFont() : app::TextFont::FromFile(path, size);
    } catch (const Exception& e) {
        FontBox->SetItemIndex(fontIndex_);
        ShowMessage(path + ": " + e.Message());
        return;
    }
    if (index == kFontFile) {
        // A file chosen joins the list, so that it can be chosen again.
        fonts_.push_back(path);
        // With five system fonts the list has seven items. The new file is then fonts_[5] and its
        // item is number 7, which keeps the offset of two.
        FontBox->AddItem(font_.Title());
        index = static_cast<int>(FontBox->Items().size()) - 1;
        FontBox->SetItemIndex(index);
    }
    // Recorded only once the font has loaded, so it is always an item to fall back on and never
    // the font file item.
    fontIndex_ = index;
    RefloatText();
}

void TEditForm::FontBoxChange(TObject*) {
    ChooseFont();
}

void TEditForm::SizeBoxChange(TObject*) {
    // The size matters to outline fonts alone, so others are not loaded again. The list stands on
    // a real font by now, so this does not open the file dialog.
    if (font_.Outline()) {
        ChooseFont();
    }
}

// While text floats, each edit of the field remakes it on the canvas. Otherwise the field is read
// when the text is next placed.
void TEditForm::TextEditChange(TObject*) {
    if (editor_->TextFloating()) {
        RefloatText();
    }
}
