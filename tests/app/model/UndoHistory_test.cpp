// The undo history: back and forth through every step, and a new step after
// an Undo drops the steps undone.
#include <gtest/gtest.h>

#include <string>

#include "app/model/UndoHistory.h"

TEST(UndoHistory, WalksBackAndForthAndDropsUndoneStepsOnANewOne) {
    app::UndoHistory<std::string> history("start");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(), "start") << "nothing to undo leaves the state";

    history.Record("load");
    history.Record("adjust");
    EXPECT_EQ(history.Undo(), "load");
    EXPECT_EQ(history.Undo(), "start");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Redo(), "load");
    EXPECT_TRUE(history.CanRedo());

    history.Record("paste");
    EXPECT_FALSE(history.CanRedo()) << "the undone adjust is gone";
    EXPECT_EQ(history.Current(), "paste");
    EXPECT_EQ(history.Undo(), "load");
    EXPECT_EQ(history.Redo(), "paste");
    EXPECT_EQ(history.Redo(), "paste");
}
