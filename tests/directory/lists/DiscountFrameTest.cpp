// The discount coupon screen: the coupon named by its parameters, the filial it keeps, its
// title, its widget's life and the business-statistics contexts it pushes and pops.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/FrameSwitches.h"
#include "tests/directory/lists/ListsFixture.h"

#include "directory/lists/DiscountFrame.h"
#include "ui/framework/WidgetFactory.h"

#include <QCoreApplication>
#include <QGraphicsWidget>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class FakeDiscountWidget : public Directory::IDiscountWidget
{
public:
    ~FakeDiscountWidget() override { delete item.data(); }
    QGraphicsWidget* GetGraphicsWidget() override { return item; }
    void ShowDiscount(int filialId, unsigned int discountIndex) override { shown.push_back({filialId, discountIndex}); }

    QPointer<QGraphicsWidget> item = new QGraphicsWidget;
    std::vector<std::pair<int, unsigned int>> shown;
};

std::vector<std::unique_ptr<FakeDiscountWidget>> g_discountWidgets;

Directory::IDiscountWidget* MakeFakeDiscountWidget(Directory::DiscountFrame*)
{
    g_discountWidgets.push_back(std::make_unique<FakeDiscountWidget>());
    return g_discountWidgets.back().get();
}

class DiscountScreen : public TestSupport::ListsTest
{
protected:
    using Creator = WFPrivate::WidgetFactoryInfo<Directory::IDiscountWidget, Directory::DiscountFrame>;

    void SetUp() override
    {
        ListsTest::SetUp();
        registered_ = Creator::instance();
        Creator::instance() = &MakeFakeDiscountWidget;
        screens_ = new TestSupport::DirectoryScreenManager;
        screensHolder_ = System::MakeComponentHolder(screens_);
        stats_ = new TestSupport::BusinessStatStack;
        statsHolder_ = System::MakeComponentHolder(stats_);
        stats_->PushContext(boost::make_shared<Statistics::KXBusinessStat::RubricContext>(7));
        frame_ = new Directory::DiscountFrame;
        frameHolder_ = System::MakeComponentHolder(frame_);
        other_ = new TestSupport::FakeFilialList;
        otherHolder_ = System::MakeComponentHolder(other_);
    }
    void TearDown() override
    {
        frameHolder_.reset();
        otherHolder_.reset();
        statsHolder_.reset();
        screensHolder_.reset();
        Creator::instance() = registered_;
        g_discountWidgets.clear();
        ListsTest::TearDown();
    }
    // The context of the last switch the screen asked for.
    System::IFrameContextPtr Asked() const { return screens_->recorded.back().context; }
    const std::vector<std::pair<int, unsigned int>>& Shown() const { return g_discountWidgets.back()->shown; }

    Creator::Creator registered_ = nullptr;
    TestSupport::DirectoryScreenManager* screens_ = nullptr;
    TestSupport::BusinessStatStack* stats_ = nullptr;
    Directory::DiscountFrame* frame_ = nullptr;
    TestSupport::FakeFilialList* other_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> screensHolder_, statsHolder_, frameHolder_, otherHolder_;
    TestSupport::FrameHistory history_;
};

TEST_F(DiscountScreen, ShowsTheCouponOfItsParametersAndKeepsTheFilial)
{
    EXPECT_EQ(frame_->GetCaption().toString(), "Discount coupon");
    history_.Forward(other_); // the card
    frame_->ShowDiscount(4, 2);
    ASSERT_EQ(screens_->recorded.size(), 1u);
    EXPECT_EQ(screens_->recorded[0].kind, 1);
    history_.Forward(frame_, Asked());
    ASSERT_FALSE(g_discountWidgets.empty());
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, unsigned int>>{{4, 2}}));
    ASSERT_TRUE(frame_->GetFilial());
    EXPECT_EQ(frame_->GetFilial()->GetId(), 4);
    EXPECT_EQ(frame_->GetCaption().toString(), frame_->GetFilial()->GetCaption().toString());
    const System::IActiveObjectPtr held = frame_->GetFilial();

    const struct
    {
        int filial;
        unsigned int index;
        bool same;
    } next[] = {{4, 0, true}, {1, 0, false}};
    for (const auto& c : next) {
        history_.Forward(other_);
        frame_->ShowDiscount(c.filial, c.index);
        history_.Forward(frame_, Asked());
        EXPECT_EQ(Shown().back(), (std::pair<int, unsigned int>{c.filial, c.index}));
        EXPECT_EQ(frame_->GetFilial()->GetId(), c.filial);
        EXPECT_EQ(frame_->GetFilial() == held, c.same) << "another coupon of the same filial keeps its object";
    }

    // Parameters missing or of another type read as 0.
    history_.Forward(other_);
    auto context = System::MakeFrameContext();
    context->parameters["discount_index"] = boost::any(int(5));
    history_.Forward(frame_, context);
    EXPECT_EQ(Shown().back(), (std::pair<int, unsigned int>{0, 0u}));
}

TEST_F(DiscountScreen, ABackStepShowsTheSameCouponWithOneStatisticsContextPerVisit)
{
    history_.Forward(other_); // the card
    frame_->ShowDiscount(4, 3);
    history_.Forward(frame_, Asked());
    EXPECT_EQ(stats_->Stack().size(), 2) << "a forward switch pushes a copy of the top";
    EXPECT_EQ(stats_->Stack().back(), "2:7");
    const QPointer<QGraphicsWidget> item = g_discountWidgets.back()->item;

    history_.Forward(other_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(item.isNull()) << "the widget goes when the screen is left";
    EXPECT_EQ(stats_->Stack().size(), 2) << "leaving forward keeps the context";
    EXPECT_EQ(frame_->GetCaption().toString(), frame_->GetFilial()->GetCaption().toString());

    history_.Back();
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, unsigned int>>{{4, 3}})) << "a new widget, the same coupon";
    EXPECT_EQ(stats_->Stack().size(), 2) << "a step back pushes nothing";

    history_.Back();
    EXPECT_EQ(stats_->Stack().size(), 1) << "leaving backwards pops";
}

} // namespace
