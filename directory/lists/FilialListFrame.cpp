#include "directory/lists/FilialListFrame.h"

#include "cartography/screen/IReferencePoint.h"
#include "core/services/Actions.h"
#include "directory/lists/IFilialListWidget.h"
#include "directory/lists/DirectoryTexts.h"
#include "directory/lists/FrameSupport.h"
#include "directory/lists/OrganizationListContent.h"
#include "directory/lists/OrganizationListFrame.h"
#include "directory/lists/SpecifyFilterFrame.h"
#include "directory/navigation/DirectoryNavigation.h"
#include "directory/objects/DirectoryGroups.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IExternalFilter.h"
#include "ui/framework/IScreenManager.h"

#include <QCryptographicHash>
#include <QGraphicsWidget>

#include <cstdint>
#include <limits>

namespace Directory {

namespace {

// The order a list takes until the user chooses one: by distance while there is a reference
// point, else the list's own.
SortOrder DefaultSortOrder()
{
    SortOrder order;
    const boost::shared_ptr<Cartography::IReferencePoint> points = Resolve<Cartography::IReferencePoint>();
    const auto data = points ? points->GetData() : boost::shared_ptr<Cartography::IReferencePoint::Data>();
    if (data && data->object)
        order.type = 2;
    return order;
}

// The external filter of the current frame's global data; null when there is none.
boost::shared_ptr<System::IExternalFilter> CurrentExternalFilter()
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    System::IFrameContextContainer<System::IFrameGlobalData>* global = screens ? screens->GetGlobalData() : nullptr;
    return global ? global->Get<System::IExternalFilter>() : nullptr;
}

void AddId(QCryptographicHash& hash, std::int32_t id)
{
    hash.addData(reinterpret_cast<const char*>(&id), sizeof id);
}

} // namespace

FilialListFrame::InternalData::InternalData(const InternalData& other)
    : IFrameInternalData(other), content(other.content), extension(other.extension ? other.extension->Clone() : nullptr)
{
}

FilialListFrame::InternalData& FilialListFrame::InternalData::operator=(const InternalData& other)
{
    if (this != &other) {
        content = other.content;
        extension = other.extension ? other.extension->Clone() : nullptr;
    }
    return *this;
}

FilialListFrame::FilialListFrame() : ScreenFrame("FilialListFrame") {}

FilialListFrame::~FilialListFrame() = default;

void FilialListFrame::Initialize()
{
    ConnectDataFileClose(this, SLOT(OnDataFileAboutToClose()));
}

void FilialListFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("route_point_picker", "caption_can_be_changed", "tabbar_tab_dont_changed");
    System::ComponentPrivate::RegisterInterface<IFrameAsListWithFilials>(this);
    System::ComponentPrivate::RegisterInterface<IFilialListFrame>(this);
}

FilialListFrame::ContentData* FilialListFrame::GetContent() const
{
    InternalData* data = FrameInternalData<InternalData>(GetContext());
    return data != nullptr ? &data->content : nullptr;
}

System::UIString FilialListFrame::GetCaption()
{
    const ContentData* content = GetContent();
    if (content != nullptr && !content->caption.isEmpty())
        return content->caption;
    return System::UIString("FilialListFrame", "Filials");
}

System::AnimationSettings FilialListFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.menuKey = 2;
    settings.searchPanel = 1;
    return settings;
}

void FilialListFrame::ShowGroup(const boost::shared_ptr<FilialObjectsGroup>& group)
{
    auto data = boost::make_shared<InternalData>();
    ContentData& content = data->content;
    content.group = group;
    content.caption = System::UIString("FilialListFrame", "Filials");
    content.subtitle = OrganizationsCountText(group ? group->ItemCount() : 0);
    content.externalFilter = CurrentExternalFilter();
    ShowFrameWithData(*this, data);
}

IFilialListWidget* FilialListFrame::Widget()
{
    return EnsureScreenWidget(widget_, this);
}

QGraphicsWidget* FilialListFrame::GetWidget()
{
    IFilialListWidget* widget = Widget();
    return widget != nullptr ? widget->GetGraphicsWidget() : nullptr;
}

QString FilialListFrame::ComputeContentKey(const ContentData& content)
{
    QCryptographicHash hash(QCryptographicHash::Md4);
    if (content.group) {
        for (const FilialObjectsGroup::FilialItem& item : content.group->Items()) {
            if (item.id >= 1)
                AddId(hash, item.id);
            else if (item.object)
                AddId(hash, item.object->GetId());
        }
    }
    AddListOrderToHash(hash, content.sortSettings, content.filters.get(), content.externalFilter.get());
    return QString::fromLatin1(hash.result().toHex());
}

void FilialListFrame::TakePreviousFrameSettings(ContentData& content)
{
    const boost::shared_ptr<System::IScreenFrame> previous = GetPreviousFrame();
    if (const auto* specify = dynamic_cast<SpecifyFilterFrame*>(previous.get())) {
        if (const boost::shared_ptr<SpecifyFilterFrame::Result> result = specify->GetResult()) {
            if (result->filters)
                content.filters = result->filters;
            content.sortSettings = result->sortOrder;
        }
    } else if (const auto* list = dynamic_cast<OrganizationListFrame*>(previous.get())) {
        content.filters->InheritStatesFrom(list->GetFilters());
        content.sortSettings = list->GetSortOrder();
    } else if (content.sortSettings.defaultOrder == 1) {
        content.sortSettings = DefaultSortOrder();
    }
}

void FilialListFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    ContentData* content = GetContent();
    if (content == nullptr || !content->group)
        return;
    bool reload = !(IsActive() && !content->key.isEmpty() && !content->filters->HasActiveFilter());
    TakePreviousFrameSettings(*content);
    content->externalFilter = CurrentExternalFilter();
    content->reserved = 0;
    if (!reload && content->filters->HasFilterList())
        reload = !content->filters->IsEmpty();
    content->key = ComputeContentKey(*content);
    if (content->key != lastKey_)
        lastKey_ = content->key;
    else if (!reload)
        return;
    SetMenuState(*content, 0);
    content->filialIds.clear();
    if (IFilialListWidget* widget = Widget())
        widget->LoadContent(content, std::numeric_limits<std::int32_t>::max());
}

void FilialListFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (widget_ != nullptr)
        widget_->StartLoading();
}

void FilialListFrame::OnHiding(const System::SwitchFrameContextPtr&)
{
    if (ContentData* content = GetContent())
        content->filters->Stop();
}

void FilialListFrame::PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                                    System::IFrameContextContainer<System::IFrameLocalData>& to)
{
    if (const auto point = from.Get<Cartography::IReferencePoint::Data>())
        to.Set(point);
}

void FilialListFrame::SetMenuState(ContentData& content, int state)
{
    content.menuState = state;
    if (widget_ != nullptr)
        widget_->SetMenuState(state);
    if (const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>())
        screens->UpdateStyle(2);
}

void FilialListFrame::OnListToShowReady(QList<System::ActiveObjectId> ids)
{
    ContentData* content = GetContent();
    if (content == nullptr)
        return;
    content->filialIds = ids;
    SetMenuState(*content, widget_ != nullptr && widget_->CanShowOnMap() ? 3 : 2);
}

void FilialListFrame::OnSpecifyFilters()
{
    const boost::shared_ptr<SpecifyFilterFrame> specify = Resolve<SpecifyFilterFrame>();
    if (!specify)
        return;
    SpecifyFilterFrame::Result request;
    if (const ContentData* content = GetContent()) {
        request.filters = content->filters;
        request.sortOrder = content->sortSettings;
    }
    specify->Show(request);
}

void FilialListFrame::OnShowOnMap()
{
    bool done = false;
    OnShowOnMap(done);
}

void FilialListFrame::OnShowOnMap(bool& done)
{
    const ContentData* content = GetContent();
    if (content == nullptr || content->filialIds.isEmpty())
        return;
    Statistics::Actions::AddAction(2, QStringLiteral("ShowOnMap"), {{QStringLiteral("where"), QStringLiteral("Frame")}},
                                   false);
    done = true;
    ShowOnMap(content->filialIds);
}

bool FilialListFrame::HandleTabBarItem(const std::string& name)
{
    if (name != "TabBarItemCarto")
        return false;
    bool done = false;
    OnShowOnMap(done);
    return done;
}

void FilialListFrame::ShowOnMap(const QList<System::ActiveObjectId>& ids)
{
    QList<int> filials;
    filials.reserve(ids.size());
    for (const System::ActiveObjectId& id : ids)
        filials.append(id.id);
    DirectoryNavigation::ShowObjectsOnMap(filials, 1);
}

void FilialListFrame::OnDataFileAboutToClose()
{
    if (widget_ == nullptr)
        return;
    QGraphicsWidget* item = widget_->GetGraphicsWidget();
    widget_ = nullptr;
    DisposeScreenWidget(item);
}

int FilialListFrame::GetFilialPosition(int filialId) const
{
    return widget_ != nullptr ? widget_->GetFilialPosition(filialId) : 0;
}

} // namespace Directory
