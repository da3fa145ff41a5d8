/*
 * Builds the help page as one string, alternating hand-laid raw text with lists taken from the
 * program's own tables. Alternatives, Wrapped and PresetLines turn those tables into pieces that
 * fit the page's columns, and HelpText appends everything in reading order. Names added to a table
 * therefore appear here by themselves, but line breaks and column positions in the raw text are
 * fixed by hand. Each piece either ends its own line or leaves that to the text after it, so the
 * joins must be kept in step when either side changes.
 */
#include "cli/Help.h"

#include "cli/build/Build.h"
#include "formats/Presets.h"
#include "formats/WrappedLines.h"
#include "formats/read/Input.h"
#include "formats/write/CSource.h"
#include "formats/write/ExportFormats.h"
#include "render/OptionNames.h"

namespace cli {

namespace {

// "nearest|area": the names joined as a usage line writes alternatives.
std::string Alternatives(const std::vector<std::string_view>& names) {
    // The bar goes in front of each name but the first, told by the text still being empty, so no
    // trailing bar has to be removed and an empty list gives an empty text.
    std::string text;
    for (const std::string_view name : names) {
        if (!text.empty()) {
            text += '|';
        }
        text += name;
    }
    return text;
}

// Words from the column indent on, broken before they pass column 79.
std::string Wrapped(const std::string& words, std::size_t indent) {
    // The indent must stay below this width, since the subtraction is unsigned and would wrap
    // round to a huge line length. An indent of 26 leaves 53 characters for the words.
    constexpr std::size_t kWidth = 79;
    const std::vector<std::string> lines = formats::WrappedLines(words, kWidth - indent);
    // The first line gets no indent because the caller has already written up to that column.
    // Taking front() needs at least one line, so the words must yield one.
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The line break comes before each further line, so the result ends without one and the
        // caller has to add it.
        text += "\n" + std::string(indent, ' ') + lines[i];
    }
    return text;
}

// The presets a line each: "  name   call: layout".
std::string PresetLines() {
    std::string text;
    for (const std::string_view name : kPresets.Names()) {
        // The name comes from the same table, so the lookup finds it and can be dereferenced
        // without a test.
        const Preset preset = *kPresets.Find(name);
        constexpr std::size_t kIndent = 24;
        constexpr std::size_t kWidth = 79;
        std::string line = "  " + std::string(name);
        // Pads the name to the title column, but would also cut it: after the two leading spaces,
        // 22 characters is the most that is kept whole, and a name that long would touch the
        // title.
        line.resize(kIndent, ' ');
        line += std::string(kPresets.Title(preset)) + ":";
        const std::string layout = DescribePreset(preset);
        // The 1 is the space between title and layout. A line of 50 characters takes a layout of
        // 28, as 50 + 1 + 28 is 79; one of 29 moves to the next line.
        if (line.size() + 1 + layout.size() > kWidth) {
            text += line + "\n";
            // The moved layout starts under the title. It is not wrapped any further, so a
            // description of more than 55 characters would pass the width.
            line = std::string(kIndent, ' ') + layout;
        } else {
            line += " " + layout;
        }
        // Every preset ends its own line, the last one included, so the text after the list starts
        // at the left edge.
        text += line + "\n";
    }
    return text;
}

}  // namespace

// Takes no arguments and keeps nothing between calls. The order of the appends is the order of the
// page, so a new section has to go in at its place in the sequence.
std::string HelpText() {
    // Joined once and used for --fit, --fill and --stretch, which thus offer the same choices.
    const std::string resampling = Alternatives(render::kResamplingNames.Names());
    // In a raw literal, each space and line break is printed as it stands, and the \n in the text
    // command's entry stays a backslash and a letter. The text starts right after the opening
    // bracket to avoid an empty first line, and it must not contain a closing bracket followed by
    // a quote, which would end the literal.
    std::string text = R"(Usage: vux COMMAND [OPTION]... FILE...
Converts pictures to 96 x 48 one-bit screen files (.bit), exports screens and
pictures in the byte layouts of one-bit displays, reads such bytes back and
shows what a file holds.

Commands:
  convert IN... (-o OUT | -d DIR)   write screen files
  export IN... --to FORMAT [--name IDENT] [--c-style STYLE] [-o OUT | -d DIR]
                                    write FORMAT: )";
    // Goes straight after "write FORMAT: " and is not wrapped here, so a growing list of formats
    // makes this one line longer.
    text += ExportFormatNames();
    // Opens with a line break to end the line of format names.
    text += R"(
                                    (c: a C header), to standard output when
                                    no -o or -d; c puts every input and
                                    frame in one header (one header per
                                    input with -d)
  export IN... --planes black,red|black,yellow --to FORMAT (-o OUT | -d DIR)
                                    a colour picture as the two planes of a
                                    three-colour e-paper panel: each pixel
                                    the nearest of white, black and the
                                    colour in linear light (a --dither that
                                    diffuses spreads the error over the
                                    three); writes OUT-black and OUT-red
                                    (or -yellow), or both arrays in one C
                                    header
  show IN... [--ascii] [--grid]     draw the picture in the terminal; --grid
                                    marks where each page of 8 rows starts;
                                    --layout all draws raw bytes in each
                                    layout side by side
  info IN...                        describe files as the window reads them
  guess IN... [--top N] [-o SHEET.png]
                                    rank the sizes and layouts raw bytes (or
                                    a C array that does not say) may be in,
                                    and draw the best N (3), or write them
                                    to a PNG contact sheet; --size and
                                    --layout narrow the search
  build [MANIFEST] [--check]        make every output of a manifest
                                    (vux.toml; see the manual page), each
                                    as its vux command would, writing only
                                    what changed; --check writes nothing
                                    and fails naming each output that is
                                    missing or differs
  text TEXT --font FILE [--font-size PX] [--at X,Y] [--over PICTURE] -o OUT
                                    draw TEXT (\n starts a line) in the font
                                    at X,Y (the pen, the first line's top),
                                    black on white or on PICTURE, and write
                                    it as export does (--to, --size, ...;
                                    a screen file without --to)
  font FILE --to gfx|bdf|c [--chars RANGES] [--font-size PX] [--name IDENT]
                                    write the font as an Adafruit GFX
                                    header, BDF 2.1 or C cells in the screen
                                    file's layout, to -o OUT or standard
                                    output

Options of convert and export:
  -n, --no-clobber        never overwrite an existing output
  -v, --verbose           one line per file written (build: per output)

Picture options (convert, export, show):
  --size WxH              export and show the picture at this size, up to
                          4096 x 4096 (96 x 48 without); convert always
                          writes 96 x 48 screen files
  --fit[=)";
    // The literals on both sides supply the brackets that mark the value as optional.
    text += resampling;
    // The spaces after the bracket are counted for a list of 12 characters, nearest|area: 9 before
    // it, the list, the bracket and 4 spaces reach column 26, where the descriptions start. A list
    // of another length needs them recounted.
    text += R"(]    scale to fit 96 x 48 (or --size) keeping the aspect
                          ratio, centred
  --fill[=)";
    text += resampling;
    // One space fewer than for --fit, because the option's name is a letter longer: 10 + 12 + 1 +
    // 3 is 26 again.
    text += R"(]   scale to cover it keeping the aspect ratio,
                          centred; the overhang is cut
  --stretch[=)";
    text += resampling;
    // Here 13 + 12 + 1 already fills the 26 columns, leaving no gap, so the description starts on
    // a line of its own.
    text += R"(]
                          scale to exactly its size; area averaging unless
                          nearest is named, and only one of --fit, --fill
                          and --stretch
  --crop X,Y,W,H          use only this part of the picture
  --offset X,Y            put the picture's top-left corner at X,Y of the
                          target, not at its top-left (or centred, with
                          --fit and --fill); negative moves it off the edge
  --brightness N          add N% of white to luminance, -100 to 100
  --contrast N            steepen (N > 0) or flatten (N < 0) luminance
                          around mid grey, -100 to 100
  --gamma G               luminance to the power 1/G, 0.1 to 10; above 1
                          lightens the middle greys
  --auto-levels           stretch luminance so that its darkest and lightest
                          1% (of the part used) become black and white,
                          before --brightness, --contrast and --gamma
  --threshold N           luminance 0-255 below which a pixel is black (128)
  --sharpen N             an unsharp mask at the target size before the dots
                          are made, 0 to 100 (100 doubles local contrast)
  --dither MODE           )";
    // The semicolon is added before wrapping so that it counts towards the width and cannot stick
    // out past the edge. The 26 has to match the column at which the literal above stops.
    text += Wrapped(render::kDitherNames.List() + ";", 26);
    // Supplies the line break that Wrapped leaves out.
    text += R"(
                          bayer and blue-noise are ordered, the others
                          diffuse the error
  --bayer-size 2|4|8      the side of the Bayer matrix (8)
  --linear                dither in linear light: the share of white dots
                          matches the light a grey gives off (sRGB decoded)
  --serpentine            error diffusion along rows in turn right and left
                          (with a diffusing --dither)
  --invert                swap black and white; for a display whose set bit
                          is white, give it when exporting and reading back

The window's result: with no picture option, convert writes exactly the bytes
VUX Writer saves after a Load of the same file, for the kinds the window
reads: screen files (.bit), BMP, ICO, EMF and WMF. vux also reads PNG, JPEG,
GIF, WebP, TIFF, PBM and raw bytes, which the window does not; without options
they are reduced to black and white by luminance, as the window reduces its
pictures of more than 8 bits without a colour table, and the top-left
96 x 48 is kept. With any picture option the result is no longer the
window's: the picture as read, before any reduction, goes through the options.

Layouts (the bytes of export --to bin and c, and raw inputs):
  --layout NAME           pages-lsb (the screen file's, the default): pages
                          of 8 rows from the top, a byte a column, the top
                          row in the least significant bit; pages-msb: the
                          same, the top row in the most significant bit;
                          rows-msb: rows of (W + 7) / 8 bytes, the leftmost
                          pixel in the most significant bit (as PBM);
                          rows-lsb: the same, leftmost in the least (as XBM)
  --preset NAME           the layout, bit sense and padding a drawing call
                          expects (below); not with --layout
  --rotate 0|90|180|270   turn the picture clockwise before packing
  --flip h|v              then mirror it left to right (h) or top to bottom (v)
A set bit is black. A row whose width is not a multiple of 8 ends in 0 bits,
and so do the rows below the picture in its last page. With any of --size,
--layout, --preset, --rotate or --flip, an input that is neither a screen
file nor a picture nor C source by its extension is read back as raw bytes
of that size and layout (its length must be theirs), for example:
  vux show --size 128x64 --layout rows-msb frame.bin

Presets (--preset), named after the call or memory they are made for:
)";
    // The literal before ends with a line break and so does the list, so neither side needs
    // another one.
    text += PresetLines();
    // Starts with text at once; a line break here would put an empty line between the presets and
    // the sentence that belongs to them.
    text += R"(A set bit white (GxEPD2) makes the padding white too: 1 bits.

C styles (--c-style): header (the default; include guard, size macros, static
const unsigned char), plain (static const uint8_t) or arduino (PROGMEM, with
<avr/pgmspace.h> on AVR only). Several images are followed by a table of all
of them and its length. Names are always usable C identifiers.
  --word 8|16|32          the bits of each array element (uint16_t, uint32_t)
  --endian little|big     which byte of a word comes first (little); also how
                          C arrays of words are read back
  --radix hex|dec|bin     how the numbers are written (hex; bin is 0b..., C23
                          and C++14)
  --per-line N            numbers on each line, 1 to )";
    // Only the upper limit comes from the constant, so the range printed follows it when it
    // changes.
    text += std::to_string(CFormat::kMaxPerLine);
    // The default in brackets is plain text, like the other defaults on this page, such as 128 for
    // --threshold and 16 for --font-size. Changing a default in the program means changing it here
    // by hand.
    text += R"( (12)
  --mask                  each image followed by its mask, NAME_mask: a set
                          bit where the picture is opaque
  --compress rle|delta    hold the images compressed, with a decoder in plain
                          C, NAME_decode(index, out), that writes any of them
                          back; delta codes a frame against the one before.
                          With --to bin, one frames file of every image
The frames of an animation whose file times them (GIF, WebP) are followed
by NAME_durations, each one's time in milliseconds.
export --to bmp writes a one-bit BMP that VUX Writer loads without a message.
export --to gif writes one GIF of every frame: one bit, lossless, looping,
with the frames' delays; a single picture is a still.

Reading C source and XBM (.h, .c, .cpp, .ino, .xbm, ...): each array of
numbers (char, uint8_t, uint16_t, uint32_t, ...; hexadecimal, decimal, octal
or binary) is a picture, in order; --array NAME reads only that one. Its size
and layout come from vux's comment above it, from XBM's NAME_width and
NAME_height, from vux's size macros, or else from --size and --layout (or
--preset). A two-dimensional array gives a picture a row: NAME[0], NAME[1]...

An animation gives one output per frame, numbered from 000: -o out.bit writes
out-000.bit, out-001.bit, ...; --to c, --to gif and a compressed --to bin
write one file of every frame (with -o, of every input).

A FILE of '-' is standard input, its kind told by its first bytes (C source
by its opening); a screen file has none, so name it with --from KIND, one of:
  )";
    // Placed after an indent of two spaces and not wrapped here, so the whole list of kinds runs
    // on as KindNames gives it.
    text += KindNames();
    // The leading line break ends the list, and the sentence after it starts at the left edge.
    text += R"(
With a layout option, standard input that no signature tells is raw bytes;
--from raw takes it as raw bytes whatever it begins with. -o - writes to
standard output.

Fonts: BDF, PCF (and .pcf.gz), TrueType (.ttf, .otf with TrueType outlines)
and OpenType bitmap fonts (.otb); show draws a font's characters and info
tells what it holds.
  --font-size PX          the pixel size an outline font is drawn at (16)
  --chars RANGES          the characters of font and show (32-126), such as
                          32-126,0xA0-0xFF,U+20AC
A character the font lacks is drawn as its default character, or left out
with a warning.

Exit status: 0 all done, 1 some files failed (build --check: some output is
missing or differs), 2 bad usage (or a manifest that is not valid); a run
that writes files and is stopped by SIGINT (Ctrl+C), SIGTERM or SIGHUP leaves
no temporary file and exits 130, 143 or 129.
)";
    // The last literal closes after a line break, so the text is complete as it stands and needs
    // none from whoever prints it.
    return text;
}

}  // namespace cli
