#include "EventTaskCodes.h"

#include <gtest/gtest.h>

// The importer replaces codes these refuse, so a wrong answer lets a bad byte in.
TEST(EventTaskCodesTest, ImportChecksAcceptOnlyStoredCodes)
{
    EXPECT_TRUE(IsValidPriority(0));
    EXPECT_TRUE(IsValidPriority(2));
    EXPECT_FALSE(IsValidPriority(3));
    EXPECT_FALSE(IsValidPriority(255));
    EXPECT_TRUE(IsValidTaskState(0));
    EXPECT_TRUE(IsValidTaskState(4));
    EXPECT_FALSE(IsValidTaskState(5));
    EXPECT_FALSE(IsValidTaskState(7));
    EXPECT_FALSE(IsValidTaskState(0x80)); // negative as a signed byte
    EXPECT_EQ(TaskStateText(TTaskState::NotStarted), "Not Started");
    EXPECT_EQ(PriorityText(TEventTaskPriority::High), "High");
}
