// A colour picture as the two planes of a three-colour panel: each pixel
// the nearest of white, black and the colour, and dithering that spreads
// the error over the three.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/Planes.h"

namespace {

using render::PlaneColour;

constexpr std::uint32_t kOpaque = 0xFF000000u;

render::RenderOptions AtItsSize(int width, int height) {
    render::RenderOptions options;
    options.size = render::PictureSize{width, height};
    return options;
}

double Share(const render::MonoImage& plane) {
    return static_cast<double>(std::count(plane.black.begin(), plane.black.end(), 1)) /
           static_cast<double>(plane.black.size());
}

TEST(Planes, BlackWhiteAndTheColourEachGoToTheirPlane) {
    // Columns of black, dark grey, red, orange, yellow, pale grey and white.
    const std::uint32_t columns[] = {0x000000, 0x303030, 0xFF0000, 0xFF8000,
                                     0xFFFF00, 0xD0D0D0, 0xFFFFFF};
    render::RgbImage picture(7, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 7; ++x) {
            picture.At(x, y) = kOpaque | columns[x];
        }
    }
    const render::ImageRows pixels(picture);
    const struct {
        PlaneColour colour;
        const char* black;
        const char* coloured;
    } panels[] = {
        // Orange is nearer red than white in linear light; yellow is as
        // near white as red, and ties go to white, then black.
        {PlaneColour::Red, "##.....", "..##..."},
        // Red is as near black as yellow; orange nearer yellow.
        {PlaneColour::Yellow, "###....", "...##.."},
    };
    for (const auto& panel : panels) {
        const render::Planes planes = render::RenderPlanes(pixels, AtItsSize(7, 2), panel.colour);
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(render::AsciiRows(planes.black)[static_cast<std::size_t>(y)], panel.black);
            EXPECT_EQ(render::AsciiRows(planes.colour)[static_cast<std::size_t>(y)],
                      panel.coloured);
        }
    }
}

TEST(Planes, DiffusionMixesTheThreeInksToTheLightOfTheColour) {
    // Pink, sRGB 255, 160, 160: in linear light 1, 0.35, 0.35, which is 35%
    // white and 65% red. Mid grey 128: 21.6% white, the rest black.
    const struct {
        std::uint32_t colour;
        double white;
        double black;
        double red;
    } areas[] = {{0xFFA0A0, 0.352, 0.0, 0.648}, {0x808080, 0.216, 0.784, 0.0}};
    for (const auto& area : areas) {
        const render::RgbImage flat(64, 64, kOpaque | area.colour);
        for (const bool serpentine : {false, true}) {
            render::RenderOptions options = AtItsSize(64, 64);
            options.dither = render::Dither::FloydSteinberg;
            options.serpentine = serpentine;
            const render::Planes planes =
                render::RenderPlanes(render::ImageRows(flat), options, PlaneColour::Red);
            EXPECT_NEAR(Share(planes.black), area.black, 0.03) << std::hex << area.colour;
            EXPECT_NEAR(Share(planes.colour), area.red, 0.03) << std::hex << area.colour;
            for (std::size_t i = 0; i < planes.black.black.size(); ++i) {
                ASSERT_FALSE(planes.black.black[i] && planes.colour.black[i])
                    << "a pixel is never black and coloured";
            }
        }
    }
}

}  // namespace
