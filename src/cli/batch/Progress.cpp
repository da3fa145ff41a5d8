/*
 * Draws a text bar that rewrites its own line on a stream, at a limited rate. Step counts and
 * decides whether a redraw is due, Draw paints, and Wipe erases what Draw left, with shown_
 * linking the two. The object keeps no lock, so its calls must not overlap.
 */
#include "cli/batch/Progress.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace cli {

namespace {

// Runs shorter than this show no bar; a drawn bar changes at most this often.
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kMinBarWidth = 10;
constexpr int kUsualColumns = 80;  // when the terminal does not say

}  // namespace

Progress::Progress(std::ostream& err, bool enabled, std::size_t total, int columns)
    : err_(err), enabled_(enabled), total_(total), columns_(columns) {}

Progress::~Progress() {
    Wipe();
}

void Progress::Step() {
    ++done_;
    if (!enabled_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - start_ >= kQuietStart && now - drawn_ >= kRedraw) {
        drawn_ = now;
        Draw();
    }
}

// Without a drawn bar nothing is sent, so a disabled bar puts no escape codes into the stream.
void Progress::Wipe() {
    if (shown_) {
        err_ << "\r\x1B[K" << std::flush;
        shown_ = false;
    }
}

void Progress::Draw() {
    std::string count = " ";
    count += std::to_string(done_);
    count += '/';
    count += std::to_string(total_);
    const int columns = columns_ > 0 ? columns_ : kUsualColumns;
    // The 3 covers both brackets and one free column, which keeps the cursor from wrapping. With
    // 80 columns and " 5/20" the width is 72, of which 18 are filled.
    const int width = std::max(kMinBarWidth, columns - 3 - static_cast<int>(count.size()));
    const auto filled = static_cast<int>(static_cast<double>(width) * static_cast<double>(done_) /
                                         static_cast<double>(std::max<std::size_t>(total_, 1)));
    err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(width - filled), '.') << "]" << count
         << std::flush;
    shown_ = true;
}

}  // namespace cli
