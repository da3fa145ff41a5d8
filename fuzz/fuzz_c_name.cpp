// Fuzz target: C names made from file names. Whatever the name, the result
// is a usable C identifier.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/write/CIdentifiers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (!formats::IsUsableName(formats::IdentifierFrom(name))) {
        std::abort();
    }
    return 0;
}
