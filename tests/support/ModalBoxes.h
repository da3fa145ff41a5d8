// Answering the program's real modal boxes and file dialogs from a test.
//
//   ModalAnswerer answer;
//   answer.Dialog([&](QFileDialog& d) { TypeFileName(d, path); Accept(d); }).Press("OK");
//   answer.Run([&] { form->LoadBtn->Click(); });
//   EXPECT_EQ(answer.Boxes().at(0).text, "...");
//
// While the call runs, the answerer polls for the active modal widget; each
// one that appears takes the next step of the script. A modal widget that the
// script does not expect, or one that stays open too long, fails the test and
// is closed, so a test never hangs.
#pragma once

#include <QFileDialog>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// What a message box showed.
struct BoxRecord {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // texts without '&', in the order they were added
    QString defaultButton;
    QString escapeButton;
};

class ModalAnswerer {
  public:
    using DialogAction = std::function<void(QFileDialog&)>;

    // The next modal widget is a message box: record it and press the button
    // with this text ('&' ignored).
    ModalAnswerer& Press(const QString& button = QStringLiteral("OK"));
    // The next modal widget is a file dialog: action drives it (and should end
    // by accepting or cancelling it).
    ModalAnswerer& Dialog(DialogAction action);

    // Runs call, answering the modal widgets as they appear.
    void Run(const std::function<void()>& call);

    const std::vector<BoxRecord>& Boxes() const { return boxes_; }

  private:
    struct Step {
        bool isDialog = false;
        QString button;
        DialogAction action;
    };
    void Poll();
    void Answer(QWidget* modal, const Step& step);

    std::deque<Step> steps_;
    std::vector<BoxRecord> boxes_;
    QPointer<QWidget> lastSeen_;
    QPointer<QWidget> outer_;  // modal when Run began: never answered
    QList<QPointer<QWidget>> answered_;
    QPointer<QWidget> reappeared_;
    qint64 reappearedAt_ = 0;
    qint64 lastProgress_ = 0;
};

// Records what a message box shows.
BoxRecord ReadBox(const QMessageBox& box);

// Serves events until condition holds or timeoutMs passes; answers whether it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Helpers for a file dialog, doing what a person does with it.
void TypeFileName(QFileDialog& dialog, const QString& text);  // types into the name box
void ChooseFilter(QFileDialog& dialog, int index);            // picks entry index (0-based)
QStringList FilterTexts(const QFileDialog& dialog);           // the entries as shown
int CurrentFilter(const QFileDialog& dialog);                 // 0-based
QString FileNameText(const QFileDialog& dialog);              // the name box's text
// Names of the files the list shows in the current folder (folders left out),
// once the folder has been read.
QStringList ListedFiles(QFileDialog& dialog);
// Clicks the file of that name in the list, once the folder has been read;
// false when it is not listed.
bool SelectListed(QFileDialog& dialog, const QString& name);
void Accept(QFileDialog& dialog);  // presses Open / Save
void Cancel(QFileDialog& dialog);  // presses Cancel
// The open-picture dialog's preview: its label, the pane's text ("(None)",
// or empty while reading and when a picture is drawn) and the picture drawn.
QString PreviewLabel(const QFileDialog& dialog);
QString PreviewPaneText(const QFileDialog& dialog);
QImage PreviewImage(const QFileDialog& dialog);
