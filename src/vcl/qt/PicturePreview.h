// Implements the preview pane of vcl/ExtDlgs.h: a label and a pane that
// shows the selected file's picture centred and scaled down to fit, or "(None)".
// Pictures are read on a worker thread, so the dialog never waits for one.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "vcl/graphics/PreviewReader.h"

class QLabel;

namespace vcl {

// Object names, so that tests can find the parts of a live dialog.
inline constexpr const char* kPreviewName = "vcl_preview";
inline constexpr const char* kPreviewLabelName = "vcl_preview_label";
inline constexpr const char* kPreviewPaneName = "vcl_preview_pane";

// Draws one picture centred, scaled down where it is larger than the pane,
// or a line of text when there is no picture.
class PicturePane : public QWidget {
  public:
    explicit PicturePane(QWidget* parent);
    void SetPicture(const QImage& image);
    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    const QImage& Picture() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    QString text_;
};

// Reads the selected file with the picture loader's readers on a worker
// thread, one read at a time: a new selection stops the read under way, and
// the next starts once it has stopped, so memory stays within one picture
// and the pane. The label shows the size as soon as the header gives it.
class PicturePreview : public QWidget {
  public:
    explicit PicturePreview(QWidget* parent);
    // Stops a read under way and waits the moment it takes to stop.
    ~PicturePreview() override;
    // Shows the file at path when the picture loader reads it, "(None)" otherwise.
    void ShowFile(const QString& path);

  private:
    struct Request {
        std::uint64_t id = 0;
        std::string path;
        PreviewPane pane;
    };

    void ShowNone();
    PreviewPane Pane() const;
    void StartPending();
    // On the worker thread: reads and posts what it finds.
    void Read(const Request& request, const std::stop_token& stop);
    // Back on the user-interface thread; ignored unless id is still wanted.
    void SizeKnown(std::uint64_t id, int width, int height);
    void Finished(std::uint64_t id, std::optional<QImage> picture);

    QLabel* label_;
    PicturePane* pane_;
    std::uint64_t wanted_ = 0;  // the id of the latest selection
    std::optional<Request> pending_;
    std::jthread reader_;
};

}  // namespace vcl
