#pragma once

// Frame switches as the screen manager runs them, with its history, and a business-statistics
// collector that records its stack.

#include "statistics/KXBusinessStat.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "ui/framework/FrameContext.h"
#include "ui/framework/ScreenFrame.h"

#include <boost/make_shared.hpp>

#include <QStringList>

#include <vector>

namespace TestSupport {

// The screen manager's switch sequence between frames, forward and back through a history.
class FrameHistory
{
public:
    // Forward to `to` with `context` (a new empty one when null); the frame shown before goes
    // into the history with its context.
    void Forward(System::ScreenFrame* to, System::IFrameContextPtr context = System::IFrameContextPtr())
    {
        if (!context)
            context = System::MakeFrameContext();
        Switch(to, context, false);
    }
    // Back to the last frame of the history with the context it kept.
    void Back()
    {
        const Entry entry = history_.back();
        history_.pop_back();
        Switch(entry.frame, entry.context, true);
    }
    System::ScreenFrame* Current() const { return current_; }

private:
    struct Entry
    {
        System::ScreenFrame* frame;
        System::IFrameContextPtr context;
    };

    void Switch(System::ScreenFrame* to, const System::IFrameContextPtr& context, bool back)
    {
        System::ScreenFrame* from = current_;
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        record->backward = back;
        to->GetWidget();
        if (from != nullptr) {
            from->GetWidget();
            from->SetState(System::IScreenFrame::Hiding, record);
        }
        to->Enter(record);
        to->SetState(System::IScreenFrame::Showing, record);
        if (from != nullptr && !back) {
            System::IFrameContextPtr taken;
            from->TakeFrameContext(taken);
            history_.push_back({from, taken});
        }
        if (from != nullptr)
            from->SetState(System::IScreenFrame::Hidden, record);
        to->SetState(System::IScreenFrame::Shown, record);
        current_ = to;
    }

    System::ScreenFrame* current_ = nullptr;
    std::vector<Entry> history_;
};

// A collector whose stack the test reads: each context as "<where code>:<rubric uid or ->".
class BusinessStatStack : public System::QZComponentBase,
                           public Statistics::KXBusinessStat::IBusinessStatCollector
{
public:
    BusinessStatStack() : QZComponentBase("BusinessStatStack") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Statistics::KXBusinessStat::IBusinessStatCollector>(this);
    }
    void ClearContextHash() override
    {
        if (!stack.empty())
            stack.back()->hash.clear();
    }
    boost::shared_ptr<Statistics::KXBusinessStat::Context> CurrentContext() override
    {
        return stack.empty() ? boost::shared_ptr<Statistics::KXBusinessStat::Context>() : stack.back();
    }
    void PushContext(const boost::shared_ptr<Statistics::KXBusinessStat::Context>& context) override
    {
        stack.push_back(context);
        ++pushes;
    }
    void PopContext() override
    {
        if (!stack.empty())
            stack.pop_back();
        ++pops;
    }
    void AddEvent(const Statistics::KXBusinessStat::SearchEvent& event) override { events.push_back(event); }
    QStringList Stack() const
    {
        QStringList texts;
        for (const auto& context : stack)
            texts << QStringLiteral("%1:%2").arg(context->whereCode).arg(
                context->rubricId ? QString::number(*context->rubricId) : QStringLiteral("-"));
        return texts;
    }

    std::vector<boost::shared_ptr<Statistics::KXBusinessStat::Context>> stack;
    std::vector<Statistics::KXBusinessStat::SearchEvent> events;
    int pushes = 0, pops = 0;
};

} // namespace TestSupport
