// Opening an object group shows the group screen through the screen manager.

#include "system/registry/Resolve.h"
#include "system/objects/UntypedObjectsGroup.h"
#include "ui/framework/ActiveObjectComplexGroupScreen.h"
#include "ui/framework/IScreenManager.h"

#include <gtest/gtest.h>

using namespace System;

namespace {

class FakeFrame : public QZComponentBase, public IScreenFrame
{
public:
    FakeFrame() : QZComponentBase("FakeGroupFrame") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        ComponentPrivate::RegisterInterface<IScreenFrame>(this, "complex_group_frame");
    }
    int GetFrameState() const override { return 3; }
    QGraphicsWidget* GetFrameWidget() override { return nullptr; }
    void Activate(const IFrameContextPtr&, int, const QVariant&) override {}
};

class FakeManager : public QZComponentBase, public IScreenManager
{
public:
    FakeManager() : QZComponentBase("FakeScreenManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        ComponentPrivate::RegisterInterface<IScreenManager>(this);
    }
    void ShowScreenFrame(IScreenFramePtr f, IFrameContextPtr c, int k, const QVariant& p) override
    {
        frame = f;
        context = c;
        kind = k;
        parameter = p;
    }
    void SetMainMenuFrameId(const char*) override {}
    void ShowMainMenu(bool) override {}
    void OpenModalDialog(boost::shared_ptr<IModalDialog>) override {}
    IScreenFramePtr GetCurrentFrame() override { return frame; }
    QGraphicsScene* GetScene() override { return nullptr; }
    int GetInteractionState() override { return 0; }
    int defaultAnimationPeriod() override { return 0; }

    IScreenFramePtr frame;
    IFrameContextPtr context;
    int kind = 0;
    QVariant parameter = 5;
};

TEST(ObjectGroupScreen, OpensTheGroupScreenWithTheGroupsData)
{
    UntypedObjectsGroup group;
    group.SetGroupCaption(QStringLiteral("Pharmacies"));
    group.Append(IActiveObjectPtr(new UntypedObjectsGroup));
    EXPECT_FALSE(group.CanOpen());   // no group screen yet

    FakeManager* manager = new FakeManager;
    auto managerHolder = MakeComponentHolder(manager);
    group.Open();                    // still nothing to show
    EXPECT_FALSE(manager->frame);

    auto frameHolder = MakeComponentHolder(new FakeFrame);
    EXPECT_TRUE(group.CanOpen());
    group.Open();
    ASSERT_TRUE(manager->frame);
    EXPECT_EQ(1, manager->kind);
    EXPECT_FALSE(manager->parameter.isValid());
    ASSERT_TRUE(manager->context);
    const auto data =
        boost::dynamic_pointer_cast<ActiveObjectComplexGroup::InternalFrameData>(manager->context->internalData);
    ASSERT_TRUE(data);
    EXPECT_EQ(group.GetObjects(), data->objects);
    EXPECT_EQ(QStringLiteral("Untyped objects"), data->caption.toString());
    EXPECT_EQ(QStringLiteral("Pharmacies"), data->groupCaption);
    manager->frame.reset();
    manager->context.reset();
}

} // namespace
