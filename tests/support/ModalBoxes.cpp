/*
 * Answers message boxes and file dialogs from a prepared list while the code under test is blocked
 * inside their modal loops. A test queues steps with Press and Dialog, then Run makes the call
 * with a timer going, which those loops keep serving. Each poll looks at the active modal widget
 * and gives a new one the front step. Answers are posted to run after the poll returns, since they
 * may close the widget or open another. The free functions read and drive a QFileDialog through
 * its child widgets, found by object name, so they need Qt's own dialog and not the platform's.
 */
#include "ModalBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "vcl/qt/PicturePreview.h"

namespace {

constexpr int kPollMs = 10;
// A modal widget left open this long with nothing more to do fails the test.
constexpr qint64 kStuckMs = 15000;
// How long a widget answered before must stay up to count as asking again.
constexpr qint64 kSettleMs = 150;

// Lets a test name a button "Yes" when its text is "&Yes". Every ampersand goes, a doubled one
// included.
QString WithoutAccelerator(QString text) {
    return text.remove(QLatin1Char('&'));
}

qint64 Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Closes a modal widget nobody answers, the way Escape would.
void Dismiss(QWidget* modal) {
    // The message box is tried first because it is a QDialog too. Clicking its escape button gives
    // the caller that button as the answer; a box without one falls through to reject().
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

}  // namespace

// Steps are used up in the order they were queued. The text is compared exactly, so it must be
// given without the accelerator's ampersand.
ModalAnswerer& ModalAnswerer::Press(const QString& button) {
    steps_.push_back(Step{false, button, {}});
    return *this;
}

// The action has to close the dialog itself, by accepting or cancelling; otherwise the poll
// reports it as stuck.
ModalAnswerer& ModalAnswerer::Dialog(DialogAction action) {
    steps_.push_back(Step{true, {}, std::move(action)});
    return *this;
}

void ModalAnswerer::Run(const std::function<void()>& call) {
    QTimer timer;
    timer.setInterval(kPollMs);
    QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
    // These hold bare pointers from the last run. A new widget may get the address of a destroyed
    // one and would then pass for one already seen.
    lastSeen_ = nullptr;
    answered_.clear();
    // A modal form the call runs in (a dialog that opens a file dialog) is
    // not one of the widgets to answer.
    outer_ = QApplication::activeModalWidget();
    lastProgress_ = Now();
    timer.start();
    // Blocks for as long as the call's modal widgets are open. Polls happen only while an event
    // loop runs inside it.
    call();
    timer.stop();
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " expected modal widget(s) never appeared";
    // Steps left over are dropped after the failure, so that they do not answer widgets of the
    // next run.
    steps_.clear();
}

void ModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == outer_) {
        lastSeen_ = nullptr;
        return;
    }
    // This widget has had its answer, so no further step is spent on it; only the time it has
    // stayed open is watched.
    if (modal == lastSeen_) {
        if (Now() - lastProgress_ > kStuckMs) {
            ADD_FAILURE() << "modal widget '" << modal->windowTitle().toStdString()
                          << "' stayed open";
            // Restarting the clock keeps the failure from being reported again at every poll while
            // the widget closes.
            lastProgress_ = Now();
            Dismiss(modal);
        }
        return;
    }
    // A widget answered before shows up again for a moment while the box it
    // opened closes; it is a new step only once it stays up (a dialog that a
    // "No" sent back to).
    if (answered_.contains(modal)) {
        // The first sight of the widget starts the clock, and later polls return until 150 ms have
        // passed, about fifteen of them. lastSeen_ is not set meanwhile, so the widget is not
        // mistaken for one being watched.
        if (reappeared_ != modal) {
            reappeared_ = modal;
            reappearedAt_ = Now();
        }
        if (Now() - reappearedAt_ < kSettleMs) {
            return;
        }
    }
    reappeared_ = nullptr;
    lastSeen_ = modal;
    lastProgress_ = Now();
    answered_.append(modal);
    // With no step left the test fails, but the widget is still closed, or the call would never
    // return.
    if (steps_.empty()) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "unexpected modal widget '" << modal->windowTitle().toStdString()
                      << "': " << (box != nullptr ? box->text().toStdString() : "");
        if (box != nullptr) {
            boxes_.push_back(ReadBox(*box));
        }
        // Passing the widget as context cancels the shot if it is destroyed first, so the pointer
        // is not used after its end.
        QTimer::singleShot(0, modal, [modal] { Dismiss(modal); });
        return;
    }
    // A copy, because pop_front destroys the element that front() refers to.
    const Step step = steps_.front();
    steps_.pop_front();
    Answer(modal, step);
}

// The answer runs once the poll has returned: a dialog's accept may open a
// box of its own, which the next poll answers.
void ModalAnswerer::Answer(QWidget* modal, const Step& step) {
    if (step.isDialog) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected a file dialog, got '" << modal->windowTitle().toStdString()
                          << "'";
            QTimer::singleShot(0, modal, [modal] { Dismiss(modal); });
            return;
        }
        // The action is captured by value: the step belongs to Poll, which has returned by the
        // time this runs.
        QTimer::singleShot(0, dialog, [dialog, action = step.action] { action(*dialog); });
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        ADD_FAILURE() << "expected a message box, got '" << modal->windowTitle().toStdString()
                      << "'";
        QTimer::singleShot(0, modal, [modal] { Dismiss(modal); });
        return;
    }
    // Recorded before the click, while the box still exists.
    boxes_.push_back(ReadBox(*box));
    QAbstractButton* target = nullptr;
    // The loop does not stop at a match, so of two buttons with the same text the last is pressed.
    for (QAbstractButton* button : box->buttons()) {
        if (WithoutAccelerator(button->text()) == step.button) {
            target = button;
        }
    }
    if (target == nullptr) {
        ADD_FAILURE() << "no button '" << step.button.toStdString() << "' on the box";
        QTimer::singleShot(0, box, [box] { Dismiss(box); });
        return;
    }
    QTimer::singleShot(0, target, [target] { target->click(); });
}

// Copies what a test checks into plain values that outlive the box. A missing default or escape
// button leaves its text empty.
BoxRecord ReadBox(const QMessageBox& box) {
    BoxRecord record;
    record.title = box.windowTitle();
    record.text = box.text();
    record.icon = box.icon();
    for (QAbstractButton* button : box.buttons()) {
        record.buttons << WithoutAccelerator(button->text());
    }
    if (box.defaultButton() != nullptr) {
        record.defaultButton = WithoutAccelerator(box.defaultButton()->text());
    }
    if (box.escapeButton() != nullptr) {
        record.escapeButton = WithoutAccelerator(box.escapeButton()->text());
    }
    return record;
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of 0.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const qint64 deadline = Now() + timeoutMs;
    while (!condition()) {
        if (Now() > deadline) {
            return false;
        }
        // The loop sleeps until its timer quits it, which serves events between checks without
        // spinning.
        QEventLoop loop;
        QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void TypeFileName(QFileDialog& dialog, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With everything selected, insert replaces the old name as typing would. setText would not
    // emit textEdited.
    edit->selectAll();
    edit->insert(text);
}

void ChooseFilter(QFileDialog& dialog, int index) {
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_LT(index, combo->count());
    combo->setCurrentIndex(index);
    // What the combo box itself sends when a person picks an entry.
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
}

QStringList FilterTexts(const QFileDialog& dialog) {
    QStringList texts;
    if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
        }
    }
    return texts;
}

int CurrentFilter(const QFileDialog& dialog) {
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    return combo != nullptr ? combo->currentIndex() : -1;
}

QString FileNameText(const QFileDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit != nullptr ? edit->text() : QString();
}

// Rows are read below the view's root, so the list holds what the dialog shows after filtering.
// Folders are left out, and sorting makes the result independent of the view's order.
QStringList ListedFiles(QFileDialog& dialog) {
    QStringList names;
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (view == nullptr || view->model() == nullptr) {
        return names;
    }
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        if (!QFileInfo(path).isDir()) {
            names << index.data(Qt::DisplayRole).toString();
        }
    }
    names.sort();
    return names;
}

bool SelectListed(QFileDialog& dialog, const QString& name) {
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (view == nullptr) {
        return false;
    }
    QModelIndex found;
    // QFileSystemModel fills in a folder in the background, so the name may appear late. The
    // wait's answer is not needed: after a timeout the index is still invalid.
    WaitUntil([&] {
        // Model and root are fetched again on each try, as they may change while events are
        // served.
        const QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; model != nullptr && row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            if (index.data(Qt::DisplayRole).toString() == name) {
                found = index;
                return true;
            }
        }
        return false;
    });
    if (!found.isValid()) {
        return false;
    }
    view->setCurrentIndex(found);
    return true;
}

// QFileDialog hides accept(); through QDialog it is the same virtual call,
// the one the Open or Save button makes.
void Accept(QFileDialog& dialog) {
    static_cast<QDialog&>(dialog).accept();
}

void Cancel(QFileDialog& dialog) {
    dialog.reject();
}

QString PreviewLabel(const QFileDialog& dialog) {
    // A missing label and an empty one both give an empty text.
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(vcl::kPreviewLabelName));
    return label != nullptr ? label->text() : QString();
}

QString PreviewPaneText(const QFileDialog& dialog) {
    auto* pane = dialog.findChild<vcl::PicturePane*>(QString::fromLatin1(vcl::kPreviewPaneName));
    return pane != nullptr ? pane->Text() : QString();
}

QImage PreviewImage(const QFileDialog& dialog) {
    auto* pane = dialog.findChild<vcl::PicturePane*>(QString::fromLatin1(vcl::kPreviewPaneName));
    return pane != nullptr ? pane->Picture() : QImage();
}
