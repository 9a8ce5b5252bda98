#include "data/tstd/umsgexception.h"
#include "data/unicore/exception.h"

#include <gtest/gtest.h>

namespace {

TEST(DataExceptions, WideMessagesReadAsUtf8)
{
    const tstd::umsgexception plain(L"data corrupted");
    EXPECT_STREQ(plain.what(), "data corrupted");
    EXPECT_EQ(plain.message(), L"data corrupted");

    const tstd::umsgexception cyrillic(L"\u0414\u0430");
    EXPECT_STREQ(cyrillic.what(), "\xD0\x94\xD0\xB0");
    try {
        throw tstd::umsgexception(L"invalid directory size");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "invalid directory size");
    }

    const unicore::exception framework("component missing");
    const std::runtime_error& base = framework;
    EXPECT_STREQ(base.what(), "component missing");
}

} // namespace
