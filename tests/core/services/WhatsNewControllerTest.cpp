#include "core/common/IHtmlFrame.h"
#include "core/services/WhatsNewController.h"
#include "core/settings/ISettings.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"
#include "tests/core/settings/SettingsFakes.h"
#include "tests/core/settings/SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

// Records the pages it was asked to show.
class FakeHtmlFrame : public TestSupport::FakeComponent<IHtmlFrame>
{
public:
    FakeHtmlFrame() : FakeComponent("html_frame") {}
    void ShowFile(const System::UIString& caption, const QString& path, bool split, bool richText,
                  bool modally) override
    {
        captions << caption.SourceText();
        paths << path;
        flags << (split && richText && modally);
    }
    void ShowText(const System::UIString&, const System::UIString&, bool, bool, bool) override {}
    QStringList captions, paths;
    QList<bool> flags;
};

class WhatsNewControllerTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        Add(new Core::WhatsNewController);
        controller_ = Resolve<Core::IWhatsNewController>();
        ASSERT_TRUE(controller_);
    }
    void Store(const QString& tag)
    {
        Core::GetSettingEntry(QStringLiteral("Core"), Core::ScopeGlobal)
            ->SetString(QStringLiteral("LastWhatsNew"), tag);
    }
    QString Stored()
    {
        return Core::GetSettingEntry(QStringLiteral("Core"), Core::ScopeGlobal)
            ->GetString(QStringLiteral("LastWhatsNew"));
    }

    boost::shared_ptr<Core::IWhatsNewController> controller_;
};

TEST_F(WhatsNewControllerTest, ShownOncePerVersionFromTheFirstStart)
{
    EXPECT_EQ(Core::WhatsNewController::CurrentVersionTag(), QStringLiteral("31304"));
    FakeHtmlFrame* frame = Add(new FakeHtmlFrame);
    EXPECT_TRUE(controller_->IsWhatsNewRequired());
    controller_->ShowWhatsNew();
    EXPECT_EQ(Stored(), QStringLiteral("31304"));
    EXPECT_FALSE(controller_->IsWhatsNewRequired());
    ASSERT_EQ(frame->paths.size(), 1);
    EXPECT_EQ(frame->captions[0], QStringLiteral("What's New"));
    EXPECT_TRUE(frame->paths[0].endsWith(QStringLiteral("textfiles/whatsnew_meego_en.html")))
        << frame->paths[0].toStdString();
    EXPECT_TRUE(frame->flags[0]);

    // Shown on demand when not due: shown again, the same tag rewritten.
    controller_->ShowWhatsNew();
    EXPECT_EQ(frame->paths.size(), 2);
    EXPECT_EQ(Stored(), QStringLiteral("31304"));
}

TEST_F(WhatsNewControllerTest, AnyOtherStoredTextMakesThePageDue)
{
    const struct
    {
        const char* stored;
        bool due;
    } cases[] = {
        {"31304", false}, {"31305", true},  {"31303", true},  {"0x31304", true},
        {"031304", true}, {"201476", true}, {"31304 ", true}, {"", true},
    };
    for (const auto& c : cases) {
        Store(QLatin1String(c.stored));
        EXPECT_EQ(controller_->IsWhatsNewRequired(), c.due) << c.stored;
    }
}

TEST_F(WhatsNewControllerTest, WithoutAnHtmlScreenNothingIsShownOrStored)
{
    controller_->ShowWhatsNew();
    EXPECT_TRUE(controller_->IsWhatsNewRequired());
    EXPECT_EQ(Stored(), QString());
}

TEST(WhatsNewController, WithoutSettingsThePageIsAlwaysDue)
{
    auto* controller = new Core::WhatsNewController;
    const auto holder = System::MakeComponentHolder(controller);
    auto* frame = new FakeHtmlFrame;
    const auto frameHolder = System::MakeComponentHolder(frame);
    EXPECT_TRUE(controller->IsWhatsNewRequired());
    controller->ShowWhatsNew();
    EXPECT_EQ(frame->paths.size(), 1);
    EXPECT_TRUE(controller->IsWhatsNewRequired());
}

} // namespace
