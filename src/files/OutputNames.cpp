/*
 * Puts a suffix, or a zero-padded frame number, between the stem and the extension of a file name.
 */
#include "files/OutputNames.h"

#include <algorithm>
#include <filesystem>

#include "vcl/SysUtils.h"

namespace files {

std::string SuffixedFileName(const std::string& name, const std::string& suffix) {
    std::filesystem::path path = vcl::FileSystemPath(name);
    path.replace_filename(vcl::FileSystemPath(vcl::FileNameOf(path.stem()) + "-" + suffix +
                                              vcl::FileNameOf(path.extension())));
    return vcl::FileNameOf(path);
}

std::string NumberedFileName(const std::string& name, std::size_t index, std::size_t count) {
    if (count <= 1) {
        return name;
    }
    // The last index, count - 1, sets the width: 1001 frames need four digits. index must be below
    // count, or the padding length could wrap.
    const std::size_t digits = std::max<std::size_t>(3, std::to_string(count - 1).size());
    std::string number = std::to_string(index);
    number.insert(0, digits - number.size(), '0');
    return SuffixedFileName(name, number);
}

}  // namespace files
