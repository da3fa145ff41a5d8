// The C output of export --compress rle|delta: the images compressed
// (FrameCodec.h) into one array, with a decoder in plain C beside them.
//
//   NAME_data[]       the images' streams, one after another
//   NAME_offsets[]    where each image's stream starts in NAME_data, and the
//                     end of the last (NAME_count + 1 numbers)
//   NAME_durations[]  with frame timing, as in a plain header
//   NAME_count        the number of images
//   NAME_decode(index, out)
//                     writes image index (0 to NAME_count - 1) into out,
//                     NAME_BYTES bytes in the export's layout: exactly the
//                     bytes the plain header's array of that image holds.
//                     It may be called for any image in any order; it keeps
//                     no state, and an index past the last writes nothing.
//
// In the Arduino style the arrays are in PROGMEM and the decoder reads them
// with pgm_read_byte, pgm_read_word and pgm_read_dword (defined as plain
// reads where the platform has no such calls). The first line of NAME_data's
// comment is what vux reads back (read/CSourceInput.h).
#pragma once

#include <string>
#include <vector>

#include "formats/Layouts.h"
#include "formats/write/CSource.h"

namespace formats {

// The file for the images, all layout.width x layout.height, with
// format.compression rle or delta; 8-bit words, no masks.
std::string CompressedSource(const std::vector<NamedImage>& images, const std::string& name,
                             const Layout& layout, const CFormat& format);

// What NAME_data's comment calls the images: "N images compressed with rle".
std::string CompressedWhat(std::size_t count, Compression compression);

}  // namespace formats
