// Implements vcl/shared/Resources.h: RCDATA resources of the program, named
// by the last part of the resource's name ("logo.bmp").
#include "vcl/shared/Resources.h"

#include "vcl/SysUtils.h"
#include "vcl/win32/Win32.h"

namespace vcl {

std::vector<std::uint8_t> ResourceBytes(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, last.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        throw EFOpenError("Cannot open resource " + last);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(module, found));
}

}  // namespace vcl
