// The rubric row of lists and search results: which rubrics it shows, what its second line says,
// and how it forgets its object and search context.

#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "directory/objects/Rubric3ExtraAttr.h"
#include "directory/panels/RubricPanel.h"

#include <boost/make_shared.hpp>

namespace {

class RubricPanelTest : public TestSupport::DirectoryTest
{
protected:
    QString First() const { return panel_.GetFirstText().toString(); }
    // The second line as the user sees it: empty while hidden.
    QString ShownSecond() const
    {
        return panel_.SecondLine()->isVisibleTo(&panel_) ? panel_.GetSecondText().toString() : QString();
    }

    Directory::RubricPanel panel_;
};

TEST_F(RubricPanelTest, ShowsRubricsOfEveryLevelAndNothingElse)
{
    const auto rubric1 = manager_->CreateObject(Directory::Rubric1::ObjectType(), 1);
    ASSERT_TRUE(rubric1);
    const auto extra = boost::make_shared<Directory::Rubric3ExtraAttr>(1);
    const struct
    {
        const char* what;
        System::IActiveObjectPtr object;
        QString first, second;
    } cases[] = {
        {"third level", boost::make_shared<Directory::Rubric3>(QStringLiteral("apple"), 1), "apple", ""},
        {"second level", boost::make_shared<Directory::Rubric2>(QStringLiteral("Cafes"), 1), "Cafes", ""},
        {"first level: its sub-rubrics below", rubric1, rubric1->GetCaption().toString(), "Cafes, Bars"},
        {"extra attribute", extra, extra->GetCaption().toString(), ""},
        {"organization: empty", manager_->CreateObject(OrgType(), 1), "", ""},
        {"filial: empty", manager_->CreateObject(FilType(), 1), "", ""},
        {"nothing: empty", System::IActiveObjectPtr(), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel_.SetActiveObject(c.object);
        EXPECT_EQ(First(), c.first);
        EXPECT_EQ(ShownSecond(), c.second);
        EXPECT_EQ(panel_.GetActiveObject() != nullptr, !c.first.isEmpty());
    }
}

TEST_F(RubricPanelTest, ASearchContextLastsUntilAnotherObject)
{
    const auto rubric1 = manager_->CreateObject(Directory::Rubric1::ObjectType(), 1);
    const auto alias = boost::make_shared<Directory::Rubric3>(QStringLiteral("Coffee houses"), 9);
    panel_.SetActiveObject(rubric1);
    panel_.SetContextObject(alias);
    EXPECT_EQ(ShownSecond(), "Coffee houses") << "the context replaces the sub-rubric summary";

    panel_.SetActiveObject(rubric1);
    EXPECT_EQ(ShownSecond(), "Coffee houses") << "the same object keeps its context";

    panel_.SetActiveObject(boost::make_shared<Directory::Rubric3>(QStringLiteral("apple"), 1));
    EXPECT_EQ(ShownSecond(), "");
    panel_.SetActiveObject(rubric1);
    EXPECT_EQ(ShownSecond(), "Cafes, Bars") << "another object dropped the context";

    panel_.SetContextObject(boost::make_shared<Directory::Rubric3>(rubric1->GetCaption().toString(), 2));
    EXPECT_EQ(ShownSecond(), "") << "a second line equal to the first is not shown";

    panel_.OnReturnedToFactory();
    EXPECT_FALSE(panel_.GetActiveObject());
    EXPECT_EQ(First(), "");
    panel_.SetActiveObject(rubric1);
    EXPECT_EQ(ShownSecond(), "Cafes, Bars") << "emptying dropped the context too";
}

TEST_F(RubricPanelTest, AnswersItsInterfacesActionsAndLineStyles)
{
    EXPECT_EQ(panel_.qt_metacast("IGraphicsListPanel"), static_cast<IGraphicsListPanel*>(&panel_));
    EXPECT_EQ(panel_.qt_metacast("Search::IGraphicsSearchPanel"), static_cast<Search::IGraphicsSearchPanel*>(&panel_));
    EXPECT_EQ(panel_.qt_metacast("Directory::RubricPanel"), &panel_);
    const Search::IGraphicsSearchPanel& search = panel_;
    EXPECT_TRUE(search.AllowsSecondaryActivate());
    EXPECT_FALSE(search.AllowsSecondaryShowOnMap());
    EXPECT_EQ(static_cast<IGraphicsActiveObject&>(panel_).GetWidget(), &panel_);

    panel_.setProperty("text1FontStyleName", QStringLiteral("Bold"));
    panel_.setProperty("text2FontStyleName", QStringLiteral("Small"));
    EXPECT_EQ(panel_.FirstLine()->fontStyleName(), "Bold");
    EXPECT_EQ(panel_.property("text2FontStyleName").toString(), panel_.SecondLine()->fontStyleName());
}

} // namespace
