// A progress bar for long runs, drawn on standard error when that is a
// terminal: it appears only once a run has taken a moment, is redrawn a few
// times a second, and is wiped before any message and at the end.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>

namespace cli {

class Progress {
  public:
    // Draws nothing at all unless enabled. columns is the terminal's width.
    Progress(std::ostream& err, bool enabled, std::size_t total, int columns);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // One more item is done.
    void Step();
    // Wipes the bar, so a message can take its line.
    void Wipe();

  private:
    using Clock = std::chrono::steady_clock;

    void Draw();

    std::ostream& err_;
    bool enabled_;
    std::size_t total_;
    std::size_t done_ = 0;
    int columns_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
};

}  // namespace cli
