#include "core/services/SystemInfoStatRegister.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

TEST(SystemInfoStatRegister, StartUpLookupInitialisesItOnce)
{
    auto* component = new Core::SystemInfoStatRegister;
    const auto holder = System::MakeComponentHolder(component);
    EXPECT_EQ(component->GetName(), "SystemInfoStatRegister");
    EXPECT_EQ(component->InitializeCount(), 0);
    ASSERT_EQ(ResolveList<System::QZComponentBase>("start_up").size(), 1u);
    ASSERT_EQ(ResolveList<System::QZComponentBase>("start_up").size(), 1u);
    EXPECT_EQ(component->InitializeCount(), 1);
}
