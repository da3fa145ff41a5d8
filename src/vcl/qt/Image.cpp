// Implements vcl/ExtCtrls.h: TImage on a QWidget that paints the bitmap.
#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/core/FormValues.h"
#include "vcl/qt/GraphicImage.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

namespace {

// Paints the picture's bitmap one device pixel per bitmap pixel from the
// top-left corner; what the bitmap does not cover shows the window behind.
class ImageWidget : public QWidget {
  public:
    explicit ImageWidget(TImage* image) : image_(image) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoSystemBackground);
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
        if (bitmap == nullptr || bitmap->Empty()) {
            return;
        }
        QPainter painter(this);
        // The ratio of what is really painted on (the window's backing store
        // or an image the widget is rendered into), not the widget's own.
        const QPaintDevice* target = painter.paintEngine() != nullptr
                                         ? painter.paintEngine()->paintDevice()
                                         : painter.device();
        const qreal ratio = target->devicePixelRatioF();
        const int columns = static_cast<int>(std::ceil(width() * ratio));
        const int rows = static_cast<int>(std::ceil(height() * ratio));
        QImage picture = BitmapToImage(*bitmap, columns, rows);
        picture.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(0, 0), picture);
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

TImage::~TImage() {
    // The widget paints from the picture: it goes first.
    TWidgetRef::Destroy(*this);
}

TCanvas* TImage::Canvas() {
    return picture_->Bitmap()->Canvas();
}

void TImage::LoadPictureResource(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError("Cannot open resource " + path);
    }
    const QByteArray bytes = file.readAll();
    LoadGraphicFromBytes(*picture_, path, bytes);
}

bool TImage::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Picture.Resource") {
        LoadPictureResource(ToString(value));
        return true;
    }
    if (name == "AutoSize" || name == "Center" || name == "Stretch" || name == "Transparent") {
        // Accepted as the form description gives them; only false is drawn.
        if (ToBool(value)) {
            throw EReadError("Invalid property value");
        }
        return true;
    }
    return TControl::SetProperty(name, value);
}

}  // namespace vcl
