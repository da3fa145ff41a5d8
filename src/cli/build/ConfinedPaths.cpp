#include "cli/build/ConfinedPaths.h"

#include <algorithm>
#include <optional>

#include "vcl/SysUtils.h"

namespace fs = std::filesystem;

namespace cli {

// The path made absolute, every symbolic link in the part that exists
// followed, the rest taken as written.
std::optional<fs::path> Resolved(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        return std::nullopt;
    }
    fs::path resolved = fs::weakly_canonical(absolute, error);
    if (error) {
        return std::nullopt;
    }
    return resolved;
}

bool ResolvesInside(const fs::path& folder, const fs::path& path) {
    const std::optional<fs::path> root = Resolved(folder);
    const std::optional<fs::path> resolved = Resolved(path);
    if (!root || !resolved) {
        return false;
    }
    // Part by part: /a/bc is not inside /a/b.
    auto p = resolved->begin();
    for (const fs::path& part : *root) {
        if (part.empty()) {
            continue;  // the empty last part of a folder written with a final separator
        }
        if (p == resolved->end() || *p != part) {
            return false;
        }
        ++p;
    }
    return true;
}

std::optional<std::string> OutsideProblem(const fs::path& folder, const std::string& relative) {
    const fs::path path = vcl::FileSystemPath(relative);
    if (relative.empty()) {
        return "is empty";
    }
    if (path.has_root_name() || path.has_root_directory()) {
        return "is absolute; paths in a manifest are relative to its folder";
    }
    if (std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; })) {
        return "has '..'; paths in a manifest stay inside its folder";
    }
    if (!ResolvesInside(folder, folder / path)) {
        return "leads outside the manifest's folder through a symbolic link";
    }
    return std::nullopt;
}

}  // namespace cli
