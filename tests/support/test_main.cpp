// The main of every test program: gtest's own, with a hang guard around each
// test (fixture set-up and tear-down included), and standard output written
// as it comes, so that a test that hangs is named and what it printed before
// is shown, however its program is stopped.
#include "test_bounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

class GuardEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { guard_.emplace(); }
    void OnTestEnd(const ::testing::TestInfo&) override { guard_.reset(); }

    std::optional<testbounds::HangGuard> guard_;
};

}  // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GuardEachTest);
    return RUN_ALL_TESTS();
}
