#include "ui/manager/MainMenuPanel.h"

#include "core/common/IDataFile.h"
#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ActionOverflowButtons.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/ISearchEditBox.h"
#include "ui/framework/ISelector.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QGraphicsScene>
#include <QPropertyAnimation>

#include <algorithm>

namespace {

// A bar button: an image child from the theme, the theme applied by the button's class name.
template <class Button>
void SetUpBarButton(Button* button)
{
    button->AddButtonItem(new GraphicsImagePrimitive, GraphicsPanelPrimitive::StretchPreferred);
    Core::Theme::ApplyWidgetStyle(button, false);
}

template <class I>
boost::shared_ptr<I> FirstOf()
{
    const auto found = ResolveList<I>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

} // namespace

MainMenuButton::MainMenuButton(QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(QString(), parent, nullptr, StretchPreferred)
{
    SetUpBarButton(this);
}

OpenSearchButton::OpenSearchButton(QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(QString(), parent, nullptr, StretchPreferred)
{
    SetUpBarButton(this);
}

ActionOverflowButton::ActionOverflowButton(QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(QString(), parent, nullptr, StretchPreferred)
{
    SetUpBarButton(this);
}

ActionButton::ActionButton(QGraphicsItem* parent, const boost::shared_ptr<System::ISimpleButton>& simpleButton)
    : GraphicsAdvButtonPrimitive(QString(), parent, nullptr, StretchPreferred)
    , simpleButton_(simpleButton)
{
    auto* image = new GraphicsImagePrimitive;
    AddButtonItem(image, StretchPreferred);
    Core::Theme::ApplyWidgetStyle(this, false);
    if (simpleButton && !simpleButton->GetImageName().isEmpty())
        image->setImageName(simpleButton->GetImageName());
}

void ActionButton::Click()
{
    if (const auto button = simpleButton_.lock())
        button->OnClick();
}

MainMenuCaption::MainMenuCaption(QGraphicsItem* parent) : GraphicsTextPrimitive(System::UIString(), parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

MainMenuPanel::MainMenuPanel(QObject* screenManager, QGraphicsItem* parent, Qt::WindowFlags flags)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent, flags)
    , mainMenuButton_(new MainMenuButton(this))
    , openSearchButton_(nullptr)
    , overflowButton_(nullptr)
    , caption_(nullptr)
{
    mainMenuButton_->setVisible(false);
    caption_ = new MainMenuCaption(this);
    if (const auto box = Resolve<Search::ISearchEditBox>()) {
        searchEditBox_ = box;
        if (QGraphicsWidget* widget = box->GetWidget())
            widget->setParentItem(this);
    }
    openSearchButton_ = new OpenSearchButton(this);
    openSearchButton_->setVisible(false);
    overflowButton_ = new ActionOverflowButton(this);
    Core::Theme::ApplyWidgetStyle(this, false);
    connect(mainMenuButton_, SIGNAL(SignalClicked()), this, SIGNAL(SignalShowMainMenu()));
    connect(openSearchButton_, SIGNAL(SignalClicked()), this, SIGNAL(SignalOpenSearch()));
    connect(overflowButton_, SIGNAL(SignalClicked()), this, SIGNAL(SignalActionButtonClicked()));
    if (dynamic_cast<System::IScreenManager*>(screenManager))
        connect(screenManager, SIGNAL(SignalStartedSwitchFrame(System::SwitchFrameContextPtr)), this,
                SLOT(OnStartedSwitchFrame(System::SwitchFrameContextPtr)));
}

void MainMenuPanel::OnStartedSwitchFrame(System::SwitchFrameContextPtr ctx)
{
    if (ctx)
        Update(ctx->to);
}

void MainMenuPanel::Update(const System::IScreenFramePtr& frame)
{
    if (!frame)
        return;
    const auto box = searchEditBox_.lock();
    if (box)
        box->SetFrame(frame);
    const auto manager = Resolve<System::IScreenManager>();
    if (!manager)
        return;
    const auto searchFrames = ResolveList<System::IScreenFrame>("search_frame", 1);
    const System::IScreenFramePtr searchFrame = searchFrames.empty() ? System::IScreenFramePtr() : searchFrames.front();
    const System::AnimationSettings settings = frame->GetAnimationSettings();
    const auto selector = manager->GetPropagatedSelector();
    const auto devices = FirstOf<Core::IInputDevices>();
    const bool touch = !devices || devices->HasTouchScreen();
    const auto dataFile = FirstOf<Core::IDataFile>();
    const bool cityOpen = dataFile && dataFile->GetDataFile();

    const bool mainMenu = touch && !System::ComponentHasName(frame, "main_menu_frame") && settings.contextMenu != 2
                          && cityOpen && !selector;
    const auto anyBox = Resolve<Search::ISearchEditBox>();
    const bool openSearch = touch && manager->GetCurrentFrame() != searchFrame && anyBox && !anyBox->IsVisible()
                            && cityOpen && !selector && settings.searchPanel != 0 && settings.searchPanel != 3
                            && settings.searchPanel != 4;
    const bool overflow = touch && settings.menuKey == 2 && !CollectActionOverflowItems(frame).isEmpty();
    mainMenuButton_->setVisible(mainMenu);
    openSearchButton_->setVisible(openSearch);
    overflowButton_->setVisible(overflow);

    if (selector && System::ComponentHasName(frame, "caption_can_be_changed"))
        caption_->setText(selector->GetCaption());
    else
        caption_->setText(frame->GetCaption());
    if (touch)
        searchBoxMode_ = settings.searchPanel;
    else
        searchBoxMode_ = System::ComponentHasName(frame, "frame_has_search_panel") ? settings.searchPanel : 4;
    if (selector && searchBoxMode_ == 1)
        searchBoxMode_ = 4;
    RebuildActionButtons(frame);
    UpdateLayout();
}

void MainMenuPanel::RebuildActionButtons(const System::IScreenFramePtr& frame)
{
    using ButtonPtr = boost::shared_ptr<System::ISimpleButton>;
    ResolveList<System::QZComponentBase>("action_buttons");   // creates the components published there
    std::vector<ButtonPtr> buttons;
    for (const std::string& name : frame->GetActionButtonNames()) {
        for (const ButtonPtr& button : ResolveList<System::ISimpleButton>(name)) {
            if (button->IsAvailable() && std::find(buttons.begin(), buttons.end(), button) == buttons.end())
                buttons.push_back(button);
        }
    }
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const ButtonPtr& a, const ButtonPtr& b) { return a->GetOrderKey() < b->GetOrderKey(); });
    for (auto* list : {&leftActionButtons_, &rightActionButtons_}) {
        for (ActionButton* button : *list) {
            button->hide();
            System::DisposeGraphicsItem(button);
        }
        list->clear();
    }
    for (const ButtonPtr& button : buttons) {
        auto* item = new ActionButton(this, button);
        (button->GetUserValue() != 0 ? rightActionButtons_ : leftActionButtons_).push_back(item);
    }
    std::reverse(rightActionButtons_.begin(), rightActionButtons_.end());
}

void MainMenuPanel::setGeometry(const QRectF& rect)
{
    GraphicsPanelPrimitive::setGeometry(rect);
    UpdateLayout();
}

void MainMenuPanel::UpdateLayout()
{
    const QMargins m = margins();
    QRectF free(m.left(), m.top(), size().width() - m.left() - m.right(), size().height() - m.top() - m.bottom());
    auto top = [&free](const QSizeF& own) { return qreal(qRound(free.y() + (free.height() - own.height()) / 2)); };
    // a bar item is as wide as it asks to be at the bar's height
    auto ownSize = [&free](QGraphicsWidget* item) {
        auto* widget = qobject_cast<QGraphicsVortWidget*>(item);
        return widget ? widget->SizeHintForHeight(int(free.height())) : item->effectiveSizeHint(Qt::PreferredSize);
    };
    auto placeLeft = [&](QGraphicsWidget* item) {
        const QSizeF own = ownSize(item);
        item->setGeometry(QRectF(QPointF(free.x(), top(own)), own));
        free.setLeft(free.left() + own.width());
    };
    auto placeRight = [&](QGraphicsWidget* item) {
        const QSizeF own = ownSize(item);
        item->setGeometry(QRectF(QPointF(free.x() + free.width() - own.width(), top(own)), own));
        free.setWidth(free.width() - own.width());
    };
    if (mainMenuButton_->isVisibleTo(this))
        placeLeft(mainMenuButton_);
    for (ActionButton* button : leftActionButtons_)
        placeLeft(button);
    if (!mainMenuButton_->isVisibleTo(this) && leftActionButtons_.empty())
        free.setLeft(free.left() + editLineLeftMarginIfNoLeftButton_);
    if (overflowButton_->isVisibleTo(this))
        placeRight(overflowButton_);
    for (ActionButton* button : rightActionButtons_)
        placeRight(button);
    if (openSearchButton_->isVisibleTo(this))
        placeRight(openSearchButton_);
    if (!overflowButton_->isVisibleTo(this) && !openSearchButton_->isVisibleTo(this) && rightActionButtons_.empty())
        free.setWidth(free.width() - editLineRightMarginIfNoRightButtons_);
    const auto box = searchEditBox_.lock();
    QGraphicsWidget* boxWidget = box ? box->GetWidget() : nullptr;
    bool captionShown = true;
    if ((searchBoxMode_ >= 1 && searchBoxMode_ <= 3) && boxWidget) {
        boxWidget->setGeometry(free);
        captionShown = searchBoxMode_ == 1;
    }
    caption_->setVisible(captionShown);
    caption_->setGeometry(free);
}

QRectF MainMenuPanel::PanelRect(int position) const
{
    const QRectF scene = this->scene() ? this->scene()->sceneRect() : QRectF();
    const QSizeF own(size().width(), BarHeight());
    switch (position) {
    case 0:
        return QRectF(scene.x(), scene.y(), scene.width(), own.height());
    case 1:
        return QRectF(scene.x() - own.width(), scene.y(), scene.width(), own.height());
    case 2:
        return QRectF(scene.x() + own.width(), scene.y(), scene.width(), own.height());
    default:
        return QRectF(scene.x(), scene.y(), own.width(), own.height());
    }
}

qreal MainMenuPanel::BarHeight() const
{
    return std::max(size().height(), effectiveSizeHint(Qt::PreferredSize).height());
}

QSizeF MainMenuPanel::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which != Qt::PreferredSize)
        return GraphicsPanelPrimitive::sizeHint(which, constraint);
    qreal height = 0;
    for (QGraphicsWidget* item : {static_cast<QGraphicsWidget*>(mainMenuButton_), static_cast<QGraphicsWidget*>(caption_),
                                  static_cast<QGraphicsWidget*>(openSearchButton_),
                                  static_cast<QGraphicsWidget*>(overflowButton_)})
        height = std::max(height, item ? item->effectiveSizeHint(Qt::PreferredSize).height() : 0);
    // the caption is as high as one line of its text
    if (caption_)
        height = std::max(height, caption_->SizeHintForWidth(c_maxVortWidgetSize_).height());
    const QMargins m = margins();
    return QSizeF(constraint.width() > 0 ? constraint.width() : 0, height + m.top() + m.bottom());
}

QRectF MainMenuPanel::TargetGeometry(int mode, int state) const
{
    if (state == 2)
        return PanelRect(0);
    return PanelRect(mode == 2 ? 2 : 1);
}

QAbstractAnimation* MainMenuPanel::CreateSwitchAnimation(int mode, int newState, int oldState)
{
    if (!scene())
        return nullptr;
    auto* animation = new QPropertyAnimation(this, "intGeometry", this);
    const auto managers = ResolveList<System::IScreenManager>(std::string(), 1);
    animation->setDuration(managers.empty() ? 0 : managers.front()->defaultAnimationPeriod());
    animation->setStartValue(oldState == 2 ? PanelRect(0) : PanelRect(mode == 2 ? 1 : 2));
    animation->setEndValue(newState == 2 ? PanelRect(0) : PanelRect(mode == 2 ? 2 : 1));
    return animation;
}
