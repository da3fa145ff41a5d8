// Each fault's exception class and text, which every layer reports through
// FaultText: the readers, vux and both windowing halves.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"

using namespace vcl;

namespace {

// Runs each row of a fault table through FaultText and Raise with the same fault and format name,
// then compares the returned text, the class of the caught exception and its message with the row.
struct FaultCase {
    ReaderFault fault;
    // Leads the text for InvalidImage and InvalidFont, so "PNG" gives "PNG image is not valid";
    // the other rows pass an empty string.
    const char* format;
    const char* text;
    const std::type_info& raised;
};

TEST(ReaderFaults, EachFaultRaisesItsClassWithTheTextFaultTextGives) {
    const FaultCase cases[] = {
        {ReaderFault::Short, "", "Stream read error", typeid(EReadError)},
        {ReaderFault::InvalidBitmap, "", "Bitmap image is not valid", typeid(EInvalidGraphic)},
        {ReaderFault::InvalidIcon, "", "Icon image is not valid", typeid(EInvalidGraphic)},
        {ReaderFault::InvalidMetafile, "", "Metafile is not valid", typeid(EInvalidGraphic)},
        {ReaderFault::InvalidImage, "PNG", "PNG image is not valid", typeid(EInvalidGraphic)},
        {ReaderFault::InvalidFont, "BDF", "BDF font is not valid", typeid(EInvalidGraphic)},
        {ReaderFault::TooLarge, "", "Out of system resources", typeid(EOutOfResources)},
        {ReaderFault::OutOfResources, "", "Out of system resources", typeid(EOutOfResources)},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FaultText(c.fault, c.format), c.text);
        try {
            Raise(c.fault, c.format);
        } catch (const Exception& e) {
            // Catching by reference keeps the object's own class, so typeid tells EReadError from
            // its base Exception.
            EXPECT_EQ(typeid(e), c.raised);
            EXPECT_EQ(e.Message(), c.text);
        }
    }
}

}  // namespace
