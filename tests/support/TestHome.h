// A home folder of the test program's own. Every test program makes one
// before anything else runs, so no test reads or writes the real home folder
// or the user's settings, however the program is started.
#pragma once

#include "TestFiles.h"

class TestHome {
  public:
    // Points HOME and the XDG folders into a new, empty temporary folder.
    TestHome();

  private:
    TempDir home_;
};
