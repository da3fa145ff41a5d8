// Caps on what a font file may make a reader allocate or a drawing do,
// checked against its header before anything is allocated.
#pragma once

#include <cstdint>

namespace formats::font_limits {

#ifndef VUX_FUZZ_CAPS
// Most glyphs one font may hold (Unifont has about 57,000; TrueType at most 65,535).
constexpr std::uint32_t kMaxGlyphs = std::uint32_t{1} << 20;
// Largest width or height of one glyph's bitmap, and the largest size an
// outline font is drawn at.
constexpr int kMaxGlyphSide = 1024;
// Most points one outline glyph may have, its components' together.
constexpr std::uint32_t kMaxOutlinePoints = std::uint32_t{1} << 16;
// Largest font a compressed file may unpack to (Unifont's PCF is some 4 MiB).
constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{1} << 26;
#else
// Fuzz builds walk the same paths with small caps, so that an input
// claiming the largest font costs little.
constexpr std::uint32_t kMaxGlyphs = std::uint32_t{1} << 12;
constexpr int kMaxGlyphSide = 64;
constexpr std::uint32_t kMaxOutlinePoints = std::uint32_t{1} << 10;
constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{1} << 20;
#endif

// Largest pixel size an outline font is drawn at.
constexpr int kMaxPixelSize = kMaxGlyphSide / 2;
// How deep composite glyphs of an outline font may nest.
constexpr int kMaxCompositeDepth = 8;

}  // namespace formats::font_limits
