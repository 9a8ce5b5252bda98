#include "engine/io/CMemoryFile.h"
#include "engine/io/IFileSystem.h"
#include "engine/scene/CSurfaceCache.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/CSysMemSurface.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace tme::tmrender;
using tme::TInterface;

namespace {

// Files from a map of names to contents; counts what it opens.
class MemoryFileSystem : public tme::tml::IFileSystemMinimal
{
public:
    tme::tml::IReadFile* openReadFile(const tme::tml::path& path) override
    {
        opened.emplace_back(path.c_str());
        const auto hit = files.find(path.c_str());
        if (hit == files.end())
            return nullptr;
        return new tme::tml::CMemoryFile(hit->second.data(), std::int32_t(hit->second.size()), path);
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> opened;
};

// Loads names with one extension into a 1 × 1 surface of the wanted format whose first byte is
// the file's first byte; an empty file fails.
class ByteLoader : public ISurfaceLoader
{
public:
    explicit ByteLoader(std::string extension) : extension_(std::move(extension)) {}
    bool canLoad(const tme::tml::path& name) override
    {
        const std::string n = name.c_str();
        return n.size() >= extension_.size() && n.compare(n.size() - extension_.size(), extension_.size(), extension_) == 0;
    }
    ISurface* load(tme::tml::IReadFile* file, unsigned format) override
    {
        ++loads;
        char first = 0;
        if (file->read(&first, 1) != 1)
            return nullptr;
        auto* surface = new CSysMemSurface(format, {1, 1}, 0u);
        surface->fill(first);
        return surface;
    }
    int loads = 0;

private:
    std::string extension_;
};

struct Fixture
{
    Fixture()
    {
        fs = new MemoryFileSystem; // our reference is its first
        fs->files = {{"a.tga", "A"}, {"empty.tga", ""}, {"b.png", "B"}};
        manager = new CSurfaceManager(fs);
        tga = new ByteLoader(".tga");
        any = new ByteLoader("");
        manager->addLoader(tga.get());
        manager->addLoader(any.get());
    }
    ~Fixture() { fs->releaseReference(); }
    MemoryFileSystem* fs;
    TInterface<CSurfaceManager> manager;
    TInterface<ByteLoader> tga, any;
};

TEST(SurfaceManagerTest, CachesANameOnceInTheFormatOfItsFirstLoad)
{
    Fixture f;
    f.manager->setCache(new CSurfaceCache);
    const TInterface<ISurface> first(f.manager->loadSurface("a.tga", SF_A8));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->referenceCount(), 2) << "the cache holds one more";
    const TInterface<ISurface> other(f.manager->loadSurface("a.tga", SF_L8));
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->referenceCount(), 1) << "not cached";
    EXPECT_EQ(TInterface<ISurface>(f.manager->loadSurface("a.tga", SF_A8)), first);
    EXPECT_EQ(f.tga->loads, 2);
    EXPECT_EQ(f.fs->opened.size(), 2u);
}

TEST(SurfaceManagerTest, FailuresAreNullAndUncached)
{
    Fixture f;
    f.manager->setCache(new CSurfaceCache);
    f.manager->setCache(nullptr);
    f.manager->setCache(new CSurfaceCache);
    // The first loader accepting the name decides; its failure is not retried with the next.
    EXPECT_EQ(f.manager->loadSurface("empty.tga", SF_A8), nullptr);
    EXPECT_EQ(f.tga->loads, 1);
    EXPECT_EQ(f.any->loads, 0);
    EXPECT_EQ(f.manager->loadSurface("empty.tga", SF_A8), nullptr);
    EXPECT_EQ(f.tga->loads, 2);
    EXPECT_EQ(f.manager->loadSurface("missing.tga", SF_A8), nullptr);

    CSurfaceManager none(f.fs);
    const auto before = f.fs->opened.size();
    EXPECT_EQ(none.loadSurface("a.tga", SF_A8), nullptr);
    EXPECT_EQ(f.fs->opened.size(), before) << "no loader: the file is not opened";
    EXPECT_EQ(none.loadSurfaceFromFile(nullptr, SF_A8), nullptr);
}

TEST(SurfaceManagerTest, LoadsFromAGivenFileByItsName)
{
    Fixture f;
    f.manager->setCache(new CSurfaceCache);
    tme::tml::CMemoryFile file("P", 1, "given.png");
    const TInterface<ISurface> surface(f.manager->loadSurfaceFromFile(&file, SF_A8));
    ASSERT_TRUE(surface);
    EXPECT_EQ(static_cast<const char*>(surface->lock())[0], 'P');
    EXPECT_EQ(f.any->loads, 1);
    EXPECT_EQ(file.getReferenceCount(), 1) << "the caller keeps the file";
    EXPECT_EQ(TInterface<ISurface>(f.manager->loadSurface("given.png", SF_A8)), surface) << "cached by the file's name";
    EXPECT_TRUE(f.fs->opened.empty());
}

TEST(SurfaceManagerTest, ClonesShareLoadersAndTheFileSystemButNoCache)
{
    Fixture f;
    f.manager->setCache(new CSurfaceCache);
    EXPECT_EQ(f.fs->getReferenceCount(), 2);
    {
        const TInterface<ISurfaceManager> copy(f.manager->clone());
        EXPECT_EQ(copy->getFileSystem(), f.fs);
        EXPECT_EQ(f.fs->getReferenceCount(), 3);
        const TInterface<ISurface> one(copy->loadSurface("b.png", SF_A8));
        const TInterface<ISurface> two(copy->loadSurface("b.png", SF_A8));
        EXPECT_NE(one, two) << "no cache in the copy";
        EXPECT_EQ(f.any->loads, 2) << "the same loader objects";

        const TInterface<ISurfaceManager> disk(f.manager->cloneWithFileSystem(nullptr));
        EXPECT_NE(disk->getFileSystem(), nullptr);
        EXPECT_NE(disk->getFileSystem(), f.fs);
        disk->setFileSystem(f.fs);
        EXPECT_EQ(disk->getFileSystem(), f.fs);
        EXPECT_EQ(f.fs->getReferenceCount(), 4);
    }
    EXPECT_EQ(f.fs->getReferenceCount(), 2) << "copies give their references back";
}

} // namespace
