// Implements vcl/Forms.h: a form's description is an RCDATA resource of the
// program, named by its file name ("MainFrm.dfm"); so are the files that it
// names (Picture.Resource).
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/core/FormReader.h"
#include "vcl/win32/Resources.h"

namespace vcl {

void TForm::ReadFormDescription(const std::string& resource) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(resource);
    ReadFormDescriptionText(*this, std::string(bytes.begin(), bytes.end()), std::string());
}

}  // namespace vcl
