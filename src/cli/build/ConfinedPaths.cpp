#include "cli/build/ConfinedPaths.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace cli {

bool ResolvesInside(const fs::path& folder, const fs::path& path) {
    std::error_code error;
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    // Part by part: /a/bc is not inside /a/b.
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) {
            continue;  // the empty last part of a folder written with a final separator
        }
        if (p == resolved.end() || *p != *r) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> OutsideProblem(const fs::path& folder, const std::string& relative) {
    const fs::path path(relative);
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
