// Implements the colours of vcl/Controls.h on Qt: system colours come from
// the widget's palette.
#pragma once

#include <QColor>
#include <QPalette>

#include "vcl/Graphics.h"

namespace vcl {

// The Qt colour of a layer colour; system colours come from palette.
QColor QtColor(TColor color, const QPalette& palette);

}  // namespace vcl
