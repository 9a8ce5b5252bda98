// The frame base: states, context hand-over, usage reports, categories and switch animations.
#include "core/services/Actions.h"
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"

#include <QGraphicsScene>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

struct Marker : System::IFrameGlobalData
{
};
struct Note : System::IFrameLocalData
{
};

// Logs the frame hooks and can fail its caption.
class HookFrame : public TestSupport::TestFrame
{
public:
    HookFrame() : TestFrame({"hook_frame"}, "HookFrame") {}
    System::UIString GetCaption() override
    {
        if (captionThrows)
            throw std::runtime_error("no caption");
        return System::UIString("HookFrame", "Hooks");
    }
    void PassGlobalData(System::IFrameContextContainer<System::IFrameGlobalData>& data) override
    {
        log.push_back("pass global");
        data.Set(boost::make_shared<Marker>());
    }
    void PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>&,
                       System::IFrameContextContainer<System::IFrameLocalData>& next) override
    {
        log.push_back("pass local");
        next.Set(boost::make_shared<Note>());
    }
    void OnEnterParameters(std::map<std::string, boost::any>& parameters) override
    {
        entered = parameters.count("filial_id") ? boost::any_cast<int>(parameters["filial_id"]) : 0;
    }
    void SaveParameters(std::map<std::string, boost::any>& parameters) override { parameters["saved"] = true; }
    void OnShown(const System::SwitchFrameContextPtr&) override { log.push_back("shown"); }

    bool captionThrows = false;
    int entered = 0;
};

class ScreenFrameTest : public ::testing::Test
{
protected:
    System::SwitchFrameContextPtr Record(const System::IScreenFramePtr& from, const System::IScreenFramePtr& to,
                                         bool backward)
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->from = from;
        record->to = to;
        record->context = System::MakeFrameContext();
        record->backward = backward;
        return record;
    }

    HookFrame* a_ = new HookFrame;
    HookFrame* b_ = new HookFrame;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_{System::MakeComponentHolder(a_),
                                                                     System::MakeComponentHolder(b_)};
    System::IScreenFramePtr a_ptr_ = System::ResolveById<System::IScreenFrame>(a_->GetId());
    System::IScreenFramePtr b_ptr_ = System::ResolveById<System::IScreenFrame>(b_->GetId());
};

TEST_F(ScreenFrameTest, ANewFrameIsHiddenAndItsFirstCategoryIsItsContextCategory)
{
    EXPECT_EQ(a_->GetState(), 3);
    EXPECT_FALSE(a_->IsOnScreen());
    ASSERT_FALSE(a_->GetCategories().empty());
    EXPECT_EQ(a_->GetCategories().front(), a_->GetContextCategory());
    EXPECT_EQ(a_->GetContextCategory().rfind("Context:", 0), 0u);
    EXPECT_EQ(a_->GetContextCategory(), b_->GetContextCategory());   // one class, one name
    TestSupport::TestFrame other({"other_frame"});
    EXPECT_NE(other.GetContextCategory(), a_->GetContextCategory());
}

TEST_F(ScreenFrameTest, StatesMoveTheWidgetAndShownWritesTheUsageReport)
{
    auto* recorder = new TestSupport::RecordingCollector;
    holders_.push_back(System::MakeComponentHolder(recorder));
    const auto record = Record(b_ptr_, a_ptr_, false);
    a_->SetState(0, record);
    EXPECT_TRUE(a_->GetWidget()->isVisible());
    a_->SetState(1, record);
    a_->captionThrows = true;
    a_->SetState(1, record);   // a caption that fails still shows the frame
    EXPECT_EQ(a_->GetState(), 1);
    EXPECT_EQ(std::count(a_->log.begin(), a_->log.end(), "shown"), 2);
    a_->SetState(3, record);
    EXPECT_FALSE(a_->GetWidget()->isVisible());
    a_->SetState(7, record);   // any other value shows
    EXPECT_EQ(a_->GetState(), 0);

    ASSERT_EQ(recorder->records.size(), 2u);
    EXPECT_EQ(recorder->records[0].group, 0);
    EXPECT_EQ(recorder->records[0].action, QStringLiteral("HookFrame"));
    EXPECT_EQ(recorder->records[0].parameters.value(QStringLiteral("caption")), QStringLiteral("Hooks"));
    EXPECT_FALSE(recorder->records[1].parameters.contains(QStringLiteral("caption")));
}

TEST_F(ScreenFrameTest, AForwardSwitchHandsDataOnAndTheContextComesBackWithSavedParameters)
{
    const auto first = Record(nullptr, b_ptr_, false);
    first->context->parameters["filial_id"] = 4;
    b_->Enter(first);
    EXPECT_EQ(b_->entered, 4);

    const auto forward = Record(b_ptr_, a_ptr_, false);
    b_->SetState(2, forward);
    a_->Enter(forward);
    EXPECT_TRUE(forward->context->globalData.Get<Marker>());
    EXPECT_TRUE(forward->context->localData.Get<Note>());
    EXPECT_FALSE(a_->IsActive());
    EXPECT_EQ(a_->GetPreviousFrame(), b_ptr_);

    System::IFrameContextPtr handed;
    b_->TakeFrameContext(handed);
    ASSERT_EQ(handed, first->context);
    EXPECT_TRUE(boost::any_cast<bool>(handed->parameters.at("saved")));
    EXPECT_FALSE(b_->GetContext());
}

TEST_F(ScreenFrameTest, ABackwardSwitchPassesNoDataAndMarksTheFrameActive)
{
    b_->Enter(Record(nullptr, b_ptr_, false));
    const auto back = Record(b_ptr_, a_ptr_, true);
    b_->SetState(2, back);
    a_->Enter(back);
    EXPECT_TRUE(a_->IsActive());
    EXPECT_TRUE(b_->IsActive());
    EXPECT_FALSE(back->context->globalData.Get<Marker>());
    EXPECT_FALSE(back->context->localData.Get<Note>());
    EXPECT_EQ(std::count(b_->log.begin(), b_->log.end(), "pass global"), 0);
}

// The end values of a group's animations by property name.
std::map<std::string, QVariant> EndValues(QAbstractAnimation* animation, std::map<std::string, QVariant>* start)
{
    std::map<std::string, QVariant> result;
    auto* group = dynamic_cast<QAnimationGroup*>(animation);
    for (int i = 0; group && i < group->animationCount(); ++i) {
        auto* property = dynamic_cast<QPropertyAnimation*>(group->animationAt(i));
        result[property->propertyName().toStdString()] = property->endValue();
        if (start)
            (*start)[property->propertyName().toStdString()] = property->startValue();
    }
    return result;
}

TEST_F(ScreenFrameTest, SwitchAnimationsWithoutAScreenManagerOrAScene)
{
    std::unique_ptr<QAbstractAnimation> none(a_->CreateSwitchAnimation(3, 0));
    EXPECT_TRUE(EndValues(none.get(), nullptr).empty());
    a_->settings.frameArea = 2;
    std::unique_ptr<QAbstractAnimation> in(a_->CreateSwitchAnimation(3, 2));
    auto ends = EndValues(in.get(), nullptr);
    EXPECT_EQ(ends["intGeometry"].toRectF(), QRectF(0, 0, 320, 240));
    EXPECT_EQ(ends["opacity"].toFloat(), 1.0f);
    EXPECT_EQ(in->duration(), 0);
    for (int mode : {2, 3, 4}) {
        std::unique_ptr<QAbstractAnimation> out(a_->CreateSwitchAnimation(mode, 1));
        EXPECT_EQ(EndValues(out.get(), nullptr), (std::map<std::string, QVariant>{{"opacity", QVariant(0.0f)}}))
            << "mode " << mode;
    }
    a_->hasWidget = false;
    TestSupport::TestFrame bare({"bare"});
    bare.hasWidget = false;
    EXPECT_EQ(bare.CreateSwitchAnimation(3, 2), nullptr);
}

TEST_F(ScreenFrameTest, SwitchAnimationsSlideInTheScene)
{
    holders_.push_back(System::MakeComponentHolder(new TestSupport::FakeScreenManager));
    QGraphicsScene scene(0, 0, 480, 854);
    scene.addItem(a_->GetWidget());
    a_->GetWidget()->setGeometry(0, 0, 480, 854);
    const QRectF frame(0, 0, 480, 854);
    struct Case
    {
        int mode, role;
        std::map<std::string, QVariant> end, start;
    };
    const Case cases[] = {
        {3, 2, {{"intGeometry", frame}, {"opacity", 1.0f}}, {{"intGeometry", frame.translated(480, 0)}, {"opacity", {}}}},
        {2, 2, {{"intGeometry", frame}, {"opacity", 1.0f}}, {{"intGeometry", frame.translated(-480, 0)}, {"opacity", {}}}},
        {1, 2, {{"intGeometry", frame}, {"opacity", 1.0f}}, {{"intGeometry", {}}, {"opacity", {}}}},
        {4, 2, {}, {}},
        {3, 1, {{"intGeometry", frame.translated(-480, 0)}}, {{"intGeometry", {}}}},
        {2, 1, {{"intGeometry", frame.translated(480, 0)}}, {{"intGeometry", {}}}},
        {4, 1, {}, {}},
        {1, 1, {{"opacity", 0.0f}}, {{"opacity", {}}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QAbstractAnimation> group(a_->CreateSwitchAnimation(c.mode, c.role));
        std::map<std::string, QVariant> start;
        EXPECT_EQ(EndValues(group.get(), &start), c.end) << "mode " << c.mode << " role " << c.role;
        EXPECT_EQ(start, c.start) << "mode " << c.mode << " role " << c.role;
    }
    scene.removeItem(a_->GetWidget());
}

} // namespace
