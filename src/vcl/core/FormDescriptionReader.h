// Builds a form's components from the text of its form description: each
// object becomes the form's published member of that name, is placed on its
// parent object, has its properties set by name and its events bound to the
// form's published handlers.
#pragma once

#include <string>

#include "vcl/Classes.h"

namespace vcl {

// Raises EReadError "Error reading <where>: <what>" for the first fault.
// Values of X.Resource properties name files of resourceFolder, which is put
// in front of them.
void ReadFormDescriptionText(TComponent& form, const std::string& text,
                             const std::string& resourceFolder);

}  // namespace vcl
