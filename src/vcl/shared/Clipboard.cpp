// The part of vcl/Clipbrd.h that no toolkit touches: the clipboard object.
#include "vcl/Clipbrd.h"

namespace vcl {

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}

}  // namespace vcl
