// Implements app/model/SystemFonts.h in the web page: the page has no
// system fonts to offer; a font comes from a file the user picks.
#include "app/model/SystemFonts.h"

namespace app {

std::vector<SystemFont> SystemFonts() {
    return {};
}

}  // namespace app
