// A picture drawn as text for a terminal.
#pragma once

#include <string>
#include <vector>

#include "render/MonoImage.h"

namespace cli {

struct ShowStyle {
    bool ascii = false;  // '#' and '.' a pixel, instead of Unicode half blocks
    bool grid = false;   // a rule and the page number where each page starts
};

// The picture framed, black pixels as ink. With half blocks one line holds
// two rows, so a page of eight rows is four lines.
std::string RenderForTerminal(const render::MonoImage& pixels, const ShowStyle& style);

// A drawing (or any lines of text) with a title above it.
struct TitledDrawing {
    std::string title;
    std::string drawing;  // lines, each ending in a line feed
};

// The drawings side by side, each under its title, two spaces apart: as
// many in a row as fit in `columns` (at least one), the rest in rows below.
std::string SideBySide(const std::vector<TitledDrawing>& drawings, int columns);

}  // namespace cli
