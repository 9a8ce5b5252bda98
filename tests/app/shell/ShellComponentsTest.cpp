// The display resolution, the application style and the notification console.
#include "app/shell/CustomStyle.h"
#include "app/shell/DisplayResolutionImpl.h"
#include "app/shell/InternalLinkOpener.h"
#include "app/screens/NotificationConsole.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DisplayResolutionTest : public ::testing::Test
{
protected:
    void TearDown() override { DisplayResolutionImpl::ClearForcedDisplayResolution(); }
};

TEST_F(DisplayResolutionTest, MeasuresFromPixelsAndMillimetresWithAFallback)
{
    struct Case
    {
        int pixels;
        int millimetres;
        float dpi;
    };
    const Case cases[] = {{480, 48, 254.0f}, {0, 48, 250.0f}, {-10, 48, 250.0f}, {480, 0, 250.0f}};
    for (const Case& c : cases) {
        DisplayResolutionImpl measured(c.pixels, c.millimetres);
        EXPECT_NEAR(measured.GetDisplayResolution(), c.dpi, 0.01) << c.pixels << "/" << c.millimetres;
    }
}

TEST_F(DisplayResolutionTest, ForcedValueWinsForEveryInstanceAndTheStaticLookupFindsIt)
{
    EXPECT_EQ(DisplayResolutionImpl::GetDPIStatic(), 250.0f);   // none registered
    auto holder = System::MakeComponentHolder(new DisplayResolutionImpl(480, 48));
    EXPECT_NEAR(DisplayResolutionImpl::GetDPIStatic(), 254.0f, 0.01);
    DisplayResolutionImpl::SetForcedDisplayResolution(300.1f);
    EXPECT_FLOAT_EQ(DisplayResolutionImpl::GetDPIStatic(), 300.1f);
    DisplayResolutionImpl later(100, 10);
    EXPECT_FLOAT_EQ(later.GetDisplayResolution(), 300.1f);
}

TEST(CustomStyleTest, PasswordsAreMaskedWithABullet)
{
    CustomStyle style;
    QProxyStyle plain;
    EXPECT_EQ(style.styleHint(QStyle::SH_LineEdit_PasswordCharacter), 8226);
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), plain.styleHint(QStyle::SH_ToolTip_WakeUpDelay));
}

TEST(NotificationConsoleTest, NumbersAreNeverReusedAndTheLowestIsShownFirst)
{
    NotificationConsole console;
    EXPECT_EQ(console.CurrentNotification(), -1);
    const int first = console.AddNotification(System::UIString(QStringLiteral("one")), 60000);
    const int second = console.AddNotification(System::UIString(QStringLiteral("two")), 60000);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(console.CurrentNotification(), 1);
    EXPECT_EQ(console.CurrentText(), QStringLiteral("one"));

    console.RemoveNotification(-1);
    EXPECT_EQ(console.PendingCount(), 2);
    console.RemoveNotification(first);
    EXPECT_EQ(console.CurrentNotification(), 2);
    console.Clear();
    EXPECT_EQ(console.CurrentNotification(), -1);
    EXPECT_EQ(console.AddNotification(System::UIString(QStringLiteral("three")), 60000), 3);
}

} // namespace

namespace {

TEST(InternalLinkOpener, OnlyItsOwnLinksAreInternalAndPushToDialOpensTheDialFrame)
{
    const auto opener = System::MakeComponentHolder(new InternalLinkOpener);
    const auto found = Resolve<System::IInternalLinkOpener>();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->IsInternalLink("tuvomobile:pushtodial"));
    for (const char* link : {"TUVOMOBILE:pushtodial", "http://tuvomobile:pushtodial", ""})
        EXPECT_FALSE(found->IsInternalLink(link)) << link;
    EXPECT_FALSE(found->GetRunnableForInternalLink("tuvomobile:unknown"));
    EXPECT_FALSE(found->GetRunnableForInternalLink("http://example.org/pushtodial"));

    auto* manager = new TestSupport::FakeScreenManager;
    const auto managerHolder = System::MakeComponentHolder(manager);
    const auto frame = System::MakeComponentHolder(new TestSupport::TestFrame({"pushdial_frame"}));
    const auto run = found->GetRunnableForInternalLink("tuvomobile:pushtodial");
    ASSERT_TRUE(run);
    run->Run();
    ASSERT_EQ(manager->switches, 1);
    EXPECT_TRUE(System::HasComponentName(manager->frame, "pushdial_frame"));
}

} // namespace
