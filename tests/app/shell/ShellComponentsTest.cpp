// The display resolution, the application style, the internal links and the application constants.
#include "app/shell/CustomStyle.h"
#include "app/shell/DisplayResolutionImpl.h"
#include "app/shell/InternalLinkOpener.h"
#include "system/build/AppConstants.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"

#include <QDate>
#include <QLineEdit>
#include <QTime>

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

} // namespace

namespace {

TEST(InternalLinkOpener, ClaimsOnlyItsOwnSchemeAndKnowsOnlyPushToDial)
{
    const auto opener = System::MakeComponentHolder(new InternalLinkOpener);
    const auto found = Resolve<System::IInternalLinkOpener>();
    ASSERT_TRUE(found);
    struct Case
    {
        const char* uri;
        bool claimed;
    };
    const Case cases[] = {
        {"tuvomobile:pushtodial", true},
        {"tuvomobile:", true},                  // the empty command: unknown
        {"tuvomobile:pushtodial/", true},       // anything after the command makes another one
        {"tuvomobile:pushtodial?x=1", true},
        {"tuvomobile: pushtodial", true},
        {"TUVOMOBILE:pushtodial", false},       // the scheme is case-sensitive
        {"http://tuvomobile:pushtodial", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found->CanOpen(c.uri), c.claimed) << c.uri;
        // No push-to-dial screen yet: no action for any of them.
        EXPECT_FALSE(found->GetRunnableForInternalLink(c.uri)) << c.uri;
    }
}

TEST(InternalLinkOpener, PushToDialShowsTheDialScreenWhenRun)
{
    const auto opener = System::MakeComponentHolder(new InternalLinkOpener);
    const auto frame = System::MakeComponentHolder(new TestSupport::TestFrame({"pushdial_frame"}));
    const auto run = Resolve<System::IInternalLinkOpener>()->GetRunnableForInternalLink("tuvomobile:pushtodial");
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->Run());   // no screen manager yet

    auto* manager = new TestSupport::FakeScreenManager;
    const auto managerHolder = System::MakeComponentHolder(manager);
    EXPECT_TRUE(run->Run());
    ASSERT_EQ(manager->switches, 1);
    EXPECT_EQ(manager->animation, 1);
    EXPECT_FALSE(manager->parameter.isValid());
    EXPECT_TRUE(System::HasComponentName(manager->frame, "pushdial_frame"));
    for (const char* other : {"tuvomobile:pushtodial ", "tuvomobile:PushToDial"})
        EXPECT_FALSE(Resolve<System::IInternalLinkOpener>()->GetRunnableForInternalLink(other)) << other;
}

TEST(InternalLinkOpener, UnknownCommandsAreLoggedEscapedAndCut)
{
    struct Case
    {
        QString command;
        QString logged;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("dial"), QStringLiteral("dial")},
        {QStringLiteral("a\"b\\c"), QStringLiteral("a\\\"b\\\\c")},
        {QStringLiteral("x\ny\rz"), QStringLiteral("x\\u000ay\\u000dz")},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), QStringLiteral("a\\u2028b")},
        {QString(64, QLatin1Char('q')), QString(64, QLatin1Char('q'))},
        {QString(5000, QLatin1Char('q')), QString(64, QLatin1Char('q')) + QStringLiteral("...")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternalLinkOpener::LoggedCommand(c.command), c.logged) << c.command.left(20).toStdString();
}

} // namespace

namespace {

TEST(AppConstantsTest, VersionBuildAndIdentity)
{
    EXPECT_EQ(QString::number(AppConstants::GetVersionNumber(), 16), QStringLiteral("31304"));
    EXPECT_EQ(AppConstants::GetVersionNumber(), 201476);
    EXPECT_EQ(AppConstants::MakeVersionNumber(1, 2, 255), 0x102ff);
    EXPECT_TRUE(AppConstants::GetBuildTag().isEmpty());
    EXPECT_EQ(AppConstants::GetOriginalBuildTag(), AppConstants::GetBuildTag());
    EXPECT_FALSE(AppConstants::IsBeta());
    EXPECT_STREQ(AppConstants::GetBetaSuffix(), "");
    EXPECT_EQ(AppConstants::GetDeviceCodePrefix(), 4);
    EXPECT_STREQ(AppConstants::GetDefaultLanguage(), "en");
    EXPECT_TRUE(AppConstants::IsLanguageChoiceEnabled());
    EXPECT_EQ(AppConstants::GetPlatformName(), QStringLiteral("meego"));
    EXPECT_EQ(AppConstants::GetOrganizationName(), QStringLiteral("Vellumark"));
    EXPECT_FALSE(AppConstants::GetCopyright().isEmpty());
    // The compiler's formats: "Mmm dd yyyy" and "hh:mm:ss".
    EXPECT_TRUE(QDate::fromString(QString::fromLatin1(AppConstants::GetBuildDate()), QStringLiteral("MMM d yyyy")).isValid());
    EXPECT_TRUE(QTime::fromString(QString::fromLatin1(AppConstants::GetBuildTime()), QStringLiteral("hh:mm:ss")).isValid());
}

TEST(AppConstantsTest, ExcludedLanguagesEndWithANullAndNullListsNothing)
{
    EXPECT_EQ(AppConstants::GetExcludedLanguages(), nullptr);
    EXPECT_FALSE(AppConstants::IsListedLanguage(nullptr, QStringLiteral("en")));
    const char* const list[] = {"uk", "kk", nullptr};
    EXPECT_TRUE(AppConstants::IsListedLanguage(list, QStringLiteral("kk")));
    EXPECT_FALSE(AppConstants::IsListedLanguage(list, QStringLiteral("ru")));
}

} // namespace
