// This machine's start-up hooks and the hook entry points.
#include "platform/StartupHooks.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using ScopedHooks = Platform::ScopedService<Platform::StartupHooks, Platform::IStartupHooks>;

TEST(StartupHooks, PostInitialiseSwitchesAutomaticInputPanelOpeningOff)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    app->setAutoSipEnabled(true);
    Platform::StartupHooksReal hooks;
    EXPECT_TRUE(hooks.PreInitialize());
    EXPECT_TRUE(hooks.PostInitialize());
    EXPECT_FALSE(app->autoSipEnabled());
}

TEST(StartupHooks, EntryPointsForwardToTheInstalledHooks)
{
    auto fake = std::make_shared<Platform::FakeStartupHooks>();
    fake->post_initialize_result = false;
    ScopedHooks scoped(fake);
    EXPECT_TRUE(main_pre_initialize());
    EXPECT_FALSE(main_post_initialize());
    main_deinitialize();
    main_post_finalize();
    main_abnormal_termination();
    EXPECT_EQ(fake->pre_initialize_calls, 1);
    EXPECT_EQ(fake->post_initialize_calls, 1);
    EXPECT_EQ(fake->deinitialize_calls, 1);
    EXPECT_EQ(fake->post_finalize_calls, 1);
    EXPECT_EQ(fake->abnormal_termination_calls, 1);
}

} // namespace
