// The main of the tests that need no windowing system.
#include <gtest/gtest.h>

#include "TestHome.h"

int main(int argc, char** argv) {
    const TestHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
