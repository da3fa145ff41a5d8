// Common controls: the track bar.
#pragma once

#include <string>

#include "vcl/Controls.h"

namespace vcl {

// A horizontal slider over the whole numbers from Min to Max, with ticks.
// The arrow keys move it by LineSize, Page Up and Page Down by PageSize, Home
// and End to its ends.
class TTrackBar : public TWinControl {
  public:
    explicit TTrackBar(TComponent* AOwner);
    std::string ClassName() const override { return "TTrackBar"; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    // Sets both ends (Max below Min is taken as Min) and keeps Position between them.
    void SetRange(int AMin, int AMax);
    void SetMin(int value) { SetRange(value, max_ < value ? value : max_); }
    void SetMax(int value) { SetRange(min_ > value ? value : min_, value); }
    int Position() const { return position_; }
    // Moves the slider, kept between Min and Max; a change, by the user or by
    // code, runs OnChange.
    void SetPosition(int value);
    // A tick every Frequency steps.
    int Frequency() const { return frequency_; }
    void SetFrequency(int value);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int value);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int value);

    TNotifyEvent OnChange;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  protected:
    void UpdateToolTip() override;

  private:
    // Each windowing half defines this one, and the constructor.
    //
    // Shows the range, steps and position.
    void ApplySettings();
    // The user has moved the slider.
    void UserMoved(int position);

    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int frequency_ = 1;
    int pageSize_ = 2;
    int lineSize_ = 1;
};

}  // namespace vcl
