// The simple message box, the error box and the two guards that show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <stdexcept>
#include <string>

#include "../support/ModalBoxes.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/shared/MessageBoxes.h"

using namespace vcl;

namespace {

// Checks message boxes from their text up to the guards that show them. ErrorBoxText and WrapText
// are run over tables without any window. The later tests show real boxes under a ModalAnswerer,
// which presses the button it was told to and records each box, so that title, text, icon and
// buttons can be compared after the box has closed. Press comes before Run, since showing a box
// blocks until it is answered. The guard tests throw from an event, a guarded call or start-up
// code and expect the same error box.
struct FullStopCase {
    const char* name;
    std::string message;
    std::string shown;
};

class FullStopRule : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopRule, AddsAStopOnlyAfterAByteAboveTheStop) {
    // The full stop is byte 0x2E, and only the last byte counts. "C:/" ends in 0x2F and gets a
    // stop; "a," ends in 0x2C and a closing parenthesis is 0x29, so they get none. Bytes compare
    // as unsigned, so 0x80 is above the stop. "Done." is equal, not above, and an empty text stays
    // empty.
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// The function at the end names each test after its row. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopRule,
    ::testing::Values(
        FullStopCase{"Letter", "Bitmap image is not valid", "Bitmap image is not valid."},
        FullStopCase{"Digit", "Error 42", "Error 42."}, FullStopCase{"Slash", "C:/", "C:/."},
        FullStopCase{"Colon", "Reason:", "Reason:."}, FullStopCase{"Question", "Why?", "Why?."},
        FullStopCase{"HighByte", "caf\xC3\xA9", "caf\xC3\xA9."},
        FullStopCase{"Byte80", "x\x80", "x\x80."}, FullStopCase{"Tilde", "a~", "a~."},
        FullStopCase{"ClosingParenthesis", "Unknown picture file extension (.gif)",
                     "Unknown picture file extension (.gif)"},
        FullStopCase{"Comma", "a,", "a,"}, FullStopCase{"FullStop", "Done.", "Done."},
        FullStopCase{"Exclamation", "Stop!", "Stop!"},
        FullStopCase{"Space", "trailing ", "trailing "},
        FullStopCase{"ControlCharacter", "line\n", "line\n"}, FullStopCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<FullStopCase>& row) { return std::string(row.param.name); });

// Lines wrapped with every character (not byte) one pixel wide, so that the
// right answer can be read off the text.
struct WrapCase {
    const char* name;
    std::string text;
    int maxWidth;
    std::string wrapped;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

// Stands in for the font: the width of a text is its number of UTF-8 characters.
int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped. In C3 84 the first byte masks
        // to C0 and counts, the second masks to 80 and does not, so the pair is one character.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST_P(Wrapping, BreaksBetweenWordsAndInsideAWordOnlyBetweenCharacters) {
    // WrapText takes the measuring function as an argument, which is what lets the test do without
    // a font.
    EXPECT_EQ(WrapText(GetParam().text, CharacterCount, GetParam().maxWidth), GetParam().wrapped);
}

// In "one two three four" at width 9, "one two" takes 7 and adding " three" would make 13, so that
// space becomes the line break; "three four" is 10, one too many again. A word wider than the line
// starts on a new line and is then cut: "cdefgh" at 4 gives "cdef" and "gh". At width 0 each line
// still gets one character.
INSTANTIATE_TEST_SUITE_P(
    Messages, Wrapping,
    ::testing::Values(WrapCase{"Fits", "two words", 9, "two words"},
                      WrapCase{"BetweenWords", "one two three four", 9, "one two\nthree\nfour"},
                      WrapCase{"LineFeedsKept", "a\n\nb c", 3, "a\n\nb c"},
                      WrapCase{"LongWordOnANewLine", "ab cdefgh", 4, "ab\ncdef\ngh"},
                      WrapCase{"LongWordFirst", "abcdefg hi", 3, "abc\ndef\ng\nhi"},
                      WrapCase{"WholeCharacters",
                               "\xC3\x84\xC3\x84\xC3\x84\xF0\x9F\x99\x82\xC3\x84", 2,
                               "\xC3\x84\xC3\x84\n\xC3\x84\xF0\x9F\x99\x82\n\xC3\x84"},
                      WrapCase{"OneCharacterAtLeast", "abc", 0, "a\nb\nc"},
                      WrapCase{"SpacesKeptWhereTheyFit", "a  b c", 4, "a  b\nc"}),
    [](const ::testing::TestParamInfo<WrapCase>& row) { return std::string(row.param.name); });

// Returns the first box shown. If none appeared, an empty record comes back, so the caller's
// comparisons fail instead of reading from an empty list.
BoxRecord ShowAndAnswer(const std::function<void()>& show) {
    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run(show);
    return answer.Boxes().empty() ? BoxRecord{} : answer.Boxes().front();
}

TEST(MessageBox, SimpleBoxHasTheTitleTheTextNoIconAndOneOkForEnterAndEscape) {
    const BoxRecord box = ShowAndAnswer([] { ShowMessage("Error opening file for write"); });
    EXPECT_EQ(box.title, "VUX Writer");
    EXPECT_EQ(box.text, "Error opening file for write");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(box.defaultButton, "OK");
    EXPECT_EQ(box.escapeButton, "OK");
}

TEST(MessageBox, ErrorBoxHasTheStopIconAndTheFullStopRule) {
    // The exception is only built, not thrown; ShowException puts it in a box directly. Its text
    // ends in a letter, so a stop is added.
    const BoxRecord box = ShowAndAnswer(
        [] { Application->ShowException(EInvalidGraphic("Bitmap image is not valid")); });
    EXPECT_EQ(box.title, "VUX Writer");
    EXPECT_EQ(box.text, "Bitmap image is not valid.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(box.defaultButton, "OK");
    EXPECT_EQ(box.escapeButton, "OK");
}

TEST(MessageBox, TextIsPlainAndALineFeedStartsALine) {
    const std::string text = "The bit-depth is not 1-bit.\nConverting... May result in corruption";
    const BoxRecord box = ShowAndAnswer([&] { ShowMessage(text); });
    // No stop is added although the text ends in a letter: that rule belongs to the error box
    // alone.
    EXPECT_EQ(box.text.toStdString(), text);

    // The tags must come back as typed characters.
    const BoxRecord markup = ShowAndAnswer([] { ShowMessage("<b>not bold</b>"); });
    EXPECT_EQ(markup.text, "<b>not bold</b>");
}

TEST(MessageBox, LongLinesWrapBetweenWordsAtHalfTheScreenWidth) {
    std::string words;
    for (int i = 0; i < 60; ++i) {
        // Numbered words make a lost or swapped word visible when the lines are joined again at
        // the end.
        words += (i == 0 ? "" : " ") + std::string("word") + std::to_string(i);
    }
    int half = 0;
    QString shown;
    QFont font;
    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([&] {
        // The box exists only while ShowMessage runs, so a timer queued beforehand reads its
        // screen and font from inside the box's event loop and keeps them for the checks
        // afterwards.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda. half then stays 0, and the width checks below
            // fail too.
            ASSERT_NE(box, nullptr);
            half = box->screen()->availableGeometry().width() / 2;
            // This is the object name Qt gives the text label; the lines must be measured in the
            // font that label uses.
            font = box->findChild<QLabel*>("qt_msgbox_label")->font();
            // The limit of half the width is for the text; the box adds margins, so it may be
            // wider, but not wider than the work area.
            EXPECT_LE(box->width(), 2 * half);
        });
        ShowMessage(words);
    });
    ASSERT_EQ(answer.Boxes().size(), 1u);
    shown = answer.Boxes()[0].text;
    const QStringList lines = shown.split('\n');
    // With a single line nothing would have wrapped, and the checks below would say little.
    ASSERT_GT(lines.size(), 1);
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), half) << line.toStdString();
    }
    // Only spaces became line breaks: no word was cut.
    EXPECT_EQ(lines.join(' ').toStdString(), words);
}

TEST(MessageBox, AWordWiderThanALineIsBrokenBetweenCharacters) {
    // Smiling faces, each of which UTF-16 stores as two units.
    std::string word;
    // There is no space in the 600 faces, so each break has to fall inside the word.
    for (int i = 0; i < 600; ++i) {
        word += "\xF0\x9F\x99\x82";
    }
    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([&] { ShowMessage(word); });
    ASSERT_EQ(answer.Boxes().size(), 1u);
    const QStringList lines = answer.Boxes()[0].text.split('\n');
    ASSERT_GT(lines.size(), 1);
    for (const QString& line : lines) {
        // A cut through a face would leave its high surrogate at the end of one line and its low
        // surrogate at the start of the next.
        EXPECT_FALSE(line.front().isLowSurrogate() || line.back().isHighSurrogate())
            << line.toStdString();
    }
    // The lines are joined with nothing between them, because a break inside a word is added and
    // does not replace a space.
    EXPECT_EQ(lines.join(QString()).toStdString(), word);
}

// An object whose events fail the way a command can.
class Throwing : public QObject {
  public:
    std::function<void()> fail;

  protected:
    // When fail throws, the exception leaves through Qt's event delivery and the base class is not
    // called. fail must be set before a User event is posted, since calling an empty std::function
    // throws as well.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            fail();
        }
        return QObject::event(e);
    }
};

TEST(MessageGuard, AFailureInAnEventShowsTheErrorBoxAndTheLoopGoesOn) {
    Throwing target;
    target.fail = [] { throw EInvalidGraphic("Out of system resources"); };
    ModalAnswerer answer;
    answer.Press("OK");
    answer.Run([&] {
        // Qt takes ownership of a posted event, so it has to come from new. It is delivered by
        // ProcessMessages below.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        Application->ProcessMessages();
    });
    ASSERT_EQ(answer.Boxes().size(), 1u);
    EXPECT_EQ(answer.Boxes()[0].text, "Out of system resources.");
    EXPECT_EQ(answer.Boxes()[0].icon, QMessageBox::Critical);

    // The next event is served as usual.
    bool served = false;
    // The same object gets a handler that does not throw, outside answer.Run, as no box should
    // appear this time.
    target.fail = [&] { served = true; };
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    Application->ProcessMessages();
    EXPECT_TRUE(served);
}

TEST(MessageGuard, AnAbortIsDroppedWithoutAWord) {
    Throwing target;
    target.fail = [] { throw EAbort("silent"); };
    // Without a Press there is no answer prepared.
    ModalAnswerer answer;  // no box expected
    answer.Run([&] {
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        Application->ProcessMessages();
    });
    EXPECT_TRUE(answer.Boxes().empty());
}

TEST(MessageGuard, FailuresOutsideTheLibraryShowTheirOwnText) {
    struct Case {
        std::function<void()> fail;
        QString shown;
    };
    // A standard exception shows its what() text, but bad_alloc gets a fixed wording, and a thrown
    // value that is no exception, such as 42, gets a general one. All three then go through the
    // full stop rule.
    const Case cases[] = {
        {[] { throw std::runtime_error("disk on fire"); }, "disk on fire."},
        {[] { throw std::bad_alloc(); }, "Out of memory."},
        {[] { throw 42; }, "Unknown exception."},
    };
    for (const Case& c : cases) {
        ModalAnswerer answer;
        answer.Press("OK");
        answer.Run([&] { Guarded(nullptr, c.fail); });
        ASSERT_EQ(answer.Boxes().size(), 1u);
        EXPECT_EQ(answer.Boxes()[0].text, c.shown);
    }
}

TEST(EntryGuard, AStartUpFailureShowsTheErrorBoxAndTheProgramReturnsZero) {
    // Starts at -1, so that the 0 expected below can only come from RunApplication.
    int result = -1;
    ModalAnswerer answer;
    answer.Press("OK");
    // argv holds pointers to writable characters and ends with a null pointer, hence an array
    // rather than a literal.
    char name[] = "vuxwriter";
    char* argv[] = {name, nullptr};
    answer.Run([&] {
        result = RunApplication(1, argv, [] {
            Application->Initialize();
            // The title is set before the throw, so the error box can already carry it.
            Application->SetTitle("VUX Writer");
            throw EFOpenError("Cannot open form description :/forms/Missing.dfm");
        });
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(answer.Boxes().size(), 1u);
    EXPECT_EQ(answer.Boxes()[0].title, "VUX Writer");
    EXPECT_EQ(answer.Boxes()[0].text, "Cannot open form description :/forms/Missing.dfm.");
    EXPECT_EQ(answer.Boxes()[0].icon, QMessageBox::Critical);
    // The test's own application object is back.
    EXPECT_EQ(Application->Title(), "VUX Writer");
}

TEST(EntryGuard, ANormalRunReturnsZeroAndDescribesTheProgram) {
    char name[] = "vuxwriter";
    char* argv[] = {name, nullptr};
    bool ran = false;
    // The function given here returns at once without showing a form, and RunApplication returns
    // after it.
    EXPECT_EQ(RunApplication(1, argv, [&] { ran = true; }), 0);
    EXPECT_TRUE(ran);
    // Both values are still readable after RunApplication has returned.
    EXPECT_EQ(QCoreApplication::applicationName(), "vuxwriter");
    EXPECT_FALSE(QCoreApplication::applicationVersion().isEmpty());
}

}  // namespace
