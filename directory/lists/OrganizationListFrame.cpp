#include "directory/lists/OrganizationListFrame.h"

#include "cartography/screen/IReferencePoint.h"
#include "core/services/Actions.h"
#include "directory/lists/FrameSupport.h"
#include "directory/lists/OrganizationListContent.h"
#include "directory/lists/SpecifyFilterFrame.h"
#include "directory/navigation/DirectoryNavigation.h"
#include "core/datafiles/SortedLookups.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "directory/objects/Rubric3ExtraAttr.h"
#include "directory/objects/RubricAliases.h"
#include "statistics/KXBusinessStat.h"
#include "search/filters/FiltersWrapper.h"
#include "statistics/YellowClickGlobalData.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/WidgetFactory.h"

#include <QGraphicsWidget>

#include <boost/make_shared.hpp>

namespace Directory {

namespace {

// A filter of the list is switched on: the filters restrict the list and say so in their caption.
bool HasActiveFilter(Core::FiltersWrapper& filters)
{
    return filters.HasFilterList() && !filters.Caption().isEmpty();
}

// The kinds whose list counts under the rubric itself in the business statistics.
bool IsRubricKind(int type)
{
    return type == Rubric1::ObjectType() || type == Rubric2::ObjectType() || type == Rubric3::ObjectType()
        || type == Core::VortDataObjectType<VortData::tbl_rub3_alias, true>::ObjectType()
        || type == Rubric3ExtraAttr::ObjectType()
        || type == Core::VortDataObjectType<VortData::tbl_extra_attr_alias, true>::ObjectType()
        || type == Metarubric::ObjectType();
}

} // namespace

OrganizationListFrame::OrganizationListFrame() : ScreenFrame("OrganizationListFrame") {}

OrganizationListFrame::~OrganizationListFrame() = default;

void OrganizationListFrame::Initialize()
{
    ConnectDataFileClose(this, SLOT(OnDataFileAboutToClose()));
}

void OrganizationListFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<IFrameAsListWithFilials>(this);
    RegisterNames("route_point_picker", "caption_can_be_changed", "tabbar_directory");
    System::ComponentPrivate::RegisterInterface<IOrganizationListFrame>(this);
}

IOrganizationListFrame::ContentData* OrganizationListFrame::GetContent() const
{
    InternalData* data = FrameInternalData<InternalData>(GetContext());
    return data != nullptr ? &data->content : nullptr;
}

System::UIString OrganizationListFrame::GetCaption()
{
    const ContentData* content = GetContent();
    if (content != nullptr && !content->caption.isEmpty())
        return content->caption;
    return System::UIString("OrganizationListFrame", "Organizations");
}

System::AnimationSettings OrganizationListFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.menuKey = 2;
    settings.searchPanel = 1;
    return settings;
}

void OrganizationListFrame::ShowContent(const ContentData& content, const System::IFrameContextPtr& given)
{
    const System::IFrameContextPtr context = given ? given : System::MakeFrameContext();
    InternalData* data = FrameInternalData<InternalData>(context);
    if (data == nullptr)
        return;   // another screen's record: leave it alone
    data->content = content;
    const System::IScreenFramePtr self = System::ResolveById<System::IScreenFrame>(GetId());
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (self && screens)
        screens->ShowScreenFrame(self, context, 1, QVariant());
}

IOrganizationListWidget* OrganizationListFrame::Widget()
{
    return EnsureScreenWidget(widget_, this);
}

QGraphicsWidget* OrganizationListFrame::GetWidget()
{
    IOrganizationListWidget* widget = Widget();
    return widget != nullptr ? widget->GetWidget() : nullptr;
}

bool OrganizationListFrame::ShouldLoad(ContentData& content, bool back, bool fromSpecify, bool& hashed)
{
    hashed = false;
    if (!back)
        return true;
    if (fromSpecify && (content.contentHash.isEmpty() || HasActiveFilter(*content.filters)))
        return true;
    if (content.filters->HasFilterList() && !content.objects.isEmpty()) {
        const boost::shared_ptr<Cartography::IReferencePoint> points = Resolve<Cartography::IReferencePoint>();
        const auto data = points ? points->GetData() : boost::shared_ptr<Cartography::IReferencePoint::Data>();
        const System::MapPoint current = data ? ReferencePositionOf(data->object) : System::MapPoint();
        if (ReferencePointMovedFar(content.loadedReferencePoint, current))
            return true;
    }
    content.contentHash = ContentHash(content);
    hashed = true;
    if (content.contentHash == lastShownHash_) {
        UpdateReferencePoint(content);
        return false;
    }
    return true;
}

void OrganizationListFrame::Load(ContentData& content, bool hashed)
{
    content.loadOption = 0;
    if (!hashed)
        content.contentHash = ContentHash(content);
    UpdateReferencePoint(content);
    content.filteredFilialIds.clear();
    lastShownHash_.clear();
    SetMenuButtons(content, 0);
    const System::IFrameContextPtr context = GetContext();
    const auto click = context ? Statistics::YellowClickGlobalData::Get(context->globalData)
                               : boost::shared_ptr<const Statistics::YellowClickGlobalData>();
    if (IOrganizationListWidget* widget = Widget())
        widget->SetContent(content, click ? click->clickSource : 0);
}

void OrganizationListFrame::OnShowing(const System::SwitchFrameContextPtr& record)
{
    ContentData* content = GetContent();
    if (content == nullptr)
        return;
    const bool back = IsActive();
    const auto* specify = dynamic_cast<SpecifyFilterFrame*>(record ? record->from.get() : nullptr);
    if (specify != nullptr) {
        if (const boost::shared_ptr<SpecifyFilterFrame::Result> result = specify->GetResult()) {
            if (result->filters)
                content->filters = result->filters;
            content->sortOrder = result->sortOrder;
        }
    }
    bool hashed = false;
    if (ShouldLoad(*content, back, specify != nullptr, hashed))
        Load(*content, hashed);
    if (back)
        PopBusinessContext();   // the card's context, pushed when the list was left forward
    else
        PushListStatContext(*content);
}

void OrganizationListFrame::PushListStatContext(const ContentData& content) const
{
    using namespace Statistics::KXBusinessStat;
    const System::ASyncId* first = content.objects.isEmpty() ? nullptr : &content.objects.first();
    if (first != nullptr && IsRubricKind(first->type))
        PushBusinessContext(boost::make_shared<RubricContext>(Core::GetObjectUid(first->type, first->id)), false);
    else
        PushBusinessContext(CopyOfCurrentBusinessContext(), false);
}

void OrganizationListFrame::PushCardStatContext(ContentData& content) const
{
    const boost::shared_ptr<Statistics::KXBusinessStat::Context> context = CopyOfCurrentBusinessContext();
    if (context && content.clickedObject) {
        const bool advertiser = IsAdvertiser(content.clickedObject);
        context->ads = advertiser ? 1 : context->ads.value_or(0);
    }
    content.clickedObject.reset();
    PushBusinessContext(context, false);
}

void OrganizationListFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (widget_ != nullptr)
        widget_->ResumeLoading();
}

void OrganizationListFrame::OnHiding(const System::SwitchFrameContextPtr&)
{
    ContentData* content = GetContent();
    if (IsActive())
        PopBusinessContext();
    else if (content != nullptr)
        PushCardStatContext(*content);
    if (content != nullptr)
        content->filters->Stop();
}

void OrganizationListFrame::PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                                          System::IFrameContextContainer<System::IFrameLocalData>& to)
{
    if (const auto point = from.Get<Cartography::IReferencePoint::Data>())
        to.Set(point);
}

void OrganizationListFrame::UpdateReferencePoint(ContentData& content) const
{
    const boost::shared_ptr<Cartography::IReferencePoint> points = Resolve<Cartography::IReferencePoint>();
    const auto data = points ? points->GetData() : boost::shared_ptr<Cartography::IReferencePoint::Data>();
    content.loadedReferencePoint = data ? ReferencePositionOf(data->object) : System::MapPoint();
}

void OrganizationListFrame::SetMenuButtons(ContentData& content, int flags)
{
    content.menuButtons = flags;
    if (widget_ != nullptr)
        widget_->SetMenuButtons(flags);
    if (const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>())
        screens->UpdateStyle(2);
}

void OrganizationListFrame::OnListToShowReady(QList<System::ActiveObjectId> filtered_filials_ids)
{
    ContentData* content = GetContent();
    if (content == nullptr)
        return;
    content->filteredFilialIds = filtered_filials_ids;
    lastShownHash_ = content->contentHash;
    SetMenuButtons(*content, widget_ != nullptr && widget_->HasMapObjects() ? 3 : 2);
}

void OrganizationListFrame::OnShowOnMap()
{
    bool accepted = false;
    OnShowOnMap(accepted);
}

void OrganizationListFrame::OnShowOnMap(bool& accepted)
{
    const ContentData* content = GetContent();
    if (content == nullptr || content->filteredFilialIds.isEmpty())
        return;
    accepted = true;
    Statistics::Actions::AddAction(2, QStringLiteral("ShowOnMap"), {{QStringLiteral("where"), QStringLiteral("Frame")}},
                                   false);
    ShowOnMap(content->filteredFilialIds);
}

bool OrganizationListFrame::HandleTabBarItem(const std::string& name)
{
    if (name != "TabBarItemCarto")
        return false;
    bool accepted = false;
    OnShowOnMap(accepted);
    return accepted;
}

void OrganizationListFrame::ShowOnMap(const QList<System::ActiveObjectId>& ids)
{
    QList<int> filials;
    filials.reserve(ids.size());
    for (const System::ActiveObjectId& id : ids)
        filials.append(id.id);
    DirectoryNavigation::ShowObjectsOnMap(filials, 1);
}

void OrganizationListFrame::OnSpecifyFilters()
{
    const boost::shared_ptr<SpecifyFilterFrame> specify = Resolve<SpecifyFilterFrame>();
    const ContentData* content = GetContent();
    if (!specify || content == nullptr)
        return;
    SpecifyFilterFrame::Result result;
    result.filters = content->filters;
    result.sortOrder = content->sortOrder;
    result.distanceSortAllowed = content->distanceSortAllowed;
    specify->Show(result);
}

void OrganizationListFrame::OnObjectClicked(System::IActiveObjectPtr obj)
{
    if (ContentData* content = GetContent())
        content->clickedObject = obj;
}

void OrganizationListFrame::OnDataFileAboutToClose()
{
    if (widget_ == nullptr)
        return;
    widget_->Clear();
    QGraphicsWidget* item = widget_->GetWidget();
    widget_ = nullptr;
    DisposeScreenWidget(item);
}

int OrganizationListFrame::GetFilialPosition(int filialId) const
{
    return GetObjectPosition(System::ActiveObjectId(OrganizationFilial::ObjectType(), filialId));
}

int OrganizationListFrame::GetObjectPosition(const System::ActiveObjectId& id) const
{
    return widget_ != nullptr ? widget_->PositionOf(id) : 0;
}

bool OrganizationListFrame::IsAdvertiser(const System::IActiveObjectPtr& object) const
{
    if (!object)
        return false;
    const ContentData* content = GetContent();
    if (content != nullptr && object->GetType() == OrganizationFilial::ObjectType()
        && content->advertiserFilialIds.contains(object->GetId()))
        return true;
    return widget_ != nullptr && widget_->IsAdvertiser(object);
}

boost::shared_ptr<Core::FiltersWrapper> OrganizationListFrame::GetFilters() const
{
    const ContentData* content = GetContent();
    return content != nullptr ? content->filters : boost::shared_ptr<Core::FiltersWrapper>();
}

SortOrder OrganizationListFrame::GetSortOrder() const
{
    const ContentData* content = GetContent();
    return content != nullptr ? content->sortOrder : SortOrder();
}

} // namespace Directory
