// Implements vcl/shared/MessageBoxes.h: the message box and the error box on
// QMessageBox, centred on the screen, with one OK button that Enter and
// Escape both press.
#include "vcl/shared/MessageBoxes.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace vcl {

namespace {

// A message box that keeps the line breaks it is given and stands in the
// middle of the screen. QMessageBox would wrap the text again at a width of
// its own choosing; the text arrives wrapped at half the screen's width.
class TextBox : public QMessageBox {
  public:
    TextBox(const QString& caption, const std::string& text, Icon icon) {
        setWindowTitle(caption);
        setIcon(icon);
        setTextFormat(Qt::PlainText);
        QPushButton* ok = addButton(QMessageBox::Ok);
        setDefaultButton(ok);
        setEscapeButton(ok);
        const int limit = AvailableWidth() / 2;
        QLabel* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QFontMetrics metrics(label != nullptr ? label->font() : font());
        const auto width = [&metrics](const std::string& line) {
            return metrics.horizontalAdvance(QString::fromStdString(line));
        };
        setText(QString::fromStdString(WrapText(text, width, limit)));
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setWordWrap(false);
        }
        if (layout() != nullptr) {
            layout()->activate();
            const QSize minimum = layout()->totalMinimumSize();
            setFixedSize(qMax(width(), minimum.width()), minimum.height());
        }
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
    }

  private:
    static int AvailableWidth() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->availableGeometry().width() : 640;
    }
};

void ShowTextBox(const std::string& caption, const std::string& text, QMessageBox::Icon icon) {
    TextBox box(QString::fromStdString(caption), text, icon);
    box.exec();
}

}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
    ShowTextBox(caption, text, QMessageBox::NoIcon);
}

void ShowErrorBox(const std::string& caption, const std::string& message) {
    ShowTextBox(caption, ErrorBoxText(message), QMessageBox::Critical);
}

}  // namespace vcl
