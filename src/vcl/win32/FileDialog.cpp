// Implements vcl/Dialogs.h and vcl/ExtDlgs.h: TOpenDialog and TSaveDialog on
// the common dialogs GetOpenFileNameA and GetSaveFileNameA (Explorer style),
// modal over the program's active window.
#include <algorithm>
#include <array>
#include <vector>

#include "vcl/Dialogs.h"
#include "vcl/win32/PicturePreview.h"
#include "vcl/win32/Win32.h"

namespace vcl {

namespace {

// The dialogs hand over names of at most 259 characters; a longer choice
// ends the dialog as if it had been cancelled.
constexpr std::size_t kFileNameBuffer = MAX_PATH;

// "description|patterns|..." as the dialog takes it: each part ended by a
// zero byte, the whole by a second one.
std::vector<char> FilterText(const std::string& filter) {
    std::vector<char> text(filter.begin(), filter.end());
    std::replace(text.begin(), text.end(), '|', '\0');
    text.push_back('\0');
    text.push_back('\0');
    return text;
}

DWORD DialogFlags(unsigned options) {
    DWORD flags = OFN_EXPLORER;
    const std::pair<unsigned, DWORD> mapping[] = {
        {ofReadOnly, OFN_READONLY},           {ofOverwritePrompt, OFN_OVERWRITEPROMPT},
        {ofHideReadOnly, OFN_HIDEREADONLY},   {ofPathMustExist, OFN_PATHMUSTEXIST},
        {ofFileMustExist, OFN_FILEMUSTEXIST}, {ofEnableSizing, OFN_ENABLESIZING},
    };
    for (const auto& [option, flag] : mapping) {
        if ((options & option) != 0) {
            flags |= flag;
        }
    }
    return flags;
}

}  // namespace

bool TOpenDialog::RunDialog(bool withPreview) {
    std::array<char, kFileNameBuffer> file{};
    if (fileName_.size() < file.size()) {
        std::copy(fileName_.begin(), fileName_.end(), file.begin());
    }
    const std::vector<char> filter = FilterText(filter_);
    std::string defaultExt = defaultExt_;
    if (!defaultExt.empty() && defaultExt.front() == '.') {
        defaultExt.erase(0, 1);
    }

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter_.empty() ? nullptr : filter.data();
    dialog.nFilterIndex = static_cast<DWORD>(filterIndex_);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
    dialog.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
    // Empty: no extension is ever added to a typed name.
    dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    dialog.Flags = DialogFlags(options_);
    if (withPreview) {
        AddPicturePreview(dialog);
    }

    const BOOL chosen = IsSaveDialog() ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (chosen == FALSE) {
        return false;
    }
    fileName_ = file.data();
    filterIndex_ = static_cast<int>(dialog.nFilterIndex);
    return true;
}

}  // namespace vcl
