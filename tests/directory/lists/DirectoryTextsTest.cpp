// The texts the directory's screens share: counts, sights, filial callouts and address buttons,
// building lines and headers, and the fixed words.

#include "tests/directory/DirectoryFixture.h"

#include "core/common/ICartoObjectAddress.h"
#include "directory/lists/DirectoryTexts.h"
#include "directory/objects/FilialData.h"

#include <gtest/gtest.h>

namespace {

class Captioned : public System::ActiveObject<System::IActiveObject>
{
public:
    Captioned(QString caption, QString kind) : caption_(std::move(caption)), kind_(std::move(kind)) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    System::UIString GetTypeCaption() const override { return System::UIString(kind_); }

private:
    QString caption_, kind_;
};

struct Building : public Cartography::ICartoObjectAddress
{
    QStringList GetAddressNames() const override { return streets; }
    QString GetCaptionText() const override { return QString(); }
    QString GetBuildingName() const override { return name; }
    QString GetBuildingPurpose() const override { return purpose; }
    QString GetFloorsText() const override { return floors; }
    QString GetObjectText() const override { return objectText; }

    QStringList streets;
    QString name, purpose, floors, objectText;
};

// The open city's address format, over the directory test city.
class FormatDataFile : public TestSupport::DirectoryDataFile
{
public:
    explicit FormatDataFile(int format) : DirectoryDataFile(TestSupport::DirectoryTestCity()), format_(format) {}
    int GetAddressFormat() override { return format_; }

private:
    int format_;
};

QStringList Texts(const std::array<System::UIString, 3>& texts)
{
    return {texts[0].toString(), texts[1].toString(), texts[2].toString()};
}

TEST(DirectoryTexts, BuildingLinePlacesObjectTextPurposeAndFloors)
{
    const System::IActiveObjectPtr house(new Captioned("house", "kind"));
    const System::IActiveObjectPtr nameless(new Captioned("", "kind"));
    struct Case
    {
        QString objectText, purpose, floors;
        System::IActiveObjectPtr object;
        QString line;
    } cases[] = {
        {"7A", "shop", "3 floors", house, "7A Shop, 3 floors"},
        {"", "shop", "", house, "Shop"},
        {"7A", "", "", house, "7A House"},
        {"7A", "", "", nameless, "7A"},
        {"", "", "", nameless, ""},
        {"", "", "2 floors", nameless, "2 floors"},
    };
    for (const Case& c : cases) {
        const auto building = boost::make_shared<Building>();
        building->objectText = c.objectText;
        building->purpose = c.purpose;
        building->floors = c.floors;
        EXPECT_EQ(Directory::BuildingLineText(building, c.object).toString(), c.line) << c.line.toStdString();
    }
    EXPECT_TRUE(Directory::BuildingLineText(nullptr, house).toString().isEmpty());
}

TEST(DirectoryTexts, BuildingHeaderFollowsTheAddressFormat)
{
    const System::IActiveObjectPtr house(new Captioned("house", "kind"));
    const auto building = [](QString name, QString purpose) {
        const auto b = boost::make_shared<Building>();
        b->streets = QStringList{"1 Main St", "2 Side St"};
        b->name = std::move(name);
        b->purpose = std::move(purpose);
        b->floors = "3 floors";
        b->objectText = "7A";
        return b;
    };
    struct Case
    {
        int format;
        QString name, purpose;
        QStringList header;
    } cases[] = {
        {1, "Tower", "shop", {"Tower", "1 Main St\n2 Side St", "7A Shop, 3 floors"}},
        {1, "", "shop", {"1 Main St\n2 Side St", "7A Shop, 3 floors", ""}},
        {2, "Tower", "shop", {"Tower", "1 Main St\n2 Side St", "7A Shop, 3 floors"}},
        {2, "", "shop", {"Shop", "1 Main St\n2 Side St", "7A 3 floors"}},
        {2, "", "", {"1 Main St\n2 Side St", "7A 3 floors", ""}},
    };
    for (const Case& c : cases) {
        const auto holder = System::MakeComponentHolder(new FormatDataFile(c.format));
        EXPECT_EQ(Texts(Directory::BuildingHeaderTexts(building(c.name, c.purpose), house, "\n")), c.header)
            << c.format << c.name.toStdString();
    }
    const auto holder = System::MakeComponentHolder(new FormatDataFile(2));
    const auto bare = boost::make_shared<Building>();
    bare->floors = "3 floors";
    EXPECT_EQ(Texts(Directory::BuildingHeaderTexts(bare, house, "\n")), (QStringList{"3 floors", "", ""}));
}

TEST(DirectoryTexts, SightCaptionAndFixedWords)
{
    EXPECT_EQ(Directory::SightCaptionText(System::IActiveObjectPtr(new Captioned("old fort", "monument"))).toString(),
              "Old fort. Monument");
    EXPECT_TRUE(Directory::SightCaptionText(nullptr).toString().isEmpty());
    EXPECT_EQ(Directory::OrganizationsCountText(5).toString(), "5 organization(s)");
    EXPECT_EQ(Directory::WorkTimeLongPanelTime::OpenedClosedText(true).toString(), "opened");
    EXPECT_EQ(Directory::WorkTimeLongPanelTime::OpenedClosedText(false).toString(), "closed");
    EXPECT_EQ(Directory::OrgsInBuildingUIData::BuildingServicesText().toString(), "Building services");

    struct Case
    {
        QString alias, type, text;
    } links[] = {{"My photos", "photo", "My photos"}, {"", "photo", "photo"}, {"", "page", "page"}, {"", "video", ""}};
    for (const Case& c : links) {
        Directory::PlusOne link;
        link.alias = c.alias;
        link.type = c.type;
        EXPECT_EQ(Directory::FilialUIData::PlusOneText(link).toString(), c.text) << c.type.toStdString();
    }
}

using DirectoryFilialTexts = TestSupport::DirectoryTest;

TEST_F(DirectoryFilialTexts, CalloutAndAddressButtonOfAFilial)
{
    const auto filial = boost::dynamic_pointer_cast<Directory::OrganizationFilial>(manager_->CreateObject(FilType(), 4));
    ASSERT_TRUE(filial);
    const QStringList callout = Texts(Directory::FilialCalloutTexts(filial));
    const QString caption = filial->GetCaption().toString();
    EXPECT_EQ(callout[0], caption.isEmpty() ? filial->GetFullAddress() : caption);
    EXPECT_EQ(callout[2], filial->GetPostIndex());
    const QStringList button = Texts(Directory::FilialAddressTexts(filial));
    EXPECT_EQ(button[0], filial->GetAddress());
    EXPECT_EQ(button[1], filial->GetTextLine());
    EXPECT_EQ(Texts(Directory::FilialCalloutTexts(nullptr)), (QStringList{"", "", ""}));
}

} // namespace
