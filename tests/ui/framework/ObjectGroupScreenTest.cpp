// Opening an object group shows the group screen through the screen manager.

#include "system/registry/Resolve.h"
#include "system/objects/UntypedObjectsGroup.h"
#include "ui/framework/ActiveObjectComplexGroupScreen.h"
#include "tests/support/ui/UiFakes.h"

#include <gtest/gtest.h>

using namespace System;

namespace {

TEST(ObjectGroupScreen, OpensTheGroupScreenWithTheGroupsData)
{
    UntypedObjectsGroup group;
    group.SetGroupCaption(QStringLiteral("Pharmacies"));
    group.Append(IActiveObjectPtr(new UntypedObjectsGroup));
    EXPECT_FALSE(group.CanOpen());   // no group screen yet

    auto* manager = new TestSupport::FakeScreenManager;
    auto managerHolder = MakeComponentHolder(manager);
    group.Open();                    // still nothing to show
    EXPECT_FALSE(manager->frame);

    auto frameHolder = MakeComponentHolder(new TestSupport::TestFrame({"complex_group_frame"}));
    EXPECT_TRUE(group.CanOpen());
    group.Open();
    ASSERT_TRUE(manager->frame);
    EXPECT_EQ(1, manager->animation);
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
