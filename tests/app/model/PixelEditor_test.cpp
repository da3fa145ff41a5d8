// The pixel editor's model: strokes, shapes and fills on small images, the
// selection moved, copied and pasted, invert, shift, text, undo and redo, the
// cells each call reports, and where a pixel lives in a screen file.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/model/PixelEditor.h"
#include "app/model/PixelFont.h"
#include "render/MonoImage.h"
#include "screen/ScreenFile.h"

using app::Cell;
using app::CellRect;
using app::EditTool;
using app::PixelEditor;
using Rows = std::vector<std::string>;

namespace {

// The width comes from the first row alone and cells are read without a bounds check, so there
// must be at least one row and none shorter than the first. '#' is black and any other character
// is white.
render::MonoImage ImageOf(const Rows& rows) {
    render::MonoImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.SetBlack(x, y,
                           rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#');
        }
    }
    return image;
}

// Built in the '.' and '#' form that AsciiRows gives back, so a blank picture can serve both as a
// start and as an expected result.
Rows White(int width, int height) {
    return Rows(static_cast<std::size_t>(height),
                std::string(static_cast<std::size_t>(width), '.'));
}

// The smallest rectangle around the cells where two images differ.
CellRect Differences(const render::MonoImage& a, const render::MonoImage& b) {
    // Starts out empty, and that is also the answer when the images are equal. The loops run over
    // the size of a, so b must have the same size.
    CellRect rect;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.Black(x, y) != b.Black(x, y)) {
                // Right and bottom lie one past the last differing cell, hence the + 1. If only
                // 2,1 and 5,3 differ, the first gives {2, 1, 3, 2} and the second widens it to {2,
                // 1, 6, 4}.
                rect = rect.Empty()
                           ? CellRect{x, y, x + 1, y + 1}
                           : CellRect{std::min(rect.left, x), std::min(rect.top, y),
                                      std::max(rect.right, x + 1), std::max(rect.bottom, y + 1)};
            }
        }
    }
    return rect;
}

// Runs one call of the editor and checks that the cells it reports as
// changed hold every cell that did change (a form repaints only those).
template <class Call>
CellRect Checked(PixelEditor& editor, Call call) {
    // This has to be a copy: a reference to the editor's screen would show the picture after the
    // call, and the comparison would find no difference.
    const render::MonoImage before = editor.Screen();
    const CellRect reported = call();
    const CellRect changed = Differences(before, editor.Screen());
    if (changed.Empty()) {
        // With no change the report must be exactly empty. A report may be larger than needed only
        // when at least one cell did change.
        EXPECT_TRUE(reported.Empty()) << "nothing changed, yet cells were reported";
    } else {
        // The reported rectangle has to enclose the changed one, so left and top may be smaller,
        // and right and bottom larger, but not the other way round.
        EXPECT_LE(reported.left, changed.left);
        EXPECT_LE(reported.top, changed.top);
        EXPECT_GE(reported.right, changed.right);
        EXPECT_GE(reported.bottom, changed.bottom);
    }
    // Handed back so that a test can go on to compare the exact rectangle where it matters.
    return reported;
}

// One press, any number of moves and a release, filled in this order by the braces in the tests.
// {{2, 1}, {}, {2, 1}} is a click on one cell; a fourth value of false draws white, as the right
// button does.
struct Drag {
    Cell down;
    std::vector<Cell> moves;
    Cell up;
    bool black = true;
};

// Each event is checked by itself, so a move that repaints too little fails even if the release
// would have covered the missing cells. The colour is given only at the press and holds for the
// whole drag.
void DragWith(PixelEditor& editor, const Drag& drag) {
    Checked(editor, [&] { return editor.PointerDown(drag.down, drag.black); });
    for (const Cell at : drag.moves) {
        Checked(editor, [&] { return editor.PointerMove(at); });
    }
    Checked(editor, [&] { return editor.PointerUp(drag.up); });
}

}  // namespace

TEST(PixelEditor, ToolsDrawTheirPixels) {
    const Rows allBlack(6, "########");
    // Some expected pictures follow from clipping. The rectangle from 2,2 to 100,-100 keeps its
    // left side in column 2, rows 0 to 2, and its bottom side in row 2 from column 2 on; its other
    // two sides lie outside. The line case passes through 7,5 and 0,5 but ends at 7,0, so only row
    // 0 may be white at the end.
    const struct {
        const char* name;
        EditTool tool;
        Rows start;
        Drag drag;
        Rows expected;
    } cases[] = {
        {"pencil dot",
         EditTool::Pencil,
         White(8, 6),
         {{2, 1}, {}, {2, 1}},
         {"........", "..#.....", "........", "........", "........", "........"}},
        {"pencil: one fast move is a connected line",
         EditTool::Pencil,
         White(8, 6),
         {{0, 0}, {{7, 3}}, {7, 3}},
         {"##......", "..##....", "....##..", "......##", "........", "........"}},
        {"pencil: the right button draws white",
         EditTool::Pencil,
         allBlack,
         {{1, 1}, {{1, 4}}, {3, 4}, false},
         {"########", "#.######", "#.######", "#.######", "#...####", "########"}},
        {"pencil: the drag leaves and comes back",
         EditTool::Pencil,
         White(8, 6),
         {{1, 2}, {{-5, 2}, {-5, 4}}, {2, 4}},
         {"........", "........", "##......", "........", "###", "........"}},
        {"line: the preview of a move is taken back",
         EditTool::Line,
         allBlack,
         {{0, 0}, {{7, 5}, {0, 5}}, {7, 0}, false},
         {"........", "########", "########", "########", "########", "########"}},
        {"rectangle",
         EditTool::Rectangle,
         White(8, 6),
         {{1, 1}, {{3, 3}}, {6, 4}},
         {"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}},
        {"filled rectangle dragged up and left",
         EditTool::FilledRectangle,
         White(8, 6),
         {{5, 3}, {}, {2, 1}},
         {"........", "..####..", "..####..", "..####..", "........", "........"}},
        {"rectangle dragged off the canvas is clipped",
         EditTool::Rectangle,
         White(8, 6),
         {{2, 2}, {}, {100, -100}},
         {"..#.....", "..#.....", "..######", "........", "........", "........"}},
        {"ellipse",
         EditTool::Ellipse,
         White(8, 6),
         {{0, 0}, {}, {7, 5}},
         {"..####..", ".#....#.", "#......#", "#......#", ".#....#.", "..####.."}},
        {"ellipse of one cell",
         EditTool::Ellipse,
         White(8, 6),
         {{3, 2}, {}, {3, 2}},
         {"........", "........", "...#....", "........", "........", "........"}},
        {"ellipse two by two",
         EditTool::Ellipse,
         White(8, 6),
         {{3, 2}, {}, {4, 3}},
         {"........", "........", "...##...", "...##...", "........", "........"}},
        {"ellipse one cell wide",
         EditTool::Ellipse,
         White(8, 6),
         {{3, 1}, {}, {3, 4}},
         {"........", "...#....", "...#....", "...#....", "...#....", "........"}},
        {"fill inside an outline",
         EditTool::Fill,
         {"........", ".######.", ".#....#.", ".#.##.#.", ".######.", "........"},
         {{2, 2}, {}, {2, 2}},
         {"........", ".######.", ".######.", ".######.", ".######.", "........"}},
        {"fill from a corner goes round the outline, not through a diagonal",
         EditTool::Fill,
         {"........", ".###....", ".#.#....", ".##.#...", "....#...", "........"},
         {{7, 5}, {}, {7, 5}},
         {"########", "########", "##.#####", "########", "########", "########"}},
        {"fill white with the right button",
         EditTool::Fill,
         {"##......", "##......", "........", "........", "........", "........"},
         {{0, 1}, {}, {0, 1}, false},
         White(8, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each case, so that the undo checks below count the steps of this drag
        // alone.
        PixelEditor editor(ImageOf(c.start));
        editor.SetTool(c.tool);
        DragWith(editor, c.drag);
        Rows expected = c.expected;
        for (std::string& row : expected) {
            // Expected rows may be written short and are filled up with white here, as with the
            // "###" of the pencil that leaves and comes back.
            row.resize(8, '.');
        }
        EXPECT_EQ(render::AsciiRows(editor.Screen()), expected);
        EXPECT_FALSE(editor.Dragging());
        EXPECT_TRUE(editor.CanUndo());
        // One Undo has to bring back the whole start picture and leave nothing more to undo. A
        // tool that recorded a step for each move would fail one of the two checks.
        editor.Undo();
        EXPECT_EQ(render::AsciiRows(editor.Screen()), c.start) << "the drag is one step";
        EXPECT_FALSE(editor.CanUndo());
    }
}

TEST(PixelEditor, EllipsesAreSymmetricGapFreeAndFillTheirRectangle) {
    for (int width = 1; width <= 14; ++width) {
        for (int height = 1; height <= 14; ++height) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            // The two extra cells each way leave a white border one cell wide around the ellipse's
            // rectangle, so ink that strays outside it lands on the image and is caught.
            PixelEditor editor(render::MonoImage(width + 2, height + 2));
            editor.SetTool(EditTool::Ellipse);
            editor.PointerDown({width, height}, true);  // dragged from the far corner
            editor.PointerUp({1, 1});
            const render::MonoImage& image = editor.Screen();
            bool leftSide = false, topSide = false;
            std::vector<Cell> cells;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    if (!image.Black(x, y)) {
                        continue;
                    }
                    cells.push_back({x, y});
                    ASSERT_TRUE(x >= 1 && x <= width && y >= 1 && y <= height) << x << "," << y;
                    // The ellipse spans columns 1 to width, so the mirror of x is width + 1 - x.
                    // For a width of 5, column 1 pairs with 5, 2 with 4, and 3 with itself; rows
                    // work the same way.
                    EXPECT_TRUE(image.Black(width + 1 - x, y)) << "mirrored left to right";
                    EXPECT_TRUE(image.Black(x, height + 1 - y)) << "mirrored top to bottom";
                    // Only the left and top sides need noting, because the mirror checks above
                    // carry a touch over to the right and bottom.
                    leftSide = leftSide || x == 1;
                    topSide = topSide || y == 1;
                }
            }
            EXPECT_TRUE(leftSide && topSide) << "touches its rectangle";
            // Connected through the eight neighbours of each cell.
            std::vector<Cell> reached{cells.front()};
            std::vector<bool> seen(static_cast<std::size_t>(image.width * image.height));
            seen[static_cast<std::size_t>(cells.front().y * image.width + cells.front().x)] = true;
            // The list is both the queue and the result: it grows while it is walked, so its size
            // is read anew each round. Cells are fetched by index because push_back can move the
            // elements.
            for (std::size_t i = 0; i < reached.size(); ++i) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = reached[i].x + dx;
                        const int y = reached[i].y + dy;
                        // The neighbours stay within the image, since every black cell was
                        // asserted to lie inside the white border. The cell 1,1 reaches back to
                        // 0,0 at the furthest, which is index 0.
                        const auto index = static_cast<std::size_t>(y * image.width + x);
                        // Marking a cell as seen when it is queued keeps it from being added
                        // twice, which would spoil the count compared below.
                        if (image.Black(x, y) && !seen[index]) {
                            seen[index] = true;
                            reached.push_back({x, y});
                        }
                    }
                }
            }
            // The walk started from a single cell, so it equals the full count only if all the
            // black cells hang together.
            EXPECT_EQ(reached.size(), cells.size()) << "no gaps";
        }
    }
}

TEST(PixelEditor, AFastDragLeavesNoGapsAndFarPositionsCostLittle) {
    PixelEditor editor(render::MonoImage(screen::kWidth, screen::kHeight));
    // No tool is set, so the drag runs with the one a new editor starts with. The checks below
    // need it to keep the first stretch when the second move arrives, as a pencil does.
    editor.PointerDown({0, 0}, true);
    // One move spans 96 columns and 48 rows, so the line covers about two columns for each row and
    // has to be filled in between the two reported positions.
    Checked(editor, [&] { return editor.PointerMove({95, 47}); });
    Checked(editor, [&] { return editor.PointerMove({95, 0}); });
    editor.PointerUp({95, 0});
    const render::MonoImage& image = editor.Screen();
    // The diagonal: each column has a black cell beside one of the next column's.
    for (int x = 0; x + 1 < screen::kWidth; ++x) {
        bool joined = false;
        for (int y = 0; y < screen::kHeight; ++y) {
            // A step to the next column may also go one row up or down. The range is clamped to
            // rows 0 to 47, so row 0 looks only at rows 0 and 1.
            for (int next = std::max(0, y - 1); next <= std::min(47, y + 1); ++next) {
                joined = joined || (image.Black(x, y) && image.Black(x + 1, next));
            }
        }
        EXPECT_TRUE(joined) << "columns " << x << " and " << x + 1;
    }
    // The second move runs straight up the last column, from 95,47 to 95,0, so each row must be
    // black there.
    for (int y = 0; y < screen::kHeight; ++y) {
        EXPECT_TRUE(image.Black(95, y)) << y;
    }
    EXPECT_TRUE(image.Black(0, 0));

    // A pointer far off the canvas in any direction: the line across still
    // lands on the row it crosses, and the call returns at once.
    PixelEditor far(render::MonoImage(8, 6));
    // The distance from INT_MIN to INT_MAX does not fit in an int, and stepping through it cell by
    // cell would take over four billion steps. Row 3 is the one row of the canvas that the line
    // crosses.
    far.PointerDown({INT_MIN, 3}, true);
    Checked(far, [&] { return far.PointerMove({INT_MAX, 3}); });
    far.PointerUp({INT_MAX, INT_MIN});
    EXPECT_EQ(render::AsciiRows(far.Screen())[3], "########");
    // No picture is expected here. The drags have to finish, and Checked holds each reported
    // rectangle against the cells that changed.
    for (const EditTool tool : {EditTool::Line, EditTool::Ellipse, EditTool::FilledRectangle}) {
        far.SetTool(tool);
        DragWith(
            far,
            {{INT_MIN, INT_MIN}, {{INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}, {INT_MAX, INT_MIN}});
    }
}

TEST(PixelEditor, FloodFillReachesEdgesAndCrossesPages) {
    // A 96 x 48 screen split by a wall at row 10 with a gap at the right edge:
    // the fill from the top page reaches the bottom rows through the gap.
    render::MonoImage wall(screen::kWidth, screen::kHeight);
    // Stops one column short, so 95,10 stays white and is the only way from the rows above the
    // wall to those below.
    for (int x = 0; x < screen::kWidth - 1; ++x) {
        wall.SetBlack(x, 10, true);
    }
    PixelEditor editor(wall);
    editor.SetTool(EditTool::Fill);
    // The fill happens on the press, so it is PointerDown that reports the cells. The release is
    // still sent to end the drag.
    const CellRect changed = Checked(editor, [&] { return editor.PointerDown({3, 2}, true); });
    editor.PointerUp({3, 2});
    // The fill reaches the corners 0,0 and 95,47, so the report has to be the whole screen.
    EXPECT_EQ(changed, (CellRect{0, 0, 96, 48}));
    for (const bool black : editor.Screen().black) {
        ASSERT_TRUE(black);
    }

    // Filling with the colour already there changes nothing and adds no step.
    EXPECT_TRUE(editor.PointerDown({95, 47}, true).Empty());
    editor.PointerUp({95, 47});
    EXPECT_TRUE(editor.PointerDown({-1, 200}, false).Empty()) << "off the screen";
    // A single Undo must return to the bare wall with nothing left to undo, which shows that
    // neither the repeated fill nor the press off the screen was recorded.
    editor.Undo();
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(editor.Screen(), wall);
}

TEST(PixelEditor, SelectionMovesAndItsOldCellsTurnWhite) {
    PixelEditor editor(ImageOf({"........", ".##.....", ".#......", "......#.", "........"}));
    editor.SetTool(EditTool::Select);
    // The release decides the corner: the drag passes 9,9 but ends at 1,1. Cells 1 to 2 each way
    // are chosen, and since right and bottom lie one past the last cell, the rectangle reads 1,1
    // to 3,3.
    DragWith(editor, {{2, 2}, {{9, 9}}, {1, 1}});  // dragged up and left
    ASSERT_EQ(editor.Selection(), (CellRect{1, 1, 3, 3}));

    // Dragged by a cell inside it, over a black cell and on past it.
    DragWith(editor, {{2, 2}, {{6, 3}, {7, 3}}, {5, 3}});
    EXPECT_EQ(render::AsciiRows(editor.Screen()),
              (Rows{"........", "........", "....##..", "....#.#.", "........"}))
        << "the cell at 6,3 comes back once the selection passed it";
    EXPECT_EQ(editor.Selection(), (CellRect{4, 2, 6, 4}));

    // Moved again as far as it goes: one cell of it stays on the screen.
    DragWith(editor, {{4, 2}, {}, {-50, -50}});
    EXPECT_EQ(editor.Selection(), (CellRect{0, 0, 1, 1}));
    EXPECT_EQ(render::AsciiRows(editor.Screen()),
              (Rows{"........", "........", "........", "......#.", "........"}))
        << "what left the screen is gone";

    // Each move was one step; undo brings the selection back with its pixels.
    editor.Undo();
    EXPECT_EQ(editor.Selection(), (CellRect{4, 2, 6, 4}));
    editor.Undo();
    EXPECT_EQ(render::AsciiRows(editor.Screen())[1], ".##.....");
    EXPECT_EQ(editor.Selection(), (CellRect{1, 1, 3, 3}));
    // Two moves, two undos and nothing left: dragging out the selection itself was not recorded as
    // a step.
    EXPECT_FALSE(editor.CanUndo());

    // A click outside selects nothing.
    DragWith(editor, {{7, 0}, {}, {7, 0}});
    EXPECT_FALSE(editor.Selection());
}

TEST(PixelEditor, CopyAndPasteAtTheCursor) {
    PixelEditor editor(ImageOf({"#.#.....", "##......", "......##", "......##"}));
    // Nothing has been copied yet, so there is nothing to paste, and Paste reports no cells.
    EXPECT_FALSE(editor.CanPaste());
    EXPECT_TRUE(editor.Paste().Empty());
    editor.SetTool(EditTool::Select);
    // Takes three columns and two rows, "#.#" over "##.". The third column matters later, when it
    // is dragged back from beyond the edge.
    DragWith(editor, {{0, 0}, {}, {2, 1}});
    editor.CopySelection();
    ASSERT_TRUE(editor.CanPaste());

    editor.SetCursor({6, 3});
    // The top-left cell goes to the cursor, and only 6,3 and 7,3 of the six pasted cells lie on
    // the screen. They receive "#." over "##", so 6,3 stays black and 7,3 turns white.
    const CellRect pasted = Checked(editor, [&] { return editor.Paste(); });
    EXPECT_EQ(pasted, (CellRect{7, 3, 8, 4})) << "only one cell differs";
    EXPECT_EQ(render::AsciiRows(editor.Screen()),
              (Rows{"#.#.....", "##......", "......##", "......#."}))
        << "clipped at the edges";
    EXPECT_EQ(editor.Selection(), (CellRect{6, 3, 8, 4}));

    // The pasted pixels float: dragged back in whole, and what they covered
    // comes back.
    DragWith(editor, {{6, 3}, {}, {3, 1}});
    EXPECT_EQ(render::AsciiRows(editor.Screen()),
              (Rows{"#.#.....", "##.#.#..", "...##.##", "......##"}));
    EXPECT_EQ(editor.Selection(), (CellRect{3, 1, 6, 3}));
    // The first Undo takes back the drag and the second the paste, which ends at the picture
    // before either.
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(render::AsciiRows(editor.Screen()),
              (Rows{"#.#.....", "##......", "......##", "......##"}));
}

TEST(PixelEditor, InvertAndShiftAreOneStepEach) {
    const Rows start{"#...", "....", "...#"};
    PixelEditor editor(ImageOf(start));
    // With no selection, the whole screen is inverted.
    Checked(editor, [&] { return editor.Invert(); });
    EXPECT_EQ(render::AsciiRows(editor.Screen()), (Rows{".###", "####", "###."}));
    editor.Undo();

    editor.SetTool(EditTool::Select);
    // Covers columns 1 and 2 of rows 0 and 1. Only these four cells may flip, so the black corners
    // at 0,0 and 3,2 stay as they are.
    DragWith(editor, {{1, 0}, {}, {2, 1}});
    Checked(editor, [&] { return editor.Invert(); });
    EXPECT_EQ(render::AsciiRows(editor.Screen()), (Rows{"###.", ".##.", "...#"}));
    editor.Undo();

    // The two black pixels sit in opposite corners, so every shift here that moves anything pushes
    // at least one of them over an edge. It is lost and does not come in on the other side: 1, 0
    // takes 0,0 to 1,0 and drops 3,2.
    const struct {
        int dx;
        int dy;
        Rows expected;
    } shifts[] = {
        {1, 0, {".#..", "....", "...."}},
        {-1, 0, {"....", "....", "..#."}},
        {0, 1, {"....", "#...", "...."}},
        {0, -1, {"....", "...#", "...."}},
        {9, -9, {"....", "....", "...."}},  // by one pixel at most
        {0, 0, start},
    };
    for (const auto& shift : shifts) {
        SCOPED_TRACE(std::to_string(shift.dx) + ", " + std::to_string(shift.dy));
        Checked(editor, [&] { return editor.ShiftScreen(shift.dx, shift.dy); });
        EXPECT_EQ(render::AsciiRows(editor.Screen()), shift.expected);
        // The shift by 0, 0 leaves the picture as it was, so this row has to work whether or not
        // there is a step to take back.
        if (editor.CanUndo()) {
            editor.Undo();
        }
        EXPECT_EQ(render::AsciiRows(editor.Screen()), start);
    }
}

TEST(PixelEditor, TextIsDrawnInTheFontAndClipped) {
    PixelEditor editor(render::MonoImage(14, 9));
    // Glyphs are seven rows high, so text placed at row 1 of nine leaves a blank row above and
    // below. Each character moves the next one six cells on: H starts in column 1 and i in column
    // 7.
    Checked(editor, [&] { return editor.PlaceText({1, 1}, "Hi"); });
    EXPECT_EQ(render::AsciiRows(editor.Screen()), (Rows{
                                                      "..............",
                                                      ".#...#...#....",
                                                      ".#...#........",
                                                      ".#...#..##....",
                                                      ".#####...#....",
                                                      ".#...#...#....",
                                                      ".#...#...#....",
                                                      ".#...#..###...",
                                                      "..............",
                                                  }));
    // Off the left and top edges; a character outside ASCII draws '?'.
    PixelEditor clipped(render::MonoImage(6, 4));
    // Starting at -6 puts the T wholly off the left edge and the second character at column 0,
    // where the other editor draws its '?'. Starting at row -3 hides the top three rows of the
    // glyphs.
    clipped.PlaceText({-6, -3}, "T\xc3");
    PixelEditor question(render::MonoImage(6, 4));
    question.PlaceText({0, -3}, "?");
    EXPECT_EQ(clipped.Screen(), question.Screen());
    EXPECT_EQ(render::AsciiRows(question.Screen()), (Rows{"...#..", "..#...", "......", "..#..."}));

    // Text of any length anywhere returns promptly.
    const std::string huge(1 << 20, 'W');
    Checked(editor, [&] { return editor.PlaceText({INT_MIN, 2}, huge); });
    Checked(editor, [&] { return editor.PlaceText({INT_MAX, INT_MAX}, huge); });
    EXPECT_TRUE(editor.PlaceText({0, 0}, " ").Empty()) << "a space changes nothing";
}

TEST(PixelFont, EveryPrintableCharacterHasAGlyphOfItsOwn) {
    std::set<app::GlyphRows> seen;
    for (char c = ' '; c <= '~'; ++c) {
        const app::GlyphRows& glyph = app::Glyph(c);
        bool inked = false;
        for (const std::uint8_t row : glyph) {
            // A row holds one bit for each column, so a value of 1 << kGlyphWidth or more would
            // have ink outside the glyph.
            EXPECT_LT(row, 1u << app::kGlyphWidth) << c;
            inked = inked || row != 0;
        }
        // The space has to be blank and every other printable character has to show something.
        EXPECT_EQ(inked, c != ' ') << c;
        // insert reports false when the same rows are already in the set, so two characters that
        // look alike fail here.
        EXPECT_TRUE(seen.insert(glyph).second) << c << " looks like another character";
    }
    // Both ends of the range are tried. Where char is signed, '\xff' is negative, so a check
    // against the upper end alone would let it through.
    for (const char outside : {'\0', '\n', '\x7f', '\xff'}) {
        EXPECT_EQ(app::Glyph(outside), app::Glyph('?'));
    }
}

TEST(PixelEditor, CursorMovesWithinTheScreenAndSpaceToggles) {
    PixelEditor editor(render::MonoImage(4, 3));
    editor.MoveCursor(-1, -1);
    EXPECT_EQ(editor.Cursor(), (Cell{0, 0}));
    // A step of any size stops at the last cell, which on a 4 x 3 image is 3,2. SetCursor below is
    // held to the same bounds.
    editor.MoveCursor(INT_MAX, 2);
    EXPECT_EQ(editor.Cursor(), (Cell{3, 2}));
    EXPECT_EQ(Checked(editor, [&] { return editor.ToggleAtCursor(); }), (CellRect{3, 2, 4, 3}));
    EXPECT_TRUE(editor.Screen().Black(3, 2));
    editor.ToggleAtCursor();
    EXPECT_FALSE(editor.Screen().Black(3, 2));
    editor.SetCursor({INT_MIN, 1});
    EXPECT_EQ(editor.Cursor(), (Cell{0, 1}));
}

TEST(PixelEditor, UndoAndRedoWalkEveryStepAndANewStepDropsTheRedone) {
    PixelEditor editor(render::MonoImage(10, 10));
    std::vector<render::MonoImage> states{editor.Screen()};
    // states[0] is the blank start and states[i] the picture after the i-th step, so both walks
    // below can compare by index.
    const auto step = [&](auto call) {
        call();
        states.push_back(editor.Screen());
    };
    step([&] { DragWith(editor, {{0, 0}, {{9, 9}}, {9, 0}}); });
    step([&] { editor.ToggleAtCursor(); });
    step([&] { editor.Invert(); });
    step([&] { editor.ShiftScreen(1, 1); });
    step([&] { editor.PlaceText({2, 2}, "ok"); });
    editor.SetTool(EditTool::Fill);
    // The colour is the opposite of what the cell at 5,5 holds at that moment, so the fill is sure
    // to change something and to count as a step.
    step([&] { DragWith(editor, {{5, 5}, {}, {5, 5}, !editor.Screen().Black(5, 5)}); });
    // The walks rely on this: a call that changed nothing would store a state with no step behind
    // it, and the indexes would no longer match the undos.
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_NE(states[i], states[i - 1]) << "every call above is a step";
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(editor.CanUndo());
        Checked(editor, [&] { return editor.Undo(); });
        EXPECT_EQ(editor.Screen(), states[i - 1]) << i;
    }
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_TRUE(editor.Undo().Empty());
    for (std::size_t i = 1; i < states.size(); ++i) {
        Checked(editor, [&] { return editor.Redo(); });
        EXPECT_EQ(editor.Screen(), states[i]) << i;
    }
    EXPECT_FALSE(editor.CanRedo());
    editor.Undo();
    editor.Undo();
    editor.ToggleAtCursor();
    EXPECT_FALSE(editor.CanRedo()) << "the new step drops what was undone";
    editor.Undo();
    // There are seven states. Two undos from the last, states[6], lead to states[4]; the toggle
    // adds a step and the Undo takes it back, so size - 3 = 4 is the picture expected.
    EXPECT_EQ(editor.Screen(), states[states.size() - 3]);

    // Undo in the middle of a drag ends the drag first, then takes it back.
    editor.SetTool(EditTool::Rectangle);
    editor.PointerDown({1, 1}, true);
    editor.PointerMove({8, 8});
    // No PointerUp was sent, so the rectangle is still a preview when Undo arrives.
    editor.Undo();
    EXPECT_FALSE(editor.Dragging());
    EXPECT_EQ(editor.Screen(), states[states.size() - 3]);
}

TEST(PixelEditor, AnyCallInAnyOrderOnAnySizeIsSafe) {
    // An image with no cells, a single cell, one with rows but no columns, and one wider than the
    // 96 columns of a screen.
    const struct {
        int width;
        int height;
    } sizes[] = {{0, 0}, {1, 1}, {0, 5}, {200, 3}};
    for (const auto [width, height] : sizes) {
        PixelEditor editor{render::MonoImage(width, height)};
        EXPECT_TRUE(editor.PointerUp({0, 0}).Empty()) << "up without down";
        EXPECT_TRUE(editor.PointerMove({0, 0}).Empty());
        for (const EditTool tool :
             {EditTool::Pencil, EditTool::Line, EditTool::Rectangle, EditTool::FilledRectangle,
              EditTool::Ellipse, EditTool::Fill, EditTool::Select, EditTool::Text}) {
            editor.SetTool(tool);
            Checked(editor, [&] { return editor.PointerDown({0, 0}, true); });
            // A second press without a release, and then a tool set in the middle of the drag. The
            // move and the release that follow must still report what they change.
            Checked(editor, [&] { return editor.PointerDown({1, 1}, false); });
            editor.SetTool(tool);
            Checked(editor, [&] { return editor.PointerMove({2, 0}); });
            Checked(editor, [&] { return editor.PointerUp({2, 0}); });
        }
        editor.SelectAll();
        editor.CopySelection();
        Checked(editor, [&] { return editor.Paste(); });
        Checked(editor, [&] { return editor.Invert(); });
        editor.ClearSelection();
        Checked(editor, [&] { return editor.ShiftScreen(-1, 1); });
        Checked(editor, [&] { return editor.ToggleAtCursor(); });
        Checked(editor, [&] { return editor.PlaceText({0, 0}, "A"); });
        // Ends only if each Undo uses up a step. Afterwards the image must be blank again,
        // whatever the calls above drew.
        while (editor.CanUndo()) {
            Checked(editor, [&] { return editor.Undo(); });
        }
        EXPECT_EQ(editor.Screen(), render::MonoImage(width, height));
    }

    // An image whose pixels fall short of its size is white where they are missing.
    render::MonoImage shortOfPixels(4, 3);
    // Five black values for twelve cells: row 0 and the first cell of row 1. The other seven count
    // as white, so Invert turns exactly those black.
    shortOfPixels.black.assign(5, 1);
    PixelEditor editor(shortOfPixels);
    editor.Invert();
    EXPECT_EQ(render::AsciiRows(editor.Screen()), (Rows{"....", ".###", "####"}));
}

TEST(PixelEditor, ThePlaceOfAPixelIsWhereTheScreenFileKeepsIt) {
    // 40,7 is in the last row of page 0 and 5,8 in the first row of page 1, so both sides of a
    // page boundary are covered, along with the first and last pixel of the screen.
    for (const Cell cell : {Cell{0, 0}, Cell{17, 21}, Cell{95, 47}, Cell{5, 8}, Cell{40, 7}}) {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        screen::ScreenBytes bytes{};
        screen::SetBlack(bytes, cell.x, cell.y, true);
        const app::ScreenFilePlace place = app::PlaceInScreenFile(cell.x, cell.y);
        for (int i = 0; i < screen::kFileBytes; ++i) {
            // All the bytes are compared, so the pixel must set the one bit named by the place and
            // leave the rest at zero.
            const auto byte = bytes[static_cast<std::size_t>(i)];
            EXPECT_EQ(byte, i == place.byte ? 1u << place.bit : 0u) << "byte " << i;
        }
        EXPECT_EQ(place.page, place.byte / screen::kWidth);
        // And read back, the byte and bit are that pixel.
        screen::ScreenBytes written{};
        written[static_cast<std::size_t>(place.byte)] = static_cast<std::uint8_t>(1u << place.bit);
        render::MonoImage expected(screen::kWidth, screen::kHeight);
        expected.SetBlack(cell.x, cell.y, true);
        EXPECT_EQ(render::FromScreen(written), expected);
    }
    // Row 21 is in page 21 / 8 = 2 at bit 21 % 8 = 5, and the byte is 2 * 96 + 17 = 209. The two
    // escaped bytes are the middle dot in UTF-8.
    EXPECT_EQ(app::CursorStatusText(17, 21), "x 17, y 21 \xc2\xb7 page 2, byte 209, bit 5");
    EXPECT_EQ(app::CursorStatusText(96, -1), "x 96, y -1") << "off the screen, no byte";
}

// Text from a font floats with its ink's top-left cell offset from the pen,
// and the characters its font lacks go with it onto the status line.
TEST(PixelEditor, FloatingTextKeepsItsOffsetAndItsMissingCharacters) {
    app::PixelEditor editor(render::MonoImage(96, 48));
    // The picture of the ink is 2 x 3, but the status gives 4 x 7, which is the size of the
    // rectangle 1,2 to 5,9: 5 - 1 and 9 - 2.
    app::TextInk ink{render::MonoImage(2, 3), {-1, -2}, {1, 2, 5, 9}, {U'\u00e9', U'\u2603'}};
    ink.ink.SetBlack(0, 0, true);
    editor.FloatText({10, 5}, std::move(ink));
    // The pen at 10,5 with the offset -1,-2 puts the ink's first cell at 9,3, while the status
    // line goes on naming the pen's place.
    EXPECT_TRUE(editor.Screen().Black(9, 3));
    EXPECT_EQ(editor.FloatingTextStatus(),
              "text 4 x 7 at x 10, y 5 \u00b7 not in the font: \u00e9 (U+00E9), \u2603 (U+2603)");
    editor.NudgeText(1, 0);
    EXPECT_EQ(editor.FloatingTextStatus(),
              "text 4 x 7 at x 11, y 5 \u00b7 not in the font: \u00e9 (U+00E9), \u2603 (U+2603)");
    // Called while the first text still floats. The status then speaks of the new text alone, and
    // with no missing characters its last part is left out.
    editor.FloatText({10, 5}, app::TextInk{render::MonoImage(2, 3), {}, {0, 0, 4, 7}, {}});
    EXPECT_EQ(editor.FloatingTextStatus(), "text 4 x 7 at x 10, y 5");
    editor.PutTextDown();
    EXPECT_EQ(editor.FloatingTextStatus(), std::nullopt);
}
