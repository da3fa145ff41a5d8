// A file this test process cannot open for reading while the object lives,
// on every platform and whoever runs the tests.
//
// On POSIX systems the file's permissions let no one read it. A process with
// the rights to read any file anyway (root, as CI runs the tests) takes the
// file system identity of the unprivileged user "nobody" meanwhile, which
// also drops those rights; its folder is opened to others for passage, so
// that the file itself is what cannot be read. On Windows the file is held
// open without sharing, so every other open of it fails.
#pragma once

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#ifdef __linux__
#include <sys/fsuid.h>
#endif
#endif

class UnreadableFile {
  public:
    explicit UnreadableFile(const std::string& path) {
#ifdef _WIN32
        handle_ = _sopen(path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW);
        unreadable_ = handle_ >= 0;
#else
        namespace fs = std::filesystem;
        fs::permissions(path, fs::perms::none);
        if (::access(path.c_str(), R_OK) != 0) {
            unreadable_ = true;
            return;
        }
#ifdef __linux__
        fs::permissions(fs::path(path).parent_path(), fs::perms::others_exec,
                        fs::perm_options::add);
        const auto own = static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1)));
        setfsuid(kNobody);
        if (static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) == kNobody) {
            restoreUid_ = own;
            changedUid_ = true;
            unreadable_ = true;
        }
#endif
#endif
    }
    ~UnreadableFile() {
#ifdef _WIN32
        if (handle_ >= 0) {
            _close(handle_);
        }
#elif defined(__linux__)
        if (changedUid_) {
            setfsuid(restoreUid_);
        }
#endif
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // False when the system gave no way to make the file unreadable.
    bool Unreadable() const {
        return unreadable_;
    }

  private:
    bool unreadable_ = false;
#ifdef _WIN32
    int handle_ = -1;
#elif defined(__linux__)
    static constexpr uid_t kNobody = 65534;
    uid_t restoreUid_ = 0;
    bool changedUid_ = false;
#endif
};
