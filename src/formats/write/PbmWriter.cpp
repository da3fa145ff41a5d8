/*
 * Builds a text header with the size in decimal and appends the pixel rows as Pack lays them out.
 */
#include "formats/write/PbmWriter.h"

#include <string>

#include "formats/Layouts.h"

namespace formats {

std::vector<std::uint8_t> WritePbm(const render::MonoImage& picture) {
    // The one newline after the height ends the header; whatever follows it is read as pixels.
    const std::string header =
        "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    const Layout rows{
        .width = picture.width, .height = picture.height, .packing = Packing::RowsMsb};
    std::vector<std::uint8_t> file(header.begin(), header.end());
    const std::vector<std::uint8_t> body = Pack(picture, rows);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace formats
