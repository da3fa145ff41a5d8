// Files compiled into the program: its form descriptions and the files they
// name. Each windowing half keeps them in its toolkit's resources and
// defines ResourceBytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// The bytes of the program's resource called name ("MainFrm.dfm",
// "resources/logo.bmp"); EFOpenError "Cannot open resource ..." when the
// program has none of that name.
std::vector<std::uint8_t> ResourceBytes(const std::string& name);

}  // namespace vcl
