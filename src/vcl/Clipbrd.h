// The desktop's clipboard: pictures, file names and text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

namespace vcl {

// What the clipboard may hold, for HasFormat.
enum TClipboardFormat {
    cfText,      // text
    cfPicture,   // a picture, in any format the platform offers that can be read
    cfFileNames  // names of files, as a file manager copies them
};

// Every call works on the clipboard as it is at that moment; putting
// something on it replaces what it held. Each windowing half defines every
// member.
class TClipboard : public TPersistent {
  public:
    std::string ClassName() const override { return "TClipboard"; }

    bool HasFormat(TClipboardFormat Format) const;

    // Puts the bitmap on the clipboard as a picture.
    void Assign(const TBitmap& Source);
    // The picture the clipboard holds, as read by the picture loader's
    // readers (with their limits); null when it holds none. A picture that
    // cannot be read raises as a file of it would.
    std::unique_ptr<TBitmap> GetBitmap() const;

    // The full paths of the files the clipboard holds; empty when none.
    std::vector<std::string> FileNames() const;
    void SetFileNames(const std::vector<std::string>& FileNames);

    // Text in the program's 8-bit encoding (UTF-8).
    std::string AsText() const;
    void SetAsText(const std::string& Text);

    void Clear();
};

// The program's clipboard object.
TClipboard* Clipboard();

}  // namespace vcl
