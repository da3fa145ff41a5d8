// The steps of ReplacingFile that are the same on every platform.
#include "files/ReplacingFile.h"

namespace files {

ReplacingFile::~ReplacingFile() {
    if (stream_.is_open()) {
        stream_.close();
    }
    Discard();
}

bool ReplacingFile::Commit() {
    return Close() && Sync() && MoveIntoPlace() == Move::Done;
}

bool ReplacingFile::Close() {
    if (!stream_.is_open()) {
        return false;
    }
    stream_.flush();
    stream_.close();
    if (stream_.fail()) {
        Discard();
        return false;
    }
    return true;
}

}  // namespace files
