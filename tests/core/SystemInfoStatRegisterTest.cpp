#include "core/SystemInfoStatRegister.h"
#include "system/ComponentRegistry.h"
#include "system/Resolve.h"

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
