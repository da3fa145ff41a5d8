/*
 * Joins shaping and quantising into whole renders. Render streams rows from one to the other,
 * while Shape and Quantize run the stages apart with a full target image between them.
 * StagedRender keeps that image and the auto levels, and makes them again when the options they
 * depend on change.
 */
#include "render/Render.h"

#include <algorithm>

#include "render/AutoLevels.h"
#include "render/Quantize.h"
#include "render/Shape.h"
#include "render/WindowResult.h"

namespace render {

MonoImage Render(const PixelRows& picture, const RenderOptions& options) {
    if (!options.Any()) {
        return WindowResult(picture);
    }
    const PictureSize size = options.Size();
    Quantizer quantizer(size.width, size.height, options, AutoLevelsOf(picture, options));
    ShapeRows(picture, options, [&](const std::uint32_t* row) { quantizer.Add(row); });
    return quantizer.Take();
}

MonoImage Render(const vcl::TBitmap& picture, const RenderOptions& options) {
    // The temporary BitmapRows lives until this full expression ends, which covers the whole
    // render.
    return Render(BitmapRows(picture), options);
}

RgbImage Shape(const PixelRows& picture, const RenderOptions& options) {
    const PictureSize size = options.Size();
    RgbImage shaped(size.width, size.height);
    int y = 0;
    ShapeRows(picture, options,
              [&](const std::uint32_t* row) { std::copy_n(row, size.width, &shaped.At(0, y++)); });
    return shaped;
}

MonoImage Quantize(const RgbImage& shaped, const RenderOptions& options, Levels levels) {
    Quantizer quantizer(shaped.width, shaped.height, options, levels);
    for (int y = 0; y < shaped.height; ++y) {
        quantizer.Add(shaped.Row(y));
    }
    return quantizer.Take();
}

MonoImage StagedRender::Render(const RenderOptions& options) {
    if (!options.Any()) {
        return WindowResult(picture_);
    }
    // Shaping runs before its options are recorded, so if it throws, the old pixels and their key
    // still match.
    if (!shapedFor_ || !shapedFor_->SameShaping(options)) {
        shaped_ = Shape(picture_, options);
        shapedFor_ = options;
    }
    return Quantize(shaped_, options, AutoLevels(options));
}

Levels StagedRender::AutoLevels(const RenderOptions& options) {
    if (!options.autoLevels) {
        return {};
    }
    // levels_ is tested as well because an empty levelsCrop_ is a valid key, meaning no crop.
    if (!levels_ || levelsCrop_ != options.crop) {
        levels_ = AutoLevelsOf(picture_, options);
        levelsCrop_ = options.crop;
    }
    return *levels_;
}

}  // namespace render
