// Implements vcl/Dialogs.h and vcl/ExtDlgs.h: TOpenDialog, TSaveDialog and
// TOpenPictureDialog on Qt's widget-based QFileDialog.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QMessageBox>

#include <algorithm>
#include <vector>

#include "vcl/Dialogs.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/PicturePreview.h"

namespace vcl {

namespace {

struct FilterEntry {
    QString description;
    QStringList patterns;
};

// "description|patterns|description|patterns..." with ';' between patterns.
std::vector<FilterEntry> ParseFilter(const std::string& filter) {
    std::vector<FilterEntry> entries;
    if (filter.empty()) {
        return entries;
    }
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        FilterEntry entry{parts[i], {}};
        if (i + 1 < parts.size()) {
            for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'))) {
                if (!pattern.trimmed().isEmpty()) {
                    entry.patterns << pattern.trimmed();
                }
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

// A pattern that matches names in any letter case: "*.bmp" gives "*.[bB][mM][pP]".
QString AnyCase(const QString& pattern) {
    QString folded;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower != upper) {
            folded += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        } else {
            folded += c;
        }
    }
    return folded;
}

// Icons and type names from the name alone. Qt's own provider looks into each
// listed file to tell its type, and reading a device or a pipe (or a file of
// /proc) blocks the dialog for good.
class NameOnlyIconProvider : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder
                                                    : QFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) {
            return QFileDialog::tr("Folder");
        }
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QFileDialog::tr("File")
                                : QFileDialog::tr("%1 File").arg(suffix.toUpper());
    }
};

// Qt's file dialog takes the patterns of an entry from the parentheses of its
// text (with ' ' between them) and matches them with the letter case of the
// platform. The entries here show their descriptions as written, so the
// dialog's own patterns are replaced by the entries' after every change.
class FileDialog : public QFileDialog {
  public:
    FileDialog(std::vector<FilterEntry> entries, bool pathMustExist)
        : entries_(std::move(entries)), pathMustExist_(pathMustExist) {
        setOption(QFileDialog::DontUseNativeDialog);
        // Shared and never destroyed: the dialog's file-information thread
        // may still be asking it while the dialog is torn down.
        static auto* const icons = new NameOnlyIconProvider;
        setIconProvider(icons);
    }

    void SetUpFilters(int index) {
        if (entries_.empty()) {
            return;
        }
        QStringList descriptions;
        for (const FilterEntry& entry : entries_) {
            descriptions << entry.description;
        }
        setNameFilters(descriptions);
        index = std::clamp(index, 0, static_cast<int>(entries_.size()) - 1);
        if (QComboBox* combo = Combo()) {
            combo->setCurrentIndex(index);
            QObject::connect(combo, &QComboBox::activated, this,
                             [this](int chosen) { UseFilter(chosen); });
        }
        UseFilter(index);
    }

    // The entry selected now, counted from 0; -1 without entries.
    int FilterChosen() const {
        const QComboBox* combo = Combo();
        return entries_.empty() || combo == nullptr ? -1 : combo->currentIndex();
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (pathMustExist_ && !files.isEmpty()) {
            const QFileInfo info(files.first());
            if (!info.isDir() && !info.absoluteDir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     tr("%1\nPath not found.\nPlease verify the correct path "
                                        "was given.")
                                         .arg(QDir::toNativeSeparators(info.absolutePath())));
                return;
            }
        }
        QFileDialog::accept();
    }

  private:
    QComboBox* Combo() const { return findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

    void UseFilter(int index) {
        if (index < 0 || index >= static_cast<int>(entries_.size())) {
            return;
        }
        QStringList patterns;
        for (const QString& pattern : entries_[static_cast<std::size_t>(index)].patterns) {
            patterns << AnyCase(pattern);
        }
        if (patterns.isEmpty()) {
            patterns << QStringLiteral("*");
        }
        if (auto* model = findChild<QFileSystemModel*>()) {
            model->setNameFilters(patterns);
        }
    }

    std::vector<FilterEntry> entries_;
    bool pathMustExist_;
};

void AddPreview(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) {
        return;
    }
    auto* preview = new PicturePreview(&dialog);
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(
        &dialog, &QFileDialog::currentChanged, preview,
        [preview](const QString& path) { Guarded(nullptr, [&] { preview->ShowFile(path); }); });
}

}  // namespace

bool TOpenDialog::RunDialog(bool withPreview) {
    const bool save = IsSaveDialog();
    FileDialog dialog(ParseFilter(filter_), (options_ & ofPathMustExist) != 0);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool several = !save && (options_ & ofAllowMultiSelect) != 0;
    dialog.setFileMode(several                                      ? QFileDialog::ExistingFiles
                       : !save && (options_ & ofFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !(save && (options_ & ofOverwritePrompt) != 0));
    dialog.setSizeGripEnabled((options_ & ofEnableSizing) != 0);
    if (!title_.empty()) {
        dialog.setWindowTitle(QString::fromStdString(title_));
    }
    QString suffix = QString::fromStdString(defaultExt_);
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    // The filter before the name: Qt's save dialog swaps a proposed name's
    // extension for the filter's when the filter changes.
    dialog.SetUpFilters(filterIndex_ - 1);
    if (!initialDir_.empty()) {
        dialog.setDirectory(QString::fromStdString(initialDir_));
    }
    if (!fileName_.empty()) {
        const QString name = QString::fromStdString(fileName_);
        const QFileInfo info(name);
        if (name.contains(QLatin1Char('/'))) {
            dialog.setDirectory(info.absolutePath());
        }
        dialog.selectFile(info.fileName());
    }
    if (withPreview) {
        AddPreview(dialog);
    }

    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return false;
    }
    fileName_ = QDir::toNativeSeparators(files.first()).toStdString();
    files_.clear();
    for (const QString& file : files) {
        files_.push_back(QDir::toNativeSeparators(file).toStdString());
        if (!several) {
            break;
        }
    }
    if (dialog.FilterChosen() >= 0) {
        filterIndex_ = dialog.FilterChosen() + 1;
    }
    return true;
}

}  // namespace vcl
