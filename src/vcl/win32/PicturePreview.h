// Implements vcl/ExtDlgs.h: the preview pane of the open-picture dialog, a
// child dialog template of the common open dialog with a hook procedure.
#pragma once

#include "vcl/win32/Win32.h"

namespace vcl {

// Control identifiers of the pane's parts, so that tests can find them in a
// live dialog: the label (" (WxH)" or "Picture:") and the pane ("(None)" as
// its text, or empty while it draws a picture).
constexpr int kPreviewLabelId = 1200;
constexpr int kPreviewPaneId = 1201;

// Gives the dialog the preview: sets the template, the hook and their flags.
// The template lives as long as the program.
void AddPicturePreview(OPENFILENAMEA& dialog);

}  // namespace vcl
