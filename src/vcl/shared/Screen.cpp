// The part of vcl/Forms.h's TScreen that no toolkit touches: the program's
// screen object. Each windowing half asks its system for the sizes.
#include "vcl/Forms.h"

namespace vcl {

namespace {

TScreen screen(nullptr);

}  // namespace

TScreen* Screen = &screen;

}  // namespace vcl
