#include "vcl/Graphics.h"

namespace vcl {

const std::vector<TFileFormat>& TFileFormatsList() {
    // Built on first use and kept for the life of the program.
    static const std::vector<TFileFormat> formats = {
        {"wmf", "Metafiles", [] { return std::unique_ptr<TGraphic>(new TMetafile); }},
        {"emf", "Enhanced Metafiles", [] { return std::unique_ptr<TGraphic>(new TMetafile); }},
        {"ico", "Icons", [] { return std::unique_ptr<TGraphic>(new TIcon); }},
        {"bmp", "Bitmaps", [] { return std::unique_ptr<TGraphic>(new TBitmap); }},
    };
    return formats;
}

}  // namespace vcl
