// Implements the colours of vcl/Controls.h on Qt.
#include "vcl/qt/Colours.h"

#include "vcl/Controls.h"

namespace vcl {

QColor QtColor(TColor color, const QPalette& palette) {
    if ((color & clSystemColor) != 0) {
        switch (color) {
            case clBtnFace:
                return palette.color(QPalette::Button);
            case clWindowText:
                return palette.color(QPalette::WindowText);
            // Other system colours end here too, so a flagged value never reaches the RGB split
            // below, which would read its low bits as red, green and blue.
            default:
                return palette.color(QPalette::Window);
        }
    }
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace vcl
