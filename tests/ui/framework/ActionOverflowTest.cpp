#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ActionOverflowButtons.h"
#include "ui/framework/ActionOverflowStdButtonsRegistrator.h"
#include "tests/support/ui/UiFakes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using System::SimpleButton;

class ActionOverflow : public ::testing::Test
{
protected:
    SimpleButton* AddButton(const std::string& name, const std::string& key, std::set<std::string> groups)
    {
        SimpleButton::Params description;
        description.componentName = name;
        description.orderKey = key;
        description.groups = std::move(groups);
        auto* button = new SimpleButton(nullptr, nullptr, description);
        holders_.push_back(System::MakeComponentHolder(button));
        return button;
    }
    std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        for (const auto& button : CollectActionOverflowItems(frame_))
            keys.push_back(button->GetOrderKey());
        return keys;
    }

    // Publishes the registrator as the Core module does; the "start_up" lookup initialises it.
    void RegisterStandardButtons()
    {
        holders_.push_back(System::MakeComponentHolder(new Core::ActionOverflowStdButtonsRegistrator));
    }
    static void RunStartUp() { ResolveList<System::QZComponentBase>("start_up"); }
    QList<boost::shared_ptr<System::ISimpleButton>> ExitButtons()
    {
        QList<boost::shared_ptr<System::ISimpleButton>> result;
        for (const auto& button : CollectActionOverflowItems(frame_))
            if (button->GetOrderKey() == "zzzzz")
                result << button;
        return result;
    }

    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_{
        System::MakeComponentHolder(new TestSupport::TestFrame({"test_frame"}))};
    boost::shared_ptr<System::IScreenFrame> frame_ = System::ResolveByName<System::IScreenFrame>("test_frame");
    std::string own_ = frame_->GetActionOverflowNames().back();
};

TEST_F(ActionOverflow, NoButtonsGiveAnEmptyList)
{
    AddButton("elsewhere", "a", {"ActionOverflow:OtherFrame"});
    EXPECT_TRUE(CollectActionOverflowItems(frame_).isEmpty());
    EXPECT_TRUE(CollectActionOverflowItems(boost::shared_ptr<System::IScreenFrame>()).isEmpty());
}

TEST_F(ActionOverflow, OrderUniquenessAndVisibility)
{
    holders_.push_back(System::MakeComponentHolder(new Core::ActionOverflowStdButtonsRegistrator));
    ASSERT_EQ(ResolveList<System::QZComponentBase>("start_up").size(), 1u);   // creates "Exit"

    AddButton("b", "b", {"action_overflow_menu", own_});
    AddButton("ab", "ab", {own_});
    AddButton("a", "a", {"action_overflow_menu"});
    SimpleButton* hidden = AddButton("hidden", "c", {own_});
    hidden->SetAvailable(false);

    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "ab", "b", "zzzzz"}));
    hidden->SetAvailable(true);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "ab", "b", "c", "zzzzz"}));

    const auto all = CollectActionOverflowItems(frame_);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all.last()->GetCaption().toString(), QString("Exit"));
}

TEST_F(ActionOverflow, NamesAddedToAFrameComeAfterItsTwoDefaults)
{
    auto* frame = dynamic_cast<System::ScreenFrame*>(frame_.get());
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->GetActionOverflowNames().size(), 2u);
    EXPECT_EQ(frame->GetActionOverflowNames().front(), "action_overflow_menu");
    EXPECT_EQ(own_, frame->GetActionOverflowCategory());
    frame->AddName("choice_city_init");
    EXPECT_EQ(frame->GetActionOverflowNames(),
              (std::list<std::string>{"action_overflow_menu", own_, "choice_city_init"}));
    AddButton("city", "c", {"choice_city_init"});
    EXPECT_EQ(Keys(), (std::vector<std::string>{"c"}));
}

TEST_F(ActionOverflow, ExitIsPublishedOnceByTheStartUpLookup)
{
    RegisterStandardButtons();
    EXPECT_TRUE(ExitButtons().isEmpty()) << "no entry before the application runs";
    for (int lookup = 1; lookup <= 2; ++lookup) {
        RunStartUp();
        EXPECT_EQ(ExitButtons().size(), 1) << "lookup " << lookup;
    }
}

TEST_F(ActionOverflow, ExitComesAfterEveryOtherEntry)
{
    RegisterStandardButtons();
    RunStartUp();
    const struct
    {
        std::vector<std::string> common, own;   // "": a generated key
    } cases[] = {
        {{"1", "2"}, {}},
        {{"z"}, {"zzz"}},
        {{""}, {""}},
        {{"zzz", "1", ""}, {"z", "2", "zzzz"}},
    };
    for (const auto& c : cases) {
        const auto keep = holders_.size();
        std::vector<std::string> expected;
        auto add = [&](const std::vector<std::string>& keys, const std::string& group) {
            for (const std::string& key : keys) {
                SimpleButton* button = AddButton("", key, {group});
                expected.push_back(button->GetOrderKey());
                if (key.empty())
                    EXPECT_EQ(button->GetOrderKey().rfind("SimpleButton_", 0), 0u) << button->GetOrderKey();
            }
        };
        add(c.common, "action_overflow_menu");
        add(c.own, own_);
        std::sort(expected.begin(), expected.end());
        expected.push_back("zzzzz");
        EXPECT_EQ(Keys(), expected);
        holders_.resize(keep);
    }
}

TEST_F(ActionOverflow, ExitQuitsOnTheNextTurnOfTheEventLoop)
{
    RegisterStandardButtons();
    RunStartUp();
    const auto exit = ExitButtons().value(0);
    ASSERT_TRUE(exit);
    QEventLoop loop;
    QObject context;   // drops the pending calls below with it
    bool runningAfterTap = false;
    int laterTurns = 0;
    std::function<void()> nextTurn = [&] {
        if (++laterTurns == 10)
            loop.exit(1);   // never quit
        else
            QMetaObject::invokeMethod(&context, nextTurn, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&context, [&] {
        exit->OnClick();
        runningAfterTap = loop.isRunning();
        QMetaObject::invokeMethod(&context, nextTurn, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(runningAfterTap) << "quit inside the tap's own handling";
    EXPECT_LE(laterTurns, 1);
    // A quit outside the application's loop stays pending for the next loop; the application's
    // own loop clears it when it ends.
    QMetaObject::invokeMethod(&context, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
    QEventLoop after;
    QMetaObject::invokeMethod(&after, [&] { after.exit(5); }, Qt::QueuedConnection);
    EXPECT_EQ(after.exec(), 5) << "later event loops run";
}

// Translates "Exit" in the context "MainMenuFrame" only.
class MainMenuTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "MainMenuFrame") == 0 && qstrcmp(source, "Exit") == 0 ? QStringLiteral("Beenden")
                                                                                        : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST_F(ActionOverflow, ExitCaptionFollowsTheInterfaceLanguage)
{
    RegisterStandardButtons();
    RunStartUp();
    const auto exit = ExitButtons().value(0);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->GetCaption().toString(), QString("Exit"));
    MainMenuTranslator translator;
    QCoreApplication::installTranslator(&translator);
    g_translation_session.fetchAndAddOrdered(1);
    EXPECT_EQ(exit->GetCaption().toString(), QString("Beenden"));
    QCoreApplication::removeTranslator(&translator);
    g_translation_session.fetchAndAddOrdered(1);
    EXPECT_EQ(exit->GetCaption().toString(), QString("Exit"));
}

} // namespace
