// Implements the preview pane of vcl/ExtDlgs.h on Qt widgets.
#include "vcl/qt/PicturePreview.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/GraphicImage.h"

namespace vcl {

namespace {

constexpr int kPaneSize = 160;
const char* const kNoPictureLabel = "Picture:";
const char* const kNoPictureText = "(None)";

}  // namespace

PicturePane::PicturePane(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(kPreviewPaneName));
    setMinimumSize(kPaneSize, kPaneSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PicturePane::SetPicture(const QImage& image) {
    image_ = image;
    text_.clear();
    update();
}

void PicturePane::SetText(const QString& text) {
    image_ = QImage();
    text_ = text;
    update();
}

void PicturePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!image_.isNull()) {
        QSize size = image_.size();
        if (size.width() > width() || size.height() > height()) {
            size.scale(this->size(), Qt::KeepAspectRatio);
        }
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_);
    } else if (!text_.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), pane_(new PicturePane(this)) {
    setObjectName(QString::fromLatin1(kPreviewName));
    label_->setObjectName(QString::fromLatin1(kPreviewLabelName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(pane_, 1);
    ShowNone();
}

void PicturePreview::ShowNone() {
    label_->setText(QString::fromLatin1(kNoPictureLabel));
    pane_->SetText(QString::fromLatin1(kNoPictureText));
}

void PicturePreview::ShowFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        ShowNone();
        return;
    }
    // The picture loader decides, in a picture of the preview's own: what it
    // cannot read (screen files among them) shows nothing.
    TPicture picture;
    try {
        picture.LoadFromFile(path.toStdString());
    } catch (...) {
        ShowNone();
        return;
    }
    const TGraphic* graphic = picture.Graphic();
    if (graphic == nullptr) {
        ShowNone();
        return;
    }
    label_->setText(
        QString::fromStdString(Format(" (%dx%d)", graphic->Width(), graphic->Height())));
    pane_->SetPicture(GraphicToImage(*graphic));
}

}  // namespace vcl
