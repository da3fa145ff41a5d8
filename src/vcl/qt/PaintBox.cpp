// Implements vcl/ExtCtrls.h: TPaintBox on a QWidget that shows the canvas's
// bitmap in device pixels and hands the mouse and the keyboard to the events.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <functional>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/qt/AccessibleRole.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/Keys.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

namespace {

// Keeps no pixels of its own: each paint asks painter_ for the box's bitmap and copies the dirty
// part to the window. The mouse events report widget pixels while the bitmap is in device pixels,
// so at a ratio of 2 a click at x 10 lies over bitmap column 20.
class PaintWidget : public QWidget {
  public:
    using Painter = std::function<TBitmap&(int width, int height, const TRect& clip)>;

    PaintWidget(TPaintBox* box, Painter painter) : box_(box), painter_(std::move(painter)) {
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
        // plain hovering.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        SetAccessibleRole(this, QAccessible::Canvas);
    }

    // The scale of the paint under way, or of the widget's screen.
    qreal Ratio() const { return paintRatio_ > 0 ? paintRatio_ : devicePixelRatioF(); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect dirty = event->rect();
        Guarded(box_, [this, dirty] { Paint(dirty); });
    }

    void mousePressEvent(QMouseEvent* event) override { Press(event, 0); }
    // Qt sends this in place of the second press, so a double click reaches the box as down, up,
    // down with ssDouble, up.
    void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event, ssDouble); }

    void mouseMoveEvent(QMouseEvent* event) override {
        const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
        const QPoint at = Position(event->position());
        Guarded(box_, [&] {
            if (box_->OnMouseMove) {
                box_->OnMouseMove(box_, shift, at.x(), at.y());
            }
        });
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        TMouseButton button = mbLeft;
        if (!ButtonOf(event->button(), button)) {
            event->ignore();
            return;
        }
        // Qt has already taken the released button out of buttons(), whereas on a press the new
        // button is included.
        const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
        const QPoint at = Position(event->position());
        Guarded(box_, [&] {
            if (box_->OnMouseUp) {
                box_->OnMouseUp(box_, button, shift, at.x(), at.y());
            }
        });
    }

    void wheelEvent(QWheelEvent* event) override {
        bool handled = false;
        const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
        const QPoint at = Position(event->position());
        const int delta = event->angleDelta().y();
        Guarded(box_, [&] {
            // A purely horizontal turn has a delta of 0 and raises no event; handled then stays
            // false and the parent widget gets the wheel.
            if (box_->OnMouseWheel && delta != 0) {
                box_->OnMouseWheel(box_, shift, delta, at.x(), at.y(), handled);
            }
        });
        event->setAccepted(handled);
    }

    // A key the events do not take goes on to the form (Enter, Escape).
    void keyPressEvent(QKeyEvent* event) override {
        bool taken = false;
        Guarded(box_, [&] { taken = KeyDown(*event); });
        event->setAccepted(taken);
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        WORD key = VirtualKeyOf(event->key(), event->modifiers());
        Guarded(box_, [&] {
            if (box_->OnKeyUp && key != 0) {
                box_->OnKeyUp(box_, key, ShiftStateOf(event->modifiers()));
            }
        });
        event->setAccepted(key == 0);
    }

    // The right button belongs to the box; the Menu key opens the form's menu.
    void contextMenuEvent(QContextMenuEvent* event) override {
        event->setAccepted(event->reason() == QContextMenuEvent::Mouse);
    }

    // Both focus changes repaint the box, so that an OnPaint that draws a focus mark can follow
    // them.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }

  private:
    // Returns false and leaves button alone for the extra buttons of a mouse; the callers then
    // ignore the event, which passes it to the parent widget.
    static bool ButtonOf(Qt::MouseButton qt, TMouseButton& button) {
        switch (qt) {
            case Qt::LeftButton:
                button = mbLeft;
                return true;
            case Qt::RightButton:
                button = mbRight;
                return true;
            case Qt::MiddleButton:
                button = mbMiddle;
                return true;
            default:
                return false;
        }
    }

    // Rounds down instead of towards zero: during a drag past the left edge, -0.5 becomes -1 and
    // stays outside the box, where a plain cast would give 0.
    static QPoint Position(const QPointF& at) {
        return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    }

    void Press(QMouseEvent* event, TShiftState extra) {
        TMouseButton button = mbLeft;
        if (!ButtonOf(event->button(), button)) {
            event->ignore();
            return;
        }
        const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons()) | extra;
        const QPoint at = Position(event->position());
        Guarded(box_, [&] {
            if (box_->OnMouseDown) {
                box_->OnMouseDown(box_, button, shift, at.x(), at.y());
            }
        });
    }

    // Offers a key first to OnKeyDown, then as a character to OnKeyPress. A handler takes it by
    // setting its argument to 0; a key taken by OnKeyDown never reaches OnKeyPress. False means
    // the key travels on, even if handlers ran.
    bool KeyDown(const QKeyEvent& event) {
        WORD key = VirtualKeyOf(event.key(), event.modifiers());
        if (key != 0 && box_->OnKeyDown) {
            box_->OnKeyDown(box_, key, ShiftStateOf(event.modifiers()));
            if (key == 0) {
                return true;
            }
        }
        const QString text = event.text();
        // OnKeyPress gets a single 8-bit char, so only one-character ASCII text is passed; an
        // accented letter or a longer input is not.
        if (text.size() == 1 && text.at(0).unicode() < 0x80 && box_->OnKeyPress) {
            char typed = static_cast<char>(text.at(0).unicode());
            box_->OnKeyPress(box_, typed);
            return typed == 0;
        }
        return false;
    }

    // Draws the dirty area (in widget pixels) of the canvas, which OnPaint
    // brings up to date first; the canvas is in device pixels.
    void Paint(const QRect& dirty) {
        QPainter painter(this);
        // The ratio of what is really painted on (the window's backing store
        // or an image the widget is rendered into), not the widget's own.
        const QPaintDevice* target = painter.paintEngine() != nullptr
                                         ? painter.paintEngine()->paintDevice()
                                         : painter.device();
        const qreal ratio = target->devicePixelRatioF();
        // Rounded up so that a partly covered last pixel has a bitmap column too: 101 widget
        // pixels at a ratio of 1.5 make 151.5, hence 152.
        const int width = static_cast<int>(std::ceil(this->width() * ratio));
        const int height = static_cast<int>(std::ceil(this->height() * ratio));
        // Grows outwards to whole device pixels, or fractional ratios would leave stale seams. At
        // 1.5, a dirty span from x 3 with width 4 runs from 4.5 to 10.5 and becomes 4 to 11; the
        // right and bottom edges stop at the bitmap's size.
        const TRect clip{
            static_cast<int>(std::floor(dirty.x() * ratio)),
            static_cast<int>(std::floor(dirty.y() * ratio)),
            std::min(width, static_cast<int>(std::ceil((dirty.x() + dirty.width()) * ratio))),
            std::min(height, static_cast<int>(std::ceil((dirty.y() + dirty.height()) * ratio)))};
        // Set before painter_ runs, so that DevicePixelRatio() answers with the target's ratio
        // while the box draws.
        paintRatio_ = ratio;
        // Puts the ratio back to 0 on each way out, an exception included; Ratio() then falls back
        // to the widget's own.
        struct Reset {
            qreal& ratio;
            ~Reset() { ratio = 0; }
        } reset{paintRatio_};
        const TBitmap& surface = painter_(width, height, clip);
        if (clip.Width() <= 0 || clip.Height() <= 0 || surface.Empty()) {
            return;
        }
        QImage image(clip.Width(), clip.Height(), QImage::Format_RGB32);
        // Rows are read from column 0 up to clip.Right, and the part left of the clip is dropped.
        // For a clip from 4 to 11 the buffer holds 11 pixels, of which the last 7 fill the image's
        // row.
        std::vector<std::uint32_t> row(static_cast<std::size_t>(clip.Right));
        for (int y = clip.Top; y < clip.Bottom; ++y) {
            surface.ReadRowArgb(y, row.data(), clip.Right);
            std::copy(row.begin() + clip.Left, row.end(),
                      reinterpret_cast<std::uint32_t*>(image.scanLine(y - clip.Top)));
        }
        // Makes one image pixel cover one device pixel; otherwise the painter would enlarge the
        // image by the ratio. The position is divided for the same reason: column 4 at 1.5 is
        // drawn at 2.67, which lands on device column 4 again.
        image.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(clip.Left / ratio, clip.Top / ratio), image);
    }

    TPaintBox* box_;
    Painter painter_;
    // Above 0 only while Paint is running.
    qreal paintRatio_ = 0;
};

// The cast holds because the constructor attaches a PaintWidget and nothing else; a destroyed
// widget comes through as null.
PaintWidget* PaintWidgetOf(const TPaintBox& box) {
    return static_cast<PaintWidget*>(ControlWidget(box));
}

}  // namespace

// The surface is created before the widget that draws from it. The painter captures this, so the
// widget must not outlive the box.
TPaintBox::TPaintBox(TComponent* AOwner)
    : TWinControl(AOwner), surface_(std::make_unique<TBitmap>()) {
    TWidgetRef::Attach(
        *this, new PaintWidget(this, [this](int width, int height, const TRect& clip) -> TBitmap& {
            return PaintArea(width, height, clip);
        }));
}

TPaintBox::~TPaintBox() {
    // The widget paints on the surface: it goes first.
    TWidgetRef::Destroy(*this);
}

double TPaintBox::DevicePixelRatio() const {
    const PaintWidget* widget = PaintWidgetOf(*this);
    return widget != nullptr ? widget->Ratio() : 1.0;
}

// Only schedules a paint: Qt merges requests and calls paintEvent later from the event loop.
void TPaintBox::Invalidate() {
    if (QWidget* widget = ControlWidget(*this)) {
        widget->update();
    }
}

// Takes widget pixels, unlike the clip given to PaintArea, which is in device pixels.
void TPaintBox::InvalidateRect(const TRect& rect) {
    if (QWidget* widget = ControlWidget(*this)) {
        widget->update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    }
}

}  // namespace vcl
