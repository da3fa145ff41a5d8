// The form description: its text, and building a form from it.
#include <gtest/gtest.h>

#include <string>

#include "TestForm.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionParser.h"

using namespace vcl;

namespace {

// Tests the form description at two levels: ParseFormDescription, which turns text into a tree of
// objects, properties and values, and the TTestForm constructor, which builds a live form from a
// description file. The parser tests work on strings in memory; this helper wraps one value in a
// minimal object so that it can be checked alone. The FormReader tests use the files of their
// fixture, and ReadError rewrites the description with one change and returns the resulting
// message. Syntax faults are reported by line, while faults found in building the form name the
// component and, where there is one, the property or member.
TFormValue ParseOneValue(const std::string& value) {
    const FormObject root = ParseFormDescription("object A: TA\n  P = " + value + "\nend\n");
    EXPECT_EQ(root.properties.size(), 1u);
    return root.properties.at(0).value;
}

TEST(FormParser, ReadsEveryKindOfValue) {
    EXPECT_EQ(ParseOneValue("-11").integer, -11);
    // A dollar sign starts a hexadecimal number: 1 * 16 + 15 = 31.
    EXPECT_EQ(ParseOneValue("$1F").integer, 31);
    // The lowest 64-bit value has no positive counterpart, so the digits can't be read as a signed
    // number first and negated afterwards.
    EXPECT_EQ(ParseOneValue("-9223372036854775808").integer, INT64_MIN);
    // A doubled quote inside a string stands for one quote.
    EXPECT_EQ(ParseOneValue("'it''s'").text, "it's");
    // Quoted parts and character codes that touch form one string.
    EXPECT_EQ(ParseOneValue("'a'#13#10'b'").text, "a\r\nb");
    // A code is a Unicode character, stored as UTF-8: 233 is U+00E9, which takes the two bytes C3
    // A9.
    EXPECT_EQ(ParseOneValue("#233").text, "\xC3\xA9");
    // A value may begin on the line after its equals sign, and a plus joins strings across lines.
    EXPECT_EQ(ParseOneValue("\n    'All (*.gif;*' +\n    '.bmp)'").text, "All (*.gif;*.bmp)");
    const TFormValue identifier = ParseOneValue("bsSingle");
    EXPECT_EQ(identifier.kind, TFormValue::Identifier);
    EXPECT_EQ(identifier.text, "bsSingle");
    const TFormValue set = ParseOneValue("[biSystemMenu, biMinimize]");
    EXPECT_EQ(set.kind, TFormValue::Set);
    EXPECT_EQ(set.items, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
    EXPECT_TRUE(ParseOneValue("[]").items.empty());
    // Digits in braces are hexadecimal in either case, and may be split by spaces and line breaks:
    // the last pair, 10, is 16.
    EXPECT_EQ(ParseOneValue("{0A ff\n 10}").bytes, (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
}

TEST(FormParser, ReadsNestedObjectsAndDottedNames) {
    const FormObject root = ParseFormDescription(
        "object Main: TMain\n  Font.Height = -11\n  object Child: TChild\n    Left = 3\n  end\n"
        "END\n");
    EXPECT_EQ(root.name, "Main");
    EXPECT_EQ(root.className, "TMain");
    // A dotted name stays one property name in the tree and makes no nested object. The capital
    // END above closes the form just as "end" does.
    EXPECT_EQ(root.properties.at(0).name, "Font.Height");
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "Child");
    EXPECT_EQ(root.children[0].properties.at(0).value.integer, 3);
}

TEST(FormParser, FaultsNameTheirLine) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"object A: TA\n  P = 'open\nend\n", "line 2: unterminated string"},
        {"object A: TA\n  P 1\nend\n", "line 2: '=' expected"},
        {"object A: TA\n  P = 1\n", "line 3: 'end' of A expected"},
        {"object A TA\nend\n", "line 1: ':' expected"},
        {"object A: TA\nend\nend\n", "line 3: text after the last 'end'"},
        {"object A: TA\n  P = {0A F}\nend\n", "line 2: odd number of hexadecimal digits"},
        {"object A: TA\n  P = 99999999999999999999\nend\n", "line 2: number out of range"},
        {"object A: TA\n  P = 'a' +\nend\n", "line 3: string expected after '+'"},
    };
    for (const auto& c : cases) {
        try {
            ParseFormDescription(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), std::string("Error reading form description, ") + c.fault);
        }
    }
}

class FormReader : public ::testing::Test {
  protected:
    // Builds the test form from the description with one line replaced.
    std::string ReadError(const std::string& from, const std::string& to) {
        // Starts from the unchanged text on each call, so the edits of several calls in one test
        // do not add up.
        std::string text = kTestFormText;
        const auto at = text.find(from);
        // ASSERT can't be used in a method that returns a value. If the text is not found, the
        // replace below throws.
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        files.Rewrite(text);
        try {
            TTestForm form(Application, files.Path());
        } catch (const EReadError& e) {
            return e.Message();
        } catch (const Exception& e) {
            // The prefix makes the comparison with the expected message fail and shows what was
            // thrown instead.
            return "not a read error: " + e.Message();
        }
        return "read without error";
    }

    TestFormFiles files;
};

TEST_F(FormReader, BuildsTheMembersSetsTheirPropertiesAndBindsTheHandlers) {
    TTestForm form(Application, files.Path());
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Caption(), "VUX Writer");
    EXPECT_EQ(form.ClientWidth(), 160);
    EXPECT_EQ(form.ClientHeight(), 94);
    EXPECT_EQ(form.BorderStyle(), bsSingle);
    EXPECT_EQ(form.BorderIcons(), unsigned{biSystemMenu | biMinimize});

    ASSERT_NE(form.Image, nullptr);
    EXPECT_EQ(form.Image->Name(), "Image");
    EXPECT_EQ(form.Image->Owner(), &form);
    EXPECT_EQ(form.Image->Parent(), &form);
    EXPECT_EQ(form.Image->Left(), 32);
    EXPECT_EQ(form.Image->Width(), 96);
    EXPECT_EQ(form.Image->Hint(), "96x48 pixels, 1-bit");
    EXPECT_EQ(form.Image->Picture()->Bitmap()->Width(), 96);
    EXPECT_EQ(form.Image->Picture()->Bitmap()->PixelFormat(), pf1bit);
    // Two neighbouring pixels of different colours show that the picture's content was loaded, not
    // just its size.
    EXPECT_EQ(form.Image->Canvas()->Pixels(10, 5), clBlack);
    EXPECT_EQ(form.Image->Canvas()->Pixels(11, 5), clWhite);

    ASSERT_NE(form.FirstBtn, nullptr);
    EXPECT_EQ(form.FirstBtn->Caption(), "&Load...");
    EXPECT_EQ(form.FirstBtn->TabOrder(), 0);
    // Clicking shows that the name in the description was bound to the form's own method; the
    // second button has no handler and its event stays empty.
    form.FirstBtn->Click();
    EXPECT_EQ(form.clicks, 1);
    EXPECT_FALSE(form.SecondBtn->OnClick);

    ASSERT_NE(form.OpenDialog, nullptr);
    EXPECT_EQ(form.OpenDialog->Filter(), "Bitmaps (*.bmp)|*.bmp|All (*.bmp;*.bit)|*.bmp;*.bit");
    EXPECT_EQ(form.OpenDialog->Options(),
              unsigned{ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing});
    EXPECT_EQ(form.OpenDialog->FileName(), "");
    EXPECT_EQ(form.OpenDialog->FilterIndex(), 1);
    EXPECT_EQ(form.SaveDialog->FileName(), "Screen.bit");
    EXPECT_EQ(form.SaveDialog->ClassName(), "TSaveDialog");
}

TEST_F(FormReader, EachFaultIsAClearReadError) {
    EXPECT_EQ(ReadError("    AutoSize = False\n", "    Foo = 1\n"),
              "Error reading Image.Foo: Property Foo does not exist");
    // The class in the description must match that of the form's member, and each object needs a
    // member of its own name, as the next case shows.
    EXPECT_EQ(ReadError("object FirstBtn: TButton", "object FirstBtn: TImage"),
              "Error reading TestForm.FirstBtn: Class TImage does not match TButton");
    EXPECT_EQ(ReadError("object SecondBtn: TButton", "object ThirdBtn: TButton"),
              "Error reading TestForm.ThirdBtn: Field ThirdBtn does not exist");
    EXPECT_EQ(ReadError("OnClick = FirstBtnClick", "OnClick = SecondBtnClick"),
              "Error reading FirstBtn.OnClick: Method SecondBtnClick does not exist");
    // The handler named here exists, so the fault lies with the property, which a button does not
    // have.
    EXPECT_EQ(ReadError("    Caption = '&Save...'\n", "    OnDropFile = FirstBtnClick\n"),
              "Error reading SecondBtn.OnDropFile: Property OnDropFile does not exist");
    EXPECT_EQ(ReadError("object TestForm: TTestForm", "object TestForm: TForm"),
              "Error reading TestForm: Class TForm does not match TTestForm");
    // A quoted number is not converted to an integer.
    EXPECT_EQ(ReadError("  ClientWidth = 160", "  ClientWidth = '160'"),
              "Error reading TestForm.ClientWidth: Invalid property value");
    EXPECT_EQ(ReadError("  BorderStyle = bsSingle", "  BorderStyle = bsRound"),
              "Error reading TestForm.BorderStyle: Invalid property value");
    // The resource is looked for in the resources folder of the test's directory, and the message
    // gives the whole path.
    EXPECT_EQ(ReadError("'picture.bmp'", "'missing.bmp'"),
              "Error reading Image.Picture.Resource: Cannot open resource " +
                  files.dir.File("resources/missing.bmp"));
    // A stray bracket is a syntax fault, so the message has a line number, which depends on the
    // layout of kTestFormText.
    EXPECT_EQ(ReadError("    Left = 32\n", "    Left = ]\n"),
              "Error reading form description, line 19: property value expected");
}

TEST_F(FormReader, AMissingDescriptionIsAnOpenError) {
    // A missing file raises another exception than a faulty description, so a caller can tell the
    // two apart.
    EXPECT_THROW(TTestForm(Application, files.dir.File("nothing.dfm")), EFOpenError);
}

}  // namespace
