#include "system/Logger.h"

#include <gtest/gtest.h>

namespace {

TEST(LoggerLevelWord, EveryLevelHasItsWord)
{
    const struct { int level; const char* word; } cases[] = {
        {-1, "<TESTING>"}, {0, "<FATAL>"}, {1, "<ERROR>"}, {2, "<WARNING>"},
        {3, "<INFO>"},     {4, "<DEBUG>"}, {5, "<UNKNOWN>"}, {-7, "<UNKNOWN>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(System::Logger::LevelWord(c.level), QString::fromLatin1(c.word)) << c.level;
}

} // namespace
