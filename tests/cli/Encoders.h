// Pictures encoded in code with the format libraries, for the vux tests:
// PNG (libspng), JPEG (TurboJPEG), WebP, still and animated (libwebp), and
// TIFF (libtiff).
#pragma once

#include <cstdint>
#include <vector>

#include "TestFiles.h"
#include "render/RgbImage.h"

// An RGBA PNG of 0xAARRGGBB pixels.
Bytes EncodePng(const render::RgbImage& image);
// A baseline JPEG, no chroma subsampling, at the given quality (1-100).
Bytes EncodeJpeg(const render::RgbImage& image, int quality);
// A lossless WebP.
Bytes EncodeWebp(const render::RgbImage& image);
// A lossless animated WebP, one frame a tenth of a second.
Bytes EncodeAnimatedWebp(const std::vector<render::RgbImage>& frames);

// How a TIFF holds its pixels: 8 or 16 bits a value, and its alpha
// premultiplied (associated) or not.
struct TiffForm {
    int bits = 8;
    bool associatedAlpha = false;
};
// An RGBA TIFF, each image a page.
Bytes EncodeTiff(const std::vector<render::RgbImage>& pages, TiffForm form = {});

// The picture of Gradient (CliFixtures.h) as plain pixels.
render::RgbImage GradientImage(int width, int height);
