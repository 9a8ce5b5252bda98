// Captions of route points and filters, and the symbol-font test.
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/IBookmark.h"
#include "core/common/ICartoData.h"
#include "core/common/ICartoObjectAddress.h"
#include "core/datafiles/IOrganization.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/SpatialObject.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/framework/SharedCaptions.h"

#include <gtest/gtest.h>

namespace {

// A plain object with a caption, a description and maybe a place, of interface I.
template <class I>
class ThingOf : public System::ActiveObject<I>
{
public:
    ThingOf(QString caption, QString description) : caption_(std::move(caption)), description_(std::move(description)) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    QString GetDescription() const override { return description_; }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override { return place; }
    boost::shared_ptr<System::SpatialObject> place;

private:
    QString caption_, description_;
};

using Thing = ThingOf<System::IActiveObject>;

// A filial of an organization.
class Firm : public ThingOf<Directory::IOrganizationFilial>
{
public:
    using ThingOf::ThingOf;
    QString GetFullAddress() const override { return {}; }
    QString GetPostIndex() const override { return {}; }
};

class Address : public Thing, public Cartography::ICartoObjectAddress
{
public:
    Address() : Thing(QString(), QString()) {}
    QStringList GetAddressNames() const override { return {QStringLiteral("Na Prikope 1"), QStringLiteral("Panska 2")}; }
    QString GetCaptionText() const override { return QStringLiteral("Building"); }
};

class Bookmark : public Thing, public Mine::IBookmark
{
public:
    explicit Bookmark(System::IActiveObjectPtr marked) : Thing(QStringLiteral("Mine"), QString()), marked_(std::move(marked)) {}
    IActiveObject* GetTarget() override { return marked_.get(); }

private:
    System::IActiveObjectPtr marked_;
};

class Located : public System::ActiveObject<Cartography::IActiveGeocodedPoint>
{
public:
    Located(int kind, System::IActiveObjectPtr found) : kind_(kind), found_(std::move(found)) {}
    System::ActiveObjectType GetType() const override { return 2; }
    std::int32_t GetId() const override { return 2; }
    System::UIString GetTypeCaption() const override { return {}; }
    int GetPointKind() const override { return kind_; }
    boost::shared_ptr<System::IActiveObject> GetFoundObject() const override { return found_; }

private:
    int kind_;
    System::IActiveObjectPtr found_;
};

// A city that holds the points with x below 100.
class City : public System::QZComponentBase, public Cartography::ICartoData
{
public:
    City() : QZComponentBase("City") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoData>(this);
    }
    Core::GeoPoint MapToGeo(const System::MapPoint&) override { return {}; }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
    bool ContainsPoint(const System::MapPoint& point) override { return point.x < 100; }
};

struct Lines
{
    QString title, subtitle;
    bool myLocation;
};

Lines Describe(const System::IActiveObjectPtr& point)
{
    System::UIString title, subtitle;
    bool myLocation = true;
    GetRoutePointCaptions(point, title, subtitle, System::UIString(QStringLiteral("Choose")), &myLocation);
    return {title.toString(), subtitle.isNull() ? QStringLiteral("<none>") : subtitle.toString(), myLocation};
}

TEST(SharedCaptions, RoutePointsAreDescribedByWhatTheyAre)
{
    const auto holder = System::MakeComponentHolder(new City);
    auto firm = boost::make_shared<Firm>(QStringLiteral("Pharmacy"), QStringLiteral("Main street 5"));
    auto here = boost::make_shared<Thing>(QStringLiteral("Street"), QStringLiteral("Main street 7"));
    here->place = boost::make_shared<System::SpatialObject>(50, 50);
    auto far = boost::make_shared<Thing>(QStringLiteral("Road"), QStringLiteral("Highway"));
    far->place = boost::make_shared<System::SpatialObject>(500, 50);
    auto nowhere = boost::make_shared<Thing>(QStringLiteral("Road"), QStringLiteral("Highway"));
    struct Case
    {
        const char* what;
        System::IActiveObjectPtr point;
        Lines lines;
    };
    const Case cases[] = {
        {"null", nullptr, {"Choose", "<none>", false}},
        {"firm", firm, {"Pharmacy", "Main street 5", false}},
        {"bookmark of a firm", boost::make_shared<Bookmark>(firm), {"Pharmacy", "Main street 5", false}},
        {"bookmark of nothing", boost::make_shared<Bookmark>(nullptr), {"Mine", "<none>", false}},
        {"address", boost::make_shared<Address>(), {"Na Prikope 1 / Panska 2", "Building", false}},
        {"same texts", boost::make_shared<Thing>(QStringLiteral("Park"), QStringLiteral("Park")), {"Park", "<none>", false}},
        {"no description", boost::make_shared<Thing>(QStringLiteral("Park"), QString()), {"Park", "<none>", false}},
        {"me inside", boost::make_shared<Located>(1, here), {"My location", "Main street 7", true}},
        {"me outside", boost::make_shared<Located>(1, far), {"My location", "You are outside of the city", true}},
        {"me without a place", boost::make_shared<Located>(1, nowhere), {"My location", "You are outside of the city", true}},
        {"picked", boost::make_shared<Located>(2, firm), {"Pharmacy", "Main street 5", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines lines = Describe(c.point);
        EXPECT_EQ(lines.title, c.lines.title);
        EXPECT_EQ(lines.subtitle, c.lines.subtitle);
        EXPECT_EQ(lines.myLocation, c.lines.myLocation);
    }
    EXPECT_EQ(GetRoutePointShortCaption(firm), QStringLiteral("Next to Pharmacy"));
    EXPECT_EQ(GetRoutePointShortCaption(nullptr), QStringLiteral("My location"));
    EXPECT_EQ(GetRoutePointShortCaption(boost::make_shared<Located>(1, here)), QStringLiteral("My location"));
}

TEST(SharedCaptions, FilterCaptionsAndSymbols)
{
    EXPECT_EQ(FilterPanelCaption(QStringLiteral("Open now"), "Any").toString(), QStringLiteral("Open now"));
    EXPECT_EQ(FilterPanelCaption(QString(), "Any").toString(), QStringLiteral("Any"));
    EXPECT_EQ(RouteToCaption().toString(), QStringLiteral("Route to"));
    EXPECT_EQ(RouteFromCaption().toString(), QStringLiteral("Route from"));
    const struct
    {
        ushort c;
        bool symbol;
    } cases[] = {{0x2600, true}, {0x26FF, true}, {0x25FF, false}, {0x2700, false}, {'a', false}};
    for (const auto& c : cases)
        EXPECT_EQ(ContainsMiscSymbol(QStringLiteral("x") + QChar(c.c)), c.symbol) << std::hex << c.c;
    EXPECT_FALSE(ContainsMiscSymbol(QString()));
}

} // namespace
