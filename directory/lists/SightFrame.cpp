#include "directory/lists/SightFrame.h"

#include "core/common/IBookmarkManager.h"
#include "core/common/IRouting.h"
#include "directory/lists/FrameSupport.h"
#include "statistics/KXBusinessStat.h"
#include "system/objects/IActiveObjectFactory.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SharedCaptions.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

QZ_WIDGET_FACTORY_ITEM(Directory::ISightWidget, Directory::SightWidget, Directory::SightFrame);

namespace Directory {

namespace {

GraphicsTextButtonPrimitive* ActionButton(const char* name, const System::UIString& text, QObject* receiver,
                                          const char* slot, QGraphicsItem* parent)
{
    auto* button = new GraphicsTextButtonPrimitive(QString::fromLatin1(name), text, parent);
    QObject::connect(button, SIGNAL(SignalClicked()), receiver, slot);
    return button;
}

} // namespace

SightWidget::SightWidget(SightFrame* frame) : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop), frame_(frame)
{
    ApplyTheme();
}

void SightWidget::ClearContent()
{
    Clear();
    infoTexts_.clear();
}

void SightWidget::SetSight(const System::IActiveObjectPtr& sight)
{
    ClearContent();
    const auto* info = dynamic_cast<const Cartography::ICartoObjectSight*>(sight.get());
    if (info == nullptr)
        return;
    auto* caption = new GraphicsPanelPrimitive(QStringLiteral("CaptionPanel-captionPanel"), Qt::Vertical);
    caption->AddItem(new GraphicsTextPrimitive(QStringLiteral("CaptionPanel-captionText"), sight->GetCaption()),
                     GraphicsPanelPrimitive::StretchPreferred);
    if (!sight->GetDescription().isEmpty())
        caption->AddItem(new GraphicsTextPrimitive(QStringLiteral("CaptionPanel-indexText"),
                                                   System::UIString(sight->GetDescription())),
                         GraphicsPanelPrimitive::StretchPreferred);
    if (Resolve<Mine::IBookmarkManager>())
        caption->AddItem(ActionButton("CaptionPanel-bookmarkButton", System::UIString(), frame_,
                                      SLOT(OnAddOrRemoveBookmark()), caption),
                         GraphicsPanelPrimitive::StretchPreferred);
    AddItem(caption, 0);

    auto* actions = new GraphicsPanelPrimitive(Qt::Horizontal);
    actions->AddItem(ActionButton("RouteFromButton", RouteFromCaption(), frame_, SLOT(OnRouteFromButton()), actions),
                     GraphicsPanelPrimitive::StretchExpanding);
    actions->AddItem(ActionButton("RouteToButton", RouteToCaption(), frame_, SLOT(OnRouteToButton()), actions),
                     GraphicsPanelPrimitive::StretchExpanding);
    actions->AddItem(ActionButton("ShowOnMapButton", System::UIString("SightWidget", "Show on map"), frame_,
                                  SLOT(OnShowOnMap()), actions),
                     GraphicsPanelPrimitive::StretchExpanding);
    AddItem(actions, 0);

    const Cartography::ICartoObjectSight::SightInfo texts = info->GetSightInfo();
    if (frame_ == nullptr || !frame_->HasSightInfo(texts))
        return;
    auto* panel = new GraphicsPanelPrimitive(QStringLiteral("SightWidget-sight_info_panel"), Qt::Vertical);
    const std::pair<const char*, QString> items[] = {
        {"Sight-sight_autor", texts.author}, {"Sight-sight_dates", texts.dates}, {"Sight-sight_description", texts.description}};
    for (const auto& item : items) {
        if (item.second.isEmpty())
            continue;
        panel->AddItem(new GraphicsTextPrimitive(QString::fromLatin1(item.first), System::UIString(item.second), CentredWrappedText),
                       GraphicsPanelPrimitive::StretchPreferred);
        infoTexts_.append(item.second);
    }
    AddItem(panel, 0);
}

SightFrame::SightFrame() : ScreenFrame("SightFrame") {}

void SightFrame::Initialize()
{
    ConnectDataFileClose(this, SLOT(OnDataFileAboutToClose()));
}

void SightFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<SightFrame>(this);
    RegisterNames("tabbar_directory");
    System::ComponentPrivate::RegisterInterface<ISightFrame>(this);
}

System::UIString SightFrame::GetCaption()
{
    const System::IActiveObjectPtr sight = GetSight();
    return sight ? sight->GetCaption() : System::UIString("SightFrame", "Sight");
}

System::AnimationSettings SightFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.menuKey = 2;
    settings.searchPanel = 1;
    return settings;
}

QGraphicsWidget* SightFrame::GetWidget()
{
    ISightWidget* widget = EnsureScreenWidget(widget_, this);
    return widget != nullptr ? widget->GetWidget() : nullptr;
}

void SightFrame::ShowSight(const System::ActiveObjectId& sight)
{
    const auto data = boost::make_shared<InternalData>();
    data->sight = System::CreateActiveObject(sight.type, sight.id);
    ShowFrameWithData(*this, data);
}

bool SightFrame::HasSightInfo(const Cartography::ICartoObjectSight::SightInfo& info)
{
    return !info.author.isEmpty() || !info.dates.isEmpty() || !info.description.isEmpty();
}

System::IActiveObjectPtr SightFrame::GetSight() const
{
    const InternalData* data = FrameInternalData<InternalData>(GetContext());
    return data != nullptr ? data->sight : System::IActiveObjectPtr();
}

void SightFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    const System::IActiveObjectPtr sight = GetSight();
    if (!sight)
        return;
    if (GetWidget() != nullptr)
        widget_->SetSight(sight);
    if (!IsActive())
        PushBusinessContext(CopyOfCurrentBusinessContext());
}

void SightFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    if (IsActive())
        PopBusinessContext();
}

void SightFrame::OnAddOrRemoveBookmark()
{
    const System::IActiveObjectPtr sight = GetSight();
    const auto bookmarks = Resolve<Mine::IBookmarkManager>();
    if (!sight || !bookmarks)
        return;
    const System::ActiveObjectId key = System::GetComplexGroupKey(*sight);
    if (bookmarks->IsBookmarked(key))
        bookmarks->RemoveBookmark(key);
    else
        bookmarks->AddBookmark(sight);
}

void SightFrame::SearchRoute(bool toSight)
{
    const System::IActiveObjectPtr sight = GetSight();
    if (!sight || !Routing::IsAnyRoutingEngineAvailable())
        return;
    const auto frames = ResolveList<Routing::IRoutingFrame>();
    if (frames.empty() || !frames.front())
        return;
    frames.front()->SearchRoute(toSight ? System::IActiveObjectPtr() : sight, toSight ? sight : System::IActiveObjectPtr(),
                                QString(), QStringLiteral("Sight"));
}

void SightFrame::OnRouteToButton()
{
    SearchRoute(true);
}

void SightFrame::OnRouteFromButton()
{
    SearchRoute(false);
}

void SightFrame::OnShowOnMap()
{
    if (const System::IActiveObjectPtr sight = GetSight())
        sight->ShowOnMap();
}

void SightFrame::OnDataFileAboutToClose()
{
    if (widget_ == nullptr)
        return;
    QGraphicsWidget* item = widget_->GetWidget();
    widget_ = nullptr;
    DisposeScreenWidget(item);
}

} // namespace Directory
