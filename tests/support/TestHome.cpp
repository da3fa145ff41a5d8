/*
 * Points the home and XDG environment variables into a temporary folder; the runtime folder is
 * created here, the others are merely named.
 */
#include "TestHome.h"

#include <sys/stat.h>

#include <cstdlib>

TestHome::TestHome() {
    // The variables are not restored later, so this object should outlive the code that reads
    // them.
    const std::string home = home_.Path().string();
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    // Qt wants a runtime folder only its user may enter.
    const std::string runtime = home + "/runtime";
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}
