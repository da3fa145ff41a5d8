// Implements vcl/ExtCtrls.h: TImage on a QWidget that paints the bitmap.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "vcl/ExtCtrls.h"
#include "vcl/qt/AccessibleRole.h"
#include "vcl/qt/GraphicImage.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

namespace {

// What a screen reader says of the image: the program's one image control
// shows the screen. The hint stays the tooltip.
const char* const kAccessibleName = "Screen image";
const char* const kAccessibleDescription = "96 by 48 pixels, one bit";

// Paints the picture's bitmap from the top-left corner, clipped to the
// control; what the bitmap does not cover shows the window behind. Each
// bitmap pixel takes as many whole device pixels as the desktop's scale
// allows (two at 2x, one at 1.5x), times the zoom, so it stays a crisp square.
class ImageWidget : public QWidget {
  public:
    explicit ImageWidget(TImage* image) : image_(image) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoSystemBackground);
        SetAccessibleRole(this, QAccessible::Graphic);
        setAccessibleName(QString::fromLatin1(kAccessibleName));
        setAccessibleDescription(QString::fromLatin1(kAccessibleDescription));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        Guarded(image_, [this] { Paint(); });
    }

  private:
    void Paint() {
        // Only a bitmap is drawn: asking the picture for its bitmap would
        // replace an icon or metafile, and painting must change nothing.
        const auto* bitmap = dynamic_cast<const TBitmap*>(image_->Picture()->Graphic());
        if (bitmap == nullptr || bitmap->Empty() || width() <= 0 || height() <= 0) {
            return;
        }
        QPainter painter(this);
        // The ratio of what is really painted on (the window's backing store
        // or an image the widget is rendered into), not the widget's own.
        const QPaintDevice* target = painter.paintEngine() != nullptr
                                         ? painter.paintEngine()->paintDevice()
                                         : painter.device();
        const qreal ratio = target->devicePixelRatioF();
        const int zoom = image_->Zoom();
        const int scale = PixelsPerBitmapPixel(ratio) * zoom;
        QImage picture =
            BitmapToImage(*bitmap, (width() + zoom - 1) / zoom, (height() + zoom - 1) / zoom);
        if (scale > 1) {
            picture = picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
        }
        picture.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(0, 0), picture);
    }

    // The most whole device pixels per bitmap pixel that keep the control's
    // bitmap pixels inside its slot on the device, and at least one.
    int PixelsPerBitmapPixel(qreal ratio) const {
        const int columns = static_cast<int>(std::ceil(width() * ratio));
        const int rows = static_cast<int>(std::ceil(height() * ratio));
        return std::max(1, std::min(columns / width(), rows / height()));
    }

    TImage* image_;
};

}  // namespace

TImage::TImage(TComponent* AOwner) : TControl(AOwner), picture_(std::make_unique<TPicture>()) {
    TWidgetRef::Attach(*this, new ImageWidget(this));
    picture_->OnChange = [this] {
        if (QWidget* widget = ControlWidget(*this)) {
            widget->update();
        }
    };
}

void TImage::Repaint() {
    if (QWidget* widget = ControlWidget(*this)) {
        widget->update();
    }
}

TImage::~TImage() {
    // The widget paints from the picture: it goes first.
    TWidgetRef::Destroy(*this);
}

}  // namespace vcl
