// Buttons, labels, check boxes, combo boxes and edit boxes.
#pragma once

#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* AOwner);
    std::string ClassName() const override { return "TButton"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // Sets the form's ModalResult to the button's (when it has one), then runs OnClick.
    void Click();

    // The result a click gives the form the button is on, which ends the
    // form's ShowModal; mrNone: none.
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }
    // Enter presses the default button of a form wherever the focus is,
    // unless it is on another button.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    // Escape presses the cancel button of a form.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }

    TNotifyEvent OnClick;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  private:
    // Each windowing half defines this one, and the constructor and SetCaption.
    //
    // Shows whether the button is the default one.
    void ApplyDefault();

    std::string caption_;
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

// A line of text. With a FocusControl, the label names that control to
// screen readers, and Alt with the letter its '&' marks moves the focus there.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;
    std::string ClassName() const override { return "TLabel"; }

    // '&' marks the accelerator ('&&' is an ampersand).
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* value);

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    void Loaded() override;

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

  private:
    // Each windowing half defines this one, and the constructor.
    //
    // Shows the caption and ties the label to its focus control.
    void ApplyCaption();

    std::string caption_;
    TWinControl* focusControl_ = nullptr;
    std::string focusControlName_;  // read from the form description, found once loaded
};

// A box that a click or Space checks and unchecks, with its caption beside it.
class TCheckBox : public TWinControl {
  public:
    explicit TCheckBox(TComponent* AOwner);
    std::string ClassName() const override { return "TCheckBox"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Checked() const { return checked_; }
    // A change, by the user or by code, runs OnClick.
    void SetChecked(bool value);

    TNotifyEvent OnClick;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  private:
    // Each windowing half defines these two, and the constructor.
    void ApplyCaption();
    void ApplyChecked();

    // The user has checked or unchecked the box.
    void UserChecked(bool value);

    std::string caption_;
    bool checked_ = false;
};

// A drop-down list to choose one of Items from; its text cannot be edited.
class TComboBox : public TWinControl {
  public:
    explicit TComboBox(TComponent* AOwner);
    std::string ClassName() const override { return "TComboBox"; }

    const std::vector<std::string>& Items() const { return items_; }
    // Replaces the items; none is chosen afterwards.
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    // The chosen item, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    // Chooses an item (-1: none); out of range raises EInvalidOperation. Only
    // the user's choices run OnChange.
    void SetItemIndex(int value);
    // The chosen item's text; empty for none.
    std::string Text() const;

    TNotifyEvent OnChange;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  protected:
    void BoundsChanged() override;
    void UpdateToolTip() override;

  private:
    // Each windowing half defines these two, and the constructor and BoundsChanged.
    void ApplyItems();
    void ApplyItemIndex();

    // The user has chosen an item.
    void UserChose(int index);

    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

// A list of Items, one of them chosen: the arrow keys, Home, End and the
// page keys move the choice, and screen readers walk the items. A choice by
// the user runs OnClick.
class TListBox : public TWinControl {
  public:
    explicit TListBox(TComponent* AOwner);
    std::string ClassName() const override { return "TListBox"; }

    const std::vector<std::string>& Items() const { return items_; }
    // Replaces the items, keeping the choice where it still exists.
    void SetItems(const std::vector<std::string>& items);
    // The chosen item, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    // Chooses an item (-1: none); out of range raises EInvalidOperation. Only
    // the user's choices run OnClick.
    void SetItemIndex(int value);

    TNotifyEvent OnClick;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  protected:
    void UpdateToolTip() override;

  private:
    // Each windowing half defines these two, and the constructor.
    void ApplyItems();
    void ApplyItemIndex();

    // The user has chosen an item.
    void UserChose(int index);

    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

// One line of text to type or, read-only, to select and copy.
class TEdit : public TWinControl {
  public:
    explicit TEdit(TComponent* AOwner);
    std::string ClassName() const override { return "TEdit"; }

    std::string Text() const;
    // A change, by the user or by code, runs OnChange.
    void SetText(const std::string& text);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    void SelectAll();

    TNotifyEvent OnChange;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  protected:
    void UpdateToolTip() override;

  private:
    // Each windowing half defines this one, and the constructor, Text,
    // SetText and SelectAll.
    void ApplyReadOnly();

    bool readOnly_ = false;
};

}  // namespace vcl
