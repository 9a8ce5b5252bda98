#include "ui/manager/FrameContextPanel.h"

#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "platform/ContextPanel.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QGraphicsScene>
#include <QVariantAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <set>

bool FrameContextPanel::no_context_panel_ = true;

namespace {

// Visibility animates as a switch: the new value holds once the animation has ended.
QVariant SwitchBool(const bool& from, const bool& to, qreal progress)
{
    return progress < 1.0 ? from : to;
}

const bool g_bool_animations = (qRegisterAnimationInterpolator<bool>(SwitchBool), true);

boost::shared_ptr<System::IScreenManager> ScreenManager()
{
    const auto found = ResolveList<System::IScreenManager>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<System::IScreenManager>() : found.front();
}

// Calls `take` for every allowed, available button under each of the frame's categories, in
// category order (a button under two categories is taken twice).
template <class Take>
void ForEachContextButton(const System::IScreenFramePtr& frame, Take take)
{
    const auto manager = ScreenManager();
    if (!manager || !frame)
        return;
    for (const std::string& category : manager->GetFrameCategories(frame.get())) {
        for (const auto& button : ResolveList<System::ISimpleButton>(category)) {
            if (manager->IsButtonAllowed(button.get()) && button->IsAvailable())
                take(button);
        }
    }
}

GraphicsTextPrimitive* MakeLabel(GraphicsButtonPrimitive* button, const System::UIString& text, const char* name)
{
    auto* label = new GraphicsTextPrimitive(text);
    label->setFontStyleName(button->fontStyleName());
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(label, QLatin1String(name));
    button->AddItem(label, GraphicsPanelPrimitive::StretchExpanding);
    return label;
}

} // namespace

FrameContextPanel::FrameContextPanel(QObject* screenManager, QGraphicsItem* parent, Qt::WindowFlags flags)
    : GraphicsControlPanel(screenManager, parent, flags)
    , menuText_("FrameContextPanel", "Menu")
    , backText_("FrameContextPanel", "Back")
{
    setZValue(6);
    if (dynamic_cast<System::IScreenManager*>(screenManager)) {
        connect(screenManager, SIGNAL(SignalStartedSwitchFrame(System::SwitchFrameContextPtr)), this,
                SLOT(OnStartedSwitchFrame(System::SwitchFrameContextPtr)));
        connect(screenManager, SIGNAL(SignalContextMenu(bool)), this, SLOT(OnContextMenu(bool)));
    }
    connect(Button(1), SIGNAL(SignalClicked()), this, SLOT(OnGraphicalBackButtonClicked()));
    connect(Button(0), SIGNAL(SignalClicked()), this, SLOT(OnContextMenuClicked()));
    leftLabel_ = MakeLabel(Button(1), backText_, "ContextPanelButtonLeft-Android");
    rightLabel_ = MakeLabel(Button(0), menuText_, "ContextPanelButtonRight-Android");
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(this, QStringLiteral("FrameContextPanel-Android"));
}

void FrameContextPanel::OnStartedSwitchFrame(System::SwitchFrameContextPtr ctx)
{
    targetFrame_ = ctx ? ctx->to : System::IScreenFramePtr();
    Update();
}

void FrameContextPanel::OnContextMenu(bool visible)
{
    if (visible == contextMenuOpen_)
        return;
    contextMenuOpen_ = visible;
    Update();
}

void FrameContextPanel::OnGraphicalBackButtonClicked()
{
    emit SignalBack(false);
}

void FrameContextPanel::OnContextMenuClicked(bool forceOpenMenu)
{
    if (singleButtonId_ == 0 || forceOpenMenu) {
        emit SignalContextMenu();
        return;
    }
    const auto found = ResolveList<System::ISimpleButton>(std::string(), 1, singleButtonId_);
    if (!found.empty())
        found.front()->OnClick();
}

void FrameContextPanel::OnKeyBack()
{
    GraphicsButtonPrimitive* left = Button(1);
    if ((left && left->isEnabled() && left->isVisible()) || leftLabelEmpty_)
        emit SignalBack(true);
}

void FrameContextPanel::OnKeyMenu(bool forceOpenMenu)
{
    GraphicsButtonPrimitive* right = Button(0);
    if (right && right->isEnabled() && right->isVisible())
        OnContextMenuClicked(forceOpenMenu);
}

int FrameContextPanel::CountContextItems(const System::IScreenFramePtr& frame) const
{
    if (contextMenuOpen_ || !frame || frame->GetAnimationSettings().menuButton == 2)
        return 0;
    int count = 0;
    ForEachContextButton(frame, [&](const boost::shared_ptr<System::ISimpleButton>&) { ++count; });
    return count;
}

bool FrameContextPanel::IsBackButtonShown(const System::IScreenFramePtr& frame) const
{
    if (contextMenuOpen_)
        return true;
    return frame && frame->GetAnimationSettings().confirmButton != 2;
}

void FrameContextPanel::Update()
{
    leftLabelEmpty_ = false;
    const System::IScreenFramePtr frame = targetFrame_.lock();
    if (!frame)
        return;
    const int before = ButtonsState();
    const bool hasItems = CountContextItems(frame) != 0;
    const bool backShown = IsBackButtonShown(frame);
    SetButtonShown(1, backShown);
    SetButtonShown(0, hasItems);
    if (backShown) {
        const System::UIString text = frame->GetConfirmButtonText();
        if (!text.isEmpty())
            leftLabel_->setText(text);
        else
            leftLabel_->setText(backAvailable_ ? backText_ : System::UIString());
    }
    leftLabelEmpty_ = leftLabel_->text().isEmpty();
    leftLabel_->setEnabled(!leftLabelEmpty_);
    Button(1)->setEnabled(!leftLabelEmpty_);
    if (hasItems) {
        std::vector<boost::shared_ptr<System::ISimpleButton>> buttons;
        const auto manager = ScreenManager();
        for (const std::string& category : manager->GetFrameCategories(frame.get())) {
            for (const auto& button : ResolveList<System::ISimpleButton>(category)) {
                if (manager->IsButtonAllowed(button.get()) && button->IsAvailable()
                    && std::find(buttons.begin(), buttons.end(), button) == buttons.end())
                    buttons.push_back(button);
            }
            if (buttons.size() > 1)
                break;
        }
        if (buttons.size() == 1) {
            rightLabel_->setText(buttons.front()->GetAltCaption());
            auto* component = dynamic_cast<System::QZComponentBase*>(buttons.front().get());
            singleButtonId_ = component ? component->GetId() : 0;
        } else {
            const System::UIString text = frame->GetMenuButtonText();
            rightLabel_->setText(text.isEmpty() ? menuText_ : text);
            singleButtonId_ = 0;
        }
        Button(0)->setEnabled((frame->GetAnimationSettings().menuButton & 1) != 0);
    }
    if (ButtonsState() != before)
        UpdateLayout();
}

bool FrameContextPanel::ShouldShow(const System::IScreenFramePtr& frame) const
{
    if (!frame)
        return false;
    const bool candidate = CountContextItems(frame) != 0 || IsBackButtonShown(frame);
    if (NoContextPanel() && frame->GetAnimationSettings().keepContextPanel != 1)
        return false;
    return candidate;
}

QRectF FrameContextPanel::TargetGeometry(int state) const
{
    const QRectF scene = this->scene() ? this->scene()->sceneRect() : QRectF();
    const qreal h = GetHeight();
    if (state == 2)
        return QRectF(scene.x(), scene.y() + scene.height() - h, scene.width(), h);
    return QRectF(scene.x(), scene.y() + scene.height() + 1, scene.width(), h);
}

QAbstractAnimation* FrameContextPanel::CreateGeometryAnimation(int, int state)
{
    if (!scene())
        return nullptr;
    auto* animation = new QPropertyAnimation(this, "intGeometry");
    animation->setDuration(0);
    animation->setEndValue(TargetGeometry(state));
    return animation;
}

QAbstractAnimation* FrameContextPanel::CreateSwitchAnimation(int mode, int state, int)
{
    auto* group = new QSequentialAnimationGroup(this);
    if (QAbstractAnimation* geometry = CreateGeometryAnimation(mode, state))
        group->addAnimation(geometry);
    auto* opacity = new QPropertyAnimation(this, "opacity", group);
    opacity->setDuration(0);
    opacity->setEndValue(qreal(state == 2 ? 1.0 : 0.0));
    group->addAnimation(opacity);
    auto* visible = new QPropertyAnimation(this, "visible", group);
    visible->setDuration(0);
    visible->setEndValue(state == 2);
    group->addAnimation(visible);
    return group;
}

bool FrameContextPanel::NoContextPanel()
{
    bool showByDefault = true;
    if (!IsContextPanelOptional(showByDefault))
        return false;
    static bool read = false;   // GUI thread only
    if (!read) {
        read = true;
        if (const auto entry = Core::GetSettingEntry(QStringLiteral("UI"), Core::ScopeGlobal))
            no_context_panel_ = entry->GetBool(QStringLiteral("AlwaysShowContextPanel"), !showByDefault);
    }
    return no_context_panel_;
}

bool FrameContextPanel::SetNoContextPanel(bool value)
{
    bool showByDefault = true;
    if (!IsContextPanelOptional(showByDefault))
        return false;
    if (value != NoContextPanel()) {
        no_context_panel_ = value;
        if (const auto manager = ScreenManager())
            manager->UpdateStyle(0xffff);
        if (const auto entry = Core::GetSettingEntry(QStringLiteral("UI"), Core::ScopeGlobal))
            entry->SetBool(QStringLiteral("AlwaysShowContextPanel"), value);
    }
    return true;
}
