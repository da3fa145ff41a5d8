// Implements vcl/Windows.h: DragAcceptFiles, DragQueryFileA and DragFinish
// on Qt's drops. Windows registered for dropped files, and the drop handles
// that carry a drop's full paths to the window.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "vcl/Windows.h"
#include "vcl/qt/WindowRecord.h"

namespace vcl {

namespace {

constexpr UINT kCountQuery = 0xFFFFFFFF;

struct DropTable {
    std::unordered_map<HDROP, std::vector<std::string>> drops;
    // Never reused, so a finished handle stays unknown.
    HDROP next = 1;
};

DropTable& table() {
    static DropTable t;
    return t;
}

const std::vector<std::string>* FindDrop(HDROP Drop) {
    const auto& drops = table().drops;
    const auto it = drops.find(Drop);
    return it == drops.end() ? nullptr : &it->second;
}

}  // namespace

HDROP CreateDropHandle(std::vector<std::string> paths) {
    DropTable& t = table();
    const HDROP drop = t.next++;
    t.drops.emplace(drop, std::move(paths));
    return drop;
}

bool IsDropHandle(HDROP Drop) {
    return FindDrop(Drop) != nullptr;
}

void DragAcceptFiles(HWND Wnd, bool Accept) {
    TWindowRecord* record = FindWindowRecord(Wnd);
    if (record == nullptr) {
        return;
    }
    record->acceptsFiles = Accept;
    if (QWidget* widget = record->widget.data()) {
        widget->setAcceptDrops(Accept);
    }
}

UINT DragQueryFileA(HDROP Drop, UINT File, char* Buffer, UINT Size) {
    const std::vector<std::string>* paths = FindDrop(Drop);
    if (paths == nullptr) {
        return 0;
    }
    if (File == kCountQuery) {
        return static_cast<UINT>(paths->size());
    }
    if (File >= paths->size()) {
        return 0;
    }
    const std::string& path = (*paths)[File];
    if (Buffer == nullptr) {
        return static_cast<UINT>(path.size());
    }
    if (Size == 0) {
        return 0;
    }
    const std::size_t copied = std::min<std::size_t>(path.size(), Size - 1);
    std::memcpy(Buffer, path.data(), copied);
    Buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

void DragFinish(HDROP Drop) {
    table().drops.erase(Drop);
}

}  // namespace vcl
