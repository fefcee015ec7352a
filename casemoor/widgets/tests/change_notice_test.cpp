/*
 * Tests announceChange: only listeners still alive are called, in the order they were made. A
 * listener destroyed during an announcement is skipped, and a listener's exception reaches the
 * announcer.
 */
#include "widgets/change_notice.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

using namespace casemoor;

TEST(ChangeNotice, ReachesLiveListenersInOrder)
{
    std::string heard;
    ChangeListener first([&] { heard += 'a'; });
    {
        // Destroyed before the announcement, so 'x' must never be heard.
        ChangeListener gone([&] { heard += 'x'; });
    }
    ChangeListener second([&] { heard += 'b'; });
    announceChange();
    announceChange();
    EXPECT_EQ(heard, "abab");
}

TEST(ChangeNotice, ListenerEndedByAnEarlierOneDoesNotRun)
{
    int runs = 0;
    std::unique_ptr<ChangeListener> later;
    // Made first, so it runs before `later` and destroys it mid-announcement.
    ChangeListener closer([&] { later.reset(); });
    later = std::make_unique<ChangeListener>([&] { ++runs; });
    announceChange();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(later, nullptr);
}

TEST(ChangeNotice, ListenerErrorReachesTheAnnouncer)
{
    ChangeListener failing([] { throw std::runtime_error("refresh failed"); });
    EXPECT_THROW(announceChange(), std::runtime_error);
}
