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
// Several files come as the folder and each name, zero bytes between them.
constexpr std::size_t kFileNamesBuffer = 1 << 16;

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
        {ofReadOnly, OFN_READONLY},
        {ofOverwritePrompt, OFN_OVERWRITEPROMPT},
        {ofHideReadOnly, OFN_HIDEREADONLY},
        {ofPathMustExist, OFN_PATHMUSTEXIST},
        {ofFileMustExist, OFN_FILEMUSTEXIST},
        {ofEnableSizing, OFN_ENABLESIZING},
        {ofAllowMultiSelect, OFN_ALLOWMULTISELECT},
    };
    for (const auto& [option, flag] : mapping) {
        if ((options & option) != 0) {
            flags |= flag;
        }
    }
    return flags;
}

}  // namespace

// The names an Explorer-style dialog hands back: one full path, or the
// folder followed by each name.
std::vector<std::string> ChosenFiles(const std::vector<char>& buffer) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < buffer.size() && buffer[at] != '\0';) {
        const std::string part(buffer.data() + at);
        parts.push_back(part);
        at += part.size() + 1;
    }
    if (parts.size() < 2) {
        return parts;
    }
    std::string folder = parts.front();
    if (folder.back() != '\\') {
        folder += '\\';
    }
    std::vector<std::string> files;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        files.push_back(folder + parts[i]);
    }
    return files;
}

bool TOpenDialog::RunDialog(bool withPreview) {
    const bool several = !IsSaveDialog() && (options_ & ofAllowMultiSelect) != 0;
    std::vector<char> file(several ? kFileNamesBuffer : kFileNameBuffer, '\0');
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
    dialog.Flags = DialogFlags(several ? options_ : options_ & ~ofAllowMultiSelect);
    if (withPreview) {
        AddPicturePreview(dialog);
    }

    const BOOL chosen = IsSaveDialog() ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (chosen == FALSE) {
        return false;
    }
    files_ = ChosenFiles(file);
    if (files_.empty()) {
        return false;
    }
    fileName_ = files_.front();
    filterIndex_ = static_cast<int>(dialog.nFilterIndex);
    return true;
}

}  // namespace vcl
