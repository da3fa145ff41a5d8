/*
 * Edits a list of frames around a current index. The list is never empty and the index stays
 * inside it: the constructor adds one frame, Replace refuses an empty list and Delete keeps the
 * last one. The methods that use the current frame therefore index without a check. Frames with a
 * picture get their screens from SetSettings, which draws them through ScreenWith.
 */
#include "app/model/FrameStrip.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/model/PictureAdjuster.h"
#include "screen/ScreenFile.h"

namespace app {

render::MonoImage ScreenWith(const std::shared_ptr<const vcl::TBitmap>& picture,
                             const AdjustSettings& settings) {
    PictureAdjuster adjuster(picture, settings);
    return adjuster.Preview();
}

FrameStrip::FrameStrip(render::MonoImage screen) {
    frames_.push_back({std::move(screen), nullptr, kDefaultDuration});
}

void FrameStrip::Select(std::size_t index) {
    // An index past the end selects the last frame: with three frames, 7 gives 2.
    current_ = std::min(index, frames_.size() - 1);
}

void FrameStrip::Replace(std::vector<StripFrame> frames) {
    if (frames.empty()) {
        throw std::invalid_argument("a strip holds at least one frame");
    }
    frames_ = std::move(frames);
    current_ = 0;
    // Passing the settings already in force changes none of them; the call is made for its redraw
    // of the new frames that have a picture.
    SetSettings(settings_);
}

void FrameStrip::AddBlank() {
    StripFrame blank{render::MonoImage(screen::kWidth, screen::kHeight), nullptr,
                     frames_[current_].duration};
    frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(current_ + 1), std::move(blank));
    ++current_;
}

void FrameStrip::AddCopy() {
    // The copy shares the original's picture, so a later change of settings redraws both.
    StripFrame copy = frames_[current_];
    frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(current_ + 1), std::move(copy));
    ++current_;
}

void FrameStrip::Delete() {
    if (!CanDelete()) {
        return;
    }
    frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(current_));
    // The index now names the frame that followed the deleted one. After deleting the last of
    // three, 2 becomes 1.
    current_ = std::min(current_, frames_.size() - 1);
}

void FrameStrip::MoveLeft() {
    if (current_ > 0) {
        std::swap(frames_[current_], frames_[current_ - 1]);
        --current_;
    }
}

void FrameStrip::MoveRight() {
    if (current_ + 1 < frames_.size()) {
        std::swap(frames_[current_], frames_[current_ + 1]);
        ++current_;
    }
}

void FrameStrip::SetDuration(int milliseconds) {
    frames_[current_].duration = std::clamp(milliseconds, kMinDuration, kMaxDuration);
}

void FrameStrip::SetScreen(render::MonoImage screen) {
    // The frame's picture stays, so the next SetSettings or Replace does not preserve this screen
    // if there is one.
    frames_[current_].screen = std::move(screen);
}

void FrameStrip::SetSettings(const AdjustSettings& settings) {
    settings_ = settings;
    for (StripFrame& frame : frames_) {
        if (frame.picture) {
            frame.screen = ScreenWith(frame.picture, settings_);
        }
    }
}

std::shared_ptr<const vcl::TBitmap> FrameStrip::AdjustPicture() const {
    if (frames_[current_].picture) {
        return frames_[current_].picture;
    }
    for (const StripFrame& frame : frames_) {
        if (frame.picture) {
            return frame.picture;
        }
    }
    return nullptr;
}

std::string FrameStrip::ItemText(std::size_t index) const {
    // Unlike Select, at() throws std::out_of_range for an index past the end.
    return "Frame " + std::to_string(index + 1) + ", " +
           std::to_string(frames_.at(index).duration) + " ms";
}

}  // namespace app
