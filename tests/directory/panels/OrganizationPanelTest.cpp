// The organization row of directory lists: caption, filial count and general microcomment.

#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/Organization.h"
#include "directory/panels/OrganizationPanel.h"

namespace {

class OrganizationPanelTest : public TestSupport::DirectoryTest
{
protected:
    Directory::OrganizationPanel panel_;
};

TEST_F(OrganizationPanelTest, ShowsCaptionFilialCountAndMicrocomment)
{
    const struct
    {
        const char* what;
        int organization; // 0: a filial instead
        QString count;
        bool microcomment;
    } cases[] = {
        {"three filials, no microcomment", 1, "Filials count: 3", false},
        {"one filial with a microcomment and its warning", 2, "Filials count: 1", true},
        {"no filials", 3, "Filials count: 0", false},
        {"a filial is not an organization", 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto object = c.organization ? manager_->CreateObject(OrgType(), c.organization)
                                           : manager_->CreateObject(FilType(), 1);
        panel_.SetActiveObject(object);
        const auto organization = boost::dynamic_pointer_cast<Directory::Organization>(object);
        EXPECT_EQ(panel_.GetActiveObject(), organization);
        EXPECT_EQ(panel_.CaptionText()->text().toString(),
                  organization ? organization->GetCaption().toString() : QString());
        EXPECT_EQ(panel_.CountText()->text().toString(), c.count);
        EXPECT_EQ(panel_.Microcomment()->isVisibleTo(&panel_), c.microcomment);
        if (c.microcomment) {
            EXPECT_EQ(panel_.Microcomment()->MicrocommentText()->text().toString(), "Micro");
            EXPECT_EQ(panel_.Microcomment()->WarningText()->text().toString(),
                      organization->GetMicrocommentWarning(System::IActiveObject::UnknownId));
            EXPECT_FALSE(panel_.Microcomment()->WarningText()->text().isEmpty());
        }
    }
}

TEST_F(OrganizationPanelTest, AnswersItsInterfaceAndPrefetchesOnlyOrganizations)
{
    EXPECT_EQ(panel_.qt_metacast("IOrganizationListPanel"), static_cast<Directory::IOrganizationListPanel*>(&panel_));
    EXPECT_EQ(panel_.qt_metacast("Directory::OrganizationPanel"), &panel_);
    Directory::OrganizationPanel::PrefetchData(manager_->CreateObject(FilType(), 1));
    Directory::OrganizationPanel::PrefetchData(System::IActiveObjectPtr());
    const auto organization = manager_->CreateObject(OrgType(), 2);
    Directory::OrganizationPanel::PrefetchData(organization);
    panel_.SetActiveObject(organization);
    EXPECT_EQ(panel_.CountText()->text().toString(), "Filials count: 1");
}

TEST(PanelMicrocommentTest, EachLineShowsOnlyWithItsText)
{
    PanelMicrocomment panel;
    EXPECT_FALSE(panel.HasText());
    panel.SetWarning(System::UIString(QStringLiteral("Closed for repairs")));
    EXPECT_TRUE(panel.HasText());
    EXPECT_TRUE(panel.WarningText()->isVisibleTo(&panel));
    EXPECT_FALSE(panel.MicrocommentText()->isVisibleTo(&panel));
    panel.SetMicrocomment(System::UIString(QStringLiteral("Fresh bread")));
    panel.SetWarning(System::UIString());
    EXPECT_TRUE(panel.HasText());
    EXPECT_TRUE(panel.MicrocommentText()->isVisibleTo(&panel));
    EXPECT_FALSE(panel.WarningText()->isVisibleTo(&panel));
}

} // namespace
