#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceRoot.h"
#include "core/resources/ResourceVortMobile.h"
#include "tests/core/resources/ResourcePacker.h"
#include "tests/core/resources/ResourceWalker.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Resources::ResourceVortMobile;
using TestSupport::ResourcePacker;

QByteArray Repeated(const char* text, int count)
{
    QByteArray result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

QByteArray Contents(const ResourceVortMobile& entry)
{
    const uchar* data = entry.data();
    return data ? QByteArray(reinterpret_cast<const char*>(data), int(entry.size())) : QByteArray();
}

// One small tree for the whole suite: folders, a compressed file, an empty file, two siblings
// whose hashes collide ("Aq" and "Ba") and a file in a German and a C variant.
class ResourceTree : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        packer_ = new ResourcePacker;
        file_ = packer_->Pack({
            {"license/font.txt", "font license", {}},
            {"shared/ThemeBase.conf", "[General]\nkey=1\n", {}},
            {"shared/VortMobile/Theme.conf", "[Theme]\n", {}},
            {"shared/big.txt", Repeated("0123456789abcdef", 4096), {}},
            {"empty.txt", {}, {}},
            {"Aq", "first", {}},
            {"Ba", "second", {}},
            {"greeting.txt", "Hello", {}},
            {"greeting.txt", "Hallo", "de"},
        });
    }
    static void TearDownTestSuite() { delete packer_; }

protected:
    void SetUp() override
    {
        ASSERT_FALSE(file_.isEmpty()) << "rcc failed";
        ASSERT_TRUE(Resources::RegisterResource(file_, QString()));
    }
    void TearDown() override { EXPECT_TRUE(Resources::UnregisterResource(file_, QString())); }

    static ResourcePacker* packer_;
    static QString file_;
};

ResourcePacker* ResourceTree::packer_ = nullptr;
QString ResourceTree::file_;

TEST(ResourceNameHash, MatchesKnownValues)
{
    const struct { const char* name; uint hash; } cases[] = {
        {"", 0x0},         {"a", 0x61},         {"sub", 0x7ab2},     {"a.txt", 0x645bf4},
        {"Aq", 0x481},     {"Ba", 0x481},       {"big.txt", 0x8fa5b34}, {"empty.txt", 0x7bc8374},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resources::ResourceNameHash(QString::fromLatin1(c.name)), c.hash) << c.name;
    // Above 28 bits the high nibble folds back in, and values stay below 2^28.
    EXPECT_LT(Resources::ResourceNameHash(QStringLiteral("a rather long file name.conf")), 1u << 28);
}

TEST_F(ResourceTree, HashesAgreeWithTheResourceCompiler)
{
    // rcc stores the hash of every name next to it: the reader's hash must reproduce each one.
    const QByteArray bytes = TestSupport::ReadAll(file_);
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 names = qFromBigEndian<quint32>(p + 16), tree = qFromBigEndian<quint32>(p + 8);
    int checked = 0;
    for (quint32 at = names; at + 6 <= tree; ++checked) {
        const quint16 length = qFromBigEndian<quint16>(p + at);
        QString name;
        for (int i = 0; i < length; ++i)
            name += QChar(qFromBigEndian<quint16>(p + at + 6 + 2 * i));
        EXPECT_EQ(Resources::ResourceNameHash(name), qFromBigEndian<quint32>(p + at + 2)) << name.toStdString();
        at += 6 + 2 * length;
    }
    EXPECT_GE(checked, 10);
}

TEST_F(ResourceTree, FindsFilesAndDirectories)
{
    const struct { const char* path; bool valid; bool dir; const char* data; } cases[] = {
        {"vortmobile:/license/font.txt", true, false, "font license"},
        {"/license/font.txt", true, false, "font license"},
        {"VortMobile:/license/font.txt", true, false, "font license"},
        {"vortmobile://license//font.txt", true, false, "font license"},
        {"vortmobile:/license/../license/./font.txt", true, false, "font license"},
        {"vortmobile:/License/font.txt", false, false, ""},
        {"vortmobile:/license/font.txt/more", false, false, ""},
        {"vortmobile:/license/missing.txt", false, false, ""},
        {"vortmobile:/shared/VortMobile", true, true, ""},
        {"vortmobile:/shared/VortMobile/Theme.conf", true, false, "[Theme]\n"},
        {"vortmobile:/", true, true, ""},
        {"vortmobile:", true, true, ""},
        {"vortmobile:/Aq", true, false, "first"},
        {"vortmobile:/Ba", true, false, "second"},
        {"vortmobile:/Ab", false, false, ""},
    };
    for (const auto& c : cases) {
        const ResourceVortMobile entry(QString::fromLatin1(c.path));
        EXPECT_EQ(entry.isValid(), c.valid) << c.path;
        EXPECT_EQ(entry.isDir(), c.dir) << c.path;
        EXPECT_EQ(Contents(entry), QByteArray(c.data)) << c.path;
        EXPECT_TRUE(entry.absoluteFilePath().startsWith(QLatin1String("vortmobile:"), Qt::CaseInsensitive));
    }
}

TEST_F(ResourceTree, ListsChildrenOfDirectories)
{
    EXPECT_EQ(ResourceVortMobile("vortmobile:/shared").children().size(), 3);
    QStringList top = ResourceVortMobile("vortmobile:/").children();
    top.sort();
    EXPECT_EQ(top, QStringList({"Aq", "Ba", "empty.txt", "greeting.txt", "license", "shared"}));
    EXPECT_TRUE(ResourceVortMobile("vortmobile:/license/font.txt").children().isEmpty());
    EXPECT_TRUE(ResourceVortMobile("vortmobile:/nothing").children().isEmpty());
}

TEST_F(ResourceTree, DeliversCompressedEntriesUncompressed)
{
    // Make sure rcc did compress it, so that the uncompressing path is what is tested.
    Resources::FileResourceRoot root{QString()};
    QString problem;
    ASSERT_TRUE(root.registerSelf(file_, &problem)) << problem.toStdString();
    EXPECT_TRUE(root.flags(root.findNode("/shared/big.txt")) & Resources::ResourceRoot::Compressed);

    const ResourceVortMobile entry("vortmobile:/shared/big.txt");
    EXPECT_EQ(entry.size(), 16 * 4096);
    EXPECT_EQ(Contents(entry), Repeated("0123456789abcdef", 4096));
}

TEST_F(ResourceTree, EmptyPayloadIsAValidEntryOfSizeZero)
{
    const ResourceVortMobile entry("vortmobile:/empty.txt");
    EXPECT_TRUE(entry.isValid());
    EXPECT_FALSE(entry.isDir());
    EXPECT_EQ(entry.size(), 0);
}

TEST_F(ResourceTree, PicksTheVariantOfTheDefaultLocale)
{
    const QLocale saved;
    const struct { QLocale locale; const char* data; } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "Hallo"},
        {QLocale(QLocale::German, QLocale::Austria), "Hallo"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Hello"},
        {QLocale::c(), "Hello"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(Contents(ResourceVortMobile("vortmobile:/greeting.txt")), QByteArray(c.data))
            << c.locale.name().toStdString();
    }
    QLocale::setDefault(saved);
}

TEST_F(ResourceTree, RelativePathIsRefusedWithAWarning)
{
    ::testing::internal::CaptureStderr();
    const ResourceVortMobile entry("vortmobile:license/font.txt");
    EXPECT_FALSE(entry.isValid());
    EXPECT_EQ(entry.size(), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("paths must be absolute (start with /) [license/font.txt]"), std::string::npos) << log;
}

TEST_F(ResourceTree, SetFileNameForgetsThePreviousEntry)
{
    ResourceVortMobile entry("vortmobile:/Aq");
    EXPECT_EQ(Contents(entry), QByteArray("first"));
    entry.setFileName("vortmobile:/Ba");
    EXPECT_EQ(Contents(entry), QByteArray("second"));
    entry.setFileName("vortmobile:/license");
    EXPECT_TRUE(entry.isDir());
    EXPECT_EQ(entry.size(), 0);
}

TEST(ResourceRegistration, SecondRootMergesDirectoriesAndFirstRootDecides)
{
    ResourcePacker packer;
    const QString first = packer.Pack({{"dir/a", "A1", {}}, {"clash", "file", {}}}, "first.qzres");
    const QString second = packer.Pack({{"dir/b", "B", {}}, {"dir/a", "A2", {}}, {"clash/x", "", {}}},
                                       "second.qzres");
    ASSERT_TRUE(Resources::RegisterResource(first, QString()));
    ASSERT_TRUE(Resources::RegisterResource(second, QString()));

    EXPECT_EQ(ResourceVortMobile("vortmobile:/dir").children(), QStringList({"a", "b"}));
    EXPECT_EQ(Contents(ResourceVortMobile("vortmobile:/dir/a")), QByteArray("A1"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ResourceVortMobile("vortmobile:/clash").isDir());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ResourceVortMobilePrivate [/clash] has both data and children!"), std::string::npos)
        << log;

    EXPECT_TRUE(Resources::UnregisterResource(first, QString()));
    EXPECT_TRUE(Resources::UnregisterResource(second, QString()));
}

TEST(ResourceRegistration, UnregisteringNeedsTheSameFileAndReportsHeldRoots)
{
    ResourcePacker packer;
    const QString file = packer.Pack({{"only.txt", "x", {}}});
    ASSERT_TRUE(Resources::RegisterResource(file, "vortmobile:"));
    EXPECT_FALSE(Resources::UnregisterResource(file + "/../" + QFileInfo(file).fileName(), QString()));
    EXPECT_FALSE(Resources::UnregisterResource(file, "/other"));
    {
        const ResourceVortMobile held("vortmobile:/only.txt");
        EXPECT_EQ(Contents(held), QByteArray("x"));
        // Still referenced by the handle: removed from the list but not deleted yet.
        EXPECT_FALSE(Resources::UnregisterResource(file, QString()));
        EXPECT_TRUE(held.isValid());
        EXPECT_EQ(Contents(held), QByteArray("x"));
    }
    EXPECT_FALSE(ResourceVortMobile("vortmobile:/only.txt").isValid());
    EXPECT_FALSE(Resources::UnregisterResource(file, QString()));
}

TEST(ResourceRegistration, RelativeRootIsRefused)
{
    ResourcePacker packer;
    const QString file = packer.Pack({{"only.txt", "x", {}}});
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Resources::RegisterResource(file, "vortmobile:relative"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("RegisterResource"), std::string::npos) << log;
    EXPECT_NE(log.find("absolute path"), std::string::npos) << log;
}

TEST(ResourceRegistration, TheBuildsResourceFileHoldsTheResourceTree)
{
    ASSERT_TRUE(Resources::RegisterResource(QStringLiteral(QZ_TEST_RESOURCE_FILE), QString()));
    const QDir source(QStringLiteral(QZ_TEST_SOURCE_DIR "/resources"));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = source.relativeFilePath(it.next());
        const ResourceVortMobile entry("vortmobile:/" + relative);
        const bool left_out = relative == "CMakeLists.txt" || it.fileName().startsWith('.')
                              || relative.endsWith(".ts");
        EXPECT_EQ(entry.isValid(), !left_out) << relative.toStdString();
        if (!left_out)
            EXPECT_EQ(Contents(entry), TestSupport::ReadAll(it.filePath())) << relative.toStdString();
    }
    EXPECT_TRUE(ResourceVortMobile("vortmobile:/").isDir());
    EXPECT_TRUE(Resources::UnregisterResource(QStringLiteral(QZ_TEST_RESOURCE_FILE), QString()));
}

// Registration of `bytes`: refused with an error in the log, or accepted and safe to walk.
// Returns whether the file was accepted.
bool RegisterAndWalk(ResourcePacker& packer, const QByteArray& bytes, std::string* log)
{
    const QString path = packer.WriteRaw("bad.qzres", bytes);
    ::testing::internal::CaptureStderr();
    const bool accepted = Resources::RegisterResource(path, QString());
    if (accepted) {
        TestSupport::WalkResourceTree("vortmobile:/");
        EXPECT_TRUE(Resources::UnregisterResource(path, QString()));
    }
    *log = ::testing::internal::GetCapturedStderr();
    return accepted;
}

TEST(ResourceFileCorruption, DamagedHeadersAndTreesAreRefusedWithAnError)
{
    ResourcePacker packer;
    const QByteArray good = TestSupport::ReadAll(packer.Pack({{"dir/a.txt", "abc", {}}, {"b", "", {}}}));
    ASSERT_GT(good.size(), 20);
    const quint32 tree = qFromBigEndian<quint32>(good.constData() + 8);
    auto patched = [&](int at, quint32 value) {
        QByteArray bytes = good;
        qToBigEndian(value, bytes.data() + at);
        return bytes;
    };
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"empty", QByteArray()},
        {"magic", QByteArray(good).replace(0, 4, "qrez")},
        {"version", patched(4, 2)},
        {"tree beyond the file", patched(8, quint32(good.size()) + 14)},
        {"tree before names", patched(16, tree + 14)},
        {"payloads after names", patched(12, tree)},
        {"payloads inside the header", patched(12, 4)},
        {"root children beyond the tree", patched(int(tree) + 10, 1000)},
        {"root child count overflows", patched(int(tree) + 6, 0xffffffff)},
        {"name beyond the names", patched(int(tree) + 14, 0x7ffffff0)},
        {"payload beyond the payloads", patched(int(good.size()) - 4, 0x7ffffff0)},
        {"extra bytes", good + "x"},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_FALSE(RegisterAndWalk(packer, c.bytes, &log)) << c.what;
        EXPECT_NE(log.find("RegisterResource"), std::string::npos) << c.what << log;
    }
    std::string log;
    EXPECT_TRUE(RegisterAndWalk(packer, good, &log)) << log;
}

TEST(ResourceFileCorruption, NamesAndChildrenThatLeadBackAreRefused)
{
    ResourcePacker packer;
    const QByteArray good = TestSupport::ReadAll(packer.Pack({{"dir/a.txt", "abc", {}}, {"b", "", {}}}));
    const quint32 tree = qFromBigEndian<quint32>(good.constData() + 8);
    const quint32 names = qFromBigEndian<quint32>(good.constData() + 16);
    const int nodes = int((quint32(good.size()) - tree) / 14);
    const auto node = [&](int i) { return int(tree) + 14 * i; };
    const auto nameOf = [&](int i) { return int(names + qFromBigEndian<quint32>(good.constData() + node(i))); };
    int dir = -1, file = -1;
    for (int i = 1; i < nodes; ++i) {
        const quint16 length = qFromBigEndian<quint16>(good.constData() + nameOf(i));
        const QChar first(qFromBigEndian<quint16>(good.constData() + nameOf(i) + 6));
        if (length == 3 && first == 'd')
            dir = i;
        if (length == 1 && first == 'b')
            file = i;
    }
    ASSERT_GT(dir, 0);
    ASSERT_GT(file, 0);
    const auto patched = [&](std::initializer_list<std::pair<int, quint32>> words32,
                             std::initializer_list<std::pair<int, quint16>> words16 = {}) {
        QByteArray bytes = good;
        for (const auto& w : words32)
            qToBigEndian(w.second, bytes.data() + w.first);
        for (const auto& w : words16)
            qToBigEndian(w.second, bytes.data() + w.first);
        return bytes;
    };
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"an empty name", patched({}, {{nameOf(dir), 0}})},
        {"the name \".\"", patched({}, {{nameOf(file) + 6, '.'}})},
        {"the name \"/\"", patched({}, {{nameOf(file) + 6, '/'}})},
        {"a folder listing itself", patched({{node(dir) + 6, 1}, {node(dir) + 10, quint32(dir)}})},
        {"a folder listing the root", patched({{node(dir) + 6, 1}, {node(dir) + 10, 0}})},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_FALSE(RegisterAndWalk(packer, c.bytes, &log)) << c.what;
        EXPECT_NE(log.find("RegisterResource"), std::string::npos) << c.what << log;
    }
    std::string log;
    EXPECT_TRUE(RegisterAndWalk(packer, good, &log)) << log;
}

TEST(ResourceFileCorruption, EveryTruncationIsRefused)
{
    ResourcePacker packer;
    const QByteArray good = TestSupport::ReadAll(
        packer.Pack({{"dir/a.txt", "abc", {}}, {"dir/sub/b", Repeated("xyz", 500), {}}, {"c", "", {}}}));
    for (int size = 0; size < good.size(); ++size) {
        std::string log;
        EXPECT_FALSE(RegisterAndWalk(packer, good.left(size), &log)) << size;
        EXPECT_NE(log.find("<ERROR>"), std::string::npos) << size << log;
    }
}

TEST(ResourceFileCorruption, BitFlipsNeverCrash)
{
    ResourcePacker packer;
    const QByteArray good = TestSupport::ReadAll(
        packer.Pack({{"dir/a.txt", "abc", {}}, {"dir/sub/b", Repeated("xyz", 500), {}}, {"c", "", {}}}));
    int refused = 0;
    for (int at = 0; at < good.size(); ++at) {
        for (const int bit : {at % 8, 7}) {
            QByteArray bytes = good;
            bytes[at] = char(bytes.at(at) ^ (1 << bit));
            std::string log;
            if (!RegisterAndWalk(packer, bytes, &log)) {
                ++refused;
                EXPECT_NE(log.find("<ERROR>"), std::string::npos) << at << log;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
