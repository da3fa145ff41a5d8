// What the page does with one picture at a time, free of the browser: the
// file as opened, the Adjust dialog's model over it (the same preview, the
// same settings and vux options as the window's dialog), and vux itself run
// on the file, with its outputs captured, for every export.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/AdjustSettings.h"
#include "app/model/PictureAdjuster.h"
#include "app/model/PixelEditor.h"
#include "formats/read/PictureImport.h"
#include "render/MonoImage.h"
#include "render/RgbImage.h"

namespace vcl {
class TPicture;
}

namespace web {

// One output file vux wrote, by the name it gave it.
struct OutputFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct VuxRun {
    int status = 0;        // vux's exit status
    std::string messages;  // what it printed, errors included
    std::vector<OutputFile> files;
};

class Session {
  public:
    // The folder of the page's memory that opened files are kept in.
    static constexpr const char* kFolder = "/picture";
    // The folder vux is told to write its outputs to; nothing is written there.
    static constexpr const char* kOutputFolder = "/output";

    // Opens a file by its name and bytes: its kind by its extension, as in
    // vux, with the frames the browser decoded of it and their durations
    // (formats/read/BrowserFrames.h), none for a kind it does not decode.
    // Raises vcl::Exception with the message to show when the file cannot
    // be read; the picture open before stays, with its own frames.
    void Open(const std::string& name, const std::vector<std::uint8_t>& bytes,
              std::vector<render::RgbImage> frames, std::vector<formats::FrameDuration> durations);
    bool IsOpen() const { return adjuster_ != nullptr; }
    // The file's name as opened, and its path in the page's memory.
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int PictureWidth() const;
    int PictureHeight() const;
    // How many pictures vux makes of the file (frames of an animation); the
    // page shows and adjusts the first.
    std::size_t Frames() const { return frames_; }
    // Every frame's screen with the settings in force, as vux convert makes
    // them, and their durations in milliseconds (none when the file does not
    // time its frames): the page's strip. Once edited, the edited screen alone.
    struct Strip {
        std::vector<render::MonoImage> screens;
        std::vector<int> durations;
    };
    Strip FrameStrip();
    // What the window would have said on loading it (for example a short
    // screen file).
    const std::vector<std::string>& Warnings() const { return warnings_; }

    app::PictureAdjuster& Adjuster() { return *adjuster_; }
    // The screen: the one edited pixel by pixel when there is one, else the
    // one the settings give, equal to vux convert with VuxOptions().
    const render::MonoImage& Screen();
    std::string VuxOptions() const;

    // The pixel editor, on the screen as it is now; Finish puts its screen in
    // place of the adjusted one (Apply) or drops it. A change of the Adjust
    // settings afterwards starts from the picture again and drops the edits,
    // as in the window.
    app::PixelEditor& StartEditing();
    app::PixelEditor* Editor() { return editor_ ? &*editor_ : nullptr; }
    void FinishEditing(bool apply);
    bool Edited() const { return edited_.has_value(); }
    void DropEdits() { edited_.reset(); }

    // Runs vux with these arguments: its command, then the opened file, then
    // the options the settings ask for, then extra (export's --to and the
    // like), and -d kOutputFolder. Output files are captured, never written.
    // Once edited, the file is the edited screen as a screen file named after
    // the picture (EditedName), with no picture option.
    VuxRun RunVux(const std::string& command, const std::vector<std::string>& extra) const;
    // The edited screen's file name: the picture's with .bit for its extension.
    std::string EditedName() const;

  private:
    std::string name_;
    std::string path_;
    std::shared_ptr<const vcl::TBitmap> picture_;
    std::unique_ptr<app::PictureAdjuster> adjuster_;
    render::MonoImage windowResult_;  // vux convert with no option
    std::size_t frames_ = 0;
    std::vector<std::string> warnings_;
    std::vector<formats::FrameDuration> durations_;  // handed in with its frames
    std::optional<app::PixelEditor> editor_;
    std::optional<render::MonoImage> edited_;
};

// The last part of a path with anything a file name cannot hold replaced,
// so that any name the browser gives is a file of the page's folder.
std::string SafeFileName(const std::string& name);

// Writes the bytes as the file at path in the page's memory, its folders
// made; raises vcl::Exception("The page has no room for this file") when the
// page's memory cannot hold it.
void WritePageFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace web
