// The Frames dialog's working part, free of any windowing toolkit: a strip
// of screens, each with its duration and, when it came from a picture, that
// picture, so that Adjust's settings apply to every such frame. The window's
// Frames dialog drives it; the web page shows an animation's frames as vux
// converts them (web::Session::FrameStrip), without a strip of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/AdjustSettings.h"
#include "render/MonoImage.h"
#include "vcl/Graphics.h"

namespace app {

struct StripFrame {
    render::MonoImage screen;  // 96 x 48
    // The picture the frame came from, laid on white; null for a screen
    // file's frame, a blank one or a copy of the window's screen.
    std::shared_ptr<const vcl::TBitmap> picture;
    int duration = 0;  // milliseconds
};

class FrameStrip {
  public:
    static constexpr int kDefaultDuration = 100;
    // GIF keeps hundredths of a second in 16 bits.
    static constexpr int kMinDuration = 0;
    static constexpr int kMaxDuration = 655350;

    // A strip of one frame: the screen.
    explicit FrameStrip(render::MonoImage screen);

    std::size_t Count() const { return frames_.size(); }
    const StripFrame& Frame(std::size_t index) const { return frames_.at(index); }
    const std::vector<StripFrame>& Frames() const { return frames_; }
    // The frame the commands work on.
    std::size_t Current() const { return current_; }
    void Select(std::size_t index);

    // Replaces the strip by these frames (at least one); the first is
    // current. The screens of frames of pictures are drawn here, from their
    // pictures with the settings in force (the screens given are not kept).
    void Replace(std::vector<StripFrame> frames);
    // A white frame, or a copy of the current one, after the current one;
    // the new frame becomes current.
    void AddBlank();
    void AddCopy();
    // Deletes the current frame, unless it is the only one.
    void Delete();
    bool CanDelete() const { return frames_.size() > 1; }
    // Moves the current frame one place left or right; it stays current.
    void MoveLeft();
    void MoveRight();
    // The current frame's duration, kept between kMinDuration and kMaxDuration.
    void SetDuration(int milliseconds);
    // The current frame's screen, as Edit Pixels left it.
    void SetScreen(render::MonoImage screen);

    // The settings every frame of a picture is shown with; a change draws
    // those frames again from their pictures (edits of them are replaced,
    // as Adjust in the window replaces edits of its screen).
    const AdjustSettings& Settings() const { return settings_; }
    void SetSettings(const AdjustSettings& settings);
    // The picture Adjust opens on: the current frame's, else the first
    // frame's that has one; null when no frame came from a picture.
    std::shared_ptr<const vcl::TBitmap> AdjustPicture() const;

    // The frame after the current one, looping, for playback.
    std::size_t Next() const { return (current_ + 1) % frames_.size(); }
    // How the strip's list names a frame: "Frame 2, 250 ms".
    std::string ItemText(std::size_t index) const;

  private:
    std::vector<StripFrame> frames_;
    std::size_t current_ = 0;
    AdjustSettings settings_;
};

// The screen a picture gives with settings: Adjust Picture's preview of it.
render::MonoImage ScreenWith(const std::shared_ptr<const vcl::TBitmap>& picture,
                             const AdjustSettings& settings);

}  // namespace app
