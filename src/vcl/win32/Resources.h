// Implements vcl/Forms.h and vcl/ExtCtrls.h: files compiled into the program
// as RCDATA resources by its resource script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// The bytes of the RCDATA resource named by the last part of path ("MainFrm.dfm",
// "logo.bmp"); EFOpenError when the program has none of that name.
std::vector<std::uint8_t> ResourceBytes(const std::string& path);

}  // namespace vcl
