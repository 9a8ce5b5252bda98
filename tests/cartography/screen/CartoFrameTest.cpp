// The map screen frame as other parts find it: its main-menu entry and names, its settings, its
// backlight wish and its state.
#include "tests/cartography/screen/FrameFakes.h"

#include "cartography/screen/frame/CartoFrame2.h"

#include "system/registry/Resolve.h"
#include "ui/framework/SimpleButton.h"
#include "core/common/IBookmarkManager.h"
#include "core/feedback/IFeedbackSender.h"

#include <QCoreApplication>
#include <QStringList>

#include <map>

#include <gtest/gtest.h>

namespace {

struct CartoFrame2Fixture : ::testing::Test
{
    CartoFrameTest::FrameServices services;
    Cartography::CartoFrame2* frame = new Cartography::CartoFrame2;
    boost::shared_ptr<System::ComponentHolder> holder = System::MakeComponentHolder(frame);

    void SetState(int state) { frame->SetState(state, nullptr); }
};

TEST_F(CartoFrame2Fixture, TheMainMenuEntrySwitchesToTheMapAndOtherPartsFindTheFrameByItsNames)
{
    const auto entries = ResolveList<System::ISimpleButton>("main_menu");
    ASSERT_EQ(entries.size(), 1u);
    const auto entry = entries.front();
    EXPECT_EQ(entry->GetCaption().SourceText(), QStringLiteral("Carto"));
    EXPECT_EQ(entry->GetOrderKey(), "2");
    EXPECT_EQ(entry->GetObjectName(), QStringLiteral("cartography"));
    entry->OnClick();
    EXPECT_EQ(services.manager->frame.get(), static_cast<System::IScreenFrame*>(frame));

    for (const char* name : {"route_point_picker", "caption_can_be_changed", "tabbar_carto"})
        EXPECT_EQ(ResolveList<Cartography::ICartoFrame>(name).size(), 1u) << name;
    EXPECT_EQ(ResolveList<System::IScreenFrame>("map_and_navigation_settings").size(), 1u);
    EXPECT_TRUE(Resolve<Cartography::ICartoFrameSettings>());
    EXPECT_TRUE(Resolve<Mobility::IDeviceBacklightConsumer>());
    EXPECT_TRUE(frame->GetCaption().SourceText().isEmpty());
}

TEST_F(CartoFrame2Fixture, ProjectionWithoutWidgetIsTheDefaultAndCannotBeSet)
{
    EXPECT_EQ(frame->GetProjection(), 3);
    frame->SetProjection(2);
    EXPECT_EQ(frame->GetProjection(), 3);
}

TEST_F(CartoFrame2Fixture, KeepingTheBacklightIsStoredOnChangeAndWantedOnlyWhileTheMapIsUp)
{
    EXPECT_FALSE(frame->GetMapKeepsBacklight());
    frame->SetMapKeepsBacklight(false);
    EXPECT_FALSE(services.settings->Stored("EntryCartoViewFrame/MapKeepsBacklight").isValid())
        << "an unchanged value writes nothing";
    frame->SetMapKeepsBacklight(true);
    EXPECT_TRUE(services.settings->Stored("EntryCartoViewFrame/MapKeepsBacklight").toBool());

    const struct
    {
        int state;
        bool wanted;
        bool shown;
    } states[] = {{System::IScreenFrame::Showing, true, false},
                  {System::IScreenFrame::Shown, true, true},
                  {System::IScreenFrame::Hiding, false, false},
                  {System::IScreenFrame::Hidden, false, false}};
    for (const auto& s : states) {
        SetState(s.state);
        EXPECT_EQ(frame->IsBacklightRequired(), s.wanted) << s.state;
        EXPECT_EQ(frame->IsMapShown(), s.shown) << s.state;
    }
}

TEST_F(CartoFrame2Fixture, AStoredBacklightWishIsReadOnce)
{
    services.settings->Store("EntryCartoViewFrame/MapKeepsBacklight", true);
    EXPECT_TRUE(frame->GetMapKeepsBacklight());
    services.settings->Store("EntryCartoViewFrame/MapKeepsBacklight", false);
    EXPECT_TRUE(frame->GetMapKeepsBacklight());
}

TEST_F(CartoFrame2Fixture, ShowMapSwitchesWithAnEmptyRecord)
{
    frame->ShowMap();
    ASSERT_EQ(services.manager->switches, 1);
    EXPECT_EQ(services.manager->frame.get(), static_cast<System::IScreenFrame*>(frame));
    EXPECT_TRUE(services.manager->context && services.manager->context->internalData);
}


// The point menu's services, writing what they are asked into one log.
class LoggingBookmarks : public System::QZComponentBase, public Mine::IBookmarkManager
{
public:
    explicit LoggingBookmarks(QStringList& log) : QZComponentBase("LoggingBookmarks"), log_(log) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mine::IBookmarkManager>(this);
    }
    bool IsBookmarked(const System::ActiveObjectId&) override { return false; }
    void AddBookmark(const System::IActiveObjectPtr&) override { log_ << "bookmark"; }
    void RemoveBookmark(const System::ActiveObjectId&) override {}

private:
    QStringList& log_;
};

class LoggingFeedback : public System::QZComponentBase, public Core::IFeedbackSender
{
public:
    explicit LoggingFeedback(QStringList& log) : QZComponentBase("LoggingFeedback"), log_(log) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IFeedbackSender>(this);
    }
    System::UIString GetCaption() override { return System::UIString(QStringLiteral("Report error")); }
    void ReportFilialDataError(const System::IActiveObjectPtr&) override {}
    void ReportMapDataError(const System::IActiveObjectPtr&) override { log_ << "map error"; }
    void ReportBadPublicTransportRoute(const System::IActiveObjectPtr&, const System::IActiveObjectPtr&) override {}
    void ReportBadCarRoute(const System::IActiveObjectPtr&, const System::IActiveObjectPtr&) override {}
    void ReportPublicTransportItemError(const boost::shared_ptr<PublicTransport::IPublicTransportRoute>&) override {}
    void ReportNewPublicTransportItemForStation(const System::IActiveObjectPtr&) override {}
    void ReportNewPublicTransportItemForPlatform(
        const boost::shared_ptr<PublicTransport::IPublicTransportStoppingPlatform>&) override
    {
    }
    void ReportUnexpectedSearchResult(const QString&) override {}
    void ReportGeneralError() override { log_ << "general"; }

private:
    QStringList& log_;
};

TEST_F(CartoFrame2Fixture, PointMenuEntriesComeOnlyForServicesPresentWhenTheFrameStarts)
{
    QStringList log;
    ASSERT_TRUE(Resolve<Cartography::ICartoFrame>()); // the frame starts without the services
    auto bookmarks = System::MakeComponentHolder(new LoggingBookmarks(log));
    auto feedback = System::MakeComponentHolder(new LoggingFeedback(log));
    EXPECT_TRUE(ResolveList<System::ISimpleButton>("carto_context_point").empty());
}

TEST_F(CartoFrame2Fixture, PointMenuEntriesBookmarkAndReportTheMenusObject)
{
    QStringList log;
    auto bookmarks = System::MakeComponentHolder(new LoggingBookmarks(log));
    auto feedback = System::MakeComponentHolder(new LoggingFeedback(log));
    ASSERT_TRUE(Resolve<Cartography::ICartoFrame>());
    std::map<std::string, boost::shared_ptr<System::ISimpleButton>> entries;
    for (const auto& entry : ResolveList<System::ISimpleButton>("carto_context_point"))
        entries[entry->GetOrderKey()] = entry;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries["p3"]->GetCaption().SourceText(), QStringLiteral("Add Bookmark"));
    EXPECT_EQ(entries["zzzzzzzz"]->GetCaption().toString(), QStringLiteral("Report error"));

    // No map widget: no menu object, so nothing to bookmark and a report on the map in general.
    entries["p3"]->OnClick();
    entries["zzzzzzzz"]->OnClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList{"general"});
}

} // namespace
