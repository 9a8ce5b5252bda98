// The filial group row: caption and hint, the promoted caption, and the microcomment of the
// group's first filial's organization.

#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/DirectoryGroups.h"
#include "directory/panels/OrganizationFilialGroupListPanel.h"
#include "directory/panels/OrganizationFilialListPanel.h"

#include <boost/make_shared.hpp>

namespace {

class FilialGroupPanelTest : public TestSupport::DirectoryTest
{
protected:
    boost::shared_ptr<Directory::FilialObjectsGroup> Group(const QString& caption, const QList<int>& filials)
    {
        auto group = boost::make_shared<Directory::FilialObjectsGroup>();
        if (!caption.isEmpty())
            group->SetCaption(System::UIString(caption));
        for (int id : filials)
            group->AddItem(Directory::FilialObjectsGroup::FilialItem(id > 0 ? manager_->CreateObject(FilType(), id)
                                                                              : System::IActiveObjectPtr()));
        return group;
    }
    QString Caption() const { return panel_.CaptionText()->text().toString(); }
    QString Hint() const
    {
        return panel_.HintText()->isVisibleTo(&panel_) ? panel_.HintText()->text().toString() : QString();
    }
    QString Microcomment() const
    {
        return panel_.Microcomment()->isVisibleTo(&panel_)
                   ? panel_.Microcomment()->MicrocommentText()->text().toString()
                   : QString();
    }

    OrganizationFilialGroupListPanel panel_;
};

TEST_F(FilialGroupPanelTest, ShowsCaptionHintAndTheFirstOrganizationsMicrocomment)
{
    const struct
    {
        const char* what;
        int bits;
        QString caption;
        QList<int> filials;
        QString shownCaption, hint, microcomment;
    } cases[] = {
        {"caption and count", 0, "Bakery", {4}, "Bakery", "Total filials: 1", "Micro"},
        {"no caption, no filials: the hint as caption", 0, "", {}, "Total filials: 0", "", ""},
        {"promoted: two blanks", OrganizationFilialListPanel::behaviorPromoted, "Bakery", {4}, "Promoted:  Bakery",
         "Total filials: 1", "Micro"},
        {"no first filial: no microcomment", 0, "Bakery", {0, 0}, "Bakery", "Total filials: 2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel_.SetBehavior(c.bits);
        panel_.SetActiveObject(Group(c.caption, c.filials));
        EXPECT_EQ(Caption(), c.shownCaption);
        EXPECT_EQ(Hint(), c.hint);
        EXPECT_EQ(Microcomment(), c.microcomment);
    }
    panel_.SetActiveObject(manager_->CreateObject(FilType(), 4));
    EXPECT_FALSE(panel_.GetActiveObject());
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Microcomment(), "");
}

TEST_F(FilialGroupPanelTest, TheSameGroupAgainOnlyForgetsTheRubric)
{
    const auto group = Group("Cafe", {1}); // organization 1: "M5" for rubric 5 only
    panel_.SetActiveObject(group);
    panel_.SetRubricId(5);
    EXPECT_EQ(Microcomment(), "M5");
    panel_.SetActiveObject(group);
    EXPECT_EQ(panel_.GetRubricId(), System::IActiveObject::UnknownId);
    EXPECT_EQ(Microcomment(), "M5") << "not refreshed for the same group";
    panel_.SetRubricId(System::IActiveObject::UnknownId);
    EXPECT_EQ(Microcomment(), "M5") << "the same rubric id does nothing";
    panel_.SetRubricId(5);
    panel_.SetRubricId(7);
    EXPECT_EQ(Microcomment(), "");
}

} // namespace
