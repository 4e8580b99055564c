#include <cstdio>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "GLTestWindow.h"

namespace {

// Tests that drive the shared display's real pointer and keyboard, or cover
// it whole, take the display for themselves before their window opens: a
// window of another such test waiting in the middle of the screen would
// otherwise cover theirs, and the pointer would land on it.
class InputHolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        static const char* const kSuites[] = {"VellamyRunTest", "WindowDisplayTest", "TextDrawTest"};
        bool holds = strstr(info.name(), "RealWindow") != nullptr;
        for (const char* suite : kSuites) holds = holds || strcmp(info.test_suite_name(), suite) == 0;
        if (holds) vtest::HoldInput();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Line by line: a test ctest kills at its time-out still shows how far it got.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new InputHolder);
    return RUN_ALL_TESTS();
}
