// The filial row of directory lists and search results: its two text lines for each display
// option and search context, its microcomment, and where the direction indicator shows.

#include "tests/directory/DirectoryFixture.h"
#include "tests/support/ui/FakeLocationChecker.h"

#include "directory/objects/Organization.h"
#include "directory/objects/Rubric3.h"
#include "directory/panels/OrganizationFilialListPanel.h"
#include "location/position/Magic.h"

#include <boost/make_shared.hpp>

namespace {

using Panel = OrganizationFilialListPanel;

// Filial 1 of the test city with the texts the row reads replaced.
class TextFilial : public Directory::OrganizationFilial
{
public:
    TextFilial(QString name, QString title, QString address, QString fullAddress, bool placed = true)
        : OrganizationFilial(1), name_(std::move(name)), title_(std::move(title)), address_(std::move(address)),
          fullAddress_(std::move(fullAddress)), placed_(placed)
    {
    }
    System::UIString GetCaption() const override { return System::UIString(name_); }
    QString GetTitle() const override { return title_; }
    QString GetAddress() const override { return address_; }
    QString GetFullAddress() const override { return fullAddress_; }
    bool HasPosition() const override { return placed_; }

private:
    QString name_, title_, address_, fullAddress_;
    bool placed_;
};

using TestSupport::FakeLocationChecker;

class FilialListPanelTest : public TestSupport::DirectoryTest
{
protected:
    QString Caption() const { return panel_.CaptionText()->text().toString(); }
    // The second line as the user sees it: empty while hidden.
    QString Second() const
    {
        return panel_.SecondLineText()->isVisibleTo(&panel_) ? panel_.SecondLineText()->text().toString() : QString();
    }

    Panel panel_;
};

TEST_F(FilialListPanelTest, LinesFollowTheDisplayOptionsAndTheSearchContext)
{
    const auto real = boost::dynamic_pointer_cast<Directory::OrganizationFilial>(manager_->CreateObject(FilType(), 1));
    ASSERT_TRUE(real);
    const QString textLine = real->GetTextLine();
    const System::IActiveObjectPtr mainRubric = real->GetMainRubric();
    ASSERT_TRUE(mainRubric);
    const auto rubric = boost::make_shared<Directory::Rubric3>(QStringLiteral("Bakeries"), 3);
    const auto organization = manager_->CreateObject(OrgType(), 1);
    const struct
    {
        const char* what;
        int bits;
        QString name, title, address, fullAddress;
        System::IActiveObjectPtr context;
        QString caption, second;
    } cases[] = {
        {"plain", 0, "Org", "T", "Addr", "Full addr", nullptr, "Org", "Full addr"},
        {"no name: the address as caption", 0, "", "", "Addr", "Full addr", nullptr, "Full addr", ""},
        {"promoted", Panel::behaviorPromoted, "Org", "", "", "Full addr", nullptr, "Promoted: Org", "Full addr"},
        {"promoted, nothing to show", Panel::behaviorPromoted, "", "", "", "", nullptr, "Promoted: ", ""},
        {"title as caption", Panel::behaviorAddressCaption, "Org", "T", "Addr", "Full addr", nullptr, "T", "Addr"},
        {"no title: the address as caption", Panel::behaviorAddressCaption, "Org", "", "Addr", "Full addr", nullptr,
         "Addr", textLine},
        {"main rubric on the second line", Panel::behaviorAddressCaption | Panel::behaviorMainRubric, "Org", "T",
         "Addr", "Full addr", nullptr, "T", mainRubric->GetCaption().toString()},
        {"a rubric context goes before the address", 0, "Org", "", "", "Full addr", rubric, "Org",
         "Bakeries, Full addr"},
        {"a rubric context alone", 0, "Org", "", "", "", rubric, "Org", "Bakeries"},
        {"a context replaces the address", Panel::behaviorSearchContext, "Org", "", "", "Full addr", rubric, "Org",
         "Bakeries"},
        {"an organization context changes nothing", 0, "Org", "", "", "Full addr", organization, "Org", "Full addr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel_.SetBehavior(c.bits);
        panel_.SetActiveObject(boost::make_shared<TextFilial>(c.name, c.title, c.address, c.fullAddress));
        panel_.SetContextObject(c.context);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_TRUE(panel_.CaptionText()->isVisibleTo(&panel_));
        EXPECT_EQ(Second(), c.second);
    }
}

TEST_F(FilialListPanelTest, ANewFilialResetsRubricAndContextAndOtherObjectsEmptyTheRow)
{
    const auto filial = manager_->CreateObject(FilType(), 4);
    panel_.SetBehavior(Panel::behaviorMicrocomment | 0x4);
    panel_.SetActiveObject(filial);
    EXPECT_EQ(panel_.GetBehavior(), Panel::behaviorMicrocomment | 0x4);
    ASSERT_TRUE(panel_.Microcomment()->isVisibleTo(&panel_)) << "organization 2 has a general microcomment";
    EXPECT_EQ(panel_.Microcomment()->MicrocommentText()->text().toString(), "Micro");

    panel_.SetRubricId(5);
    panel_.SetContextObject(boost::make_shared<Directory::Rubric3>(QStringLiteral("Bakeries"), 3));
    panel_.SetActiveObject(filial);
    EXPECT_EQ(panel_.GetRubricId(), 5) << "the same filial keeps its rubric";
    EXPECT_TRUE(Second().startsWith("Bakeries")) << "and its context";

    panel_.SetActiveObject(manager_->CreateObject(FilType(), 1));
    EXPECT_EQ(panel_.GetRubricId(), System::IActiveObject::UnknownId);
    EXPECT_FALSE(Second().startsWith("Bakeries"));

    panel_.SetActiveObject(manager_->CreateObject(OrgType(), 2));
    EXPECT_FALSE(panel_.GetActiveObject());
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Second(), "");
    EXPECT_FALSE(panel_.Microcomment()->isVisibleTo(&panel_));
}

TEST_F(FilialListPanelTest, TheMicrocommentFollowsItsBitAndTheRubric)
{
    const auto filial = manager_->CreateObject(FilType(), 1); // organization 1: "M5" for rubric 5 only
    panel_.SetActiveObject(filial);
    panel_.SetRubricId(5);
    EXPECT_FALSE(panel_.Microcomment()->isVisibleTo(&panel_)) << "without the bit nothing is filled";
    panel_.SetBehavior(Panel::behaviorMicrocomment);
    EXPECT_EQ(panel_.Microcomment()->MicrocommentText()->text().toString(), "M5");
    panel_.SetRubricId(System::IActiveObject::UnknownId);
    EXPECT_FALSE(panel_.Microcomment()->isVisibleTo(&panel_));
}

TEST_F(FilialListPanelTest, TheIndicatorShowsOnlyForAGoodPositionBesideTheSecondLine)
{
    if (!panel_.RowNavigator() || !panel_.ColumnNavigator())
        GTEST_SKIP() << "no navigator widget registered";
    auto* checker = new FakeLocationChecker;
    const auto holder = System::MakeComponentHolder(checker);
    const int limit = Location::Magic::instance().goodAccuracyMeters;
    const struct
    {
        const char* what;
        bool inCity;
        int accuracy;
        int bits;
        QString fullAddress;
        bool placed;
        bool row, column;
    } cases[] = {
        {"beside the address", true, 10, 0, "Full addr", true, true, false},
        {"its own column without a second line", true, 10, 0, "", true, false, true},
        {"accuracy at the limit", true, limit, 0, "Full addr", true, false, false},
        {"outside the city", false, 10, 0, "Full addr", true, false, false},
        {"switched off", true, 10, Panel::behaviorNoRange, "Full addr", true, false, false},
        {"a filial off the map", true, 10, 0, "Full addr", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        checker->inCity = c.inCity;
        checker->accuracy = c.accuracy;
        panel_.SetBehavior(c.bits);
        panel_.SetActiveObject(boost::make_shared<TextFilial>("Org", "", "", c.fullAddress, c.placed));
        EXPECT_EQ(panel_.RowNavigator()->isVisibleTo(&panel_), c.row);
        EXPECT_EQ(panel_.RangeColumn()->isVisibleTo(&panel_) && panel_.ColumnNavigator()->isVisibleTo(&panel_),
                  c.column);
    }
    panel_.setProperty("behaviorNoRange", true);
    EXPECT_EQ(panel_.GetBehavior(), Panel::behaviorNoRange);
    EXPECT_FALSE(panel_.RowNavigator()->isVisibleTo(&panel_));
    EXPECT_FALSE(panel_.RangeColumn()->isVisibleTo(&panel_));
}

TEST_F(FilialListPanelTest, PrefetchLoadsFilialsOnly)
{
    Panel::PrefetchData(manager_->CreateObject(OrgType(), 1));
    Panel::PrefetchData(System::IActiveObjectPtr());
    const auto filial = manager_->CreateObject(FilType(), 4);
    Panel::PrefetchData(filial);
    panel_.SetActiveObject(filial);
    EXPECT_EQ(Caption(), filial->GetCaption().toString());
    EXPECT_EQ(panel_.qt_metacast("IOrganizationFilialListPanel"), static_cast<IOrganizationFilialListPanel*>(&panel_));
    EXPECT_EQ(panel_.qt_metacast("Directory::IGraphicsFilialPanel"), static_cast<Directory::IGraphicsFilialPanel*>(&panel_));
}

} // namespace
