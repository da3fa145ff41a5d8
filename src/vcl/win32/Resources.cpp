// Implements vcl/Forms.h and vcl/ExtCtrls.h: RCDATA resources of the program.
#include "vcl/win32/Resources.h"

#include "vcl/SysUtils.h"
#include "vcl/win32/Win32.h"

namespace vcl {

std::vector<std::uint8_t> ResourceBytes(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        throw EFOpenError("Cannot open resource " + name);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(module, found));
}

}  // namespace vcl
