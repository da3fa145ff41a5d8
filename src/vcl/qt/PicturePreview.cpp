// Implements the preview pane of vcl/ExtDlgs.h on Qt widgets.
#include "vcl/qt/PicturePreview.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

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

// Picture and text exclude each other: setting one clears the other, and paintEvent draws
// whichever is left.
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
        // The picture was fitted to the pane when it was read; a pane made
        // smaller since scales it down once more.
        QSize size = image_.size();
        // Only shrinks, never enlarges: a 300x100 image in a 160x160 pane is drawn at 160x53, a
        // 50x50 one at its own size.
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
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // adjustment the right and bottom edges would be cut off.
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

PicturePreview::~PicturePreview() {
    // What the reader posts meanwhile goes with this object, unanswered.
    reader_.request_stop();
    // Not joinable when no read was started or Finished has already joined the last one. The wait
    // is needed because the worker uses this object.
    if (reader_.joinable()) {
        reader_.join();
    }
}

void PicturePreview::ShowNone() {
    label_->setText(QString::fromLatin1(kNoPictureLabel));
    pane_->SetText(QString::fromLatin1(kNoPictureText));
}

// Gathered on the user-interface thread and copied into the request, so the worker never touches a
// widget. Before the first layout the pane may be smaller than its minimum, and the minimum counts
// then.
PreviewPane PicturePreview::Pane() const {
    const QSize size = pane_->size().expandedTo(pane_->minimumSize());
    const QColor background = pane_->palette().color(QPalette::Base);
    return {size.width(), size.height(),
            RGB(static_cast<std::uint8_t>(background.red()),
                static_cast<std::uint8_t>(background.green()),
                static_cast<std::uint8_t>(background.blue()))};
}

void PicturePreview::ShowFile(const QString& path) {
    // Raised even when the path turns out to show nothing, so that whatever an earlier read still
    // posts no longer matches and is ignored.
    ++wanted_;
    pending_.reset();
    reader_.request_stop();
    const std::string name = path.toStdString();
    if (path.isEmpty() || !QFileInfo(path).isFile() || FindFileFormat(name) == nullptr) {
        ShowNone();
        return;
    }
    // Nothing to show until the reader has the size.
    label_->setText(QString::fromLatin1(kNoPictureLabel));
    pane_->SetText(QString());
    // Replaces a request still waiting: with A being read, choosing B and then C leaves only C to
    // follow A, and B is never read.
    pending_ = Request{wanted_, name, Pane()};
    StartPending();
}

void PicturePreview::StartPending() {
    // The reader stays joinable until Finished joins it, even after its function has returned,
    // which keeps reads to one at a time.
    if (!pending_ || reader_.joinable()) {
        return;
    }
    reader_ = std::jthread([this, request = std::move(*pending_)](const std::stop_token& stop) {
        Read(request, stop);
    });
    // Moving the request out leaves the optional engaged; without the reset, Finished would start
    // the same read again.
    pending_.reset();
}

void PicturePreview::Read(const Request& request, const std::stop_token& stop) {
    const std::uint64_t id = request.id;
    std::optional<QImage> picture;
    try {
        const PreviewPicture read = ReadPreviewFile(
            request.path, request.pane,
            [this, id](int width, int height) {
                QMetaObject::invokeMethod(
                    this, [this, id, width, height] { SizeKnown(id, width, height); },
                    Qt::QueuedConnection);
            },
            stop);
        picture = ArgbToImage(read.image);
    } catch (...) {
        // What the loader cannot read shows nothing, and a stopped read
        // belongs to a selection that has moved on.
    }
    // Posted after success, failure and stop alike, because only Finished joins the thread and
    // lets a waiting request start. It is queued after SizeKnown, so the size arrives first.
    QMetaObject::invokeMethod(
        this, [this, id, picture] { Finished(id, picture); }, Qt::QueuedConnection);
}

void PicturePreview::SizeKnown(std::uint64_t id, int width, int height) {
    if (id == wanted_) {
        label_->setText(QString::fromStdString(Format(" (%dx%d)", width, height)));
    }
}

void PicturePreview::Finished(std::uint64_t id, std::optional<QImage> picture) {
    // Its last word: the thread is ending, so joining it is immediate.
    reader_.join();
    if (id == wanted_) {
        if (picture) {
            pane_->SetPicture(*picture);
        } else {
            ShowNone();
        }
    }
    // Runs for outdated ids too: a stopped read is what the waiting request has been held back
    // for.
    StartPending();
}

}  // namespace vcl
