// Implements vcl/forms/MessageBoxes.h: the message box and the error box on
// QMessageBox.
#include "vcl/qt/MessageBoxes.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "vcl/Forms.h"

namespace vcl {

namespace {

// A message box that keeps the line breaks it is given and stands in the
// middle of the screen. QMessageBox would wrap the text again at a width of
// its own choosing; the text arrives wrapped at half the screen's width.
class TextBox : public QMessageBox {
  public:
    TextBox(const QString& caption, const QString& text, Icon icon) {
        setWindowTitle(caption);
        setIcon(icon);
        setTextFormat(Qt::PlainText);
        QPushButton* ok = addButton(QMessageBox::Ok);
        setDefaultButton(ok);
        setEscapeButton(ok);
        const int limit = AvailableWidth() / 2;
        QLabel* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        setText(QString::fromStdString(
            WrapText(text.toStdString(), label != nullptr ? label->font() : font(), limit)));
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
    TextBox box(QString::fromStdString(caption), QString::fromStdString(text), icon);
    box.exec();
}

// Where the character that starts at word[at] ends: a character beyond the
// first 65,536 takes two UTF-16 units.
qsizetype CharacterEnd(const QString& word, qsizetype at) {
    const bool pair =
        word.at(at).isHighSurrogate() && at + 1 < word.size() && word.at(at + 1).isLowSurrogate();
    return at + (pair ? 2 : 1);
}

// Splits a word that is wider than maxWidth into pieces that fit (at least
// one character each, never half of one); the last piece is returned, the
// others appended to lines.
QString BreakWord(QString word, const QFontMetrics& metrics, int maxWidth, QStringList& lines) {
    while (CharacterEnd(word, 0) < word.size() && metrics.horizontalAdvance(word) > maxWidth) {
        qsizetype fits = CharacterEnd(word, 0);
        while (fits < word.size()) {
            const qsizetype next = CharacterEnd(word, fits);
            if (metrics.horizontalAdvance(word.left(next)) > maxWidth) {
                break;
            }
            fits = next;
        }
        lines << word.left(fits);
        word = word.mid(fits);
    }
    return word;
}

QStringList WrapLine(const QString& line, const QFontMetrics& metrics, int maxWidth) {
    QStringList lines;
    if (metrics.horizontalAdvance(line) <= maxWidth) {
        lines << line;
        return lines;
    }
    QString current;
    bool started = false;
    for (const QString& word : line.split(QLatin1Char(' '))) {
        const QString candidate = started ? current + QLatin1Char(' ') + word : word;
        if (metrics.horizontalAdvance(candidate) <= maxWidth) {
            current = candidate;
            started = true;
            continue;
        }
        if (started) {
            lines << current;
        }
        current = BreakWord(word, metrics, maxWidth, lines);
        started = true;
    }
    lines << current;
    return lines;
}

}  // namespace

std::string WrapText(const std::string& text, const QFont& font, int maxWidth) {
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n'))) {
        lines << WrapLine(line, metrics, maxWidth);
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

void ShowMessageBox(const std::string& caption, const std::string& text) {
    ShowTextBox(caption, text, QMessageBox::NoIcon);
}

void ShowErrorBox(const std::string& caption, const std::string& message) {
    ShowTextBox(caption, ErrorBoxText(message), QMessageBox::Critical);
}

}  // namespace vcl
