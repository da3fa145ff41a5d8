// Minimal icon and metafile files built in code for tests and seeds.
#pragma once

#include "BmpBuilder.h"

// An icon directory of the given resource type with one 2 x 2, 24-bit
// entry: top row red, blue; bottom row green, and a pixel the mask hides.
inline Bytes BuildIcon(std::uint16_t type = 1) {
    Bytes image;
    PutLe(image, 40, 4);
    PutLe(image, 2, 4);
    PutLe(image, 4, 4);  // colour rows and mask rows
    PutLe(image, 1, 2);
    PutLe(image, 24, 2);
    for (int i = 0; i < 6; ++i) {
        PutLe(image, 0, 4);
    }
    // Colour rows from the bottom: green, white / red, blue.
    const Bytes colour = {0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
    image.insert(image.end(), colour.begin(), colour.end());
    // Mask rows from the bottom: the second pixel of the bottom row is transparent.
    const Bytes mask = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
    image.insert(image.end(), mask.begin(), mask.end());

    Bytes file;
    PutLe(file, 0, 2);
    PutLe(file, type, 2);
    PutLe(file, 1, 2);
    file.push_back(2);
    file.push_back(2);
    file.push_back(0);
    file.push_back(0);
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    PutLe(file, image.size(), 4);
    PutLe(file, 22, 4);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// An enhanced metafile: the 100-byte header record, one more record and
// the end-of-file record; bounds 0,0 .. 31,15.
inline Bytes BuildEmf() {
    Bytes file;
    PutLe(file, 1, 4);    // EMR_HEADER
    PutLe(file, 100, 4);  // its size
    for (const std::uint32_t v : {0u, 0u, 31u, 15u, 0u, 0u, 846u, 423u}) {
        PutLe(file, v, 4);
    }
    PutLe(file, 0x464D4520, 4);  // " EMF"
    PutLe(file, 0x10000, 4);
    PutLe(file, 100 + 12 + 20, 4);  // total size
    file.resize(100, 0);
    PutLe(file, 70, 4);  // EMR_SAVEDC
    PutLe(file, 12, 4);
    PutLe(file, 0, 4);
    PutLe(file, 14, 4);  // EMR_EOF
    PutLe(file, 20, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    PutLe(file, 20, 4);
    return file;
}

// A Windows metafile (without placeable header): header and end record.
inline Bytes BuildWmf() {
    Bytes file;
    PutLe(file, 1, 2);      // in memory
    PutLe(file, 9, 2);      // header words
    PutLe(file, 0x300, 2);  // version
    PutLe(file, 9 + 3, 4);  // size in words
    PutLe(file, 0, 2);      // objects
    PutLe(file, 3, 4);      // largest record
    PutLe(file, 0, 2);
    PutLe(file, 3, 4);  // end record: 3 words, function 0
    PutLe(file, 0, 2);
    return file;
}

// The placeable header (bounding box 0,0 .. 1440,720 at 1440 units an inch)
// followed by a Windows metafile.
inline Bytes BuildPlaceable(const Bytes& wmf = BuildWmf()) {
    Bytes file;
    PutLe(file, 0x9AC6CDD7, 4);
    PutLe(file, 0, 2);
    for (const std::uint16_t v : {0, 0, 1440, 720, 1440}) {
        PutLe(file, v, 2);
    }
    PutLe(file, 0, 4);
    std::uint16_t sum = 0;
    for (std::size_t at = 0; at < 20; at += 2) {
        sum ^= static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8));
    }
    PutLe(file, sum, 2);
    file.insert(file.end(), wmf.begin(), wmf.end());
    return file;
}
