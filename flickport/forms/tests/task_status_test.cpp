/*
 * Tests GetTaskStatus, which asks its StatusQuery with zero, then its third argument, then its
 * second. It gives -1 when the answer is 0, and 0 for any other answer, a thrown exception or an
 * empty query.
 */
#include "forms/task_status.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace flickport {
namespace {

TEST(TaskStatusTest, ZeroFromTheLibraryIsTrueWhateverTheFirstArgument)
{
    std::vector<std::array<std::int32_t, 3>> asked;
    const StatusQuery query = [&](std::int32_t zero, std::int32_t what, std::int32_t arg) {
        asked.push_back({zero, what, arg});
        return 0;
    };
    EXPECT_EQ(GetTaskStatus(1, 2, 3, query), -1);
    EXPECT_EQ(GetTaskStatus(-7, 2, 3, query), -1);
    EXPECT_EQ(asked, (std::vector<std::array<std::int32_t, 3>>{{0, 3, 2}, {0, 3, 2}}));
}

TEST(TaskStatusTest, AnyOtherAnswerOrAFailureIsFalse)
{
    EXPECT_EQ(GetTaskStatus(0, 0, 0, [](auto...) { return 1; }), 0);
    EXPECT_EQ(GetTaskStatus(0, 0, 0, [](auto...) { return -1; }), 0);
    EXPECT_EQ(GetTaskStatus(0, 0, 0, [](auto...) -> std::int32_t { throw std::runtime_error("x"); }), 0);
    EXPECT_EQ(GetTaskStatus(0, 0, 0, StatusQuery{}), 0);
}

} // namespace
} // namespace flickport
