// Message boxes and file dialogs.
#pragma once

#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

// The simple message box: caption the application title, the text, one OK button.
void ShowMessage(const std::string& Msg);

enum TOpenOption : unsigned {
    ofReadOnly = 1u << 0,
    ofOverwritePrompt = 1u << 1,
    ofHideReadOnly = 1u << 2,
    ofPathMustExist = 1u << 3,
    ofFileMustExist = 1u << 4,
    ofEnableSizing = 1u << 5,
    ofAllowMultiSelect = 1u << 6,  // an open dialog takes several files: Files
};

// Asks for a file to read, in Qt's own (not the desktop's) file dialog, modal
// over the program. Filter is "description|patterns|..."; each entry shows its
// description exactly and lists the names matching its patterns (';' between
// them, letter case ignored). FilterIndex counts from 1.
class TOpenDialog : public TComponent {
  public:
    explicit TOpenDialog(TComponent* AOwner);
    std::string ClassName() const override { return "TOpenDialog"; }

    // Shows the dialog modally; true when the user confirmed a file.
    virtual bool Execute();

    const std::string& FileName() const { return fileName_; }
    // With ofAllowMultiSelect, every file chosen (FileName is the first);
    // otherwise FileName alone.
    const std::vector<std::string>& Files() const { return files_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // A set of TOpenOption values.
    unsigned Options() const { return options_; }
    void SetOptions(unsigned options) { options_ = options; }
    // Added to a typed name without an extension; empty: nothing is added.
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& ext) { defaultExt_ = ext; }
    // The folder the dialog opens in when FileName names none; empty: the current one.
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& dir) { initialDir_ = dir; }
    // The dialog's caption; empty: "Open" or "Save As".
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    bool SetProperty(const std::string& name, const TFormValue& value) override;

  protected:
    virtual bool IsSaveDialog() const { return false; }

    // Each windowing half defines this one.
    //
    // Shows the dialog, with a picture preview beside the file list when asked;
    // a confirmed choice updates FileName, Files and FilterIndex.
    bool RunDialog(bool withPreview);

    std::vector<std::string> files_;

  private:
    std::string fileName_;
    std::string filter_;
    int filterIndex_ = 1;
    unsigned options_ = ofHideReadOnly | ofEnableSizing;
    std::string defaultExt_;
    std::string initialDir_;
    std::string title_;
};

// Asks for a file to write: the folder must exist when ofPathMustExist is set,
// and with ofOverwritePrompt an existing file is replaced only after a yes.
class TSaveDialog : public TOpenDialog {
  public:
    using TOpenDialog::TOpenDialog;
    std::string ClassName() const override { return "TSaveDialog"; }

  protected:
    bool IsSaveDialog() const override { return true; }
};

}  // namespace vcl
