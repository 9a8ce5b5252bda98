#include "core/resources/ResolvePath.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceFileEngine.h"
#include "system/strings/UIString.h"
#include "tests/core/resources/ResourcePacker.h"

#include <QCoreApplication>
#include <QTranslator>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using TestSupport::ResourcePacker;

// The unpacked resource directory is fixed at its first use: make it a temporary folder.
class UnpackedDirEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        dir_.reset(new QTemporaryDir);
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
        Resources::UnpackedResourceDir();
        QDir::setCurrent(previous_);
    }
    void TearDown() override { dir_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};
::testing::Environment* const g_unpacked_env = ::testing::AddGlobalTestEnvironment(new UnpackedDirEnvironment);

class ResourceFileEngineTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        packer_ = new ResourcePacker;
        file_ = packer_->Pack({
            {"license/font.txt", "font license", {}},
            {"license/other.txt", "other", {}},
            {"shared/ThemeBase.conf", "[General]\n", {}},
            {"shared/VortMobile/Theme.conf", "[Theme]\n", {}},
            {"shared/big.txt", QByteArray(40000, 'z'), {}},
            {"mapped/unpacked.txt", "packed copy", {}},
            {"top.txt", "top", {}},
            {"license/tuvo_en.txt", "agreement", {}},
            {"license/tuvo_de.txt", "Vereinbarung", {}},
        });
    }
    static void TearDownTestSuite() { delete packer_; }

protected:
    void SetUp() override
    {
        ASSERT_FALSE(file_.isEmpty()) << "rcc failed";
        ASSERT_TRUE(Resources::RegisterResourceFile(file_));
    }
    void TearDown() override { EXPECT_TRUE(Resources::UnregisterResourceFile(file_)); }

    static ResourcePacker* packer_;
    static QString file_;
};

ResourcePacker* ResourceFileEngineTest::packer_ = nullptr;
QString ResourceFileEngineTest::file_;

TEST_F(ResourceFileEngineTest, DirectoriesAreListedAndReadable)
{
    const QFileInfo info("vortmobile:/shared");
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(info.isDir());
    EXPECT_TRUE(info.isReadable());
    EXPECT_FALSE(info.isWritable());

    QDir dir("vortmobile:/shared");
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"ThemeBase.conf", "VortMobile", "big.txt"}));
    EXPECT_EQ(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"VortMobile"}));
    EXPECT_EQ(dir.entryList({"*.conf"}, QDir::Files), QStringList({"ThemeBase.conf"}));
    EXPECT_TRUE(dir.exists("VortMobile/Theme.conf"));
    EXPECT_FALSE(dir.exists("missing.conf"));
    EXPECT_TRUE(QDir("vortmobile:/").exists("license/font.txt"));
}

TEST_F(ResourceFileEngineTest, FilesReadUncompressed)
{
    const QFileInfo info("vortmobile:/shared/big.txt");
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.size(), 40000);

    QFile file("vortmobile:/shared/big.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(40000, 'z'));

    QFile conf("VORTMOBILE:/shared/ThemeBase.conf");
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(conf.readLine(), QByteArray("[General]\n"));
    EXPECT_FALSE(QFile::exists("vortmobile:/Shared/ThemeBase.conf"));
}

TEST_F(ResourceFileEngineTest, NothingCanBeWrittenOrChanged)
{
    QFile file("vortmobile:/license/font.txt");
    EXPECT_FALSE(file.open(QIODevice::ReadWrite));
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(file.remove());
    EXPECT_FALSE(file.rename("vortmobile:/license/renamed.txt"));
    EXPECT_FALSE(QDir("vortmobile:/license").mkdir("new"));
    EXPECT_FALSE(QFile("vortmobile:/license/missing.txt").open(QIODevice::ReadOnly));
    EXPECT_TRUE(QFile::exists("vortmobile:/license/font.txt"));
}

TEST_F(ResourceFileEngineTest, SeekReadAndEnd)
{
    Resources::ResourceFileEngine engine("vortmobile:/license/font.txt");
    ASSERT_TRUE(engine.open(QIODevice::ReadOnly));
    char buffer[64];
    EXPECT_EQ(engine.read(buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("font"));
    EXPECT_FALSE(engine.seek(13));
    EXPECT_EQ(engine.pos(), 4);
    EXPECT_TRUE(engine.seek(12));
    EXPECT_TRUE(engine.atEnd());
    EXPECT_EQ(engine.read(buffer, sizeof buffer), 0);
    EXPECT_TRUE(engine.close());
    EXPECT_EQ(engine.pos(), 0);
    EXPECT_EQ(engine.read(buffer, sizeof buffer), 12);
    EXPECT_EQ(engine.write("x", 1), -1);
    EXPECT_FALSE(engine.flush());

    ::testing::internal::CaptureStderr();
    Resources::ResourceFileEngine unnamed{QString()};
    EXPECT_FALSE(unnamed.open(QIODevice::ReadOnly));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ResourceFileEngine::open: Missing file name"), std::string::npos) << log;
}

TEST_F(ResourceFileEngineTest, MapsOnlyInsideTheContents)
{
    QFile file("vortmobile:/license/font.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const uchar* whole = file.map(0, 12);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(whole), 12), QByteArray("font license"));
    const uchar* tail = file.map(5, 7);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tail), 7), QByteArray("license"));
    EXPECT_TRUE(file.unmap(const_cast<uchar*>(tail)));

    Resources::ResourceFileEngine engine("vortmobile:/license/font.txt");
    const struct { qint64 offset; qint64 size; } refused[] = {{0, 0}, {-1, 2}, {0, 13}, {12, 1}};
    for (const auto& c : refused) {
        QAbstractFileEngine::MapExtensionOption option;
        option.offset = c.offset;
        option.size = c.size;
        QAbstractFileEngine::MapExtensionReturn result;
        EXPECT_FALSE(engine.extension(QAbstractFileEngine::MapExtension, &option, &result)) << c.offset;
        EXPECT_EQ(result.address, nullptr);
        EXPECT_EQ(engine.error(), QFile::UnspecifiedError);
    }
}

TEST_F(ResourceFileEngineTest, NamesOfAnEntry)
{
    using E = QAbstractFileEngine;
    const Resources::ResourceFileEngine engine("vortmobile:/license/font.txt");
    EXPECT_EQ(engine.fileName(E::BaseName), "font.txt");
    EXPECT_EQ(engine.fileName(E::PathName), "vortmobile:/license");
    EXPECT_EQ(engine.fileName(E::AbsolutePathName), "vortmobile:/license");
    EXPECT_EQ(engine.fileName(E::CanonicalName), "vortmobile:/license/font.txt");
    EXPECT_EQ(engine.fileName(E::DefaultName), "vortmobile:/license/font.txt");

    const Resources::ResourceFileEngine top("vortmobile:/top.txt");
    EXPECT_EQ(top.fileName(E::PathName), "vortmobile:");
    EXPECT_EQ(top.fileName(E::CanonicalPathName), "vortmobile:");
    EXPECT_EQ(QFileInfo("vortmobile:/license/font.txt").fileName(), "font.txt");

    const E::FileFlags flags = engine.fileFlags(E::FileInfoAll);
    EXPECT_TRUE(flags & E::FileType);
    EXPECT_TRUE(flags & E::ExistsFlag);
    EXPECT_TRUE(flags & E::ReadOtherPerm);
    EXPECT_FALSE(flags & (E::WriteOwnerPerm | E::RootFlag | E::DirectoryType));
    EXPECT_EQ(Resources::ResourceFileEngine("vortmobile:/missing").fileFlags(E::FileInfoAll), E::FileFlags());
}

TEST_F(ResourceFileEngineTest, ResolvePathPrefersUnpackedThenPackedThenQt)
{
    const QDir unpacked = Resources::UnpackedResourceDir();
    ASSERT_TRUE(QDir().mkpath(unpacked.filePath("mapped")));
    QFile copy(unpacked.filePath("mapped/unpacked.txt"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();

    const struct { const char* path; const char* answer; bool found; } cases[] = {
        {":/license/font.txt", "vortmobile:/license/font.txt", true},
        {":/shared/VortMobile", "vortmobile:/shared/VortMobile", true},
        {":/mapped/unpacked.txt", nullptr, true},
        {":/top.txt", ":/top.txt", false},
        {":/license/absent.txt", ":/license/absent.txt", false},
    };
    for (int round = 0; round < 2; ++round) {  // the second round answers from the cache
        for (const auto& c : cases) {
            bool found = !c.found;
            const QString answer = Resources::ResolvePath(QString::fromLatin1(c.path), &found);
            const QString expected = c.answer ? QString::fromLatin1(c.answer)
                                              : QDir::toNativeSeparators(unpacked.absolutePath() + "/mapped/unpacked.txt");
            EXPECT_EQ(answer, expected) << c.path;
            EXPECT_EQ(found, c.found) << c.path;
        }
    }
}

// Names another file for each source text of the context "VortResources".
class PathTranslator : public QTranslator
{
public:
    explicit PathTranslator(QMap<QString, QString> paths) : paths_(std::move(paths)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "VortResources") == 0 ? paths_.value(QString::fromLatin1(source)) : QString();
    }

private:
    QMap<QString, QString> paths_;
};

TEST_F(ResourceFileEngineTest, LocalizedPathPrefersTheTranslatedFile)
{
    PathTranslator translator({{":/license/tuvo_en.txt", ":/license/tuvo_de.txt"},
                               {":/license/font.txt", ":/license/font_xx.txt"}});
    QCoreApplication::installTranslator(&translator);
    const struct { const char* source; const char* answer; bool found; } cases[] = {
        {":/license/tuvo_en.txt", "vortmobile:/license/tuvo_de.txt", true},
        {":/license/font.txt", "vortmobile:/license/font.txt", true},  // translation names no file
        {":/license/none.txt", ":/license/none.txt", false},
    };
    for (const auto& c : cases) {
        bool found = !c.found;
        EXPECT_EQ(Resources::ResolveLocalizedPath(System::UIString("VortResources", c.source), &found),
                  QString::fromLatin1(c.answer)) << c.source;
        EXPECT_EQ(found, c.found) << c.source;
    }
    QCoreApplication::removeTranslator(&translator);
}

TEST(ResolvePath, AMissBeforeRegistrationStaysAMiss)
{
    ResourcePacker packer;
    bool found = true;
    EXPECT_EQ(Resources::ResolvePath(":/late/file.txt", &found), ":/late/file.txt");
    EXPECT_FALSE(found);
    const QString file = packer.Pack({{"late/file.txt", "x", {}}});
    ASSERT_TRUE(Resources::RegisterResource(file, QString()));
    EXPECT_TRUE(QFile::exists("vortmobile:/late/file.txt"));
    EXPECT_EQ(Resources::ResolvePath(":/late/file.txt", &found), ":/late/file.txt");
    EXPECT_FALSE(found);
    EXPECT_TRUE(Resources::UnregisterResource(file, QString()));
}

} // namespace
