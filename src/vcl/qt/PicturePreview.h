// Implements the preview pane of vcl/ExtDlgs.h: a label and a pane that
// shows the selected file's picture centred and scaled down to fit, or "(None)".
#pragma once

#include <QImage>
#include <QWidget>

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

class PicturePreview : public QWidget {
  public:
    explicit PicturePreview(QWidget* parent);
    // Shows the file at path when the picture loader reads it, "(None)" otherwise.
    void ShowFile(const QString& path);

  private:
    void ShowNone();

    QLabel* label_;
    PicturePane* pane_;
};

}  // namespace vcl
