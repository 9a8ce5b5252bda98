#include "engine/io/IReadFile.h"
#include "engine/io/VirtualFileSystem.h"
#include "support/Archives.h"
#include "support/XmlText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using iotest::PackBlock;
using iotest::Released;
using tme::tml::IReadFile;
using tme::tml::VirtualFileSystem;
using Path = tme::string<char>;

namespace {

// A virtual file system over bytes kept alive by the fixture.
struct Packed
{
    std::string bytes;
    Released<IReadFile> source{iotest::MemoryFile(bytes, "data.models")};
    VirtualFileSystem* vfs = nullptr;
    explicit Packed(std::string b) : bytes(std::move(b)), source{iotest::MemoryFile(bytes, "data.models")}
    {
        vfs = new VirtualFileSystem(source.get());
    }
    ~Packed() { vfs->releaseReference(); }
    // The content of the file found at `path`, or "<none>".
    std::string Open(const char* path) const
    {
        IReadFile* file = vfs->openReadFile(Path(path));
        if (!file)
            return "<none>";
        std::string out(std::size_t(file->getSize()), '\0');
        file->read(&out[0], file->getSize());
        file->releaseReference();
        return out;
    }
};

} // namespace

TEST(VirtualFileSystem, NormalisesPaths)
{
    const struct
    {
        const char* path;
        const char* normalised;
    } cases[] = {
        {"./Models\\House.DAE", "models/house.dae"},
        {"a/./b", "a/b"},
        {"a/x/../b", "a/b"},
        {"a//b", "a//b"},
        {"models/", "models/"},
        {"a/../../b", "../b"},
        {"a/../..", ".."},
        {".hidden/x", "hidden/x"},
        {"../x", "x"},
        {"", ""},
        {"/", ""},
        {"./\\..", ""},
        {"a/..//x", "/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualFileSystem::normalise(c.path), c.normalised) << c.path;
}

TEST(VirtualFileSystem, FindsPackedFilesByNormalisedPath)
{
    Packed p(PackBlock({{"models/house.dae", "house"},
                   {"a/b", "ab"},
                   {"a//b", "a--b"},
                   {"models/", "dir"},
                   {"./x", "dot"},
                   {"/x", "slash"},
                   {"Tex.png", "upper"},
                   {"tex.png", "lower"},
                   {"empty", ""}}));
    EXPECT_EQ(p.Open("./Models\\House.DAE"), "house");
    EXPECT_EQ(p.Open("a/./b"), "ab");
    EXPECT_EQ(p.Open("a/x/../b"), "ab");
    EXPECT_EQ(p.Open("a//b"), "a--b");
    EXPECT_EQ(p.Open("models/"), "dir");
    EXPECT_EQ(p.Open("x"), "<none>"); // "./x" is never found
    EXPECT_EQ(p.Open("a/..//x"), "slash");
    EXPECT_EQ(p.Open("TEX.PNG"), "upper"); // the first in byte order wins
    EXPECT_EQ(p.Open("tex.png"), "upper");
    EXPECT_EQ(p.Open("empty"), "");
    EXPECT_EQ(p.Open("missing"), "<none>");

    Released<IReadFile> file{p.vfs->openReadFile(Path("./Models\\House.DAE"))};
    EXPECT_STREQ(file->getFileName().c_str(), "./Models\\House.DAE");
}

TEST(VirtualFileSystem, OpenFilesOutliveTheFileSystem)
{
    const std::string bytes = PackBlock({{"a", "alpha"}, {"b", "beta"}});
    Released<IReadFile> source{iotest::MemoryFile(bytes)};
    auto* vfs = new VirtualFileSystem(source.get());
    EXPECT_EQ(source->getReferenceCount(), 2);
    Released<IReadFile> b{vfs->openReadFile(Path("b"))};
    vfs->releaseReference();
    char out[4] = {};
    ASSERT_EQ(b->read(out, 4), 4);
    EXPECT_EQ(std::string(out, 4), "beta");
}

TEST(VirtualFileSystem, EmptyDirectory)
{
    Packed p(std::string(1, '\0'));
    EXPECT_EQ(p.Open(""), "<none>");
    EXPECT_EQ(p.Open("a"), "<none>");
}

TEST(VirtualFileSystem, BrokenDirectoriesThrow)
{
    const std::string valid = PackBlock({{"a", "alpha"}, {"b", "beta"}});
    const struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"\xFC", "invalid compressed integral format"},
        {std::string("\xF8\0\0\0\0\0", 6), "integer overflow"},
        {std::string("\xF1\0\0\0\0", 5), "integer overflow"},
        {"", "Read beyond end of file (probably truncated)."},
        {"\x80", "Read beyond end of file (probably truncated)."},
        // A directory longer than the source.
        {std::string("\x10\0\0", 3), "Read beyond end of file (probably truncated)."},
        // An entry whose name runs past the directory.
        {"\x02\x05" "abcdefgh", "Read beyond end of file (probably truncated)."},
        // An entry whose size integer is cut off by the end of the directory.
        {"\x03\x01x\xC0" "abcdefgh", "Read beyond end of file (probably truncated)."},
        // A packed file past the end of the source.
        {valid.substr(0, valid.size() - 1), "Read beyond end of file (probably truncated)."},
        {"\x03\x01x\xFC", "invalid compressed integral format"},
    };
    for (const auto& c : cases) {
        Released<IReadFile> source{iotest::MemoryFile(c.bytes)};
        try {
            VirtualFileSystem* vfs = new VirtualFileSystem(source.get());
            vfs->releaseReference();
            ADD_FAILURE() << "no exception for " << testing::PrintToString(c.bytes);
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << testing::PrintToString(c.bytes);
        }
        EXPECT_EQ(source->getReferenceCount(), 1) << testing::PrintToString(c.bytes);
    }
    // Every cut of a valid block either opens or throws one of the documented errors.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const std::string cut = valid.substr(0, length);
        Released<IReadFile> source{iotest::MemoryFile(cut)};
        EXPECT_THROW(VirtualFileSystem vfs(source.get()), std::runtime_error) << length;
    }
}
