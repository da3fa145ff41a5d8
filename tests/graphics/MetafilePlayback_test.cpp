// The metafile playback: small metafiles built record by record, and the
// pixels they draw, shown as text (one character a pixel, legend in Art).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GraphicsTestSupport.h"
#include "MetafileBuilder.h"
#include "vcl/graphics/metafile/MetafilePlayback.h"

using namespace vcl;

namespace {

// Colours are record fields with red in the lowest byte, so a pen made with kBlue (0xFF0000) must
// come out as 'b' in Art, not as 'r'. Windows metafile records carry the same value as two words,
// low word first: green is 0xFF00, 0 there and blue is 0, 0xFF.
constexpr std::int64_t kRed = 0x0000FF;
constexpr std::int64_t kGreen = 0x00FF00;
constexpr std::int64_t kBlue = 0xFF0000;

// The bitmap as text: '.' white, '#' black, 'r', 'g', 'b' red, green,
// blue, '?' anything else; rows end with '\n'.
std::string Art(const TBitmap& bitmap) {
    // Rows are read from the top down and each takes width + 1 characters, so the text has the
    // same layout as the expected pictures below and the two can be compared index by index.
    std::string art;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Only exact colours get a letter. A blended edge or a colour one step off becomes
            // '?', so smoothing where a case expects a plain colour makes that case fail.
            switch (bitmap.GetPixel(x, y)) {
                case clWhite:
                    art += '.';
                    break;
                case clBlack:
                    art += '#';
                    break;
                case RGB(255, 0, 0):
                    art += 'r';
                    break;
                case RGB(0, 255, 0):
                    art += 'g';
                    break;
                case RGB(0, 0, 255):
                    art += 'b';
                    break;
                default:
                    // A '?' produced here is no wildcard: Matches gives that meaning only to '?'
                    // in the expected text, so an odd colour passes only where the case allows any
                    // pixel.
                    art += '?';
            }
        }
        art += '\n';
    }
    return art;
}

// Where expected has '?' any pixel will do.
bool Matches(const std::string& art, const std::string& expected) {
    // Equal length comes first because the loop indexes both strings with one counter. The
    // newlines are compared like pixels, so rows of another width do not match either.
    if (art.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < art.size(); ++i) {
        if (expected[i] != '?' && expected[i] != art[i]) {
            return false;
        }
    }
    return true;
}

// Takes a whole file through the same two steps for each case: load it from a memory stream, then
// play it into a new bitmap of the given size. The bitmap outlives the local metafile and stream,
// and the caller owns it. No background is passed, so the default one shows wherever nothing is
// drawn.
std::unique_ptr<TBitmap> Draw(const Bytes& file, int width, int height) {
    TMetafile metafile;
    TMemoryStream stream(file);
    metafile.LoadFromStream(stream);
    return DrawMetafile(metafile, width, height);
}

using Points = std::vector<std::pair<int, int>>;

// The fields of an enhanced poly record with 16-bit points: bounds, count, points.
Bytes Poly16(const Points& points) {
    // The bounds stay zero, so the expected pictures cannot depend on them. They put the count at
    // byte 16 and the points at byte 20: two points make a body of 16 + 4 + 8 = 28 bytes. The test
    // of hostile records patches byte 16, so keep this layout.
    Bytes body(16, 0);
    PutLe(body, points.size(), 4);
    for (const auto& [x, y] : points) {
        // The cast keeps the low 16 bits, so a negative coordinate survives: -3 is stored as
        // 0xFFFD, which is -3 again when read as a signed 16-bit value.
        PutLe(body, static_cast<std::uint16_t>(x), 2);
        PutLe(body, static_cast<std::uint16_t>(y), 2);
    }
    return body;
}

// Bounds, the number of shapes and of points, each shape's count, the points.
Bytes PolyPoly16(const std::vector<Points>& shapes) {
    Bytes body(16, 0);
    // The total stands before the counts of the single shapes in the record, so it has to be
    // summed up in a pass of its own.
    std::size_t total = 0;
    for (const Points& shape : shapes) {
        total += shape.size();
    }
    PutLe(body, shapes.size(), 4);
    PutLe(body, total, 4);
    for (const Points& shape : shapes) {
        PutLe(body, shape.size(), 4);
    }
    // All the counts come before the first point, which is why this is a second loop over the
    // shapes. Two squares make 16 + 8 + 2 * 4 + 8 * 4 = 64 bytes.
    for (const Points& shape : shapes) {
        for (const auto& [x, y] : shape) {
            PutLe(body, static_cast<std::uint16_t>(x), 2);
            PutLe(body, static_cast<std::uint16_t>(y), 2);
        }
    }
    return body;
}

// The fields of StretchDIBits drawing Dib2x2 whole into x, y, width, height.
Bytes StretchDibits(int x, int y, int width, int height) {
    // The offsets in the fields count from the start of the record, including the 8 bytes of type
    // and size that EmfBuilder puts in front: 8 + 16 of bounds + 14 fields of 4 bytes = 80 for the
    // bitmap header, and 40 more = 120 for the pixels. Adding or removing a field moves both
    // numbers.
    const Bytes dib = Dib2x2();
    Bytes body(16, 0);
    for (const std::int64_t v :
         {std::int64_t{x}, std::int64_t{y}, std::int64_t{0}, std::int64_t{0}, std::int64_t{2},
          std::int64_t{2}, std::int64_t{80}, std::int64_t{40}, std::int64_t{120},
          static_cast<std::int64_t>(dib.size() - 40), std::int64_t{0}, std::int64_t{kSrcCopy},
          std::int64_t{width}, std::int64_t{height}}) {
        // A negative size is stored as its low 32 bits, so a width of -4 becomes 0xFFFFFFFC. The
        // mirrored case relies on this: it starts at x = 4 and runs left to 0.
        PutLe(body, static_cast<std::uint64_t>(v), 4);
    }
    body.insert(body.end(), dib.begin(), dib.end());
    return body;
}

// One row of a table test. The expected text gives the size to draw at as well as the pixels, so
// its rows must all have the same length and each must end in '\n'.
struct Case {
    const char* name;
    Bytes file;
    std::string expected;
};

void ExpectDrawn(const Case& c, int width, int height) {
    // The trace adds the case's name to any failure below; without it a failure in a table would
    // not tell which case it came from.
    SCOPED_TRACE(c.name);
    const auto bitmap = Draw(c.file, width, height);
    // A failed ASSERT returns from this function only, so the caller's loop still goes on to the
    // next case. That return is also why the function has to be void.
    ASSERT_EQ(bitmap->Width(), width);
    ASSERT_EQ(bitmap->Height(), height);
    const std::string art = Art(*bitmap);
    // Both pictures are printed one above the other, so a wrong pixel can be found by eye from the
    // test log.
    EXPECT_TRUE(Matches(art, c.expected)) << "drawn:\n" << art << "expected:\n" << c.expected;
}

}  // namespace

// Each case is drawn at the size of its own metafile, so a unit is a pixel unless the case sets a
// mapping. In the mapping case a window of 80 x 60 lies on a viewport of 8 x 6: x = 70 becomes (70
// - 10) * 8 / 80 + 1 = 7 and y = 50 becomes (50 - 10) * 6 / 60 + 1 = 5, so the box is 1, 1 .. 7,
// 5.
TEST(MetafilePlayback, DrawsTheRecordsOfAnEnhancedMetafile) {
    // Right and bottom edges are exclusive: the rectangle 1, 1, 7, 5 covers columns 1 to 6 and
    // rows 1 to 4. Points under a pen are drawn themselves, so a polygon to x = 5 marks column 5.
    // In the two fill mode cases the squares share 2, 2 .. 6, 6: alternate leaves that part empty
    // because it is enclosed twice, while winding fills it because both squares run the same way
    // round. In the outlined path only the figure with a close record gets its last edge, column
    // 7. A '?' marks curve edges where rounding may go either way.
    const Case cases[] = {
        {"a rectangle: filled with the brush inside, its outline with the pen",
         EmfBuilder(8, 6)
             .Add(emr::kCreatePen, {1, kPenSolid, 0, 0, 0})
             .Add(emr::kCreateBrush, {2, kSolid, kRed, 0})
             .Add(emr::kSelectObject, {1})
             .Add(emr::kSelectObject, {2})
             .Add(emr::kRectangle, {1, 1, 7, 5})
             .Build(),
         "........\n"
         ".######.\n"
         ".#rrrr#.\n"
         ".#rrrr#.\n"
         ".######.\n"
         "........\n"},
        {"stock objects: no pen, a black brush",
         EmfBuilder(8, 4)
             .Add(emr::kSelectObject, {emr::kNullPen})
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kRectangle, {0, 0, 4, 3})
             .Build(),
         "####....\n"
         "####....\n"
         "####....\n"
         "........\n"},
        {"a polyline and a line from the current position, with the default pen",
         EmfBuilder(6, 4)
             .Add(emr::kPolyline16, Poly16({{0, 0}, {3, 3}}))
             .Add(emr::kMoveTo, {5, 0})
             .Add(emr::kLineTo, {5, 3})
             .Build(),
         "#....#\n"
         ".#...#\n"
         "..#..#\n"
         "...#.#\n"},
        {"a polygon: filled and outlined",
         EmfBuilder(6, 6)
             .Add(emr::kCreateBrush, {1, kSolid, kGreen, 0})
             .Add(emr::kSelectObject, {1})
             .Add(emr::kPolygon16, Poly16({{0, 0}, {5, 0}, {5, 5}, {0, 5}}))
             .Build(),
         "######\n"
         "#gggg#\n"
         "#gggg#\n"
         "#gggg#\n"
         "#gggg#\n"
         "######\n"},
        {"overlapping polygons in the alternate fill mode",
         EmfBuilder(8, 8)
             .Add(emr::kSelectObject, {emr::kNullPen})
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kPolyPolygon16,
                  PolyPoly16({{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}}))
             .Build(),
         "######..\n"
         "######..\n"
         "##....##\n"
         "##....##\n"
         "##....##\n"
         "##....##\n"
         "..######\n"
         "..######\n"},
        {"overlapping polygons in the winding fill mode",
         EmfBuilder(8, 8)
             .Add(emr::kSetFillMode, {kWinding})
             .Add(emr::kSelectObject, {emr::kNullPen})
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kPolyPolygon16,
                  PolyPoly16({{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}}))
             .Build(),
         "######..\n"
         "######..\n"
         "########\n"
         "########\n"
         "########\n"
         "########\n"
         "..######\n"
         "..######\n"},
        {"the window mapped onto the viewport, and a viewport origin",
         EmfBuilder(8, 6)
             .Add(emr::kSetMapMode, {kAnisotropic})
             .Add(emr::kSetWindowExtent, {80, 60})
             .Add(emr::kSetViewportExtent, {8, 6})
             .Add(emr::kSetWindowOrigin, {10, 10})
             .Add(emr::kSetViewportOrigin, {1, 1})
             .Add(emr::kRectangle, {10, 10, 70, 50})
             .Build(),
         "........\n"
         ".######.\n"
         ".#....#.\n"
         ".#....#.\n"
         ".######.\n"
         "........\n"},
        {"a deleted pen keeps drawing while selected; its place takes a new brush",
         EmfBuilder(6, 4)
             .Add(emr::kCreatePen, {1, kPenSolid, 0, 0, kBlue})
             .Add(emr::kSelectObject, {1})
             .Add(emr::kDeleteObject, {1})
             .Add(emr::kCreateBrush, {1, kSolid, kRed, 0})
             .Add(emr::kSelectObject, {1})
             .Add(emr::kRectangle, {0, 0, 6, 4})
             .Build(),
         "bbbbbb\n"
         "brrrrb\n"
         "brrrrb\n"
         "bbbbbb\n"},
        {"a restored state brings back the brush it had",
         EmfBuilder(4, 2)
             .Add(emr::kSelectObject, {emr::kNullPen})
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kSaveDc, {})
             .Add(emr::kSelectObject, {emr::kNullBrush})
             .Add(emr::kRestoreDc, {-1})
             .Add(emr::kRectangle, {0, 0, 2, 2})
             .Build(),
         "##..\n"
         "##..\n"},
        {"an ellipse and a rounded rectangle leave their corners",
         EmfBuilder(16, 8)
             .Add(emr::kSelectObject, {emr::kNullPen})
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kEllipse, {0, 0, 8, 8})
             .Add(emr::kRoundRect, {8, 0, 16, 8, 4, 4})
             .Build(),
         ".?####?..######.\n"
         "?######?########\n"
         "################\n"
         "################\n"
         "################\n"
         "################\n"
         "?######?########\n"
         ".?####?..######.\n"},
        {"a pen three pixels wide",
         EmfBuilder(8, 7)
             .Add(emr::kCreatePen, {1, kPenSolid, 3, 0, 0})
             .Add(emr::kSelectObject, {1})
             .Add(emr::kPolyline16, Poly16({{2, 3}, {5, 3}}))
             .Build(),
         "........\n"
         "........\n"
         ".######.\n"
         ".######.\n"
         ".######.\n"
         "........\n"
         "........\n"},
        {"a hatched brush: lines over what is there",
         EmfBuilder(9, 9)
             .Add(emr::kSelectObject, {emr::kNullPen})
             .Add(emr::kCreateBrush, {1, kHatched, kGreen, 4})
             .Add(emr::kSelectObject, {1})
             .Add(emr::kRectangle, {0, 0, 9, 9})
             .Build(),
         "ggggggggg\n"
         "g.......g\n"
         "g.......g\n"
         "g.......g\n"
         "g.......g\n"
         "g.......g\n"
         "g.......g\n"
         "g.......g\n"
         "ggggggggg\n"},
        {"a bitmap stretched by StretchDIBits; text is skipped",
         EmfBuilder(6, 6)
             .Add(emr::kTextOut, Bytes(64, 0xEE))
             .Add(emr::kStretchDibits, StretchDibits(1, 1, 4, 4))
             .Build(),
         "......\n"
         ".rrgg.\n"
         ".rrgg.\n"
         ".bb##.\n"
         ".bb##.\n"
         "......\n"},
        {"a mirrored bitmap (negative width)",
         EmfBuilder(4, 2).Add(emr::kStretchDibits, StretchDibits(4, 0, -4, 2)).Build(),
         "ggrr\n"
         "##bb\n"},
        {"a path of two Béziers (half a circle) and a line, filled; the pen draws nothing",
         EmfBuilder(16, 16)
             .Add(emr::kSetMapMode, {kAnisotropic})
             .Add(emr::kSetWindowExtent, {160, 160})
             .Add(emr::kSetViewportExtent, {16, 16})
             .Add(emr::kCreateBrush, {1, kSolid, kRed, 0})
             .Add(emr::kSelectObject, {1})
             .Add(emr::kBeginPath, {})
             .Add(emr::kMoveTo, {80, 0})
             .Add(emr::kPolyBezierTo16,
                  Poly16({{124, 0}, {160, 36}, {160, 80}, {160, 124}, {124, 160}, {80, 160}}))
             .Add(emr::kLineTo, {0, 80})
             .Add(emr::kCloseFigure, {})
             .Add(emr::kEndPath, {})
             .Add(emr::kFillPath, {0, 0, 0, 0})
             .Build(),
         ".......?rr??....\n"
         "......?rrrrr?...\n"
         ".....?rrrrrrr?..\n"
         "....?rrrrrrrrr?.\n"
         "...?rrrrrrrrrrr?\n"
         "..?rrrrrrrrrrrr?\n"
         ".?rrrrrrrrrrrrrr\n"
         "?rrrrrrrrrrrrrrr\n"
         "?rrrrrrrrrrrrrrr\n"
         ".?rrrrrrrrrrrrrr\n"
         "..?rrrrrrrrrrrr?\n"
         "...?rrrrrrrrrrr?\n"
         "....?rrrrrrrrr?.\n"
         ".....?rrrrrrr?..\n"
         "......?rrrrr?...\n"
         ".......?rr??....\n"},
        {"a path outlined: an open figure and a closed one, not filled",
         EmfBuilder(10, 4)
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kBeginPath, {})
             .Add(emr::kMoveTo, {0, 0})
             .Add(emr::kLineTo, {5, 0})
             .Add(emr::kLineTo, {5, 3})
             .Add(emr::kMoveTo, {7, 0})
             .Add(emr::kPolylineTo16, Poly16({{9, 0}, {9, 3}, {7, 3}}))
             .Add(emr::kCloseFigure, {})
             .Add(emr::kEndPath, {})
             .Add(emr::kStrokePath, {0, 0, 0, 0})
             .Build(),
         "######.###\n"
         ".....#.#.#\n"
         ".....#.#.#\n"
         ".....#.###\n"},
        {"two figures of a path by the alternate rule",
         EmfBuilder(8, 8)
             .Add(emr::kSelectObject, {emr::kNullPen})
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kBeginPath, {})
             .Add(emr::kMoveTo, {0, 0})
             .Add(emr::kPolylineTo16, Poly16({{8, 0}, {8, 8}, {0, 8}}))
             .Add(emr::kCloseFigure, {})
             .Add(emr::kMoveTo, {2, 2})
             .Add(emr::kPolylineTo16, Poly16({{6, 2}, {6, 6}, {2, 6}}))
             .Add(emr::kEndPath, {})
             .Add(emr::kStrokeAndFillPath, {0, 0, 0, 0})
             .Build(),
         "########\n"
         "########\n"
         "##....##\n"
         "##....##\n"
         "##....##\n"
         "##....##\n"
         "########\n"
         "########\n"},
        {"a Bézier outside a path is drawn with the pen; an aborted path is not",
         EmfBuilder(10, 4)
             .Add(emr::kPolyBezier16, Poly16({{0, 1}, {3, 1}, {6, 1}, {9, 1}}))
             .Add(emr::kSelectObject, {emr::kBlackBrush})
             .Add(emr::kBeginPath, {})
             .Add(emr::kMoveTo, {0, 3})
             .Add(emr::kLineTo, {9, 3})
             .Add(emr::kLineTo, {9, 2})
             .Add(emr::kAbortPath, {})
             .Add(emr::kStrokeAndFillPath, {0, 0, 0, 0})
             .Build(),
         "..........\n"
         "##########\n"
         "..........\n"
         "..........\n"},
    };
    for (const Case& c : cases) {
        // The position of the first newline is the width. A picture without any newline would give
        // npos, and newline + 1 would then wrap to 0 and be divided by below.
        const auto newline = c.expected.find('\n');
        const int width = static_cast<int>(newline);
        // Each row takes width + 1 characters, so a picture of 8 x 6 has 54 characters and 54 / 9
        // gives 6 rows.
        const int height = static_cast<int>(c.expected.size() / (newline + 1));
        ExpectDrawn(c, width, height);
    }
}

// The parameters of these records run backwards compared with the enhanced ones: a rectangle is
// bottom, right, top, left, and a move or line is y, x. The points of polygons and polylines stay
// x, y. In the window case the extent {60, 80} is therefore 80 wide and 60 high, and {150, 170,
// 110, 110} lands on 1, 1 .. 7, 5.
TEST(MetafilePlayback, DrawsTheRecordsOfAPlaceableWindowsMetafile) {
    // Creation records name no place, so the numbers used by select and delete follow from the
    // order of the records; inserting a creation shifts those after it. In the saved states case
    // the first restore undoes the 1 x 1 window but keeps the black brush, which was selected
    // before the second save, so the ellipse and the rounded rectangle are black. The second
    // restore goes back to the state before that brush, so the last rectangle leaves rows 8 and 9
    // white instead of black.
    const Case cases[] = {
        {"objects take the lowest free place of the table",
         WmfBuilder(0, 0, 8, 6)
             .Add(wmf::kCreatePen, {kPenSolid, 0, 0, 0xFF, 0})  // place 0
             .Add(wmf::kCreateBrush, {kSolid, 0, 0xFF, 0})      // place 1, blue
             .Add(wmf::kDeleteObject, {0})                      // place 0 is free
             .Add(wmf::kCreateBrush, {kSolid, 0xFF00, 0, 0})    // place 0, green
             .Add(wmf::kCreateFont, Bytes(50, 0))               // place 2
             .Add(wmf::kCreatePen, {kPenSolid, 0, 0, 0, 0})     // place 3, black
             .Add(wmf::kSelectObject, {3})
             .Add(wmf::kSelectObject, {0})
             .Add(wmf::kRectangle, {5, 7, 1, 1})
             .Build(),
         "........\n"
         ".######.\n"
         ".#gggg#.\n"
         ".#gggg#.\n"
         ".######.\n"
         "........\n"},
        {"the metafile's window fills the bounding box",
         WmfBuilder(0, 0, 8, 6)
             .Add(wmf::kSetWindowOrigin, {100, 100})
             .Add(wmf::kSetWindowExtent, {60, 80})
             .Add(wmf::kRectangle, {150, 170, 110, 110})
             .Build(),
         "........\n"
         ".######.\n"
         ".#....#.\n"
         ".#....#.\n"
         ".######.\n"
         "........\n"},
        {"a bounding box away from the origin",
         WmfBuilder(100, 50, 106, 54)
             .Add(wmf::kMoveTo, {50, 100})
             .Add(wmf::kLineTo, {53, 103})
             .Add(wmf::kPolyline, {2, 105, 50, 105, 53})
             .Build(),
         "#....#\n"
         ".#...#\n"
         "..#..#\n"
         "...#.#\n"},
        {"a polygon with a red brush and a poly-polygon",
         WmfBuilder(0, 0, 8, 8)
             .Add(wmf::kCreateBrush, {kSolid, 0xFF, 0, 0})
             .Add(wmf::kSelectObject, {0})
             .Add(wmf::kPolygon, {4, 1, 1, 6, 1, 6, 5, 1, 5})
             .Add(wmf::kCreatePen, {kPenNull, 0, 0, 0, 0})
             .Add(wmf::kSelectObject, {1})
             .Add(wmf::kPolyPolygon, {2, 4, 4, 0, 7, 3, 7, 3, 8, 0, 8, 5, 7, 8, 7, 8, 8, 5, 8})
             .Build(),
         "........\n"
         ".######.\n"
         ".#rrrr#.\n"
         ".#rrrr#.\n"
         ".#rrrr#.\n"
         ".######.\n"
         "........\n"
         "rrr..rrr\n"},
        {"saved and restored states, an ellipse and a rounded rectangle",
         WmfBuilder(0, 0, 16, 10)
             .Add(wmf::kCreatePen, {kPenNull, 0, 0, 0, 0})
             .Add(wmf::kCreateBrush, {kSolid, 0, 0, 0})
             .Add(wmf::kSelectObject, {0})
             .Add(wmf::kSaveDc, {})
             .Add(wmf::kSelectObject, {1})
             .Add(wmf::kSaveDc, {})
             .Add(wmf::kSetWindowExtent, {1, 1})
             .Add(wmf::kRestoreDc, {-1})
             .Add(wmf::kEllipse, {8, 8, 0, 0})
             .Add(wmf::kRoundRect, {4, 4, 8, 16, 0, 8})
             .Add(wmf::kRestoreDc, {-1})
             .Add(wmf::kRectangle, {10, 16, 8, 0})
             .Build(),
         ".?####?..######.\n"
         "?######?########\n"
         "################\n"
         "################\n"
         "################\n"
         "################\n"
         "?######?########\n"
         ".?####?..######.\n"
         "................\n"
         "................\n"},
    };
    for (const Case& c : cases) {
        const auto newline = c.expected.find('\n');
        // Width and height come from the picture as in the test above. The box 100, 50 .. 106, 54
        // is drawn as 6 x 4 pixels, with its corner at pixel 0, 0.
        ExpectDrawn(c, static_cast<int>(newline),
                    static_cast<int>(c.expected.size() / (newline + 1)));
    }
}

TEST(MetafilePlayback, DrawsBitmapsOfWindowsMetafiles) {
    // Both records carry the whole bitmap and each picks one row of it, so a mistake in the
    // direction of the rows shows up as swapped colours.
    const Bytes dib = Dib2x2();
    // StretchDIB: raster operation, colour use, source height, width, y, x,
    // destination height, width, y, x, bitmap; its source counts from the
    // bitmap's bottom row. DIBStretchBlt: the same without colour use,
    // counting from the top row.
    Bytes stretchDib;
    // Source y is 0 with a height of 1, which here means the blue and black row. It goes to 0, 0
    // at 4 x 2, the upper half of the picture. The raster operation is kSrcCopy split into its low
    // and high word.
    for (const std::int32_t word : {0x0020, 0x00CC, 0, 1, 2, 0, 0, 2, 4, 0, 0}) {
        PutLe(stretchDib, static_cast<std::uint16_t>(word), 2);
    }
    stretchDib.insert(stretchDib.end(), dib.begin(), dib.end());
    Bytes stretchBlt;
    // Source y is 0 again but now means the red and green row, and the destination y of 2 puts it
    // in the lower half. With no word for colour use, the bitmap starts one word earlier than in
    // the record above.
    for (const std::int32_t word : {0x0020, 0x00CC, 1, 2, 0, 0, 2, 4, 2, 0}) {
        PutLe(stretchBlt, static_cast<std::uint16_t>(word), 2);
    }
    stretchBlt.insert(stretchBlt.end(), dib.begin(), dib.end());
    // Each source row of 2 x 1 pixels grows to 4 x 2, so a pixel becomes a 2 x 2 block of its
    // exact colour. Blending between neighbours would show as '?' and fail.
    const Case c{"the bottom row by StretchDIB, the top row by DIBStretchBlt",
                 WmfBuilder(0, 0, 4, 4)
                     .Add(wmf::kStretchDib, stretchDib)
                     .Add(wmf::kDibStretchBlt, stretchBlt)
                     .Build(),
                 "bb##\n"
                 "bb##\n"
                 "rrgg\n"
                 "rrgg\n"};
    ExpectDrawn(c, 4, 4);
}

// The metafile is 4 x 2 and the bitmap 8 x 4, so the rectangle 0, 0, 2, 1 doubles to 0, 0, 4, 2.
TEST(MetafilePlayback, StretchesTheFrameOverTheBitmapAndFillsTheRestWithTheBackground) {
    TMetafile metafile;
    TMemoryStream stream(EmfBuilder(4, 2)
                             .Add(emr::kSelectObject, {emr::kNullPen})
                             .Add(emr::kSelectObject, {emr::kBlackBrush})
                             .Add(emr::kRectangle, {0, 0, 2, 1})
                             .Build());
    metafile.LoadFromStream(stream);
    // The background is neither black nor white, so finding it in a pixel proves that it came from
    // this argument and not from a default.
    const auto twice = DrawMetafile(metafile, 8, 4, RGB(1, 2, 3));
    EXPECT_EQ(twice->PixelFormat(), pfDevice);
    // Pixel 3, 1 is the last one inside the doubled rectangle; 4, 1 and 3, 2 are its neighbours to
    // the right and below. Together they pin both edges to the pixel.
    EXPECT_EQ(twice->GetPixel(3, 1), clBlack);
    EXPECT_EQ(twice->GetPixel(4, 1), RGB(1, 2, 3));
    EXPECT_EQ(twice->GetPixel(3, 2), RGB(1, 2, 3));

    // A width of zero or a metafile with nothing loaded is no error: the result is an empty
    // bitmap, not a null pointer, so callers can use it without a check.
    EXPECT_TRUE(DrawMetafile(metafile, 0, 4)->Empty());
    EXPECT_TRUE(DrawMetafile(TMetafile(), 8, 4)->Empty());
    // Each side fits an int but the area is 2^40 pixels, more than 32 bits can count. The call has
    // to end in the out of resources failure with its own text, and the metafile is used again
    // afterwards.
    const Outcome huge = Capture([&] { DrawMetafile(metafile, 1 << 20, 1 << 20); });
    EXPECT_EQ(huge.failure, Failure::OutOfResources);
    EXPECT_EQ(huge.text, kOutOfResources);

    std::stop_source stop;
    // The stop is requested before drawing starts, so the outcome does not depend on timing or a
    // second thread. Even a file of a few records has to notice it and end with EAbort.
    stop.request_stop();
    EXPECT_THROW(DrawMetafile(metafile, 8, 4, clWhite, stop.get_token()), EAbort);
}

// Records that claim more than they hold, reach far outside the picture or
// would take long are drawn as far as they can be, quickly, and never fail.
TEST(MetafilePlayback, HostileRecordsAreDrawnAsFarAsTheyCanBe) {
    // This is the largest signed 32-bit value, held in 64 bits so that -far - 1 below can be
    // computed without overflow. A box from -far to far is 4294967294 wide, which no longer fits a
    // signed 32-bit int.
    const std::int64_t far = 0x7FFFFFFF;
    Bytes claims = Poly16({{0, 0}, {1, 1}});
    // Byte 16 is the low byte of the count, after the 16 bytes of bounds. The claimed 255 points
    // would need 1020 bytes, but only 8 follow.
    claims[16] = 0xFF;  // a count of 255 points in a record of 2
    EmfBuilder emf(64, 64);
    // The order matters. Pen 1, with the width far, is selected before the shapes so that they all
    // use it. The mapping then turns one unit into far pixels, so a coordinate of 3 leaves the
    // 32-bit range, and the window extent of 0 after it leaves a scale that would divide by zero.
    // The restore asks for five states back when none is saved. The bitmap record has the 72 bytes
    // of its fields but no bitmap, and each offset and size in it is 0xFFFFFFFF.
    emf.Add(emr::kPolyline16, claims)
        .Add(emr::kPolyPolygon16, PolyPoly16({{{0, 0}}, {{1, 1}}}))
        .Add(emr::kCreatePen, {1, kPenSolid, far, 0, 0})
        .Add(emr::kCreatePen, {0xFFFF, kPenSolid, 1, 0, 0})  // past the table
        .Add(emr::kSelectObject, {1})
        .Add(emr::kRectangle, {-far, -far, far, far})
        .Add(emr::kEllipse, {-far - 1, 0, far, 1})
        .Add(emr::kSetMapMode, {kAnisotropic})
        .Add(emr::kSetWindowExtent, {1, 1})
        .Add(emr::kSetViewportExtent, {far, far})
        .Add(emr::kPolyline16, Poly16({{-3, -3}, {3, 3}, {-3, 3}}))
        .Add(emr::kSetWindowExtent, {0, 0})
        .Add(emr::kRestoreDc, {-5})
        .Add(emr::kStretchDibits, Bytes(72, 0xFF))
        .Add(emr::kSelectObject, {emr::kStock | 99});
    // These saves are never matched by a restore, so the stack of states is still deep when the
    // file ends.
    for (int i = 0; i < 2000; ++i) {
        emf.Add(emr::kSaveDc, {});
    }
    emf.Add(emr::kSelectObject, {emr::kNullBrush});
    // The pen of width far is still selected, so each of these outlines is a huge shape to work
    // out for a picture of 64 x 64. The null brush leaves the outline as the only thing to draw.
    for (int i = 0; i < 50; ++i) {
        emf.Add(emr::kEllipse, {-far, -far, far, far});
    }
    // An exception from loading or drawing would end the test as failed, so getting a bitmap back
    // is itself part of the check.
    const auto bitmap = Draw(emf.Build(), 64, 64);
    ASSERT_EQ(bitmap->Width(), 64);
    // The file selects no black brush, so black at the centre is the work of a pen and shows that
    // shapes far larger than the picture were still drawn.
    EXPECT_EQ(bitmap->GetPixel(32, 32), clBlack);

    WmfBuilder wmf(0, 0, 64, 64);
    // The polygon claims 30000 points and holds one; the poly-polygon claims two shapes of 30000
    // and also holds one point. The select and delete records name places inside the table of 16
    // that are still empty, because nothing has been created yet.
    wmf.Add(wmf::kPolygon, {30000, 1, 1})
        .Add(wmf::kPolyPolygon, {2, 30000, 30000, 0, 0})
        .Add(wmf::kStretchDib, Bytes(40, 0xFF))
        .Add(wmf::kSelectObject, {15})
        .Add(wmf::kDeleteObject, {7});
    // The first 16 pens fill places 0 to 15 and the other 24 find none free. The width of 32767 is
    // the largest a signed 16-bit parameter can hold.
    for (int i = 0; i < 40; ++i) {  // more objects than places
        wmf.Add(wmf::kCreatePen, {kPenSolid, 32767, 0, 0, 0});
    }
    // Place 15 now holds the last pen that found room, so the same select that met an empty place
    // before works here. The rectangle is the whole picture, which puts pixel 0, 0 on its outline.
    wmf.Add(wmf::kSelectObject, {15}).Add(wmf::kRectangle, {64, 64, 0, 0});
    EXPECT_EQ(Draw(wmf.Build(), 64, 64)->GetPixel(0, 0), clBlack);
}
