// The C output of export: several images in one header with their table,
// names made from any file name, and every style compiled as C and C++ by
// real compilers, the program's bytes matching export --to bin.
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "CliFixtures.h"
#include "Encoders.h"
#include "GifBuilder.h"

namespace {

// Builds small pictures in a temporary folder, runs vux export --to c on them and checks the
// resulting header, first as text and then by compiling it. CHeader makes the pictures and,
// through BinHex, the reference bytes. CCompile extends it with a check for gcc and g++ and with
// BuildAndRun, which needs header.h in the folder before it is called. Calls through VuxWithLayout
// give 36-byte images of 20 x 12; the others get the default of 576 bytes. The tests of both
// fixtures meet in the folder dir, which holds inputs, headers, programs and their output.
const std::vector<std::string> kLayout = {"--size", "20x12", "--layout", "rows-msb"};
constexpr int kBytesPerImage = 3 * 12;  // rows of 20 pixels in 3 bytes

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Two digits per byte with a leading zero, the same form the compiled program prints, so both
// sides compare as plain strings. The buffer holds two digits and the terminator.
std::string Hex(const Bytes& bytes) {
    std::string hex;
    char digits[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

// Takes the arguments by value because it appends the layout options to its own copy. Both export
// --to c and export --to bin go through here, so their bytes are comparable.
VuxResult VuxWithLayout(std::vector<std::string> args) {
    args.insert(args.end(), kLayout.begin(), kLayout.end());
    return Vux(args);
}

class CHeader : public ::testing::Test {
  protected:
    void SetUp() override {
        // 25 x 14 differs from the 20 x 12 layout, so this picture has to be fitted first, while b
        // and the frames of anim already have the exact size.
        a = dir.Write("a.bmp", Bmp24(25, 14, [](int x, int y) {
                          return (x + y) % 4 == 0 ? vcl::clBlack : vcl::clWhite;
                      }));
        b = dir.Write(
            "b.bmp", Bmp24(20, 12, [](int x, int) { return x < 3 ? vcl::clBlack : vcl::clWhite; }));
        // Two frames, each with one black column of its own.
        std::vector<GifFrame> frames;
        for (const int column : {2, 17}) {
            // The cells are colour indices: 1 is white and fills the frame, 0 is black and marks
            // the one column. The two frames differ in that column, so a swapped or repeated frame
            // changes the bytes.
            GifFrame frame(12, std::vector<std::uint8_t>(20, 1));
            for (auto& row : frame) {
                row[static_cast<std::size_t>(column)] = 0;
            }
            frames.push_back(frame);
        }
        anim = dir.Write("anim.gif", BuildGif(20, 12, {vcl::clBlack, vcl::clWhite}, frames));
    }

    // The bytes of every image, in order, as export --to bin writes them.
    std::string BinHex() {
        Bytes all;
        // The order a, b, then the frames must be that of the inputs in the test that compares
        // with this string. One still picture without -o comes back on standard output.
        for (const std::string& input : {a, b}) {
            const VuxResult result = VuxWithLayout({"export", input, "--to", "bin"});
            all.insert(all.end(), result.out.begin(), result.out.end());
        }
        // An animation yields one file per frame, so it needs -d and is read back from numbered
        // files. This is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(VuxWithLayout({"export", anim, "--to", "bin", "-d", dir.File("bin")}).status, 0);
        for (const char* frame : {"bin/anim-000.bin", "bin/anim-001.bin"}) {
            const Bytes bytes = ReadBytes(dir.File(frame));
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return Hex(all);
    }

    // The paths below lie in this folder, and SetUp fills them; a test that skips SetUp would see
    // empty strings.
    TempDir dir;
    std::string a;
    std::string b;
    std::string anim;
};

// Four images come from three inputs: a and b give one array each, and the two frames of anim
// become anim_0 and anim_1. The name logos goes into the macros in capitals and into the table and
// the count as it is, while the arrays keep names from their files.
TEST_F(CHeader, SeveralInputsAndFramesInOneHeader) {
    const VuxResult result = VuxWithLayout({"export", a, b, anim, "--to", "c", "--name", "logos"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& c = result.out;
    // Each entry is searched for separately, so the test fixes these pieces of text but not their
    // order. Only the table entry spans several lines, which fixes the order of the images inside
    // it.
    for (const char* line :
         {"#ifndef LOGOS_H\n", "#define LOGOS_WIDTH 20\n", "#define LOGOS_HEIGHT 12\n",
          "#define LOGOS_BYTES_PER_ROW 3\n", "static const unsigned char a[36] = {\n",
          "static const unsigned char b[36] = {\n", "static const unsigned char anim_0[36] = {\n",
          "static const unsigned char anim_1[36] = {\n",
          "static const unsigned char *const logos_images[4] = {\n    a,\n    b,\n    anim_0,\n"
          "    anim_1,\n};\n",
          "static const unsigned int logos_count = 4;\n"}) {
        EXPECT_NE(c.find(line), std::string::npos) << line << "\n" << c;
    }
    // Above each array: its size, layout and a preview of its bytes.
    EXPECT_NE(c.find("/* b: 20 x 12, rows-msb, 36 bytes\n * ###" + std::string(17, '.') + "\n"),
              std::string::npos)
        << c;
    // The second frame has its black column at 17, so a preview row is 17 dots, one # and 2 dots,
    // 20 characters in all.
    EXPECT_NE(
        c.find("/* anim_1: 20 x 12, rows-msb, 36 bytes\n * " + std::string(17, '.') + "#..\n"),
        std::string::npos);
    // The top comment says how the bytes are laid out.
    EXPECT_EQ(c.rfind("/* logos: 4 images of 20 x 12 pixels, 36 bytes each, rows-msb.\n"
                      " * 12 rows from the top, 3 bytes each; pixel x is in byte x / 8.\n",
                      0),
              0u)
        << c;
}

TEST_F(CHeader, NamesTheHeaderAfterItsFile) {
    // No --name is given, so the names come from the output file: my logos.h becomes my_logos,
    // with the space turned into an underscore, and MY_LOGOS_H for the guard.
    ASSERT_EQ(Vux({"export", a, b, "--to", "c", "-o", dir.File("my logos.h")}).status, 0);
    const std::string c = Text(ReadBytes(dir.File("my logos.h")));
    EXPECT_NE(c.find("#ifndef MY_LOGOS_H\n"), std::string::npos);
    EXPECT_NE(c.find("my_logos_images[2]"), std::string::npos);
    // Two inputs of one name keep apart.
    std::filesystem::create_directory(dir.File("other"));
    // The same bytes under the same file name in another folder: only the name can clash here, and
    // the second array gets the suffix _2.
    const std::string twin = dir.Write("other/a.bmp", ReadBytes(a));
    // With neither -o nor --name there is no file to name the table after, and it is called
    // all_images. Without the layout options an image takes 576 bytes.
    const VuxResult twins = Vux({"export", a, twin, "--to", "c"});
    EXPECT_NE(twins.out.find("static const unsigned char a_2[576]"), std::string::npos);
    EXPECT_NE(twins.out.find("all_images[2] = {\n    a,\n    a_2,\n};"), std::string::npos);
}

// The missing file stands between two good ones, so the run has images to write both before and
// after the failure. The header must still not appear, and the message names it as well as giving
// exit code 1.
TEST_F(CHeader, NotWrittenWhenAnInputFails) {
    const std::string header = dir.File("all.h");
    const VuxResult result =
        Vux({"export", a, dir.File("missing.bmp"), b, "--to", "c", "-o", header});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("vux: " + header + ": not written, as some inputs failed\n"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(header)) << "a table never silently lacks an image";
}

// Compiles programs with the compilers on this machine.
class CCompile : public CHeader {
  protected:
    // GTEST_SKIP returns from SetUp at once and the test body does not run, so on a machine
    // without one of the compilers the pictures are not built either.
    void SetUp() override {
        for (const char* compiler : {"gcc", "g++"}) {
            // std::system passes the line to the shell, whose command -v fails for a name it
            // cannot find; the redirection keeps the path it prints out of the test log.
            const std::string probe = std::string("command -v ") + compiler + " > /dev/null";
            if (std::system(probe.c_str()) != 0) {
                GTEST_SKIP() << compiler << " is not installed; the C output is not compiled";
            }
        }
        // The base SetUp has to be called by hand, since this one overrides it; without the call
        // a, b and anim would stay empty.
        CHeader::SetUp();
    }

    // Builds program.c beside header.h as C99 and as C++17, both pedantic
    // with every warning an error, runs each and expects the same output.
    std::string BuildAndRun(const std::string& program) {
        const std::string source = dir.Write("program.c", Bytes(program.begin(), program.end()));
        // -x c++ states the language outright, as the same program.c is built both times. With
        // -Werror even an unused or oddly typed name in the header fails the build.
        const std::vector<std::string> builds = {
            "gcc -std=c99 -pedantic -Wall -Wextra -Werror",
            "g++ -x c++ -std=c++17 -pedantic -Wall -Wextra -Werror"};
        std::string first;
        for (const std::string& build : builds) {
            // The steps are joined by &&, so a compiler error and a nonzero exit of the program
            // both end in the branch below. Compiler messages go to errors.txt and the program's
            // output to output.txt, both in the test folder.
            const std::string command = "cd '" + dir.Path().string() + "' && " + build +
                                        " program.c -o program 2> errors.txt && ./program > " +
                                        "output.txt";
            if (std::system(command.c_str()) != 0) {
                // Records the failure and returns an empty string, as a fatal assertion cannot
                // leave a function that returns a value. The caller's own comparison then fails
                // too.
                ADD_FAILURE() << build << ":\n"
                              << Text(ReadBytes(dir.File("errors.txt"))) << "\n"
                              << Text(ReadBytes(dir.File("header.h")));
                return "";
            }
            const std::string output = Text(ReadBytes(dir.File("output.txt")));
            // The C build runs first and sets the reference; the C++ build is compared with it.
            if (first.empty()) {
                first = output;
            }
            EXPECT_EQ(output, first) << build;
        }
        return first;
    }
};

TEST_F(CCompile, EveryStyleCompilesAndHoldsTheBytesOfBin) {
    // Four images of 36 bytes at two digits each make 288 characters.
    const std::string expected = BinHex();
    // Loops to all_count rather than a fixed 4, so a wrong count shows up as output of the wrong
    // length. The indices are unsigned like all_count, as a signed one would raise a comparison
    // warning, which -Werror turns into an error.
    const std::string program =
        "#include <stdio.h>\n"
        "#include \"header.h\"\n"
        "int main(void) {\n"
        "    unsigned int i, k;\n"
        "    for (i = 0; i < all_count; ++i) {\n"
        "        for (k = 0; k < " +
        std::to_string(kBytesPerImage) +
        "; ++k) {\n"
        "            printf(\"%02x\", all_images[i][k]);\n"
        "        }\n"
        "    }\n"
        "    return 0;\n"
        "}\n";
    // Each round overwrites header.h, and the same program must print the same bytes for each
    // style. --name all is needed because the file name alone would call the table header_images.
    for (const char* style : {"header", "plain", "arduino"}) {
        const VuxResult result =
            VuxWithLayout({"export", a, b, anim, "--to", "c", "--c-style", style, "--name", "all",
                           "-o", dir.File("header.h")});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(BuildAndRun(program), expected) << style;
    }
}

TEST_F(CCompile, ArduinoImagesLiveInProgramMemoryOnAvr) {
    // Both tools are needed: one builds the object, the other lists its sections. The base SetUp
    // has only looked for gcc and g++.
    if (std::system("command -v avr-gcc > /dev/null && command -v avr-objdump > /dev/null") != 0) {
        GTEST_SKIP() << "avr-gcc is not installed; the Arduino header is not built for AVR";
    }
    const VuxResult result = VuxWithLayout(
        {"export", a, b, "--to", "c", "--c-style", "arduino", "-o", dir.File("header.h")});
    ASSERT_EQ(result.status, 0) << result.err;
    // Reads each byte through pgm_read_byte, while the pointer header_images[i] is read as
    // ordinary data. Using the static arrays also keeps the optimiser from dropping them from the
    // object file. The program includes nothing but header.h, so the header itself must bring in
    // pgm_read_byte.
    const std::string program =
        "#include \"header.h\"\n"
        "unsigned char Sum(void);\n"
        "unsigned char Sum(void) {\n"
        "    unsigned int i, k;\n"
        "    unsigned char sum = 0;\n"
        "    for (i = 0; i < header_count; ++i) {\n"
        "        for (k = 0; k < HEADER_BYTES_PER_ROW * HEADER_HEIGHT; ++k) {\n"
        "            sum = (unsigned char)(sum + pgm_read_byte(&header_images[i][k]));\n"
        "        }\n"
        "    }\n"
        "    return sum;\n"
        "}\n";
    dir.Write("program.c", Bytes(program.begin(), program.end()));
    // Compiles without linking, as the sections of the object file are enough and there is no
    // main.
    const std::string command =
        "cd '" + dir.Path().string() +
        "' && avr-gcc -mmcu=atmega328p -Os -std=c99 -pedantic -Wall -Wextra -Werror -c "
        "program.c -o program.o 2> errors.txt && avr-objdump -h program.o > sections.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << Text(ReadBytes(dir.File("errors.txt")));
    const std::string sections = Text(ReadBytes(dir.File("sections.txt")));
    // objdump prints sizes in hexadecimal: 0x48 is 72, two images of 36 bytes. The table of
    // pointers is not part of that sum.
    EXPECT_NE(sections.find(".progmem.data 00000048"), std::string::npos)
        << "both images, 36 bytes each, in program memory:\n"
        << sections;
}

// A stand-in for Arduino.h with the core's own kinds of definition: plain
// and function-like macros, constants, typedefs, an object, and the C
// library headers the core includes.
const char* const kArduinoStandIn = R"(#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <math.h>
#ifdef __AVR__
#include <avr/pgmspace.h>
#include <avr/interrupt.h>
#else
#define pgm_read_byte(address) (*(const uint8_t *)(address))
#endif
#define HIGH 0x1
#define LOW 0x0
#define INPUT 0x0
#define OUTPUT 0x1
#define INPUT_PULLUP 0x2
#define PI 3.1415926535897932384626433832795
#define TWO_PI 6.283185307179586476925286766559
#define LSBFIRST 0
#define MSBFIRST 1
#define CHANGE 1
#define RISING 3
#define B101 5
#define LED_BUILTIN 13
#ifdef abs
#undef abs
#endif
#define min(a, b) ((a) < (b) ? (a) : (b))
#define max(a, b) ((a) > (b) ? (a) : (b))
#define abs(x) ((x) > 0 ? (x) : -(x))
#define constrain(x, low, high) ((x) < (low) ? (low) : ((x) > (high) ? (high) : (x)))
#define round(x) ((x) >= 0 ? (long)((x) + 0.5) : (long)((x) - 0.5))
#define sq(x) ((x) * (x))
#define bit(b) (1UL << (b))
#define bitRead(value, b) (((value) >> (b)) & 0x01)
#define lowByte(w) ((uint8_t)((w) & 0xff))
typedef bool boolean;
typedef uint8_t byte;
typedef unsigned int word;
static const uint8_t A0 = 14;
struct SerialPort {
    int speed;
};
extern struct SerialPort Serial;
void setup(void);
void loop(void);
void delay(unsigned long ms);
)";

// Images named after what Arduino's core and the C library define compile in
// a sketch (C++) for the host and for AVR, under names of their own.
TEST_F(CCompile, ArduinoNamesCompileInASketch) {
    struct Row {
        std::string file;
        std::string name;
    };
    // A name that the core or the C library defines gets the prefix img_; a plain HIGH[576] would
    // be expanded to 0x1[576]. The last four rows guard against prefixing too much: high differs
    // from HIGH by case, and B2 is not defined although B101 is.
    const std::vector<Row> rows = {
        {"HIGH.bmp", "img_HIGH"},
        {"OUTPUT.bmp", "img_OUTPUT"},
        {"PI.bmp", "img_PI"},
        {"min.bmp", "img_min"},
        {"round.bmp", "img_round"},
        {"bit.bmp", "img_bit"},
        {"A0.bmp", "img_A0"},
        {"B101.bmp", "img_B101"},
        {"Serial.bmp", "img_Serial"},
        {"LED_BUILTIN.bmp", "img_LED_BUILTIN"},
        {"free.bmp", "img_free"},
        {"sin.bmp", "img_sin"},
        {"high.bmp", "high"},
        {"B2.bmp", "B2"},
        {"A.bmp", "A"},
        {"Button.bmp", "Button"},
    };
    std::vector<std::string> args = {"export"};
    for (const Row& row : rows) {
        args.push_back(dir.Write(row.file, Bmp24(4, 4, Gradient)));
    }
    args.insert(args.end(), {"--to", "c", "--c-style", "arduino", "-o", dir.File("header.h")});
    ASSERT_EQ(Vux(args).status, 0);
    const std::string c = Text(ReadBytes(dir.File("header.h")));
    for (const Row& row : rows) {
        // The leading space and the bracket pin the whole name, so A cannot be found inside a
        // longer name that ends in A.
        EXPECT_NE(c.find(" " + row.name + "[576] PROGMEM"), std::string::npos) << row.file;
    }
    dir.Write("Arduino.h", Bytes(kArduinoStandIn, kArduinoStandIn + std::strlen(kArduinoStandIn)));
    // Arduino.h comes first, so its macros are active while header.h is read. The call of min
    // checks that the macro still works after the header, and the parameter of delay has no name
    // because -Wextra would report it as unused.
    const std::string sketch =
        "#include \"Arduino.h\"\n"
        "#include \"header.h\"\n"
        "struct SerialPort Serial;\n"
        "void delay(unsigned long) {}\n"
        "void setup(void) {}\n"
        "void loop(void) {\n"
        "    delay(pgm_read_byte(&header_images[header_count - 1][0]) + min(1, 2));\n"
        "}\n";
    dir.Write("sketch.cpp", Bytes(sketch.begin(), sketch.end()));
    std::vector<std::string> builds = {"g++ -std=c++17"};
    // The AVR build is an extra: without avr-g++ the test still runs for the host instead of being
    // skipped.
    if (std::system("command -v avr-g++ > /dev/null") == 0) {
        builds.push_back("avr-g++ -mmcu=atmega328p -Os -std=gnu++11");
    }
    for (const std::string& build : builds) {
        const std::string command = "cd '" + dir.Path().string() + "' && " + build +
                                    " -Wall -Wextra -Werror -c sketch.cpp -o sketch.o"
                                    " 2> errors.txt";
        EXPECT_EQ(std::system(command.c_str()), 0) << build << ":\n"
                                                   << Text(ReadBytes(dir.File("errors.txt")));
    }
}

TEST_F(CCompile, NamesFromAnyFileNameCompile) {
    struct Row {
        std::string file;
        std::string name;
    };
    // The rows cover keywords of C and C++, leading digits, library names and characters outside
    // ASCII. In Grüße 画像 the run üß becomes one underscore and the end is dropped, giving Gr_e; 画像
    // leaves nothing, so img stands alone. _Logo and a__b lose an underscore because such names
    // are reserved in C++.
    const std::vector<Row> rows = {
        {"int.bmp", "img_int"}, {"123-logo.png", "img_123_logo"}, {"Grüße 画像.bmp", "Gr_e"},
        {"画像.bmp", "img"},    {"main.bmp", "img_main"},         {"_Logo.bmp", "Logo"},
        {"a__b.bmp", "a_b"},    {"uint8_t.bmp", "img_uint8_t"},   {"class.bmp", "img_class"},
        {"and.bmp", "img_and"}, {"PROGMEM.bmp", "img_PROGMEM"},   {"9 lives.bmp", "img_9_lives"},
    };
    const Bytes picture = Bmp24(4, 4, Gradient);
    const Bytes png = EncodePng(render::RgbImage(4, 4, 0xFF000000u));
    std::vector<std::string> args = {"export"};
    for (const Row& row : rows) {
        const std::string path = dir.File(row.file);
        // The one .png row gets real PNG data, so that its content fits its extension.
        if (row.file.ends_with(".png")) {
            WriteBytes(path, png);
        } else {
            WriteBytes(path, picture);
        }
        args.push_back(path);
    }
    // The list ends with --c-style and no value; each round below adds its style to a copy, so the
    // list must not be run as it is.
    args.insert(args.end(), {"--to", "c", "-o", dir.File("header.h"), "--c-style"});
    const std::string program =
        "#include <stdio.h>\n"
        "#include \"header.h\"\n"
        "int main(void) {\n"
        "    printf(\"%u %d\", header_count, header_images[0][0]);\n"
        "    return 0;\n"
        "}\n";
    for (const char* style : {"header", "plain", "arduino"}) {
        std::vector<std::string> styled = args;
        styled.push_back(style);
        ASSERT_EQ(Vux(styled).status, 0) << style;
        const std::string c = Text(ReadBytes(dir.File("header.h")));
        for (const Row& row : rows) {
            EXPECT_NE(c.find(" " + row.name + "[576]"), std::string::npos) << row.file;
        }
        // The twelve rows give a count of 12. The byte after it depends on the picture and is not
        // checked here, though BuildAndRun still requires C and C++ to print the same one.
        EXPECT_EQ(BuildAndRun(program).substr(0, 3), "12 ") << style;
    }
}

}  // namespace
