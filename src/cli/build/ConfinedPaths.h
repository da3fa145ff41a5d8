// Paths a manifest names, kept inside the manifest's folder: a manifest
// from someone else's branch must not read or write files elsewhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace cli {

// What keeps `relative` from naming a file inside `folder`, or nothing when
// it does: an absolute path (a root or a drive), a ".." part, or a path
// whose resolved location (every symbolic link followed, the parts that do
// not exist yet taken as written) lies outside the folder's own.
std::optional<std::string> OutsideProblem(const std::filesystem::path& folder,
                                          const std::string& relative);

// True when path, resolved as above, lies inside folder (resolved too).
bool ResolvesInside(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace cli
