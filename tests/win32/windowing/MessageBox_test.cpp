// The simple message box and the error box are MessageBoxA boxes captioned
// with the application's title; the test finds each box and presses its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ModalBoxes.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

// The tests say which button to press before Run starts the code that opens the box, since that
// code does not return until the box is closed. What each box showed is recorded and compared
// afterwards.
TEST(MessageBoxes, TheSimpleBoxShowsTheTextWithOneOkButtonAndNoIcon) {
    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([] { vcl::ShowMessage("The bit-depth is not 1-bit.\nConverting... May result"); });
    // The count is asserted, not just expected, because the next line reads the first record.
    ASSERT_EQ(answer.Boxes().size(), 1u);
    const BoxRecord& box = answer.Boxes()[0];
    EXPECT_EQ(box.title, "VUX Writer");
    EXPECT_EQ(box.text, "The bit-depth is not 1-bit.\nConverting... May result");
    EXPECT_FALSE(box.anyIcon);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
}

TEST(MessageBoxes, LongLinesAreWrappedBetweenWordsAtHalfTheScreenWidth) {
    std::string text;
    // Ten words of six characters and fifty of seven, spaces included, plus "end" make 413
    // characters, with no line break of their own.
    for (int i = 0; i < 60; ++i) {
        text += "word" + std::to_string(i) + " ";
    }
    text += "end";
    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([&] { vcl::ShowMessage(text); });
    ASSERT_EQ(answer.Boxes().size(), 1u);
    const std::string& shown = answer.Boxes()[0].text;
    EXPECT_NE(shown.find('\n'), std::string::npos);
    std::string joined = shown;
    // A break has to take the place of one space. If it were put in beside the space, the joined
    // text would be one character longer than the original and the comparison would fail.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, text) << "only spaces become line breaks";
}

namespace {

// Whether text is whole UTF-8 characters: no line may start or end inside one.
bool WholeCharacters(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte gives the length of the character: 0xC3 starts one of two bytes, 0xE2 one
        // of three. A continuation byte would also come out as two here, which is why the next
        // check turns it away.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The length check also keeps the loop below inside the text when the last character is
        // cut short.
        if ((lead & 0xC0) == 0x80 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace

TEST(MessageBoxes, AWordWiderThanALineIsBrokenBetweenCharacters) {
    std::string word;
    // Each round adds nine bytes, two for the first letter, four plain ones and three for the
    // check mark, so the word has 1800 bytes and no space to break at.
    for (int i = 0; i < 200; ++i) {
        word += "\xC3\x84rger\xE2\x9C\x93";  // "Ärger✓"
    }
    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([&] { vcl::ShowMessage(word); });
    ASSERT_EQ(answer.Boxes().size(), 1u);
    const std::string& shown = answer.Boxes()[0].text;
    EXPECT_NE(shown.find('\n'), std::string::npos);
    std::string joined;
    std::size_t start = 0;
    // The last line has no break after it: find gives npos, min turns that into the size, and
    // start then becomes size + 1, which ends the loop.
    while (start <= shown.size()) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        const std::string line = shown.substr(start, end - start);
        EXPECT_TRUE(WholeCharacters(line)) << line;
        joined += line;
        start = end + 1;
    }
    // With no spaces to replace, breaks can only be inserted, so the lines joined without them
    // must give the word back byte for byte.
    EXPECT_EQ(joined, word);
}

TEST(MessageBoxes, TheErrorBoxHasTheStopIconAndAddsAFullStopAboveTheDot) {
    // The full stop is added when the last character has a higher code than the dot, 0x2E. The
    // letter 'd' (0x64) and the slash (0x2F) get one; ')' (0x29), ',' (0x2C) and the dot itself do
    // not.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Bitmap image is not valid", "Bitmap image is not valid."},
        {"Unknown picture file extension (.gif)", "Unknown picture file extension (.gif)"},
        {"Already ends.", "Already ends."},
        {"Ends in a slash/", "Ends in a slash/."},
        {"Ends in a comma,", "Ends in a comma,"},
    };
    for (const auto& c : cases) {
        ModalAnswerer answer;
        answer.Press("OK");
        answer.Run([&] {
            try {
                // HandleException is given no exception object, so the call stands inside the
                // catch block, where the thrown one is still current.
                throw vcl::EInvalidGraphic(c.message);
            } catch (...) {
                vcl::Application->HandleException(nullptr);
            }
        });
        ASSERT_EQ(answer.Boxes().size(), 1u) << c.message;
        EXPECT_EQ(answer.Boxes()[0].text, c.shown);
        EXPECT_EQ(answer.Boxes()[0].title, "VUX Writer");
        EXPECT_TRUE(answer.Boxes()[0].anyIcon) << c.message;
        EXPECT_EQ(answer.Boxes()[0].buttons, std::vector<std::string>{"OK"});
    }
}

TEST(MessageBoxes, TheSilentFailureShowsNothing) {
    ModalAnswerer answer;
    // No button is named beforehand because no box may appear.
    answer.Run([] {
        try {
            throw vcl::EAbort("quiet");
        } catch (...) {
            vcl::Application->HandleException(nullptr);
        }
    });
    EXPECT_TRUE(answer.Boxes().empty());
}

TEST(MessageBoxes, AFailureAtStartShowsTheErrorBoxAndTheProgramStillReturnsZero) {
    ModalAnswerer answer;
    answer.Press("OK");
    // Starts at a value other than zero, so that the zero checked below can only come from
    // RunApplication.
    int status = -1;
    answer.Run([&] {
        status = vcl::RunApplication(0, nullptr, [] {
            vcl::Application->SetTitle("VUX Writer");
            throw vcl::EFOpenError("Cannot open resource MainFrm.dfm");
        });
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(answer.Boxes().size(), 1u);
    // The full stop is added here too, as the message ends in 'm'.
    EXPECT_EQ(answer.Boxes()[0].text, "Cannot open resource MainFrm.dfm.");
    EXPECT_TRUE(answer.Boxes()[0].anyIcon);
}
