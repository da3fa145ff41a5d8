// Pictures encoded in code with the format libraries, for the vux tests:
// PNG (libspng), JPEG (TurboJPEG) and WebP, still and animated (libwebp).
#pragma once

#include <cstdint>
#include <vector>

#include "TestFiles.h"
#include "cli/RgbImage.h"

// An RGBA PNG of 0xAARRGGBB pixels.
Bytes EncodePng(const cli::RgbImage& image);
// A baseline JPEG, no chroma subsampling, at the given quality (1-100).
Bytes EncodeJpeg(const cli::RgbImage& image, int quality);
// A lossless WebP.
Bytes EncodeWebp(const cli::RgbImage& image);
// A lossless animated WebP, one frame a tenth of a second.
Bytes EncodeAnimatedWebp(const std::vector<cli::RgbImage>& frames);

// The picture of Gradient (CliFixtures.h) as plain pixels.
cli::RgbImage GradientImage(int width, int height);
