// The main menu lets the what's-new page appear once per version.
#include "app/screens/MainMenuFrame.h"
#include "core/services/WhatsNewController.h"
#include "system/registry/Resolve.h"
#include "tests/core/settings/SettingsFixture.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/manager/HtmlFrame.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainMenuWhatsNewTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        host_ = std::make_unique<QWidget>();
        manager_ = Add(new MainSceneViewManager(host_.get()));
        Add(new MainMenuFrame);
        html_ = Add(new HtmlFrame);
        Add(new Core::WhatsNewController);
        manager_->SetMainMenuFrameName("main_menu_frame");
        Resolve<System::IScreenManager>();   // builds the view
        manager_->setDefaultAnimationPeriod(0);
    }
    void TearDown() override
    {
        SettingsComponentHome::TearDown();
        host_.reset();
    }
    // Shows the main menu and lets the event loop run the menu's check and the switches it asks for.
    void ShowMainMenu()
    {
        manager_->ShowScreenFrame(System::ResolveByName<System::IScreenFrame>("main_menu_frame"),
                                  System::IFrameContextPtr(), 1, QVariant());
        RunEvents();
    }
    static void RunEvents()
    {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
    }
    bool HtmlFrameShown() { return manager_->GetCurrentFrame().get() == static_cast<System::IScreenFrame*>(html_); }

    std::unique_ptr<QWidget> host_;
    MainSceneViewManager* manager_ = nullptr;
    HtmlFrame* html_ = nullptr;
};

TEST_F(MainMenuWhatsNewTest, PageAppearsOnTheFirstMainMenuOfAVersionOnly)
{
    ShowMainMenu();
    EXPECT_TRUE(HtmlFrameShown());
    EXPECT_EQ(html_->GetCaption().toString(), QStringLiteral("What's New"));

    ShowMainMenu();
    EXPECT_FALSE(HtmlFrameShown());
    EXPECT_FALSE(Resolve<Core::IWhatsNewController>()->IsWhatsNewRequired());
}

TEST_F(MainMenuWhatsNewTest, BackLeavesThePageForTheMainMenu)
{
    ShowMainMenu();
    ASSERT_TRUE(HtmlFrameShown());
    ASSERT_TRUE(manager_->HasPreviousFrame());
    manager_->OnBack(false);   // the bottom bar's Back button
    RunEvents();
    ASSERT_TRUE(manager_->GetCurrentFrame());
    EXPECT_TRUE(System::ComponentHasName(manager_->GetCurrentFrame(), "main_menu_frame"));
    EXPECT_FALSE(manager_->HasPreviousFrame());
}

} // namespace
