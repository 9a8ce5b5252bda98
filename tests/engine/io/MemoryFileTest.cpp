#include "engine/io/CMemoryFile.h"

#include <gtest/gtest.h>

#include <string>

using tme::tml::IReadFile;

namespace {

// Drops the caller's reference when the test ends.
struct Dropper
{
    IReadFile* file;
    ~Dropper()
    {
        if (file)
            file->drop();
    }
};

} // namespace

TEST(MemoryFileFactory, ReadsTheCallersMemoryWithoutTakingIt)
{
    const std::string bytes = "0123456789";
    IReadFile* file = tme::tml::createMemoryReadFile(bytes.data(), 6, "/home/city.qzdat", false);
    ASSERT_NE(file, nullptr);
    Dropper hold{file};
    EXPECT_EQ(file->getReferenceCount(), 1);
    EXPECT_EQ(file->getSize(), 6);
    EXPECT_EQ(file->getPos(), 0);
    EXPECT_EQ(file->getFileName(), "/home/city.qzdat");

    char buffer[16] = {};
    ASSERT_EQ(file->read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // A read past the end gives what remains of the given length, not the memory beyond it.
    EXPECT_EQ(file->read(buffer, 10), 2u);
    EXPECT_EQ(std::string(buffer, 2), "45");
    EXPECT_EQ(file->read(buffer, 10), 0u);

    EXPECT_FALSE(file->seek(7));
    EXPECT_TRUE(file->seek(-3, true));
    EXPECT_EQ(file->read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '3');

    hold.file = nullptr;
    EXPECT_TRUE(file->drop());
    // The memory is still the caller's after the file is gone.
    EXPECT_EQ(bytes, "0123456789");
}

TEST(MemoryFileFactory, OwnedMemoryAndNullMemory)
{
    EXPECT_EQ(tme::tml::createMemoryReadFile(nullptr, 10, "none", false), nullptr);
    EXPECT_EQ(tme::tml::createMemoryReadFile(nullptr, 0, "none", true), nullptr);

    auto* owned = new unsigned char[3]{'a', 'b', 'c'};
    IReadFile* file = tme::tml::createMemoryReadFile(owned, 3, "owned", true);
    ASSERT_NE(file, nullptr);
    Dropper hold{file};
    char buffer[3] = {};
    EXPECT_EQ(file->read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // Releasing the file frees the owned memory (a leak or a double free shows under the sanitizer).
}

TEST(MemoryFileFactory, EmptyMemoryFile)
{
    const char byte = 'x';
    IReadFile* file = tme::tml::createMemoryReadFile(&byte, 0, "", false);
    ASSERT_NE(file, nullptr);
    Dropper hold{file};
    char buffer[1] = {};
    EXPECT_EQ(file->getSize(), 0);
    EXPECT_EQ(file->read(buffer, 1), 0u);
    EXPECT_TRUE(file->seek(0));
    EXPECT_FALSE(file->seek(1));
}
