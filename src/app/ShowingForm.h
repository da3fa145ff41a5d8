// Keeps a pointer to a modal dialog while it shows, so that a second command
// to open it (a key, a menu, a message served while it runs) finds it open
// and the tests can reach it; the pointer is null again once the dialog
// closes, however it closes.
#pragma once

namespace app {

template <class Form>
class ShowingForm {
  public:
    ShowingForm(Form*& showing, Form& form) : showing_(showing) { showing_ = &form; }
    ~ShowingForm() { showing_ = nullptr; }
    ShowingForm(const ShowingForm&) = delete;
    ShowingForm& operator=(const ShowingForm&) = delete;

  private:
    Form*& showing_;
};

}  // namespace app
