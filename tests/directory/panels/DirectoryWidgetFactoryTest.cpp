// The directory's widget factory: which row it makes for each object and widget kind, the
// filial rows' display options, reuse of handed-back rows, and the organization row that turns
// into the row of its single filial.

#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Organization.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "directory/panels/GraphicsActiveObjectFactory.h"
#include "directory/panels/OrganizationFilialGroupListPanel.h"
#include "directory/panels/OrganizationFilialListPanel.h"
#include "directory/panels/OrganizationPanel.h"
#include "directory/panels/RubricPanel.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

#include <boost/make_shared.hpp>

namespace {

using ClassId = IGraphicsActiveObject::ClassId;

class DirectoryWidgetFactoryTest : public TestSupport::DirectoryTest
{
protected:
    void SetUp() override
    {
        DirectoryTest::SetUp();
        factory_ = new Directory::GraphicsActiveObjectFactory;
        factoryHolder_ = System::MakeComponentHolder(factory_);
    }
    void TearDown() override
    {
        factoryHolder_.reset();
        DirectoryTest::TearDown();
    }

    static IGraphicsActiveObject* Make(ClassId id, const System::IActiveObjectPtr& object)
    {
        return GraphicsActiveObjectFactoryBase::CreateWidget(id, object);
    }
    // The row's class name; "" for none.
    static QString ClassOf(IGraphicsActiveObject* widget)
    {
        return widget ? QString::fromLatin1(widget->GetWidget()->metaObject()->className()) : QString();
    }
    // The one-filial organizations of the test city.
    QList<System::IActiveObjectPtr> OneFilialOrganizations()
    {
        QList<System::IActiveObjectPtr> found;
        for (int id = 1; id <= 20; ++id) {
            const auto organization =
                boost::dynamic_pointer_cast<Directory::Organization>(manager_->CreateObject(OrgType(), id));
            if (organization && organization->GetFilialCount() == 1)
                found.append(organization);
        }
        return found;
    }

    Directory::GraphicsActiveObjectFactory* factory_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> factoryHolder_;
};

TEST_F(DirectoryWidgetFactoryTest, MakesTheRowOfEachKind)
{
    const ClassId list = &ClassIdOf<IGraphicsListPanel>();
    const ClassId filialRow = &ClassIdOf<IOrganizationFilialListPanel>();
    const ClassId search = &ClassIdOf<Search::IGraphicsSearchPanel>();
    const ClassId organizationRow = &ClassIdOf<Directory::IOrganizationListPanel>();
    const auto filial = manager_->CreateObject(FilType(), 1);
    const auto organization = manager_->CreateObject(OrgType(), 1);
    const auto group = boost::make_shared<Directory::FilialObjectsGroup>();
    const auto rubric2 = boost::make_shared<Directory::Rubric2>(QStringLiteral("Cafes"), 1);
    const auto rubric3 = boost::make_shared<Directory::Rubric3>(QStringLiteral("apple"), 1);
    const struct
    {
        const char* what;
        ClassId id;
        System::IActiveObjectPtr object;
        QString made;
        int behavior;
    } cases[] = {
        {"filial in a list", list, filial, "OrganizationFilialListPanel", 0x80},
        {"filial as a filial row", filialRow, filial, "OrganizationFilialListPanel", 0x80},
        {"filial in search results", search, filial, "OrganizationFilialListPanel", 0xC0},
        {"organization in a list", list, organization, "Directory::OrganizationListPanel", 0},
        {"organization as itself", organizationRow, organization, "Directory::OrganizationPanel", 0},
        {"organization in search results: not served", search, organization, "", 0},
        {"second-level rubric", list, rubric2, "Directory::RubricPanel", 0},
        {"second-level rubric in search results: not served", search, rubric2, "", 0},
        {"third-level rubric in search results", search, rubric3, "Directory::RubricPanel", 0},
        {"filial group", list, group, "OrganizationFilialGroupListPanel", 0},
        {"filial group as a filial row", filialRow, group, "OrganizationFilialGroupListPanel", 0},
        {"filial group as an organization row: not served", organizationRow, group, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IGraphicsActiveObject* widget = Make(c.id, c.object);
        EXPECT_EQ(ClassOf(widget), c.made);
        if (!widget)
            continue;
        EXPECT_EQ(widget->GetActiveObject(), c.object);
        if (auto* row = dynamic_cast<OrganizationFilialListPanel*>(widget))
            EXPECT_EQ(row->GetBehavior(), c.behavior);
        widget->DeferredDelete(true);
    }
    factory_->Prepare(list, filial);
    factory_->Prepare(&ClassIdOf<IGraphicsFavIcon>(), organization);
    factory_->Prepare(filialRow, group);
}

TEST_F(DirectoryWidgetFactoryTest, AHandedBackRowShowsTheNextObjectWithItsOptions)
{
    const ClassId search = &ClassIdOf<Search::IGraphicsSearchPanel>();
    IGraphicsActiveObject* first = Make(search, manager_->CreateObject(FilType(), 1));
    ASSERT_TRUE(first);
    first->DeferredDelete(false);
    EXPECT_FALSE(first->GetActiveObject()) << "taken back empty";
    const auto next = manager_->CreateObject(FilType(), 4);
    IGraphicsActiveObject* second = Make(search, next);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetActiveObject(), next);
    EXPECT_EQ(dynamic_cast<OrganizationFilialListPanel*>(second)->GetBehavior(), 0xC0);
    second->DeferredDelete(true);
}

TEST_F(DirectoryWidgetFactoryTest, AnOrganizationRowHoldsItsSingleFilialOrItself)
{
    const ClassId list = &ClassIdOf<IGraphicsListPanel>();
    const QList<System::IActiveObjectPtr> single = OneFilialOrganizations();
    ASSERT_FALSE(single.isEmpty());
    IGraphicsActiveObject* widget = Make(list, single.first());
    auto* row = dynamic_cast<Directory::OrganizationListPanel*>(widget);
    ASSERT_TRUE(row);
    auto* filialRow = qobject_cast<OrganizationFilialListPanel*>(row->Content());
    ASSERT_TRUE(filialRow) << "one filial: the filial's row";
    EXPECT_EQ(filialRow->GetBehavior(), OrganizationFilialListPanel::behaviorMicrocomment);
    EXPECT_EQ(filialRow->GetActiveObject()->GetId(),
              boost::dynamic_pointer_cast<Directory::Organization>(single.first())->GetFirstFilialId());
    if (single.size() > 1) {
        row->SetActiveObject(single[1]);
        EXPECT_EQ(row->Content(), filialRow) << "another one-filial organization reuses the filial's row";
    }

    const struct
    {
        int organization;
        QString count;
    } whole[] = {{1, "Filials count: 3"}, {3, "Filials count: 0"}};
    for (const auto& c : whole) {
        SCOPED_TRACE(c.organization);
        row->SetActiveObject(manager_->CreateObject(OrgType(), c.organization));
        auto* panel = qobject_cast<Directory::OrganizationPanel*>(row->Content());
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->CountText()->text().toString(), c.count);
    }

    row->SetActiveObject(manager_->CreateObject(FilType(), 1));
    EXPECT_FALSE(row->GetActiveObject()) << "a filial is not an organization";
    EXPECT_FALSE(row->Content());
    widget->DeferredDelete(true);
}

} // namespace
