// A linear undo history of whole states: every step the user takes records
// the state it leaves, Undo and Redo walk back and forth, and a new step
// after an Undo drops the steps that were undone. Held in memory for the run.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace app {

template <class State>
class UndoHistory {
  public:
    explicit UndoHistory(State initial) { states_.push_back(std::move(initial)); }

    const State& Current() const { return states_[current_]; }
    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }

    // The state a new step leaves; the steps undone before it are dropped.
    void Record(State state) {
        states_.resize(current_ + 1);
        states_.push_back(std::move(state));
        ++current_;
    }
    // The state before the current one; the current one when there is none.
    const State& Undo() {
        if (CanUndo()) {
            --current_;
        }
        return Current();
    }
    const State& Redo() {
        if (CanRedo()) {
            ++current_;
        }
        return Current();
    }

  private:
    std::vector<State> states_;
    std::size_t current_ = 0;
};

}  // namespace app
