// The page's entry points into the C++: one Session, reached from the
// page's script through Embind with plain values, byte arrays and objects.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <utility>

#include "app/model/TextFont.h"
#include "formats/Layouts.h"
#include "formats/Presets.h"
#include "formats/read/FontLimits.h"
#include "formats/write/CSource.h"
#include "formats/write/ExportFormats.h"
#include "render/NameTable.h"
#include "render/OrderedMatrix.h"
#include "vcl/SysUtils.h"
#include "web/Session.h"

namespace web {

namespace {

using emscripten::val;

// Turns calls from the page's script into calls on one Session and hands the answers back as plain
// script values. The page collects decoded frames with clearFrames and addFrame, then calls open,
// which uses them up along with the file's bytes. From then on the setters change the session's
// adjuster, while the edit calls work on a pixel editor that starts on demand and ends with
// editFinish. A picture must be open before the screen is read, because Session::Screen goes
// through the adjuster that Open makes.
Session& TheSession() {
    static Session session;
    return session;
}

// Frames wait here between addFrame and open, which are separate calls from the page.
std::vector<render::RgbImage>& PendingFrames() {
    static std::vector<render::RgbImage> frames;
    return frames;
}

std::vector<formats::FrameDuration>& PendingDurations() {
    static std::vector<formats::FrameDuration> durations;
    return durations;
}

std::vector<std::uint8_t> BytesOf(const val& array) {
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

// A copy the page keeps after the C++ memory moves.
val ByteArray(const std::vector<std::uint8_t>& bytes) {
    // The memory view only points at the vector's storage, and ScreenFile passes a temporary, so
    // the result has to own its bytes.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), bytes.data()))
        .call<val>("slice");
}

// A frame the browser decoded, as RGBA bytes, unpremultiplied, with its
// duration in milliseconds (negative: the browser gave none).
void AddFrame(int width, int height, const val& rgba, int duration) {
    const std::vector<std::uint8_t> bytes = BytesOf(rgba);
    render::RgbImage frame(width, height);
    if (width <= 0 || height <= 0 || bytes.size() != frame.argb.size() * 4) {
        return;
    }
    for (std::size_t i = 0; i < frame.argb.size(); ++i) {
        const std::uint8_t* p = &bytes[i * 4];
        frame.argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                        (std::uint32_t{p[1]} << 8) | p[2];
    }
    PendingFrames().push_back(std::move(frame));
    PendingDurations().push_back(duration >= 0 ? formats::FrameDuration(duration) : std::nullopt);
}

void ClearFrames() {
    PendingFrames().clear();
    PendingDurations().clear();
}

// Opens the file with the frames added since ClearFrames; an empty string
// when it opened, the message to show otherwise.
std::string Open(const std::string& name, const val& bytes) {
    try {
        TheSession().Open(name, BytesOf(bytes), std::exchange(PendingFrames(), {}),
                          std::exchange(PendingDurations(), {}));
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

val Picture() {
    Session& session = TheSession();
    val info = val::object();
    info.set("name", session.Name());
    info.set("width", session.PictureWidth());
    info.set("height", session.PictureHeight());
    info.set("frames", static_cast<int>(session.Frames()));
    val warnings = val::array();
    for (const std::string& warning : session.Warnings()) {
        warnings.call<void>("push", warning);
    }
    info.set("warnings", warnings);
    return info;
}

val Settings() {
    const app::AdjustSettings& s = TheSession().Adjuster().Settings();
    val settings = val::object();
    settings.set("placement", static_cast<int>(s.placement));
    settings.set("brightness", s.brightness);
    settings.set("contrast", s.contrast);
    settings.set("gamma", s.gammaHundredths);
    settings.set("autoLevels", s.autoLevels);
    settings.set("threshold", s.threshold);
    settings.set("sharpen", s.sharpen);
    settings.set("dither", static_cast<int>(s.dither));
    settings.set("bayerSize", s.bayerSize);
    settings.set("linear", s.linear);
    settings.set("serpentine", s.serpentine);
    settings.set("invert", s.invert);
    settings.set("cropped", s.crop.has_value());
    const render::Offset at = TheSession().Adjuster().Position();
    settings.set("x", at.x);
    settings.set("y", at.y);
    return settings;
}

// Runs a change of the Adjust settings, and drops the screen's edits when
// the settings are not the same afterwards, as in the window.
template <typename Change>
void ChangeSettings(Change change) {
    const app::AdjustSettings before = TheSession().Adjuster().Settings();
    change(TheSession().Adjuster());
    if (!(TheSession().Adjuster().Settings() == before)) {
        TheSession().DropEdits();
    }
}

// Tone and quantising from the page's controls, an object of the fields
// Settings gives; the placement, position and crop change only through
// SetPlacement, MoveBy and CropTo.
void SetTone(const val& tone) {
    app::PictureAdjuster& adjuster = TheSession().Adjuster();
    app::AdjustSettings s = adjuster.Settings();
    const auto number = [&](const char* name) { return tone[name].as<int>(); };
    const auto flag = [&](const char* name) { return tone[name].as<bool>(); };
    s.brightness = std::clamp(number("brightness"), render::RenderOptions::kMinTone,
                              render::RenderOptions::kMaxTone);
    s.contrast = std::clamp(number("contrast"), render::RenderOptions::kMinTone,
                            render::RenderOptions::kMaxTone);
    s.gammaHundredths = std::clamp(number("gamma"), app::AdjustSettings::kMinGammaHundredths,
                                   app::AdjustSettings::kMaxGammaHundredths);
    s.autoLevels = flag("autoLevels");
    s.threshold = std::clamp(number("threshold"), 0, 255);
    s.sharpen = std::clamp(number("sharpen"), 0, render::RenderOptions::kMaxSharpen);
    s.dither = static_cast<render::Dither>(
        std::clamp(number("dither"), 0, static_cast<int>(render::Dither::BlueNoise)));
    const int bayerSize = number("bayerSize");
    s.bayerSize =
        render::IsBayerSize(bayerSize) ? bayerSize : render::RenderOptions::kDefaultBayerSize;
    s.linear = flag("linear");
    s.serpentine = flag("serpentine");
    s.invert = flag("invert");
    ChangeSettings([&](app::PictureAdjuster& changed) { changed.SetSettings(s); });
}

// Crops to the picture under the screen pixels from corner to corner, as
// the screen shows it now; false when none of it lies there. A crop drops
// the edits even where it is the crop there was.
bool CropTo(int x0, int y0, int x1, int y1) {
    const bool cropped = TheSession().Adjuster().CropTo({x0, y0}, {x1, y1});
    if (cropped) {
        TheSession().DropEdits();
    }
    return cropped;
}

void ClearCrop() {
    ChangeSettings([](app::PictureAdjuster& adjuster) { adjuster.ClearCrop(); });
}

void SetPlacement(int placement) {
    // Unlike SetTone this does not compare first, so choosing the current placement again also
    // drops the edits.
    TheSession().DropEdits();
    TheSession().Adjuster().SetPlacement(static_cast<app::Placement>(std::clamp(placement, 0, 3)));
}

void MoveBy(int dx, int dy) {
    TheSession().Adjuster().MoveBy(dx, dy);
}
void Reset() {
    ChangeSettings([](app::PictureAdjuster& adjuster) { adjuster.Reset(); });
}
std::string VuxOptions() {
    return TheSession().VuxOptions();
}

// The screen's pixels, one byte each (1 black), rows from the top.
val ScreenPixels() {
    // Shows the applied edits if there are any, otherwise the adjusted picture. Strokes in a
    // running editor appear here only after EditFinish(true); until then EditPixels has them.
    return ByteArray(TheSession().Screen().black);
}

// The screen as a screen file, as the page saves it.
val ScreenFile() {
    return ByteArray(
        formats::Export(TheSession().Screen(), formats::ExportFormat::Bit, "", formats::Layout{}));
}

// The strip of frames: each frame's pixels (96 x 48, 1 for black) and its
// duration, as vux convert makes the frames with the settings shown.
val FrameStrip() {
    const Session::Strip strip = TheSession().FrameStrip();
    val frames = val::array();
    for (std::size_t i = 0; i < strip.screens.size(); ++i) {
        val frame = val::object();
        frame.set("pixels", ByteArray(strip.screens[i].black));
        frame.set("duration", i < strip.durations.size() ? strip.durations[i] : -1);
        frames.call<void>("push", frame);
    }
    return frames;
}

// The pixel editor. Each call that draws answers nothing: the page draws
// the whole 96 x 48 screen again, which costs it less than a millisecond.
app::PixelEditor& Editor() {
    // Starts an editor from the current screen when none is running, so even a read such as
    // EditState can start one. The reference must not be kept between calls, because finishing an
    // edit or opening a file destroys the editor.
    app::PixelEditor* editor = TheSession().Editor();
    return editor != nullptr ? *editor : TheSession().StartEditing();
}

void EditStart() {
    // Replaces a running editor with a fresh one on the session's current screen, so strokes not
    // yet applied are lost.
    TheSession().StartEditing();
}
void EditFinish(bool apply) {
    // With apply set, the editor's screen becomes the session's screen and takes precedence over
    // the adjuster's. Otherwise the strokes are discarded; without an editor nothing changes.
    TheSession().FinishEditing(apply);
}
void EditTool(int tool) {
    Editor().SetTool(static_cast<app::EditTool>(std::clamp(tool, 0, 7)));
}
void EditDown(int x, int y, bool black) {
    Editor().PointerDown({x, y}, black);
}
void EditMove(int x, int y) {
    Editor().PointerMove({x, y});
}
void EditUp(int x, int y) {
    Editor().PointerUp({x, y});
}
void EditMoveCursor(int dx, int dy) {
    Editor().MoveCursor(dx, dy);
}
void EditSetCursor(int x, int y) {
    Editor().SetCursor({x, y});
}
void EditToggle() {
    Editor().ToggleAtCursor();
}
void EditUndo() {
    Editor().Undo();
}
void EditRedo() {
    Editor().Redo();
}
void EditInvert() {
    Editor().Invert();
}
void EditShift(int dx, int dy) {
    // One call shifts by at most one cell each way: a dx of 5 acts as 1, so longer shifts take
    // repeated calls.
    Editor().ShiftScreen(std::clamp(dx, -1, 1), std::clamp(dy, -1, 1));
}
void EditText(int x, int y, const std::string& text) {
    Editor().PlaceText({x, y}, text);
}
void EditSelectAll() {
    Editor().SelectAll();
}
void EditClearSelection() {
    Editor().ClearSelection();
}
void EditCopy() {
    Editor().CopySelection();
}
void EditPaste() {
    Editor().Paste();
}

// The Text tool's font: the built-in one, or a font file the page was
// given, kept in the page's memory (/font/NAME) and read as vux reads it.
struct PageFont {
    app::TextFont font;
    int size = app::kDefaultTextSize;
};
PageFont& TheFont() {
    static PageFont font;
    return font;
}

// Opens a font file at a pixel size; an empty string when it opened, the
// reader's message otherwise (and the font before stays).
std::string FontOpen(const std::string& name, const val& bytes, int size) {
    try {
        const std::string path = "/font/" + SafeFileName(name);
        WritePageFile(path, BytesOf(bytes));
        PageFont& font = TheFont();
        font.size = std::clamp(size, 1, formats::font_limits::kMaxPixelSize);
        font.font = app::TextFont::FromFile(path, font.size);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

void FontBuiltIn() {
    TheFont().font = app::TextFont();
}

// The same font at another size (outline fonts only).
std::string FontSize(int size) {
    PageFont& font = TheFont();
    font.size = std::clamp(size, 1, formats::font_limits::kMaxPixelSize);
    if (!font.font.Outline()) {
        return "";
    }
    try {
        font.font = app::TextFont::FromFile(font.font.Path(), font.size);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

val FontState() {
    val state = val::object();
    state.set("builtIn", TheFont().font.BuiltIn());
    state.set("outline", TheFont().font.Outline());
    state.set("title", TheFont().font.Title());
    return state;
}

// The Text tool at a cell: the built-in font places the text there; a font
// file's text floats there, to be moved and put down.
void EditWriteText(int x, int y, const std::string& text) {
    PageFont& font = TheFont();
    if (font.font.BuiltIn()) {
        Editor().PlaceText({x, y}, text);
        return;
    }
    Editor().FloatText({x, y}, font.font.Ink(text));
}
void EditNudgeText(int dx, int dy) {
    Editor().NudgeText(dx, dy);
}
void EditPutTextDown() {
    Editor().PutTextDown();
}

val EditPixels() {
    return ByteArray(Editor().Screen().black);
}

val EditState() {
    app::PixelEditor& editor = Editor();
    val state = val::object();
    const app::Cell cursor = editor.Cursor();
    state.set("tool", static_cast<int>(editor.Tool()));
    state.set("x", cursor.x);
    state.set("y", cursor.y);
    state.set("status", app::CursorStatusText(cursor.x, cursor.y));
    state.set("canUndo", editor.CanUndo());
    state.set("canRedo", editor.CanRedo());
    state.set("canPaste", editor.CanPaste());
    state.set("textFloating", editor.TextFloating());
    if (const std::optional<std::string> status = editor.FloatingTextStatus()) {
        state.set("status", *status);
    }
    if (const std::optional<app::CellRect> selection = editor.Selection()) {
        val rect = val::object();
        rect.set("left", selection->left);
        rect.set("top", selection->top);
        rect.set("right", selection->right);
        rect.set("bottom", selection->bottom);
        state.set("selection", rect);
    } else {
        state.set("selection", val::null());
    }
    return state;
}

// The status text for any cell, for the pointer as it moves.
std::string CellStatus(int x, int y) {
    // Needs no editor, so following the pointer does not start one.
    return app::CursorStatusText(x, y);
}

// What the page shows of the screen's state: edited, and the vux command's
// input name once it is.
val ScreenState() {
    val state = val::object();
    state.set("edited", TheSession().Edited());
    state.set("editedName", TheSession().EditedName());
    return state;
}

val RunVux(const std::string& command, const val& extra) {
    // The extra words follow the session's own options on the command line. An edited screen is
    // passed as a file of its own without adjustment options, since its pixels already contain
    // them.
    const VuxRun run = TheSession().RunVux(command, emscripten::vecFromJSArray<std::string>(extra));
    val result = val::object();
    result.set("status", run.status);
    result.set("messages", run.messages);
    val files = val::array();
    for (const OutputFile& file : run.files) {
        val entry = val::object();
        entry.set("name", file.name);
        // Output files exist only in the run's result, so their bytes are copied out before it
        // goes away.
        entry.set("bytes", ByteArray(file.bytes));
        files.call<void>("push", entry);
    }
    result.set("files", files);
    return result;
}

// A name table as [{name, title}] for the page's lists, without the values
// skip answers true for.
template <typename Enum, std::size_t N, typename Skip>
val Choices(const render::NameTable<Enum, N>& table, Skip skip) {
    val list = val::array();
    for (const std::string_view name : table.Names(skip)) {
        val entry = val::object();
        entry.set("name", std::string(name));
        entry.set("title", std::string(table.Title(*table.Find(name))));
        list.call<void>("push", entry);
    }
    return list;
}
template <typename Enum, std::size_t N>
val Choices(const render::NameTable<Enum, N>& table) {
    return Choices(table, [](Enum) { return false; });
}

val ExportChoices() {
    val choices = val::object();
    choices.set("formats", Choices(formats::kExportFormats));
    choices.set("cStyles", Choices(formats::kCStyles));
    choices.set("packings", Choices(formats::kPackings));
    // The page exports one plane: the presets of two-plane calls are vux's.
    choices.set("presets", Choices(formats::kPresets, formats::NeedsPlanes));
    return choices;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vux_page) {
    emscripten::function("addFrame", &AddFrame);
    emscripten::function("clearFrames", &ClearFrames);
    emscripten::function("open", &Open);
    emscripten::function("picture", &Picture);
    emscripten::function("settings", &Settings);
    emscripten::function("setTone", &SetTone);
    emscripten::function("setPlacement", &SetPlacement);
    emscripten::function("moveBy", &MoveBy);
    emscripten::function("cropTo", &CropTo);
    emscripten::function("clearCrop", &ClearCrop);
    emscripten::function("reset", &Reset);
    emscripten::function("vuxOptions", &VuxOptions);
    emscripten::function("screenPixels", &ScreenPixels);
    emscripten::function("screenFile", &ScreenFile);
    emscripten::function("frameStrip", &FrameStrip);
    emscripten::function("runVux", &RunVux);
    emscripten::function("exportChoices", &ExportChoices);
    emscripten::function("screenState", &ScreenState);
    emscripten::function("editStart", &EditStart);
    emscripten::function("editFinish", &EditFinish);
    emscripten::function("editTool", &EditTool);
    emscripten::function("editDown", &EditDown);
    emscripten::function("editMove", &EditMove);
    emscripten::function("editUp", &EditUp);
    emscripten::function("editMoveCursor", &EditMoveCursor);
    emscripten::function("editSetCursor", &EditSetCursor);
    emscripten::function("editToggle", &EditToggle);
    emscripten::function("editUndo", &EditUndo);
    emscripten::function("editRedo", &EditRedo);
    emscripten::function("editInvert", &EditInvert);
    emscripten::function("editShift", &EditShift);
    emscripten::function("editText", &EditText);
    emscripten::function("editSelectAll", &EditSelectAll);
    emscripten::function("editClearSelection", &EditClearSelection);
    emscripten::function("editCopy", &EditCopy);
    emscripten::function("editPaste", &EditPaste);
    emscripten::function("editPixels", &EditPixels);
    emscripten::function("editState", &EditState);
    emscripten::function("cellStatus", &CellStatus);
    emscripten::function("fontOpen", &FontOpen);
    emscripten::function("fontBuiltIn", &FontBuiltIn);
    emscripten::function("fontSize", &FontSize);
    emscripten::function("fontState", &FontState);
    emscripten::function("editWriteText", &EditWriteText);
    emscripten::function("editNudgeText", &EditNudgeText);
    emscripten::function("editPutTextDown", &EditPutTextDown);
}

}  // namespace web
