#include "ui/framework/ScreenFrame.h"

#include "core/services/Actions.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IModalDialog.h"
#include "ui/framework/IScreenManager.h"

#include <QEasingCurve>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <typeinfo>

namespace System {

std::string FrameTypeName(const IScreenFrame& frame)
{
    return typeid(frame).name();
}

bool ComponentHasName(IScreenFrame* frame, const std::string& name)
{
    if (!frame)
        return false;
    return HasComponentName(dynamic_cast<IQZComponent*>(frame), name);
}

ScreenFrame::ScreenFrame(const std::string& componentName) : QZComponentBase(componentName) {}

void ScreenFrame::Register()
{
    RegisterComponent();
    categories_.push_front(GetContextCategory());
    ComponentPrivate::RegisterInterface<IScreenFrame>(this);
}

void ScreenFrame::RegisterNames(const std::string& name1, const std::string& name2, const std::string& name3,
                                const std::string& name4, const std::string& name5)
{
    ComponentPrivate::RegisterInterface<IScreenFrame>(this, name1, name2, name3, name4, name5);
}

UIString ScreenFrame::GetCaption()
{
    return UIString(QString::fromStdString(FrameTypeName(*this)));
}

std::string ScreenFrame::GetContextCategory()
{
    return "Context:" + FrameTypeName(*this);
}

std::string ScreenFrame::GetActionOverflowCategory()
{
    return "ActionOverflow:" + FrameTypeName(*this);
}

std::string ScreenFrame::GetActionButtonsCategory()
{
    return "ActionButtons:" + FrameTypeName(*this);
}

const std::list<std::string>& ScreenFrame::GetActionOverflowNames()
{
    if (actionOverflowNames_.empty()) {
        actionOverflowNames_.push_back("action_overflow_menu");
        actionOverflowNames_.push_back(GetActionOverflowCategory());
    }
    return actionOverflowNames_;
}

const std::list<std::string>& ScreenFrame::GetActionButtonNames()
{
    if (actionButtonNames_.empty()) {
        actionButtonNames_.push_back("action_buttons");
        actionButtonNames_.push_back(GetActionButtonsCategory());
    }
    return actionButtonNames_;
}

void ScreenFrame::AddName(const std::string& name)
{
    GetActionOverflowNames();
    actionOverflowNames_.push_back(name);
}

void ScreenFrame::AddActionButtonName(const std::string& name)
{
    GetActionButtonNames();
    actionButtonNames_.push_back(name);
}

boost::shared_ptr<IScreenManager> ScreenFrame::ScreenManager()
{
    if (auto manager = screenManager_.lock())
        return manager;
    const auto found = ResolveList<IScreenManager>(std::string(), 1);
    boost::shared_ptr<IScreenManager> manager = found.empty() ? boost::shared_ptr<IScreenManager>() : found.front();
    screenManager_ = manager;
    return manager;
}

boost::shared_ptr<IScreenFrame> ScreenFrame::Self()
{
    return GetId() ? ResolveById<IScreenFrame>(GetId()) : boost::shared_ptr<IScreenFrame>();
}

std::list<std::string> ScreenFrame::GetCategories()
{
    std::list<std::string> result = categories_;
    const auto managers = ResolveList<IScreenManager>(std::string(), 1);
    if (!managers.empty()) {
        managers.front()->AddFrameCategories(Self(), result);
    }
    return result;
}

void ScreenFrame::UpdateStyle(unsigned props)
{
    const auto managers = ResolveList<IScreenManager>(std::string(), 1);
    if (!managers.empty())
        managers.front()->UpdateStyle(props);
}

QAbstractAnimation* ScreenFrame::CreateSwitchAnimation(int mode, int role)
{
    QGraphicsWidget* widget = GetWidget();
    if (!widget)
        return nullptr;
    const auto manager = ScreenManager();
    QRectF target = manager ? manager->GetFrameRect(Self()) : QRectF();
    const QRectF scene = widget->scene() ? widget->scene()->sceneRect() : QRectF(0, 0, 320, 240);
    const AnimationSettings settings = GetAnimationSettings();
    auto* group = new QParallelAnimationGroup(widget);
    if (!widget->scene())
        mode = 1;
    const int duration = manager ? manager->defaultAnimationPeriod() : 0;
    auto add = [&](const char* property, const QVariant& end) {
        auto* animation = new QPropertyAnimation(widget, property, group);
        group->addAnimation(animation);
        animation->setEndValue(end);
        animation->setEasingCurve(QEasingCurve::Linear);
        animation->setDuration(duration);
        return animation;
    };
    if (role == 2) {
        if (mode == 4)
            return group;
        if (settings.frameArea == 2)
            target = scene;
        QPropertyAnimation* geometry = add("intGeometry", target);
        add("opacity", QVariant(1.0f));
        if (mode == 2)
            geometry->setStartValue(target.translated(scene.left() - target.width() - target.left(), 0));
        else if (mode == 3)
            geometry->setStartValue(target.translated(scene.left() + scene.width() - target.left(), 0));
    } else if (role == 1) {
        const QRectF rect = widget->geometry();
        if (mode == 3)
            add("intGeometry", rect.translated(scene.left() - rect.width() - rect.left(), 0));
        else if (mode == 2)
            add("intGeometry", rect.translated(scene.left() + scene.width() - rect.left(), 0));
        else if (mode != 4)
            add("opacity", QVariant(0.0f));
    }
    return group;
}

void ScreenFrame::SetState(int state, const SwitchFrameContextPtr& record)
{
    QGraphicsWidget* widget = GetWidget();
    switch (state) {
    case Shown:
        RecordShown();
        state_ = state;
        OnShown(record);
        break;
    case Hiding:
        state_ = state;
        active_ = record && record->backward;
        if (!active_ && record && record->context)
            PassGlobalData(record->context->globalData);
        OnHiding(record);
        break;
    case Hidden:
        state_ = state;
        if (widget)
            widget->setVisible(false);
        OnHidden(record);
        break;
    default:
        state_ = Showing;
        OnShowing(record);
        if (widget)
            widget->setVisible(true);
        break;
    }
}

void ScreenFrame::RecordShown()
{
    QString caption;
    try {
        caption = GetCaption().SourceText();
    } catch (const std::exception& e) {
        caption.clear();
        QZ_LOG(2, "SwitchFrame", QStringLiteral("Can't get caption: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    QMap<QString, QString> parameters;
    if (!caption.isEmpty())
        parameters.insert(QStringLiteral("caption"), caption);
    Statistics::Actions::AddAction(0, QString::fromStdString(GetName()), parameters, false);
}

void ScreenFrame::Enter(const SwitchFrameContextPtr& record)
{
    if (!record)
        return;
    previousFrame_ = record->from;
    active_ = record->backward;
    if (!record->backward && record->context) {
        auto* from = dynamic_cast<ScreenFrame*>(record->from.get());
        if (from && from->context_)
            PassLocalData(from->context_->localData, record->context->localData);
    }
    context_ = record->context;
    OnContextSet();
    if (context_)
        OnEnterParameters(context_->parameters);
}

void ScreenFrame::TakeFrameContext(IFrameContextPtr& out)
{
    if (context_)
        SaveParameters(context_->parameters);
    OnContextTaken();
    out = context_;
    context_.reset();
}

} // namespace System
