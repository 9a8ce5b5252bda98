#include "core/datafiles/DataFile.h"
#include "core/packages/PackageManager.h"
#include "system/registry/Resolve.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

using Core::IDataFileList;
using Core::PackageDescription;
using Core::PackageManager;
using Core::PackageMapPtr;
using Core::PackageVersion;

namespace {

// A data-file list over given entries, sorted and thinned as the real list does.
class FakeDataFileList : public System::QZComponentBase, public IDataFileList
{
public:
    explicit FakeDataFileList(QList<FileInfo> files) : QZComponentBase("FakeDataFileList"), files_(std::move(files)) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<IDataFileList>(this);
    }
    void ResetDataFileCache() override {}
    QList<FileInfo> GetDataFileList(bool onePerPackage, Less less) override
    {
        QList<FileInfo> sorted = files_;
        std::stable_sort(sorted.begin(), sorted.end(), less);
        QList<FileInfo> result;
        for (const FileInfo& f : sorted)
            if (!onePerPackage || result.isEmpty() || !PackageVersion::SamePackage(result.back().package, f.package))
                result << f;
        return result;
    }
    void DeleteDataFile(const QString&) override {}
    int ReadDataFileInfo(const QString&, FileInfo&) override { return 0; }
    boost::shared_ptr<Core::IDataFilesValidator> CreateValidator() override { return {}; }

private:
    QList<FileInfo> files_;
};

PackageDescription Requiring(const char* op, const char* package)
{
    PackageDescription d({}, {});
    d.requirements << PackageDescription::Requirement(op, package);
    return d;
}

class PackageManagerTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        manager_ = Add(new PackageManager);
    }

    IDataFileList::FileInfo City(const QString& package, const QString& file, bool exists = true)
    {
        IDataFileList::FileInfo info;
        info.package = PackageVersion::Parse(package);
        info.name = package;
        info.path = exists ? home_->Write(file, "x") : home_->File(file);
        return info;
    }

    PackageManager* manager_ = nullptr;
};

TEST_F(PackageManagerTest, DescribesTheShell)
{
    EXPECT_EQ(PackageManager::vort_mobile_feature1, "tuvoMobile-3.19.4");
    EXPECT_EQ(PackageManager::vort_mobile_feature2, "VortMobile-3.19.4");
    EXPECT_EQ(PackageManager::vort_mobile_package_name, "tuvoMobile~meego");
    EXPECT_EQ(PackageManager::vort_mobile_full_package_name, "tuvoMobile~meego-3.19.4");
    EXPECT_EQ(manager_->GetPlatform(), "meego");
    const auto shell = manager_->GetShellPackage();
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->IsValid());
    EXPECT_EQ(shell->features, (QStringList{"tuvoMobile-3.19.4", "VortMobile-3.19.4"}));
    EXPECT_EQ(shell->languages.value("").categories.value("VortMobileShell"), "Shell");
    EXPECT_EQ(Core::PackageInfo::ToString(shell->installedVersion), "tuvoMobile~meego-3.19.4");
    EXPECT_FALSE(shell->availableVersion.valid);
    EXPECT_EQ(Resolve<Core::IPackageManager>().get(), static_cast<Core::IPackageManager*>(manager_));

    EXPECT_TRUE(manager_->GetInstalledPackages(0)->isEmpty());
    const PackageMapPtr map = manager_->GetInstalledPackages(2);
    ASSERT_EQ(map->size(), 1);
    EXPECT_EQ(map->value("tuvoMobile~meego"), shell) << "the same record, not a copy";
    EXPECT_NE(manager_->GetInstalledPackages(2), map) << "a new map each call";
}

TEST_F(PackageManagerTest, ListsTheNewestFileOfEachInstalledCity)
{
    EXPECT_TRUE(manager_->GetInstalledPackages(1)->isEmpty()) << "no data-file list";
    Add(new FakeDataFileList({City("Moscow-14.5", "cities/m145.qzdat"), City("Moscow-14.6", "cities/m146.qzdat"),
                              City("Omsk-2.0", "cities/omsk.qzdat", false), City("Tula-1.1", "cities/tula.qzdat")}));
    const PackageMapPtr map = manager_->GetInstalledPackages(0xffff);
    ASSERT_EQ(map->keys(), (QStringList{"Moscow", "Tula", "tuvoMobile~meego"})) << "a missing file is left out";
    const auto moscow = map->value("Moscow");
    EXPECT_EQ(Core::PackageInfo::ToString(moscow->installedVersion), "Moscow-14.6");
    EXPECT_EQ(moscow->installedPath, home_->File("cities/m146.qzdat"));
    EXPECT_TRUE(Core::PackageInfo::IsCityPackage(*moscow));
    EXPECT_EQ(moscow->error.toString(), "No data");
}

TEST_F(PackageManagerTest, ChecksRequirements)
{
    struct Case
    {
        const char* op;
        const char* package;
        const char* message;   // empty: met
    } cases[] = {
        {"gteq", "VortMobile-3.19", ""},
        {"gteq", "VortMobile-3.20", "Unresolved requirement: VortMobile-3.20"},
        {"eq", "VortMobile-3.19.4", ""},
        {"eq", "VortMobile-3.19", "Unresolved requirement: VortMobile-3.19"},
        {"lt", "VortMobile-1", "Unresolved requirement: VortMobile-1"},
        {"gteq", "tuvoMobile-3.0", ""},
        {"gteq", "foo", "Invalid requirement name: foo"},
        {"gteq", "tuvoMobile~meego-3.0", "Unresolved requirement version: gteq: tuvoMobile~meego-3.0"},
    };
    for (const Case& c : cases) {
        PackageMapPtr installed;
        const QStringList messages = manager_->CheckRequirements(Requiring(c.op, c.package), installed);
        EXPECT_EQ(messages.join("|"), QString(c.message)) << c.op << " " << c.package;
        ASSERT_TRUE(installed) << "the installed packages are handed back";
        EXPECT_TRUE(installed->contains("tuvoMobile~meego"));
    }

    PackageMapPtr given = boost::make_shared<Core::PackageMap>();
    auto city = boost::make_shared<Core::PackageInfo>();
    static_cast<PackageDescription&>(*city) = PackageDescription(
        "<p version='3'><full_name>Moscow-14.6</full_name><file_name>m</file_name><issue_date>d</issue_date>"
        "<data_size>1</data_size><lzma_size>1</lzma_size><plain_size>1</plain_size>"
        "<title>t</title><issue>i</issue><author>a</author></p>");
    ASSERT_TRUE(city->IsValid());
    given->insert("Moscow", city);
    PackageDescription two = Requiring("gteq", "Moscow-14.5");
    two.requirements << PackageDescription::Requirement("eq", "Moscow-14.7");
    EXPECT_EQ(manager_->CheckRequirements(two, given), QStringList{"Unresolved requirement version: eq: Moscow-14.7"});
    EXPECT_EQ(given->size(), 1) << "a given map is used as it is";

    PackageDescription invalid(nullptr);
    invalid.requirements << PackageDescription::Requirement("eq", "foo");
    EXPECT_EQ(manager_->CheckRequirements(invalid, given), QStringList{"Invalid package info"});
    EXPECT_TRUE(manager_->CheckRequirements(PackageDescription({}, {}), given).isEmpty());
}

} // namespace
