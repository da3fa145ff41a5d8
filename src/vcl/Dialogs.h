// Message boxes and file dialogs.
#pragma once

#include <string>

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
};

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner);
    std::string ClassName() const override { return "TOpenDialog"; }

    // Shows the dialog modally; true when the user confirmed a file.
    virtual bool Execute();

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    unsigned Options() const { return options_; }
    void SetOptions(unsigned options) { options_ = options; }

    bool SetProperty(const std::string& name, const TFormValue& value) override;

protected:
    virtual bool IsSaveDialog() const { return false; }

private:
    std::string fileName_;
    std::string filter_;
    int filterIndex_ = 1;
    unsigned options_ = ofHideReadOnly | ofEnableSizing;
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    std::string ClassName() const override { return "TSaveDialog"; }

protected:
    bool IsSaveDialog() const override { return true; }
};

}  // namespace vcl
