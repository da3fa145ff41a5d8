// The Frames dialog's strip: its commands at the ends of the strip, the
// durations' bounds, and Adjust's settings on the frames of pictures only.
#include <gtest/gtest.h>

#include "app/model/FrameStrip.h"
#include "app/model/ScreenImage.h"

namespace {

// Gives a white screen with one black pixel in the top row at x, so frames built with different x
// compare unequal and show which frame ended up where.
render::MonoImage Marked(int x) {
    render::MonoImage screen(96, 48);
    screen.SetBlack(x, 0, true);
    return screen;
}

TEST(FrameStrip, CommandsStopAtTheEndsOfTheStripAndKeepOneFrame) {
    app::FrameStrip strip(Marked(0));
    strip.Delete();
    EXPECT_EQ(strip.Count(), 1u) << "the only frame stays";
    // Both commands insert after the current frame and select the new one, so the copy lands at 1
    // and the blank at 2.
    strip.AddCopy();
    strip.AddBlank();
    EXPECT_EQ(strip.Count(), 3u);
    EXPECT_EQ(strip.Current(), 2u);
    EXPECT_EQ(strip.Frame(1).screen, Marked(0));
    EXPECT_EQ(strip.Frame(2).screen, render::MonoImage(96, 48));
    strip.MoveRight();
    EXPECT_EQ(strip.Current(), 2u) << "the last frame goes no further";
    strip.Select(0);
    strip.MoveLeft();
    EXPECT_EQ(strip.Current(), 0u);
    EXPECT_EQ(strip.Next(), 1u);
    // An index past the end is held to the last frame, not refused: 99 of three frames selects 2.
    strip.Select(99);
    EXPECT_EQ(strip.Current(), 2u);
    EXPECT_EQ(strip.Next(), 0u) << "playback loops";
    // Deleting the last frame selects the new last one, so the SetDuration calls below act on
    // frame 1.
    strip.Delete();
    EXPECT_EQ(strip.Current(), 1u);

    strip.SetDuration(-5);
    EXPECT_EQ(strip.Frame(1).duration, app::FrameStrip::kMinDuration);
    strip.SetDuration(1 << 30);
    EXPECT_EQ(strip.Frame(1).duration, app::FrameStrip::kMaxDuration);
    EXPECT_EQ(strip.ItemText(1), "Frame 2, 655350 ms");
    // An empty list is refused, which keeps the rule that a strip has at least one frame.
    EXPECT_THROW(strip.Replace({}), std::invalid_argument);
}

TEST(FrameStrip, SettingsDrawTheFramesOfPicturesAgainAndLeaveTheOthers) {
    app::FrameStrip strip(Marked(0));
    const std::shared_ptr<const vcl::TBitmap> picture = app::BitmapOf(Marked(5));
    // The second frame comes in marked at 3 while its picture is marked at 5, so a frame left as
    // given can be told from one drawn from its picture.
    strip.Replace({{Marked(1), nullptr, 100}, {Marked(3), picture, 40}});
    EXPECT_EQ(strip.Frame(1).screen, Marked(5)) << "drawn from its picture";
    EXPECT_EQ(strip.AdjustPicture(), picture) << "the first frame of a picture";
    app::AdjustSettings inverted;
    inverted.invert = true;
    strip.SetSettings(inverted);
    EXPECT_EQ(strip.Frame(0).screen, Marked(1));
    EXPECT_EQ(strip.Frame(1).screen, app::Inverted(Marked(5))) << "an edit is replaced";
    // New frames of pictures take the settings in force.
    strip.Replace({{Marked(2), picture, 100}});
    EXPECT_EQ(strip.Frame(0).screen, app::Inverted(Marked(5)));
}

}  // namespace
